#pragma once

namespace pdc {

// Materials catalogue, wall archive and building heat-loss sheet (filled in with their readers).
struct BuildingStore {};

} // namespace pdc

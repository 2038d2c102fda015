#pragma once

namespace pdc {

// The heat-pump catalogue, its base curves and the part-load classes (filled in with the catalogue readers).
struct HeatPumpStore {};

} // namespace pdc

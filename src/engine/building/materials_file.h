#pragma once

namespace pdc {
struct AppState;

// Reads archivesFolder + "materiali.csv" into the materials catalogue and sorts it by name.
void readMaterialsCatalogue(AppState& app);

} // namespace pdc

#pragma once
#include <string_view>

namespace pdc {
struct AppState;

// Reads archivesFolder + "valori_base3.csv" into the base curves.
void readBaseCurves(AppState& app);
// Reads archivesFolder + fileName into the heat-pump archive and sets heatPumpCount.
void readHeatPumpArchive(AppState& app, std::string_view fileName);

} // namespace pdc

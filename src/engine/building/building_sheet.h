#pragma once

namespace pdc {
struct AppState;

// Computes Ht, Hv, the consumption and the specific demand of the building sheet from its grid.
void buildingSheetCompute(AppState& app);
// Computes, then writes the sheet's report lines and its spreadsheet file.
void buildingSheetReport(AppState& app);
// Reads the project's ".sup" companion into the sheet grid (and sets projectFileName from Edit5).
void buildingSheetLoad(AppState& app);
// Writes the sheet grid to the project's ".sup" companion.
void buildingSheetSave(AppState& app);

} // namespace pdc

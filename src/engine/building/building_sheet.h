#pragma once
#include <string>
#include <vector>

namespace pdc {
struct AppState;

// Name of the spreadsheet copy of the sheet's report.
inline constexpr const char* kSheetSpreadsheetName = "filepareticsv.csv";

// The path of the sheet's spreadsheet copy: "filepareticsv.csv" in sheetSpreadsheetFolder when one is set,
// otherwise beside the project's file (the projects folder for a project without a file), so that it goes
// where the user writes, never into the shipped data. Empty when the copy is switched off.
std::string buildingSheetSpreadsheetPath(const AppState& app);

// Figures of one computation of the building sheet. A figure that cannot be computed (a design outdoor
// temperature of 20 °C with a DT typed, a floor area of 0) is NaN here, shown as "n.d." and stored as 0 in
// the project record.
struct BuildingSheetTotals {
    double ht = 0;          // W/K
    double hv = 0;          // W/K
    double consumption = 0; // kWh
    double specific = 0;    // kWh/m²
    bool defined() const;   // true when the specific consumption could be computed
};

// Computes Ht, Hv, the consumption and the specific demand of the building sheet from its grid rows
// 1..199: rewrites the orientation (column 4) and Ht (column 7) cells, rebuilds buildingSheetRows, and
// stores sheetHt, sheetHv and sheetSpecificDemand.
BuildingSheetTotals buildingSheetCompute(AppState& app);

// Computes, then appends the sheet's report lines to the report and writes them, cut into ";"-separated
// columns, to buildingSheetSpreadsheetPath (file mode of the report writer). A file that cannot be written
// is told as an error through the messages and the report goes on without it.
void buildingSheetReport(AppState& app);

// Sets projectFileName from the general-data window's file-name edit and reads the project's ".sup"
// companion into the sheet grid and buildingSheetRows (line n into row n, the rows after the last line
// emptied). A missing file leaves the grid unchanged when it holds this project's sheet and empties it when
// it holds another project's; a file with more lines than the grid's 199 rows raises RangeError naming the
// file and line.
void buildingSheetLoad(AppState& app);

// The ".sup" lines of the grid: every row with a description, in order; without the Ht field when withHt is
// false (Ht follows from the other fields).
std::vector<std::string> buildingSheetLines(const AppState& app, bool withHt);

// Writes every grid row with a description, in order, to the project's ".sup" companion (atomically). Returns
// false, telling the user, when the project has no file name to put it beside.
bool buildingSheetSave(AppState& app);

// The check box "considera il fabbisogno termico di questa maschera" set to ticked or not: when ticked the
// sheet is computed and specificDemand takes the sheet's specific demand; the general-data grid then shows
// specificDemand (row 12, column 1, 2 decimals).
void buildingSheetCheckClick(AppState& app, bool ticked);

// Path of the ".sup" companion of a project file: the path without its last 4 characters + ".sup";
// empty when the path is too short to name a project.
std::string buildingSheetPath(const std::string& projectPath);

} // namespace pdc

#pragma once
#include <string>

namespace pdc {
struct AppState;
class TextGrid;

// Name of the materials catalogue file in the archives folder.
inline constexpr const char* kMaterialsFileName = "materiali.csv";

// The full path of the materials catalogue: archivesFolder + "materiali.csv".
std::string materialsFilePath(const AppState& app);

// Reads archivesFolder + "materiali.csv" into the materials catalogue (replacing it) and sorts it by name.
// A missing file is told through the messages and leaves the catalogue as it was; a file with more than
// 200 materials raises RangeError naming the file and the line, after keeping and sorting the first 200.
void readMaterialsCatalogue(AppState& app);

// Sorts materials 1..materialCount by name (a..z compared as A..Z).
void sortMaterialsCatalogue(AppState& app);

// Writes the materials window's grid to "materiali.csv" ("Salva ed ESCI"): every row with a description, in
// order, the description in upper case and the three number cells as they stand; then the
// catalogue is read back from the file (sorted, upper-case names). Returns the number of rows written.
// The file is replaced atomically; a write failure raises IoError and leaves file and catalogue as they were.
int saveMaterialsCatalogue(AppState& app, const TextGrid& grid);

// The materials listing ("Stampa"): clears the report and writes the catalogue in memory.
void materialsCatalogueReport(AppState& app);

} // namespace pdc

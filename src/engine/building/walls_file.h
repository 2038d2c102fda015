#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {
struct AppState;

// Name of the wall archive file in the archives folder.
inline constexpr const char* kWallsFileName = "paretip.csv";

// The full path of the wall archive: archivesFolder + "paretip.csv".
std::string wallArchiveFilePath(const AppState& app);

// Reads a wall archive file (start-up passes archivesFolder + "paretip.csv") into the wall archive,
// replacing it, and sorts it by name. A missing file is told through the messages and leaves the archive
// as it was. More than 60 elements, more than 8 layer lines in one element, or a layer line before the
// first "#" line raise RangeError naming the file and the line; what was read before is kept, sorted.
void readWallArchive(AppState& app, std::string_view path);

// Sorts elements 1..wallCount by name (a..z compared as A..Z).
void sortWallArchive(AppState& app);

// The lines of the archive file for elements 1..wallCount: "#" + name, K, position, type, then one line per
// stored layer; every number with 3 decimals, or all the decimals it has.
std::vector<std::string> wallArchiveLines(const AppState& app);

// Writes elements 1..wallCount to archivesFolder + "paretip.csv" (atomically) and tells the user
// "Salvato su disco il file:" + path. A write failure raises IoError and leaves the old file intact.
void saveWallArchive(AppState& app);

// The archive report ("&Stampa"): clears the report and writes one block per named element.
void wallArchiveReport(AppState& app);

} // namespace pdc

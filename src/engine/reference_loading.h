#pragma once
#include <string>
#include <string_view>

namespace pdc {
struct AppState;
struct Folders;

// The folder of the running executable as engine text, absolute and ending with "/". Taken from
// /proc/self/exe; when that cannot be read, from argv0 (made absolute), and last from the current folder.
std::string executableFolder(const char* argv0);

// Start-up loading: sets the start-up values, takes the data folders, puts the default project into the
// project record, reads every reference file in its fixed order and fills the chooser's municipality
// list. The shared reference files (climate, base curves) are read from folders.referenceFolder(), the
// catalogues from folders.archivesFolder. A missing reference file is told through app.messages and
// loading goes on; a missing or unreadable "totaleW.txt" (IoError) or a file longer than its table
// (RangeError) stops it, and the tables keep what was read before.
void loadReferenceData(AppState& app, const Folders& folders);

// The same with every data folder in one root (foldersIn): a build's executable folder, or "--dati".
void loadReferenceData(AppState& app, std::string_view folder);

// Reads the user's catalogues again (materials, walls, heat pumps, part-load classes), as after their
// originals were put back.
void reloadUserCatalogues(AppState& app);

} // namespace pdc

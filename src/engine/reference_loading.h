#pragma once
#include <string>
#include <string_view>

#include "engine/state/catalogue_readings.h"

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
// loading goes on; a missing or unreadable "totaleW.txt" (IoError) or a climate file longer than its table
// (RangeError) stops it, and the tables keep what was read before. A catalogue that cannot be read is
// noted in app.catalogues (its file, line and cause) and the others are still read.
void loadReferenceData(AppState& app, const Folders& folders);

// The same with every data folder in one root (foldersIn): a build's executable folder, or "--dati".
void loadReferenceData(AppState& app, std::string_view folder);

// Reads the user's catalogues again (materials, walls, heat pumps, declared data, part-load classes), as
// after their originals were put back; each one that cannot be read is noted in app.catalogues.
void reloadUserCatalogues(AppState& app);

// Reads one catalogue from its file in the archives folder; a fault is noted in app.catalogues.
void readCatalogue(AppState& app, Catalogue c);

// What the user is told of the catalogues that could not be read: the fault of each (file, line, cause),
// one paragraph each; empty when every catalogue was read.
std::string unreadableCataloguesText(const CatalogueReadings& readings);

// Puts back the factory copy of every catalogue that could not be read, each unreadable file kept beside it
// as name + ".illeggibile-" + date, and reads the catalogues again. Returns what the user is told: what was
// put back and kept where, what could not be, and what is still unreadable.
std::string restoreUnreadableCatalogues(AppState& app, std::string_view date);

// After the loading: when catalogues could not be read, tells every fault in one message and offers to put
// their originals back ("Ripristina gli originali" / "Lascia così"); date (YYYY-MM-DD) names the kept
// files. Where there are no originals apart from the archives, only the faults are told.
void offerToRestoreUnreadable(AppState& app, std::string_view date);

// For a run that must not go on with a catalogue missing (the command line): throws DataError with every
// fault when a catalogue could not be read.
void refuseUnreadableCatalogues(const AppState& app);

} // namespace pdc

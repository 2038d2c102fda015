#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {
struct Folders;

// The user's folders as the environment names them (engine text, empty when unset).
struct UserEnvironment {
    std::string home;            // HOME
    std::string xdgDataHome;     // XDG_DATA_HOME
    std::string xdgConfigHome;   // XDG_CONFIG_HOME (where "user-dirs.dirs" is)
    std::string xdgDocumentsDir; // XDG_DOCUMENTS_DIR, when the environment itself sets it
    // The folders the system itself names (Windows: the roaming application data and the documents
    // folder); when set they take the place of the XDG ones.
    std::string applicationData;
    std::string documents;

    // The environment of the running process.
    static UserEnvironment ofProcess();
};

// The folder as an absolute engine text ending with "/" (a relative one is taken from the current folder).
// "/" is the path separator of every folder and file path the program builds (Windows takes it too).
std::string absoluteFolder(std::string_view folder);

// Shipped reference files that the program only reads: they are always read from the shipped archives
// and never copied into the user's folder, so an updated package brings its new climate data to everyone.
const std::vector<std::string>& sharedReferenceFiles();

// The sub-folder of a build's archives that keeps the factory copies of its catalogues and stored projects.
inline constexpr std::string_view kOriginalsSubfolder = "originali/";

// Every folder in one root, as in a build (data beside the executable) or with "--dati": the shipped and
// the user's archives are the same folder, the projects folder is root + "progetti_pdc/"; the factory
// copies are in "archivi_pdc/originali/" when that folder is there.
Folders foldersIn(std::string_view root);

// The folders of a program whose executable is in exeFolder. When exeFolder holds "archivi_pdc/" (a build,
// or a copy run from its own folder) everything is beside it, as foldersIn. Otherwise, when
// exeFolder + "../share/brenvik/archivi_pdc/" exists (installed, or a package unpacked anywhere), the
// shipped data are read there, the user's archives are $XDG_DATA_HOME/brenvik/archivi_pdc/ (else
// ~/.local/share/brenvik/archivi_pdc/) and projects go by default in the documents folder + "brenvik/".
// When neither holds the data, the folders beside the executable are given, so that the loading names
// the missing files where a build keeps them.
Folders resolveFolders(std::string_view exeFolder, const UserEnvironment& env);

// The user's documents folder, ending with "/": XDG_DOCUMENTS_DIR from the environment or from
// "user-dirs.dirs" (what `xdg-user-dir DOCUMENTS` answers), else ~/Documenti, or ~/Documents when only
// that one exists; the documents folder the system names, where it names one (Windows). Empty when HOME is
// not set and the system names none.
std::string documentsFolder(const UserEnvironment& env);

// True when the user's archives are a folder of their own, apart from the shipped originals.
bool hasShippedOriginals(const Folders& folders);

// What the user is told when he asks to put the originals back where the archives are the originals
// themselves (a build, or "--dati").
std::string noShippedOriginalsText(const Folders& folders);

// Creates the user's archives folder and copies into it, from the shipped archives, every catalogue and
// stored project it does not hold yet (on the first start, all of them; after an update, the new ones).
// A stored project is copied with its companions only when none of its files is there, so a project the
// user changed is never mixed with a shipped one. Nothing is done when the archives are not apart.
// Throws IoError, with the folder and the cause in Italian, when the folder cannot be created or a file
// cannot be copied.
void prepareUserArchives(const Folders& folders);

// Creates the default projects folder the first time, with a copy of the shipped example projects.
// An existing folder is left as it is. Throws IoError naming the folder and the cause.
void prepareProjectsFolder(const Folders& folders);

// Puts the shipped catalogues (heat pumps, part-load classes, materials, walls: every shipped archive file
// that is neither a shared reference file nor a stored project) back over the user's copies. Returns the
// names put back. Throws IoError when the archives are not apart from the originals or a copy fails.
std::vector<std::string> restoreShippedCatalogues(const Folders& folders);

// Puts stored project n (1 to 8) back as shipped: its ".gen" and the companions the shipped copy has; a
// companion the shipped project lacks is removed, so the restored project reads nothing of the old one.
// Throws IoError when the archives are not apart from the originals, the shipped project is missing or a
// copy fails.
void restoreShippedStoredProject(const Folders& folders, int n);

// Puts the factory copy of one catalogue file (fileName, "materiali.csv") back in the archives, the user's
// file kept beside it as fileName + ".illeggibile-" + date ("-2", "-3"... after it when that name is taken).
// Returns the path the user's file was kept under (empty when there was none). Throws IoError when there is
// no factory copy or a file cannot be renamed or copied.
std::string restoreCatalogueKeepingUnreadable(const Folders& folders, std::string_view fileName,
                                              std::string_view date);

// The Italian words for the cause of a failed file operation ("permesso negato", "disco pieno", ...).
std::string fileErrorCause(int errorNumber);

} // namespace pdc

/*
 * Decides which folders a run reads and writes, and copies shipped data into the folders that
 * belong to the user. resolveFolders chooses a layout from the executable's folder and a
 * UserEnvironment and returns it as a Folders value; the prepare and restore functions take that
 * value and work on the disk. File names are appended to folder texts directly, so a folder built
 * here ends with "/" or is empty when the environment gives no place for it. Files reach the
 * user's folders through copyOriginal, and a failed copy, rename or folder creation becomes an
 * IoError with an Italian cause. The restore functions refuse to run when the archives in use are
 * themselves the originals.
 */
#include "engine/climate/data_folders.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/platform.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace fs = std::filesystem;

namespace {

// An empty text becomes "/", the root, so a caller for whom empty means "not set" has to test for
// that first, as userDataFolderOf and documentsFolder do.
std::string withSlash(std::string folder) {
    if (folder.empty() || !os::isSeparator(folder.back())) folder += '/';
    return folder;
}

// The folder with "." and ".." taken out, as engine text ending with "/".
std::string normalFolder(std::string_view folder) {
    // The normalisation works on the text alone: the folder need not exist and symbolic links are
    // not resolved.
    return withSlash(os::fromFsPath(os::fsPath(folder).lexically_normal()));
}

// The error_code overload makes a failed query (no permission, broken path) count as "not a
// directory" instead of throwing.
bool isDirectory(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(os::fsPath((path)), ec);
}

// symlink_status looks at the link itself, so a symbolic link whose target is gone still counts as
// existing. The name is therefore treated as taken: prepareUserArchives leaves such a link alone,
// and restoreCatalogueKeepingUnreadable renames it like a file.
bool exists(std::string_view path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(os::fsPath((path)), ec));
}

std::string causeOf(const std::error_code& ec) {
    return fileErrorCause(os::errnoOf(ec));
}

// Creates folder and the folders above it; what names the folder in the message ("la cartella dei dati
// dell'utente").
void makeFolder(const std::string& folder, std::string_view what) {
    std::error_code ec;
    fs::path p = os::fsPath(folder);
    if (fs::is_directory(p, ec)) return;
    fs::create_directories(p, ec);
    // Creation may report no error while the path is still not a directory. That is turned into an
    // error here, so a normal return means the folder is there.
    if (!ec && !fs::is_directory(p, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) throw IoError(W("Impossibile creare ") + std::string(what) + " " + folder + ": " + causeOf(ec));
}

// Copies a shipped file over target through a temporary name and a rename, so an interrupted copy never
// leaves half a file; the copy is the user's own, readable and writable by him whatever the original's
// permissions.
void copyOriginal(const std::string& source, const std::string& target) {
    const fs::path from = os::fsPath(source), to = os::fsPath(target);
    // The temporary file lies beside the target ("materiali.csv" goes through
    // "materiali.csv.copia~"), so the rename stays on one file system and can replace the target
    // in a single step. overwrite_existing lets a temporary file left by an interrupted run be
    // reused.
    fs::path temp = to;
    temp += ".copia~";
    std::error_code ec;
    fs::copy_file(from, temp, fs::copy_options::overwrite_existing, ec);
    // copy_file carries the original's permissions over, and an installed original may be
    // read-only. The owner's rights are added before the rename, so the file never appears under
    // its final name without them.
    if (!ec) fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (!ec) fs::rename(temp, to, ec);
    if (ec) {
        // The removal reports into its own code, so ec still holds the first failure for the
        // message.
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw IoError(W("Impossibile copiare l'originale ") + source + " in " + target + ": " + causeOf(ec));
    }
}

bool isSharedReferenceFile(const std::string& name) {
    const auto& shared = sharedReferenceFiles();
    return std::find(shared.begin(), shared.end(), name) != shared.end();
}

// "progetto_" + N for a stored project's file ("progetto_3.gen", "progetto_3.opz"), else empty.
std::string storedProjectStem(const std::string& name) {
    // "progetto_3.gen" gives "progetto_3", while "progetto_.gen" (no digit), "progetto_3" (no dot)
    // and "progetto_3a.gen" (a letter before the dot) give an empty text. The number is not
    // limited here; restoreShippedStoredProject checks its own range.
    const std::string head = "progetto_";
    if (name.rfind(head, 0) != 0) return {};
    std::size_t k = head.size();
    while (k < name.size() && name[k] >= '0' && name[k] <= '9')
        ++k;
    if (k == head.size() || k >= name.size() || name[k] != '.') return {};
    return name.substr(0, k);
}

// The names of the regular files in folder, sorted; none when the folder cannot be listed.
std::vector<std::string> fileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(os::fsPath((folder)), ec), end; !ec && it != end; it.increment(ec)) {
        // The type query has its own code, so an entry whose type cannot be read is skipped
        // without ending the loop, which stops on ec.
        std::error_code kind;
        if (it->is_regular_file(kind)) names.push_back(os::fromFsPath(it->path().filename()));
    }
    // Directory order is unspecified; sorting makes the order of copies, and the list
    // restoreShippedCatalogues returns, the same on each run.
    std::sort(names.begin(), names.end());
    return names;
}

// Called first by the restore functions, before they touch the disk: with a single folder for both
// roles, source and target of a copy would be the same file.
void requireOriginalsApart(const Folders& f) {
    if (!hasShippedOriginals(f)) throw IoError(noShippedOriginalsText(f));
}

// The first source that is set wins: the system's application data folder, then XDG_DATA_HOME,
// then HOME. A home of "/home/u" gives "/home/u/.local/share/brenvik/". The empty result is
// reported later, by prepareUserArchives.
std::string userDataFolderOf(const UserEnvironment& env) {
    if (!env.applicationData.empty()) return normalFolder(env.applicationData) + "brenvik/";
    // A relative XDG_DATA_HOME is not valid and is ignored, as the XDG base-directory rules say.
    if (!env.xdgDataHome.empty() && os::isAbsolute(env.xdgDataHome))
        return normalFolder(env.xdgDataHome) + "brenvik/";
    if (!env.home.empty()) return normalFolder(env.home) + ".local/share/brenvik/";
    return {};
}

// The value of XDG_DOCUMENTS_DIR in a "user-dirs.dirs" file (shell assignments, the last one counts).
std::string documentsEntry(const std::string& file) {
    std::string value;
    if (!fileExists(file)) return value;
    try {
        forEachLine(
            file,
            [&](std::string_view line, long) {
                // A line such as XDG_DOCUMENTS_DIR="$HOME/Carte" yields $HOME/Carte, still
                // unexpanded; documentsFolder passes it to expandHome. Leading blanks are allowed,
                // and a line starting with "#" fails the key test. A quoted value runs to the next
                // quote, or to the end of the line without one; an unquoted value stops at a
                // blank, a tab or "#".
                std::size_t k = line.find_first_not_of(" \t");
                if (k == std::string_view::npos) return;
                line.remove_prefix(k);
                const std::string_view key = "XDG_DOCUMENTS_DIR=";
                if (!line.starts_with(key)) return;
                line.remove_prefix(key.size());
                if (line.starts_with('"')) {
                    line.remove_prefix(1);
                    line = line.substr(0, line.find('"'));
                } else {
                    line = line.substr(0, line.find_first_of(" \t#"));
                }
                value = std::string(line);
            },
            4096);
    } catch (const PdcError&) {
        return {}; // an unreadable file names no folder
    }
    return value;
}

// $HOME or ${HOME} at the start of value replaced by home.
std::string expandHome(std::string value, const std::string& home) {
    // home must come without its final "/", because the rest of the value brings its own:
    // "$HOME/Carte" with "/home/u" gives "/home/u/Carte". A variable further inside the value is
    // left as written.
    for (std::string_view var : {"${HOME}", "$HOME"})
        if (value.rfind(var, 0) == 0) return home + value.substr(var.size());
    return value;
}

} // namespace

// "." and ".." stay in the result; normalFolder is what removes them. If the current folder cannot
// be read, a relative folder stays relative.
std::string absoluteFolder(std::string_view folder) {
    std::string text(folder);
    if (!os::isAbsolute(text)) {
        std::error_code ec;
        std::string here = os::fromFsPath(fs::current_path(ec));
        if (!ec) text = withSlash(here) + text;
    }
    return withSlash(text);
}

std::string fileErrorCause(int errorNumber) {
    switch (errorNumber) {
    case EACCES:
    case EPERM:
        return "permesso negato";
    case ENOTDIR:
        return W("un elemento del percorso non è una cartella");
    case EEXIST:
        return W("esiste già un file con quel nome");
    case EISDIR:
        return W("al suo posto c'è una cartella");
    case ENOENT:
        return "percorso inesistente";
    case ENOSPC:
        return "disco pieno";
#ifdef EDQUOT
    case EDQUOT:
        return "spazio disco dell'utente esaurito";
#endif
    case EROFS:
        return "disco in sola lettura";
    case ENAMETOOLONG:
        return "nome troppo lungo";
    case ELOOP:
        return "troppi collegamenti simbolici";
    case EIO:
        return "errore di lettura o scrittura del disco";
    // This constant must differ from the errno values above, since a switch cannot hold the same
    // case twice.
    case os::kFileInUse:
        return "file in uso da un altro programma";
    default:
        return "errore di sistema " + std::to_string(errorNumber);
    }
}

UserEnvironment UserEnvironment::ofProcess() {
    const os::KnownFolders known = os::knownFolders();
    // The values fill the members in the order UserEnvironment declares them. They are all
    // strings, so a changed order would still compile and silently swap folders.
    return {os::environment("HOME"),
            os::environment("XDG_DATA_HOME"),
            os::environment("XDG_CONFIG_HOME"),
            os::environment("XDG_DOCUMENTS_DIR"),
            known.applicationData,
            known.documents};
}

// A name added here is no longer copied by prepareUserArchives nor put back by
// restoreShippedCatalogues. The list is built on the first call and lives until the program ends,
// so the reference may be kept.
const std::vector<std::string>& sharedReferenceFiles() {
    static const std::vector<std::string> files = {"totaleW.txt", "province.csv", "daticlimaticicomuni.csv",
                                                   "valori_base3.csv", "immagine2.bmp"};
    return files;
}

Folders foldersIn(std::string_view root) {
    const std::string r = absoluteFolder(root);
    Folders f;
    f.archivesFolder = r + "archivi_pdc/";
    f.projectsFolder = r + "progetti_pdc/";
    f.documentationFolder = r + "pdc_documentazione/";
    // Equal shipped and user folders are how the later steps recognise this layout:
    // prepareUserArchives returns at once, and prepareProjectsFolder copies no examples.
    f.shippedArchivesFolder = f.archivesFolder;
    f.shippedProjectsFolder = f.projectsFolder;
    f.userDataFolder = r;
    const std::string originals = f.archivesFolder + std::string(kOriginalsSubfolder);
    if (isDirectory(originals)) f.originalsFolder = originals;
    return f;
}

Folders resolveFolders(std::string_view exeFolder, const UserEnvironment& env) {
    const std::string exe = absoluteFolder(exeFolder);
    if (isDirectory(exe + "archivi_pdc")) return foldersIn(exe);
    // With the executable in "/usr/bin/" this is "/usr/share/brenvik/". Because the path is
    // relative to the executable, an unpacked package finds its data wherever it lies.
    const std::string shipped = normalFolder(exe + "../share/brenvik/");
    if (!isDirectory(shipped + "archivi_pdc")) return foldersIn(exe);

    Folders f;
    f.shippedArchivesFolder = shipped + "archivi_pdc/";
    f.shippedProjectsFolder = shipped + "progetti_pdc/";
    f.documentationFolder = shipped + "pdc_documentazione/";
    f.userDataFolder = userDataFolderOf(env);
    // An unknown user folder must stay empty: appending to it would give the relative
    // "archivi_pdc/", which would land in whatever folder is current. prepareUserArchives turns
    // the empty userDataFolder into an error, and prepareProjectsFolder does nothing for an empty
    // projects folder.
    f.archivesFolder = f.userDataFolder.empty() ? std::string() : f.userDataFolder + "archivi_pdc/";
    const std::string documents = documentsFolder(env);
    f.projectsFolder = documents.empty() ? std::string() : documents + "brenvik/";
    return f;
}

std::string documentsFolder(const UserEnvironment& env) {
    if (!env.documents.empty()) return normalFolder(env.documents);
    if (env.home.empty()) return {};
    const std::string home = normalFolder(env.home);
    // expandHome needs the home without its final "/"; only the root "/" is kept whole.
    const std::string homeBare = home.size() > 1 ? home.substr(0, home.size() - 1) : home;
    const std::string config = !env.xdgConfigHome.empty() && os::isAbsolute(env.xdgConfigHome)
                                   ? normalFolder(env.xdgConfigHome)
                                   : home + ".config/";
    // As `xdg-user-dir`: the file's assignment wins over the environment's.
    std::string dir = documentsEntry(config + "user-dirs.dirs");
    if (dir.empty()) dir = env.xdgDocumentsDir;
    dir = expandHome(dir, homeBare);
    // A documents folder set to the home itself means "none" (xdg-user-dirs does this for a disabled one).
    // (On Windows a folder under the home starts with its drive: "C:/Users/...".)
    if (!dir.empty() && (dir.front() == '/' || os::isAbsolute(dir)) && normalFolder(dir) != home)
        return normalFolder(dir);
    // "Documenti" wins when both folders exist and also when neither does; in that case it is only
    // named here, not created.
    if (!isDirectory(home + "Documenti") && isDirectory(home + "Documents")) return home + "Documents/";
    return home + "Documenti/";
}

std::string noShippedOriginalsText(const Folders& f) {
    return W("Gli archivi in uso (") + f.archivesFolder +
           W(") sono gli originali del programma: non c'è una copia di fabbrica da cui ripristinarli.");
}

// The folders are compared as texts, not on the disk, so two spellings of one folder would count
// as apart.
bool hasShippedOriginals(const Folders& f) {
    return !f.factoryFolder().empty() && f.factoryFolder() != f.archivesFolder;
}

void prepareUserArchives(const Folders& f) {
    // Only an installed program has archives of the user's own apart from the shipped ones.
    if (f.shippedArchivesFolder.empty() || f.shippedArchivesFolder == f.archivesFolder) return;
    if (f.userDataFolder.empty())
        throw IoError(
            W("La cartella dei dati dell'utente non è definita: né HOME né XDG_DATA_HOME sono impostate."));
    makeFolder(f.archivesFolder, W("la cartella dei dati dell'utente"));

    // Stored projects are only collected in the first pass: whether to copy one depends on the
    // whole group of its files, which is known only once the listing is complete. With just
    // "progetto_3.opz" in the user's folder, the shipped "progetto_3.gen" is not copied either.
    std::map<std::string, std::vector<std::string>> storedProjects; // stem -> its shipped files
    for (const std::string& name : fileNames(f.shippedArchivesFolder)) {
        if (isSharedReferenceFile(name)) continue;
        if (std::string stem = storedProjectStem(name); !stem.empty()) {
            storedProjects[stem].push_back(name);
        } else if (!exists(f.archivesFolder + name)) {
            copyOriginal(f.shippedArchivesFolder + name, f.archivesFolder + name);
        }
    }
    for (const auto& [stem, names] : storedProjects) {
        bool any = std::any_of(names.begin(), names.end(),
                               [&](const std::string& n) { return exists(f.archivesFolder + n); });
        if (any) continue;
        for (const std::string& name : names)
            copyOriginal(f.shippedArchivesFolder + name, f.archivesFolder + name);
    }
}

void prepareProjectsFolder(const Folders& f) {
    // An existing folder ends the work here, so example projects the user has deleted do not come
    // back at the next start.
    if (f.projectsFolder.empty() || isDirectory(f.projectsFolder)) return;
    makeFolder(f.projectsFolder, W("la cartella dei progetti"));
    if (f.projectsFolder == f.shippedProjectsFolder) return;
    for (const std::string& name : fileNames(f.shippedProjectsFolder))
        copyOriginal(f.shippedProjectsFolder + name, f.projectsFolder + name);
}

std::vector<std::string> restoreShippedCatalogues(const Folders& f) {
    requireOriginalsApart(f);
    makeFolder(f.archivesFolder, W("la cartella dei dati dell'utente"));
    std::vector<std::string> restored;
    // The loop runs over the factory files, so a file of the user's with a name the factory copies
    // lack is left untouched. If a copy fails, the exception leaves the files already put back in
    // place.
    for (const std::string& name : fileNames(f.factoryFolder())) {
        if (isSharedReferenceFile(name) || !storedProjectStem(name).empty()) continue;
        copyOriginal(f.factoryFolder() + name, f.archivesFolder + name);
        restored.push_back(name);
    }
    return restored;
}

void restoreShippedStoredProject(const Folders& f, int n) {
    requireOriginalsApart(f);
    if (n < 1 || n > 8) throw RangeError("progetto memorizzato " + std::to_string(n) + " (1..8)");
    const std::string stem = "progetto_" + std::to_string(n);
    const std::string gen = f.factoryFolder() + stem + ".gen";
    // Tested before the removal and the copies below, so a missing shipped project leaves the
    // user's files as they were.
    if (!fileExists(gen)) throw IoError(missingFileText(gen));
    makeFolder(f.archivesFolder, W("la cartella dei dati dell'utente"));

    std::vector<std::string> shipped;
    // The search for a second dot starts after the one that ends the stem. "progetto_3.opz" is
    // taken, while "progetto_3.gen.copia~", a temporary name of copyOriginal, is not. The loop
    // over the user's files applies the same test, so such names are not removed there either.
    for (const std::string& name : fileNames(f.factoryFolder()))
        if (storedProjectStem(name) == stem && name.find('.', stem.size() + 1) == std::string::npos)
            shipped.push_back(name);
    // The project file last, so that a copy that fails half-way leaves the companions new and the old
    // project still whole.
    std::stable_partition(shipped.begin(), shipped.end(),
                          [&](const std::string& n) { return n != stem + ".gen"; });
    for (const std::string& name : fileNames(f.archivesFolder)) {
        if (storedProjectStem(name) != stem || name.find('.', stem.size() + 1) != std::string::npos) continue;
        // A file that also exists in the shipped project is not removed, because the copy replaces
        // it.
        if (std::find(shipped.begin(), shipped.end(), name) != shipped.end()) continue;
        std::error_code ec;
        fs::remove(os::fsPath((f.archivesFolder + name)), ec);
        if (ec) throw IoError(W("Impossibile togliere ") + f.archivesFolder + name + ": " + causeOf(ec));
    }
    for (const std::string& name : shipped)
        copyOriginal(f.factoryFolder() + name, f.archivesFolder + name);
}

std::string restoreCatalogueKeepingUnreadable(const Folders& f, std::string_view fileName,
                                              std::string_view date) {
    requireOriginalsApart(f);
    const std::string name(fileName);
    const std::string original = f.factoryFolder() + name;
    if (!fileExists(original)) throw IoError(missingFileText(original));
    const std::string target = f.archivesFolder + name;
    std::string kept;
    if (exists(target)) {
        // The unreadable file is renamed, never overwritten: what it holds may still be mended by hand.
        const std::string stem = target + ".illeggibile-" + std::string(date);
        kept = stem;
        // The name must be free because a rename on POSIX systems silently replaces an existing
        // file, which would lose a copy kept earlier on the same date.
        for (int k = 2; exists(kept); ++k)
            kept = stem + "-" + std::to_string(k);
        std::error_code ec;
        fs::rename(fs::path(osPath(target)), fs::path(osPath(kept)), ec);
        if (ec) throw IoError(W("Impossibile rinominare ") + target + " in " + kept + ": " + causeOf(ec));
    }
    // Reached only when the user's file has been moved away or there was none; a failed rename
    // throws before the original is copied.
    copyOriginal(original, target);
    return kept;
}

} // namespace pdc

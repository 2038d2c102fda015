#include "engine/shell/text_file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/platform.h"
#include "engine/shell/process_files.h"

namespace pdc {

namespace {

// The causes that are not an errno value.
constexpr std::string_view kIsFolder = "è una cartella";
constexpr std::string_view kNotRegular = "non è un file ordinario (dispositivo, pipe o socket)";
constexpr std::string_view kReadOnly = "file di sola lettura";
constexpr std::string_view kReadOnlyFolder = "cartella di sola lettura";
constexpr std::string_view kBlockDevice = "è un dispositivo a blocchi";

[[noreturn]] void failRead(std::string_view path, std::string_view cause) {
    throw IoError(ioErrorText(path, W("impossibile leggere, ") + std::string(cause)));
}

[[noreturn]] void failWrite(std::string_view path, std::string_view cause) {
    throw IoError(ioErrorText(path, W("impossibile salvare, ") + std::string(cause)));
}

// Opens path for reading; refuses folders, devices and pipes (a pipe would block the program and a
// device would never end).
os::File openForReading(std::string_view path, std::size_t* size = nullptr) {
    os::File file;
    if (int e = file.openForReading(path)) failRead(path, errnoCause(e));
    os::Status st;
    if (int e = file.status(st)) failRead(path, errnoCause(e));
    if (st.kind != os::Kind::regular)
        failRead(path, W(st.kind == os::Kind::directory ? kIsFolder : kNotRegular));
    if (size) *size = static_cast<std::size_t>(st.size);
    return file;
}

// Reads up to size bytes; 0 at the end of the file. Throws on an error.
std::size_t readSome(os::File& file, char* buf, std::size_t size, std::string_view path) {
    std::size_t got = 0;
    if (int e = file.read(buf, size, got)) failRead(path, errnoCause(e));
    return got;
}

std::atomic<unsigned> tempCounter{0};

constexpr std::string_view kTempHead = ".brenvik-", kTempTail = ".tmp";

// The process id in the name of a temporary file of a save (".brenvik-" + pid + "-" + n + ".tmp"), or 0
// when the name is not of that form.
long tempFileProcess(std::string_view name) {
    if (!name.starts_with(kTempHead) || !name.ends_with(kTempTail)) return 0;
    name.remove_prefix(kTempHead.size());
    name.remove_suffix(kTempTail.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size() || dash > 9) return 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i != dash && (name[i] < '0' || name[i] > '9')) return 0;
    return std::stol(std::string(name.substr(0, dash)));
}

int removeStaleIn(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(os::fsPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = tempFileProcess(os::fromFsPath(it->path().filename()));
        if (pid == 0 || pid == currentProcessId() || processRunning(pid)) continue;
        std::error_code kind;
        if (it->is_symlink(kind) || !it->is_regular_file(kind)) continue;
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

void beforeWriting(const SaveOptions& options, const std::string& target, std::string_view path) {
    if (options.refusal) {
        const std::string why = options.refusal(target);
        if (!why.empty()) failWrite(path, why);
    }
    if (options.beforeReplace) options.beforeReplace(target);
}

// Each folder is cleaned once: the files of dead processes do not come back while this one runs.
std::mutex cleanedMutex;
std::set<std::string>& cleanedFolders() {
    static std::set<std::string> folders;
    return folders;
}

void cleanFolderOnce(const std::string& folder) {
    {
        std::lock_guard<std::mutex> guard(cleanedMutex);
        if (!cleanedFolders().insert(folder).second) return;
    }
    removeStaleIn(folder);
}

// Writes into a device or a pipe as it stands (neither is ever replaced by a file).
void writeInto(std::string_view target, std::string_view path, std::string_view bytes) {
    os::File out;
    if (int e = out.openForWriting(target)) failWrite(path, errnoCause(e));
    if (int e = out.writeAll(bytes)) failWrite(path, errnoCause(e));
    if (int e = out.close()) failWrite(path, errnoCause(e));
}

} // namespace

std::string osPath(std::string_view path) {
    return toUtf8(path);
}

std::string ioErrorText(std::string_view path) {
    return "ERRORE DI I/O su disco! " + std::string(path);
}

std::string ioErrorText(std::string_view path, std::string_view cause) {
    return ioErrorText(path) + ": " + std::string(cause);
}

std::string lineErrorText(std::string_view path, long lineNo, std::string_view detail) {
    return W("ERRORE nel file ") + std::string(path) + W(" alla riga ") + std::to_string(lineNo) + ": " +
           std::string(detail);
}

void refuseLongLine(std::string_view path, long lineNo, std::size_t length, std::size_t maxLength) {
    std::string detail = W("la riga è lunga ") + std::to_string(length) +
                         W(" caratteri, il formato ne ammette al massimo ") + std::to_string(maxLength);
    if (path.empty()) throw DataError(W("riga ") + std::to_string(lineNo) + ": " + detail);
    throw DataError(lineErrorText(path, lineNo, detail));
}

std::string quotedText(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return W("«") + shown + W("»");
}

std::string errnoCause(int error) {
    const char* text = nullptr;
    switch (error) {
    case EACCES:
    case EPERM:
        text = "permesso negato";
        break;
    case EROFS:
        text = "il disco è di sola lettura";
        break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        text = "disco pieno";
        break;
    case EFBIG:
        text = "file troppo grande";
        break;
    case ENAMETOOLONG:
        text = "nome troppo lungo";
        break;
    case ENOENT:
        text = "il file o la sua cartella non esiste";
        break;
    case ENOTDIR:
        text = "una parte del percorso non è una cartella";
        break;
    case EISDIR:
        text = "è una cartella";
        break;
    case ELOOP:
        text = "troppi collegamenti simbolici";
        break;
    case EIO:
        text = "errore del disco";
        break;
    case EMFILE:
    case ENFILE:
        text = "troppi file aperti";
        break;
    case ENXIO:
        text = "dispositivo o pipe senza lettore";
        break;
    case EPIPE:
        text = "la pipe è stata chiusa";
        break;
    case ETXTBSY:
        text = "file in uso";
        break;
    case EBUSY:
        text = "risorsa occupata";
        break;
    case EXDEV:
        text = "il file e la sua copia temporanea sono su dischi diversi";
        break;
    case ENOMEM:
        text = "memoria esaurita";
        break;
    case os::kFileInUse:
        text = "file in uso da un altro programma";
        break;
    default:
        break;
    }
    if (text) return W(text);
    return "errore di sistema n. " + std::to_string(error);
}

FileKind fileKind(std::string_view path) {
    os::Status st;
    // Only what is not there is missing: a loop of links or a folder that may not be entered is something
    // whose reading tells its cause.
    if (int e = os::status(path, st))
        return e == ENOENT || e == ENOTDIR ? FileKind::missing : FileKind::other;
    if (st.kind == os::Kind::regular) return FileKind::regular;
    if (st.kind == os::Kind::directory) return FileKind::directory;
    return FileKind::other;
}

bool fileExists(std::string_view path) {
    return fileKind(path) == FileKind::regular;
}

std::string missingFileText(std::string_view path) {
    return " IL FILE:" + std::string(path) + " NON ESISTE!";
}

FileReader::FileReader(std::string_view path) : file_(openForReading(path, &size_)), path_(path) {}

FileReader::~FileReader() = default;

std::size_t FileReader::read(char* into, std::size_t size) {
    return readSome(file_, into, size, path_);
}

void forEachLine(std::string_view path, const std::function<void(std::string_view, long)>& onLine,
                 std::size_t maxLength) {
    forEachLineIn(path, onLine, maxLength);
}

std::string readFileBytes(std::string_view path) {
    std::size_t size = 0;
    os::File in = openForReading(path, &size);
    std::string bytes;
    if (size > 0) bytes.reserve(size);
    char buf[1 << 16];
    std::size_t got;
    while ((got = readSome(in, buf, sizeof buf, path)) > 0)
        bytes.append(buf, got);
    return bytes;
}

PreparedSave::PreparedSave(std::string_view path, std::string_view bytes, const SaveOptions& options)
    : path_(path) {
    std::string target;
    if (int e = os::resolveLinks(path, target)) failWrite(path, errnoCause(e));

    os::Status st;
    const int statError = os::status(target, st);
    const bool exists = statError == 0;
    if (!exists && statError != ENOENT) failWrite(path, errnoCause(statError));
    if (exists) {
        if (st.kind == os::Kind::directory) failWrite(path, W(kIsFolder));
        if (st.kind == os::Kind::blockDevice) failWrite(path, W(kBlockDevice));
        if (st.kind != os::Kind::regular) {
            if (!options.intoDeviceOrPipe ||
                !(st.kind == os::Kind::characterDevice || st.kind == os::Kind::pipe))
                failWrite(path, W(kNotRegular));
            beforeWriting(options, target, path);
            // A device or a pipe takes the bytes when the save is put in place.
            target_ = target;
            deviceBytes_ = std::string(bytes);
            intoDevice_ = true;
            return;
        }
        // The administrator may write anything: a file without any write permission is still refused,
        // as the user meant it to stay as it is.
        if (st.readOnly) failWrite(path, W(kReadOnly));
        if (int e = 0; !os::mayWrite(target, e)) failWrite(path, errnoCause(e));
    }
    // As for a file, a folder without any write permission is meant to stay as it is.
    const std::string folder = os::folderOf(target);
    os::Status folderStatus;
    if (os::status(folder, folderStatus) == 0 && folderStatus.kind == os::Kind::directory &&
        folderStatus.readOnly)
        failWrite(path, W(kReadOnlyFolder));
    beforeWriting(options, target, path);
    cleanFolderOnce(folder);

    // A short name of its own, so that a long target name still has room for it and two programs saving
    // the same file at once never share one.
    std::string temp;
    os::File out;
    for (int attempt = 0; !out.isOpen(); ++attempt) {
        temp = folder + "/.brenvik-" + std::to_string(os::processId()) + "-" + std::to_string(tempCounter++) +
               ".tmp";
        const int e = out.createNew(temp);
        if (e != 0 && (e != EEXIST || attempt >= 100)) failWrite(path, errnoCause(e));
    }
    auto fail = [&](int error) {
        out.close();
        os::removeFile(temp);
        failWrite(path, errnoCause(error));
    };
    // The new file keeps the permissions (and, for the administrator, the owner) of the one it replaces.
    if (exists)
        if (int e = out.keepAttributesOf(st)) fail(e);
    if (int e = out.writeAll(bytes)) fail(e);
    if (options.durable)
        if (int e = out.flushToDisk()) fail(e);
    if (int e = out.close()) fail(e);
    target_ = target;
    temp_ = temp;
}

PreparedSave::~PreparedSave() {
    if (!temp_.empty()) os::removeFile(temp_);
}

void PreparedSave::commit() {
    if (intoDevice_) {
        intoDevice_ = false;
        writeInto(target_, path_, deviceBytes_);
        return;
    }
    if (temp_.empty()) return;
    const std::string temp = std::move(temp_);
    temp_.clear();
    if (int e = os::replaceFile(temp, target_)) {
        os::removeFile(temp);
        failWrite(path_, errnoCause(e));
    }
}

void writeFileAtomic(std::string_view path, std::string_view bytes, const SaveOptions& options) {
    PreparedSave(path, bytes, options).commit();
}

int removeStaleTempFiles(std::string_view folder) {
    return removeStaleIn(std::string(folder));
}

bool sameFile(std::string_view a, std::string_view b) {
    namespace fs = std::filesystem;
    if (bool same = false; os::sameFile(a, b, same) == 0) return same;
    std::error_code ea, eb;
    const fs::path ca = fs::weakly_canonical(os::fsPath(a), ea), cb = fs::weakly_canonical(os::fsPath(b), eb);
    return !ea && !eb && ca == cb;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

} // namespace pdc

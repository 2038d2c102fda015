#include "engine/shell/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/process_files.h"

namespace pdc {

namespace {

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now and tells whether the close went well (a delayed write error shows here).
    bool close() {
        int f = fd;
        fd = -1;
        return f < 0 || ::close(f) == 0;
    }
};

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
int openForReading(std::string_view path, std::size_t* size = nullptr) {
    const std::string os = osPath(path);
    int fd = ::open(os.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) failRead(path, errnoCause(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int e = errno;
        ::close(fd);
        failRead(path, errnoCause(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        failRead(path, W(S_ISDIR(st.st_mode) ? kIsFolder : kNotRegular));
    }
    if (size) *size = static_cast<std::size_t>(st.st_size);
    return fd;
}

// Reads up to size bytes; 0 at the end of the file. Throws on an error.
std::size_t readSome(int fd, char* buf, std::size_t size, std::string_view path) {
    for (;;) {
        ssize_t got = ::read(fd, buf, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) failRead(path, errnoCause(errno));
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::string folderOf(const std::string& osFile) {
    std::size_t slash = osFile.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return osFile.substr(0, slash);
}

// The file a save really writes: symbolic links are followed to their end, even a link to a file that
// does not exist yet (the save then creates it where the link points). What the system itself finds at
// the end of the links when it is not a file (a device, a pipe: "/dev/stdout" is a link to a link to the
// pipe the program writes into) is named as given, so that opening it reaches that very thing.
std::string resolveLinks(std::string os, std::string_view path) {
    struct stat end {};
    if (::stat(os.c_str(), &end) == 0 && !S_ISREG(end.st_mode) && !S_ISDIR(end.st_mode)) return os;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(os.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return os;
        if (hops >= 40) failWrite(path, errnoCause(ELOOP));
        std::string target(PATH_MAX, '\0');
        ssize_t n = ::readlink(os.c_str(), target.data(), target.size());
        if (n < 0) failWrite(path, errnoCause(errno));
        target.resize(static_cast<std::size_t>(n));
        os = (!target.empty() && target.front() == '/') ? target : folderOf(os) + "/" + target;
    }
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

int removeStaleIn(const std::string& osFolder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(fs::path(osFolder), ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = tempFileProcess(it->path().filename().native());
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

void cleanFolderOnce(const std::string& osFolder) {
    {
        std::lock_guard<std::mutex> guard(cleanedMutex);
        if (!cleanedFolders().insert(osFolder).second) return;
    }
    removeStaleIn(osFolder);
}

// Writes into a device or a pipe as it stands (neither is ever replaced by a file).
void writeInto(const std::string& os, std::string_view path, std::string_view bytes) {
    Fd out(::open(os.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (out.fd < 0) failWrite(path, errnoCause(errno));
    if (!writeAll(out.fd, bytes)) failWrite(path, errnoCause(errno));
    if (!out.close()) failWrite(path, errnoCause(errno));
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
    case EDQUOT:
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
    default:
        break;
    }
    if (text) return W(text);
    return "errore di sistema n. " + std::to_string(error);
}

FileKind fileKind(std::string_view path) {
    struct stat st {};
    // Only what is not there is missing: a loop of links or a folder that may not be entered is something
    // whose reading tells its cause.
    if (::stat(osPath(path).c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileKind::missing : FileKind::other;
    if (S_ISREG(st.st_mode)) return FileKind::regular;
    if (S_ISDIR(st.st_mode)) return FileKind::directory;
    return FileKind::other;
}

bool fileExists(std::string_view path) {
    return fileKind(path) == FileKind::regular;
}

std::string missingFileText(std::string_view path) {
    return " IL FILE:" + std::string(path) + " NON ESISTE!";
}

FileReader::FileReader(std::string_view path) : fd_(openForReading(path, &size_)), path_(path) {}

FileReader::~FileReader() {
    if (fd_ >= 0) ::close(fd_);
}

std::size_t FileReader::read(char* into, std::size_t size) {
    return readSome(fd_, into, size, path_);
}

void forEachLine(std::string_view path, const std::function<void(std::string_view, long)>& onLine,
                 std::size_t maxLength) {
    forEachLineIn(path, onLine, maxLength);
}

std::string readFileBytes(std::string_view path) {
    Fd in(openForReading(path));
    std::string bytes;
    struct stat st {};
    if (::fstat(in.fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    std::size_t got;
    while ((got = readSome(in.fd, buf, sizeof buf, path)) > 0)
        bytes.append(buf, got);
    return bytes;
}

PreparedSave::PreparedSave(std::string_view path, std::string_view bytes, const SaveOptions& options)
    : path_(path) {
    const std::string target = resolveLinks(osPath(path), path);

    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) failWrite(path, errnoCause(errno));
    if (exists) {
        if (S_ISDIR(st.st_mode)) failWrite(path, W(kIsFolder));
        if (S_ISBLK(st.st_mode)) failWrite(path, W(kBlockDevice));
        if (!S_ISREG(st.st_mode)) {
            if (!options.intoDeviceOrPipe || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)))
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
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) failWrite(path, W(kReadOnly));
        if (::access(target.c_str(), W_OK) != 0) failWrite(path, errnoCause(errno));
    }
    // As for a file, a folder without any write permission is meant to stay as it is.
    const std::string folder = folderOf(target);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) == 0 && S_ISDIR(folderStat.st_mode) &&
        (folderStat.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        failWrite(path, W(kReadOnlyFolder));
    beforeWriting(options, target, path);
    cleanFolderOnce(folder);

    // A short name of its own, so that a long target name still has room for it and two programs saving
    // the same file at once never share one.
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp =
            folder + "/.brenvik-" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) failWrite(path, errnoCause(errno));
    }
    Fd out(fd);
    auto fail = [&](int error) {
        out.close();
        ::unlink(temp.c_str());
        failWrite(path, errnoCause(error));
    };
    if (exists) {
        // The new file keeps the permissions (and, for the administrator, the owner) of the one it replaces.
        if (::fchmod(out.fd, st.st_mode & 07777) != 0) fail(errno);
        if (::geteuid() == 0 && (st.st_uid != ::geteuid() || st.st_gid != ::getegid()))
            (void)::fchown(out.fd, st.st_uid, st.st_gid);
    }
    if (!writeAll(out.fd, bytes)) fail(errno);
    if (options.durable && ::fsync(out.fd) != 0) fail(errno);
    if (!out.close()) fail(errno);
    target_ = target;
    temp_ = temp;
}

PreparedSave::~PreparedSave() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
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
    if (::rename(temp.c_str(), target_.c_str()) != 0) {
        int e = errno;
        ::unlink(temp.c_str());
        failWrite(path_, errnoCause(e));
    }
}

void writeFileAtomic(std::string_view path, std::string_view bytes, const SaveOptions& options) {
    PreparedSave(path, bytes, options).commit();
}

int removeStaleTempFiles(std::string_view folder) {
    return removeStaleIn(osPath(folder));
}

bool sameFile(std::string_view a, std::string_view b) {
    namespace fs = std::filesystem;
    struct stat sa {
    }, sb{};
    const std::string oa = osPath(a), ob = osPath(b);
    if (::stat(oa.c_str(), &sa) == 0 && ::stat(ob.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code ea, eb;
    const fs::path ca = fs::weakly_canonical(fs::path(oa), ea), cb = fs::weakly_canonical(fs::path(ob), eb);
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

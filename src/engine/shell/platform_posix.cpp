// The system layer on Linux and other POSIX systems (see platform.h).
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/shell/encoding.h"
#include "engine/shell/file_name.h"
#include "engine/shell/platform.h"

namespace pdc::os {

namespace {

// Names go out to the system through here as UTF-8; those read back from it go through
// nameFromSystem, the opposite step.
std::string sys(std::string_view path) {
    return toUtf8(path);
}

// Sockets match none of the tests and end as Kind::other. A symbolic link does not show up here,
// because both stat and fstat describe the file at its end.
Kind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return Kind::regular;
    if (S_ISDIR(mode)) return Kind::directory;
    if (S_ISCHR(mode)) return Kind::characterDevice;
    if (S_ISBLK(mode)) return Kind::blockDevice;
    if (S_ISFIFO(mode)) return Kind::pipe;
    return Kind::other;
}

Status statusOf(const struct stat& st) {
    Status s;
    s.kind = kindOf(st.st_mode);
    s.size = static_cast<std::uint64_t>(st.st_size);
    // Read only means that no one has a write bit: 0444 is read only, 0464 is not. Whether this
    // user may write is a different question, which mayWrite puts to the system.
    s.readOnly = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    s.mode = static_cast<unsigned>(st.st_mode & 07777);
    s.owner = static_cast<unsigned>(st.st_uid);
    s.group = static_cast<unsigned>(st.st_gid);
    return s;
}

// The handle is kept in the wider type so that the same field can hold a Windows handle. The empty
// value -1 stays -1 here, and the system calls refuse it with EBADF.
int fdOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

} // namespace

int status(std::string_view path, Status& out) {
    // Cleared before the call, so a failure leaves a default Status and not the one of an earlier
    // path.
    out = Status{};
    struct stat st {};
    if (::stat(sys(path).c_str(), &st) != 0) return errno;
    out = statusOf(st);
    return 0;
}

// The error is set only when the answer is false.
bool mayWrite(std::string_view path, int& error) {
    if (::access(sys(path).c_str(), W_OK) == 0) return true;
    error = errno;
    return false;
}

File::~File() {
    if (handle_ >= 0) ::close(fdOf(handle_));
}

File::File(File&& other) noexcept : handle_(other.handle_) {
    // The source gives up its descriptor; otherwise both destructors would close the same number,
    // which by then might belong to another file.
    other.handle_ = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0) ::close(fdOf(handle_));
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

int File::openForReading(std::string_view path) {
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer yet, and O_NOCTTY keeps
    // a terminal from becoming the controlling one. The file held before is closed only after this
    // open succeeds, so a failure leaves it in place.
    const int fd = ::open(sys(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    *this = File();
    handle_ = fd;
    return 0;
}

int File::openForWriting(std::string_view path) {
    // Neither created nor cut short: a missing file gives ENOENT, and old bytes beyond what is
    // written stay.
    const int fd = ::open(sys(path).c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    *this = File();
    handle_ = fd;
    return 0;
}

int File::createNew(std::string_view path) {
    // O_EXCL makes the check and the creation one step: an existing name, even a dangling link,
    // gives EEXIST. The umask is taken off 0666.
    const int fd = ::open(sys(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    *this = File();
    handle_ = fd;
    return 0;
}

bool File::isOpen() const {
    return handle_ >= 0;
}

int File::status(Status& out) const {
    struct stat st {};
    if (::fstat(fdOf(handle_), &st) != 0) return errno;
    out = statusOf(st);
    return 0;
}

// A call interrupted by a signal is repeated. Success with got at 0 means the end of the file,
// provided size was not 0.
int File::read(char* into, std::size_t size, std::size_t& got) {
    for (;;) {
        const ssize_t n = ::read(fdOf(handle_), into, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR) return errno;
    }
}

int File::writeAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fdOf(handle_), bytes.data(), bytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take only part of the bytes: if 4 of 10 go out, the loop goes on with the
        // other 6.
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

int File::keepAttributesOf(const Status& replaced) {
    if (::fchmod(fdOf(handle_), static_cast<mode_t>(replaced.mode)) != 0) return errno;
    // The owner is kept where the file system allows it; where it does not (a folder shared over the
    // network), the file is saved all the same, as its bytes are what the user asked for.
    if (::geteuid() == 0 && (replaced.owner != ::geteuid() || replaced.group != ::getegid())) {
        [[maybe_unused]] const int ownerKept =
            ::fchown(fdOf(handle_), static_cast<uid_t>(replaced.owner), static_cast<gid_t>(replaced.group));
    }
    return 0;
}

int File::flushToDisk() {
    return ::fsync(fdOf(handle_)) == 0 ? 0 : errno;
}

int File::close() {
    const int fd = fdOf(handle_);
    // Forgotten before the close, so that the destructor does not close the number again even when
    // the close reports an error. Closing a File that is not open returns 0.
    handle_ = -1;
    return fd < 0 || ::close(fd) == 0 ? 0 : errno;
}

int replaceFile(std::string_view from, std::string_view to) {
    // The target's name passes to the new file in one step, so a reader finds either the old file
    // or the new one. Both must be on the same file system, else EXDEV.
    return ::rename(sys(from).c_str(), sys(to).c_str()) == 0 ? 0 : errno;
}

int removeFile(std::string_view path) {
    return ::unlink(sys(path).c_str()) == 0 ? 0 : errno;
}

int resolveLinks(std::string_view path, std::string& out) {
    std::string os = sys(path);
    struct stat end {};
    // Devices and pipes keep the name they were given: /dev/stdout can lead through /proc to a
    // text such as "pipe:[123]", which is no path that could be opened.
    if (::stat(os.c_str(), &end) == 0 && !S_ISREG(end.st_mode) && !S_ISDIR(end.st_mode)) {
        out = std::string(path);
        return 0;
    }
    for (int hops = 0;; ++hops) {
        struct stat st {};
        // Ends at the first name that is no link or does not exist, so a dangling link yields its
        // missing target with result 0. Only the last part of the path is followed; links among
        // its folders stay.
        if (::lstat(os.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        // Forty links are followed; one more is taken for a loop.
        if (hops >= 40) return ELOOP;
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(os.c_str(), target.data(), target.size());
        if (n < 0) return errno;
        // readlink writes no terminator, so the length comes from its result alone.
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: /a/b pointing to ../c becomes
        // /a/../c.
        os = !target.empty() && target.front() == '/' ? target : folderOf(os) + "/" + target;
    }
    out = nameFromSystem(os);
    return 0;
}

bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

bool isSeparator(char c) {
    return c == '/';
}

// "a/b.txt" gives "a", "b.txt" gives ".", and "/b.txt" gives "/", since cutting at the slash would
// leave nothing.
std::string folderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::filesystem::path fsPath(std::string_view path) {
    return std::filesystem::path(sys(path));
}

std::string fromFsPath(const std::filesystem::path& path) {
    return nameFromSystem(path.native());
}

int errnoOf(const std::error_code& ec) {
    // The generic condition carries an errno number, so callers can compare it with the E
    // constants.
    return ec.default_error_condition().value();
}

bool processRunning(unsigned long pid) {
    // For kill, 0 means the caller's own process group and a negative number means a group or
    // everyone, so values that would turn into these are refused first.
    if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) return false;
    // Signal 0 only asks whether the process is there; one of another user answers "not permitted".
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

int sameFile(std::string_view a, std::string_view b, bool& same) {
    struct stat sa {
    }, sb{};
    if (::stat(sys(a).c_str(), &sa) != 0 || ::stat(sys(b).c_str(), &sb) != 0) return errno;
    // Inode numbers are unique only within one device, so both must agree. stat follows links,
    // hence a link and its target count as the same file.
    same = sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return 0;
}

int tryLockFolder(std::string_view folder, std::intptr_t& handle) {
    const int fd = ::open(sys(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // The error is saved before close can overwrite errno; a folder locked by another holder
        // always comes out as EWOULDBLOCK.
        const int e = errno == EAGAIN ? EWOULDBLOCK : errno;
        ::close(fd);
        return e;
    }
    // The lock lives as long as this descriptor, so the caller must keep the handle until
    // unlockFolder.
    handle = fd;
    return 0;
}

void unlockFolder(std::intptr_t handle) {
    ::close(fdOf(handle)); // releases the lock
}

unsigned long processId() {
    return static_cast<unsigned long>(::getpid());
}

std::string executablePath() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Empty when the link cannot be read, for example where /proc is not mounted.
    return ec ? std::string() : fromFsPath(exe);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // A variable that is unset and one that is empty both give an empty string.
    return value ? nameFromSystem(value) : std::string();
}

void setEnvironment(const char* name, std::string_view value) {
    ::setenv(name, sys(value).c_str(), 1);
}

void unsetEnvironment(const char* name) {
    ::unsetenv(name);
}

KnownFolders knownFolders() {
    return {};
}

// The program's own name is left out, so the first element is argv[1]. The bytes are passed on
// without conversion.
std::vector<std::string> arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

void prepareStandardStreams() {}

void* reservePages(std::size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap reports failure with MAP_FAILED, which is not null; callers get null instead. The pages
    // come filled with zeros.
    return p == MAP_FAILED ? nullptr : p;
}

// Only a hint: its result is ignored, and the memory works the same without it.
void preferLargePages([[maybe_unused]] void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    ::madvise(at, bytes, MADV_HUGEPAGE);
#endif
}

// The size must be the one given to reservePages, since a smaller one would leave the rest mapped.
void releasePages(void* base, std::size_t bytes) {
    if (base) ::munmap(base, bytes);
}

std::string moduleFileName(std::string_view name) {
    return "lib" + std::string(name) + ".so";
}

void* loadModule(std::string_view path, std::string& error) {
    // RTLD_NOW makes a module with unresolved symbols fail here and not at some later call;
    // RTLD_LOCAL keeps its symbols out of the modules loaded after it.
    void* module = ::dlopen(sys(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = ::dlerror();
        error = why ? nameFromSystem(why) : std::string();
    }
    return module;
}

void* moduleEntry(void* module, const char* name) {
    return ::dlsym(module, name);
}

} // namespace pdc::os

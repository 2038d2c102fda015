#include "engine/shell/process_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"

namespace pdc {

bool processRunning(long pid) {
    if (pid <= 0) return false;
    // Signal 0 only asks whether the process is there; one of another user answers "not permitted".
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

long currentProcessId() {
    return static_cast<long>(::getpid());
}

namespace {

// The locks this process holds: the descriptor of each lock file and how many holders share it.
struct HeldLock {
    int fd = -1;
    int holders = 0;
};

std::mutex heldMutex;
std::map<std::string, HeldLock>& heldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

} // namespace

FolderLock::FolderLock(std::string_view folder, double waitSeconds) {
    std::string file = osPath(folder);
    while (file.size() > 1 && file.back() == '/')
        file.pop_back();
    if (file.empty()) file = ".";
    std::lock_guard<std::mutex> guard(heldMutex);
    auto& held = heldLocks();
    if (auto it = held.find(file); it != held.end()) {
        ++it->second.holders;
        key_ = file;
        return;
    }
    // The lock is taken on the folder itself: nothing is added to it, and every program that opens it
    // meets the same lock.
    const int fd = ::open(file.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK && error != EINTR) return; // a file system without locks
            throw IoError(W("Gli archivi della cartella ") + std::string(folder) +
                          W(" sono in uso da un altro programma: riprovare più tardi"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    held[file] = HeldLock{fd, 1};
    key_ = file;
}

FolderLock::~FolderLock() {
    if (key_.empty()) return;
    std::lock_guard<std::mutex> guard(heldMutex);
    auto& held = heldLocks();
    auto it = held.find(key_);
    if (it == held.end() || --it->second.holders > 0) return;
    ::close(it->second.fd); // releases the lock
    held.erase(it);
}

} // namespace pdc

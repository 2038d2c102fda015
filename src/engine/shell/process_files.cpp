/*
 * Checks process ids and shares one system lock per folder name among the FolderLock objects of
 * this process. The constructor looks the name up in a common map: an entry found gains a holder,
 * otherwise the system is asked until it answers or the wait runs out. The destructor removes a
 * holder, and one mutex guards map and counts.
 */
#include "engine/shell/process_files.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/platform.h"

namespace pdc {

bool processRunning(long pid) {
    // The sign is tested before the cast, which would turn a negative id into a huge unsigned one.
    return pid > 0 && os::processRunning(static_cast<unsigned long>(pid));
}

long currentProcessId() {
    return static_cast<long>(os::processId());
}

namespace {

// The locks this process holds: the system's handle of each and how many holders share it.
struct HeldLock {
    std::intptr_t handle = -1;
    int holders = 0;
};

std::mutex heldMutex;
std::map<std::string, HeldLock>& heldLocks() {
    static std::map<std::string, HeldLock> held;
    return held;
}

} // namespace

FolderLock::FolderLock(std::string_view folder, double waitSeconds) {
    std::string key(folder);
    while (key.size() > 1 && os::isSeparator(key.back()))
        key.pop_back();
    // With "." for an empty name, an empty key_ can only mean that no lock was taken.
    if (key.empty()) key = ".";
    std::lock_guard<std::mutex> guard(heldMutex);
    auto& held = heldLocks();
    if (auto it = held.find(key); it != held.end()) {
        ++it->second.holders;
        key_ = key;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    std::intptr_t handle = -1;
    for (;;) {
        const int e = os::tryLockFolder(key, handle);
        if (e == 0) break;
        if (e != EWOULDBLOCK) return; // no lock here: missing, not a folder, a file system without locks
        // Tested after an attempt, so a wait of 0 still tries once.
        if (std::chrono::steady_clock::now() >= until)
            throw IoError(W("Gli archivi della cartella ") + std::string(folder) +
                          W(" sono in uso da un altro programma: riprovare più tardi"));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    held[key] = HeldLock{handle, 1};
    key_ = key;
}

FolderLock::~FolderLock() {
    if (key_.empty()) return;
    std::lock_guard<std::mutex> guard(heldMutex);
    auto& held = heldLocks();
    auto it = held.find(key_);
    // Two holders drop to one and the lock stays; one drops to zero and the lock is released.
    if (it == held.end() || --it->second.holders > 0) return;
    os::unlockFolder(it->second.handle);
    held.erase(it);
}

} // namespace pdc

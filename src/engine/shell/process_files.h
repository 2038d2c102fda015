#pragma once
#include <string>
#include <string_view>

namespace pdc {

// The calls to the operating system that concern other processes, kept together: whether a process still
// runs, and a lock that several processes share on one folder's files.

// True while the process with this id exists (also when it belongs to another user).
bool processRunning(long pid);

// The id of this process.
long currentProcessId();

// Held while this process reads, checks and rewrites the files of one folder (a catalogue and its companion
// file), so that two programs never mix their files: another process asking for the same folder waits until
// it is released. Within one process the lock may be taken again while held (an inner save under an outer
// check). The lock is held on the folder itself (nothing is written into it); it is released when the
// holder ends, however it ends.
class FolderLock {
  public:
    // Waits up to waitSeconds for the lock; throws IoError naming the folder when another program holds it
    // all that time. A folder that cannot be opened (missing, not a folder) takes no lock: its files cannot
    // be written either, which their save tells with its cause.
    explicit FolderLock(std::string_view folder, double waitSeconds = 30);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    std::string key_; // the folder as named (engine text); empty when no lock was taken
};

} // namespace pdc

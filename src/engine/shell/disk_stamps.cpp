#include "engine/shell/disk_stamps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"

namespace pdc {

DiskStamps::Stamp DiskStamps::stampOf(std::string_view path) {
    // Only a regular file that can be read whole has a stamp; anything else (nothing there, a folder, a
    // device, a file that cannot be read now) is told by the operation that reads or writes it.
    Stamp s;
    const int fd = ::open(osPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return s;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return s;
    }
    // The bytes are hashed as they are read, eight at a time (FNV-1a's step on each word, the last few
    // one by one), whatever the sizes of the reads: a stamp is only ever compared with another one made here.
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t h = 14695981039346656037ull, size = 0;
    char buf[1 << 14];
    std::size_t held = 0; // bytes at the start of buf not hashed yet (fewer than eight)
    for (;;) {
        const ssize_t got = ::read(fd, buf + held, sizeof buf - held);
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return s;
        }
        if (got == 0) break;
        size += static_cast<std::uint64_t>(got);
        const std::size_t n = held + static_cast<std::size_t>(got);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, buf + i, 8);
            h = (h ^ word) * kPrime;
        }
        held = n - i;
        std::memmove(buf, buf + i, held);
    }
    for (std::size_t i = 0; i < held; ++i)
        h = (h ^ static_cast<unsigned char>(buf[i])) * kPrime;
    ::close(fd);
    s.exists = true;
    s.size = size;
    s.hash = h;
    return s;
}

void DiskStamps::remember(std::string_view path) {
    stamps_[std::string(path)] = stampOf(path);
}

bool DiskStamps::changedSinceRemembered(std::string_view path) const {
    auto it = stamps_.find(path);
    if (it == stamps_.end()) return false;
    Stamp now = stampOf(path);
    return now.exists != it->second.exists || now.size != it->second.size || now.hash != it->second.hash;
}

void DiskStamps::forget(std::string_view path) {
    auto it = stamps_.find(path);
    if (it != stamps_.end()) stamps_.erase(it);
}

DiskChoice confirmOverwrite(const DiskStamps& stamps, Messages& messages,
                            std::initializer_list<std::string> paths) {
    for (const std::string& path : paths)
        if (!path.empty() && stamps.changedSinceRemembered(path)) return askChangedOnDisk(messages, path);
    return DiskChoice::Overwrite;
}

} // namespace pdc

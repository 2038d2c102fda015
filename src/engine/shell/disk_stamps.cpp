#include "engine/shell/disk_stamps.h"

#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"

namespace pdc {

DiskStamps::Stamp DiskStamps::stampOf(std::string_view path) {
    Stamp s;
    if (!fileExists(path)) return s;
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const IoError&) {
        // A file that cannot be read now is told by the operation that reads or writes it.
        return s;
    }
    s.exists = true;
    s.size = bytes.size();
    std::uint64_t h = 14695981039346656037ull; // FNV-1a, 64 bit
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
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

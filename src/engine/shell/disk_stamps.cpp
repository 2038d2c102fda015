#include "engine/shell/disk_stamps.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/shell/errors.h"
#include "engine/shell/messages.h"
#include "engine/shell/platform.h"
#include "engine/shell/text_file.h"

namespace pdc {

namespace {

// A hash of a file's bytes, taken eight bytes a step (FNV-1a's step on each word, the last few bytes one
// by one) whatever pieces they come in: a stamp is only ever compared with another one made here.
class ContentHash {
  public:
    void add(const char* p, std::size_t n) {
        size_ += n;
        if (held_ > 0) { // complete the word begun by the last piece
            const std::size_t take = std::min(n, sizeof word_ - held_);
            std::memcpy(word_ + held_, p, take);
            held_ += take;
            p += take;
            n -= take;
            if (held_ < sizeof word_) return;
            step(word_);
            held_ = 0;
        }
        for (; n >= 8; p += 8, n -= 8)
            step(p);
        std::memcpy(word_, p, n);
        held_ = n;
    }
    std::uint64_t size() const { return size_; }
    std::uint64_t value() const {
        std::uint64_t h = h_;
        for (std::size_t i = 0; i < held_; ++i)
            h = (h ^ static_cast<unsigned char>(word_[i])) * kPrime;
        return h;
    }

  private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    void step(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h_ = (h_ ^ w) * kPrime;
        h_ ^= h_ >> 32; // the high bits back into the low ones, which the next product spreads again
    }
    std::uint64_t h_ = 14695981039346656037ull, size_ = 0;
    char word_[8] = {};
    std::size_t held_ = 0;
};

} // namespace

DiskStamps::Stamp DiskStamps::stampOf(std::string_view path) {
    // Only a regular file that can be read whole has a stamp; anything else (nothing there, a folder, a
    // device, a file that cannot be read now) is told by the operation that reads or writes it.
    Stamp s;
    os::File file;
    if (file.openForReading(path) != 0) return s;
    os::Status st;
    if (file.status(st) != 0 || st.kind != os::Kind::regular) return s;
    ContentHash hash;
    char buf[1 << 14];
    for (;;) {
        std::size_t got = 0;
        if (file.read(buf, sizeof buf, got) != 0) return s;
        if (got == 0) break;
        hash.add(buf, got);
    }
    s.exists = true;
    s.size = hash.size();
    s.hash = hash.value();
    return s;
}

void DiskStamps::remember(std::string_view path) {
    stamps_[std::string(path)] = stampOf(path);
}

bool DiskStamps::readAndRemember(std::string_view path, std::string& bytes, bool otherKindsAreMissing) {
    try {
        bytes = readFileBytes(path);
    } catch (const IoError&) {
        stamps_[std::string(path)] = Stamp{};
        const FileKind kind = fileKind(path);
        if (kind == FileKind::missing || (otherKindsAreMissing && kind != FileKind::regular)) return false;
        throw;
    }
    ContentHash hash;
    hash.add(bytes.data(), bytes.size());
    stamps_[std::string(path)] = Stamp{true, hash.size(), hash.value()};
    return true;
}

bool readCatalogueFile(DiskStamps& disk, Messages& messages, std::string_view path, std::string& bytes,
                       const std::function<void()>& empty) {
    try {
        if (!disk.readAndRemember(path, bytes)) {
            messages.show(missingFileText(path));
            return false;
        }
    } catch (const IoError&) {
        empty();
        throw;
    }
    empty();
    return true;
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

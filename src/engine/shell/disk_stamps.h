#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "engine/shell/questions.h"

namespace pdc {
class Messages;

// What this program last read from or wrote to each of its data files, so that a save can tell when
// another program (another copy of this one, on the same data folder) changed a file in between.
class DiskStamps {
  public:
    // Notes the file at path as it is now on disk (its content, or that it does not exist).
    void remember(std::string_view path);
    // Reads the whole regular file at path into bytes and notes it as holding them (one reading serves
    // the reader and the note). When no bytes can be read the path is noted as holding no file, and: nothing
    // at path (FileKind::missing) gives false; a folder, a device or a pipe gives false too when
    // otherKindsAreMissing is set; anything else throws the IoError of the reading (naming the path and
    // the cause).
    bool readAndRemember(std::string_view path, std::string& bytes, bool otherKindsAreMissing = false);
    // True when the file at path differs from what was last remembered of it (written, removed or created
    // by someone else). A file never remembered has not changed.
    bool changedSinceRemembered(std::string_view path) const;
    // Forgets a file (a project closed).
    void forget(std::string_view path);

  private:
    struct Stamp {
        bool exists = false;
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
    };
    static Stamp stampOf(std::string_view path);
    std::map<std::string, Stamp, std::less<>> stamps_;
};

// A catalogue's file read whole into bytes (its stamp remembered) and the catalogue emptied by `empty` for
// the reading: false, with missingFileText shown and the catalogue left as it was, when nothing is there; a
// folder, a device or a file that cannot be read throws its IoError, the catalogue emptied first as by a
// reading that fails half-way.
bool readCatalogueFile(DiskStamps& disk, Messages& messages, std::string_view path, std::string& bytes,
                       const std::function<void()>& empty);

// Before files are saved: when one of them changed on disk since it was read, asks the user (Sovrascrivi /
// Ricarica / Annulla, naming the first such file); Overwrite when none changed.
DiskChoice confirmOverwrite(const DiskStamps& stamps, Messages& messages,
                            std::initializer_list<std::string> paths);

} // namespace pdc

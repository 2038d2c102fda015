// "paretip.csv": the wall archive, saved and read back to the same elements, and its report.
#include "engine/building/walls_file.h"
#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    w.put("x.csv", fuzz::bytesOf(data, size));
    bool read = false;
    fuzz::expected([&] {
        readWallArchive(*w.app, w.path("x.csv"));
        read = true;
    });
    if (!read) return 0;
    fuzz::expected([&] { wallArchiveReport(*w.app); });
    // The archive saves to "paretip.csv" of the archives folder; read back it gives the same file.
    saveWallArchive(*w.app);
    const std::string saved = readFileBytes(w.path("paretip.csv"));
    readWallArchive(*w.app, w.path("paretip.csv"));
    saveWallArchive(*w.app);
    fuzz::require(readFileBytes(w.path("paretip.csv")) == saved);
    return 0;
}

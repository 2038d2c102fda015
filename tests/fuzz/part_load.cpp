// "onoffinverter.csv": the part-load classes, their lookup and the lines the archive window saves, which
// read back give the same classes.
#include <cmath>

#include "engine/heatpump/part_load.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    w.put("onoffinverter.csv", fuzz::bytesOf(data, size));
    bool read = false;
    fuzz::expected([&] {
        readPartLoadClasses(*w.app, "onoffinverter.csv");
        read = true;
    });
    if (!read) return 0;
    for (int cls = 1; cls <= 10; ++cls)
        for (double ratio = 0; ratio <= 1.0001; ratio += 0.05)
            (void)partLoadFactor(*w.app, cls, ratio);
    // What is saved is read back whole, to the same lines: a value the reader takes, the writer keeps.
    // (A file whose classes have no name is not saved: the next start would find none.)
    const std::vector<std::string> lines = partLoadClassLines(w.app->heatPumps);
    bool written = false;
    fuzz::expected([&] {
        writePartLoadClasses(*w.app);
        written = true;
    });
    fuzz::require(written == !lines.empty());
    if (!written) return 0;
    readPartLoadClasses(*w.app, kPartLoadFileName);
    fuzz::require(partLoadClassLines(w.app->heatPumps) == lines);
    return 0;
}

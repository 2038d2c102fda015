// "onoffinverter.csv": the part-load classes, their lookup and the lines the archive window saves.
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
    (void)partLoadClassLines(w.app->heatPumps);
    return 0;
}

// "totaleW.txt": the obscured hourly temperatures.
#include "engine/climate/climate_files.h"
#include "fuzz_support.h"

using namespace pdc;

// Reads the input as the hourly temperatures and aborts if a counted value falls outside -40 to
// 59.9; NaN fails both comparisons and aborts too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    w.put("totaleW.txt", fuzz::bytesOf(data, size));
    fuzz::expected([&] { readHourlyTemperatures(*w.app); });
    // Runs after a refused reading as well; a count of 0 checks nothing.
    const ClimateStore& c = w.app->climate;
    for (int i = 1; i <= c.allHourlyTempsCount; ++i)
        fuzz::require(c.hourlyTemp(static_cast<std::size_t>(i)) >= -40 &&
                      c.hourlyTemp(static_cast<std::size_t>(i)) <= 59.9);
    return 0;
}

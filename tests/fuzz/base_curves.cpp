// "valori_base3.csv": the base curves of the type-2 heat pumps.
#include <cmath>

#include "engine/heatpump/heatpump_archive.h"
#include "fuzz_support.h"

using namespace pdc;

// Feeds the input to readBaseCurves through the scratch folder, then aborts on any non-finite
// power or COP in the slots it checks, which count from 1.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    w.put("valori_base3.csv", fuzz::bytesOf(data, size));
    fuzz::expected([&] { readBaseCurves(*w.app); });
    // Checked after a refused reading too, so a PdcError must also leave finite curves behind.
    const BaseCurves& b = w.app->heatPumps.baseCurves;
    for (std::size_t h = 1; h <= 3; ++h)
        for (std::size_t r = 1; r <= 17; ++r)
            fuzz::require(std::isfinite(b.basePower[h][r]) && std::isfinite(b.baseCop[h][r]));
    return 0;
}

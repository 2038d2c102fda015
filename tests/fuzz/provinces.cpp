// "province.csv": the reference provinces in fixed columns.
#include "engine/climate/climate_files.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    w.put("province.csv", fuzz::bytesOf(data, size));
    ClimateStore& c = w.app->climate;
    // Zeroed first, so that a read that ends early does not leave a previous input's count to the
    // loop below.
    c.provinceCount = 0;
    fuzz::expected([&] { readProvinces(*w.app); });
    // Counted from 1, and run even after a failed read: every province counted must hold.
    for (std::size_t k = 1; k <= c.provinceCount; ++k) {
        fuzz::require(c.provinces[k].gradientClass >= 1 && c.provinces[k].gradientClass <= 4);
        fuzz::require(c.provinceNames[k] == c.provinces[k].name);
    }
    return 0;
}

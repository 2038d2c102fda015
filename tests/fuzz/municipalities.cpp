// "daticlimaticicomuni.csv": the municipalities, read after three provinces, and the chooser's list.
#include "engine/climate/climate_files.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    static const bool provinces = [&] {
        w.fixture("province.csv");
        readProvinces(*w.app);
        return true;
    }();
    (void)provinces;
    w.put("daticlimaticicomuni.csv", fuzz::bytesOf(data, size));
    ClimateStore& c = w.app->climate;
    c.municipalities.reset();
    bool read = false;
    fuzz::expected([&] {
        readMunicipalities(*w.app);
        read = true;
    });
    // Every record read names a province that exists, so the list can always be made.
    if (read) fillMunicipalityList(*w.app);
    return 0;
}

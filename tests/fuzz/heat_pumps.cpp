// "semplificato_nuovo.csv": the heat-pump archive. An archive that reads is written in the same format and
// read again to the same lines.
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/text_file.h"
#include "fuzz_support.h"

using namespace pdc;

// Reads the input as an archive, evaluates each pump it yields, then checks that writing and
// rereading reproduces the same lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    // The state outlives each input, so the curves are read only once per run.
    static const bool curves = [&] {
        w.fixture("valori_base3.csv");
        readBaseCurves(*w.app);
        return true;
    }();
    (void)curves;
    w.put("a.csv", fuzz::bytesOf(data, size));
    bool read = false;
    fuzz::expected([&] {
        readHeatPumpArchive(*w.app, "a.csv");
        read = true;
    });
    if (!read) return 0;
    HeatPumpStore& store = w.app->heatPumps;
    // Results are dropped: these calls sit outside expected(), so even a PdcError from them ends
    // the run as a fault.
    for (int pump = 1; pump <= store.heatPumpCount; ++pump) {
        (void)heatPumpPower(*w.app, pump, -3.3, 41);
        (void)heatPumpCop(*w.app, pump, 9.9, 50);
    }
    // Copied before the second reading, because store refers to the same state that reading fills.
    const std::vector<std::string> lines = heatPumpArchiveLines(store);
    w.put("b.csv", joinCrLf(lines));
    readHeatPumpArchive(*w.app, "b.csv");
    fuzz::require(heatPumpArchiveLines(store) == lines);
    return 0;
}

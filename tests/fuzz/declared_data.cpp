// "dati_en14825.csv": the declared seasonal data of the heat pumps. What reads is saved, and the saved file
// read again is saved to the same lines.
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/shell/text_file.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    static const bool archive = [&] {
        w.fixture("valori_base3.csv");
        w.fixture("semplificato_nuovo.csv");
        readBaseCurves(*w.app);
        readHeatPumpArchive(*w.app, "semplificato_nuovo.csv");
        return true;
    }();
    (void)archive;
    w.put("a.csv", fuzz::bytesOf(data, size));
    bool read = false;
    fuzz::expected([&] {
        readDeclaredData(*w.app, "a.csv");
        read = true;
    });
    if (!read) return 0;
    HeatPumpStore& store = w.app->heatPumps;
    // A value refused by the first reading is not saved; from then on the file saves as it reads.
    w.put("b.csv", joinCrLf(declaredDataLines(store)));
    readDeclaredData(*w.app, "b.csv");
    const std::vector<std::string> lines = declaredDataLines(store);
    w.put("c.csv", joinCrLf(lines));
    readDeclaredData(*w.app, "c.csv");
    fuzz::require(declaredDataLines(store) == lines);
    for (std::size_t i = 1; i <= store.heatPumpCount; ++i)
        for (const DeclaredApplication& a : store.declaredData[i].application)
            (void)checkDeclared(a);
    return 0;
}

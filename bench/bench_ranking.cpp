// Prints how long the ranking of the heat-pump catalogue ("classifica PDC") takes on the shipped data:
// the shipped archive, and the archive filled to its 100 slots with copies of the shipped heat pumps.
//
//   pdc_bench_classifica [DATA_FOLDER]   (the folder holding archivi_pdc/; default: beside the program)
#include <chrono>
#include <iostream>
#include <memory>
#include <string>

#include "engine/calculation/pump_ranking.h"
#include "engine/calculation/run.h"
#include "engine/project/dati_generali.h"
#include "engine/reference_loading.h"
#include "engine/shell/freed_memory.h"
#include "engine/state/app_state.h"

namespace {

// Wall time, in fractional milliseconds; the steady clock keeps a change of the system time during
// a run from distorting a figure.
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Mean time of `runs` rankings, ms.
double timeRanking(const pdc::AppState& app, int runs, std::size_t& rows) {
    // No warm-up run is left out: the first ranking, with whatever it costs extra, counts in the
    // mean.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        rows = pdc::rankCatalogue(app).rows.size();
    return msSince(t0) / runs;
}

} // namespace

int main(int argc, char** argv) {
    pdc::keepFreedMemoryForReuse(); // as the programs do
    pdc::RecordingMessages messages;
    auto app = std::make_unique<pdc::AppState>(messages);
    std::string folder = argc > 1 ? std::string(argv[1]) + "/" : pdc::executableFolder(argv[0]);
    pdc::loadReferenceData(*app, folder);
    // One message while loading is enough to stop, and a count of zero must not get past here
    // because the filling below divides by it.
    if (!messages.texts.empty() || app->heatPumps.heatPumpCount == 0) {
        std::cout << "reference data missing in " << folder << "archivi_pdc\n";
        return 1;
    }
    pdc::DatiGeneraliModel window(*app);
    window.loadChosenProject(app->folders.archivesFolder + "progetto_1.gen");
    app->project.projectFileName.clear();
    pdc::readParameterGrid(*app);

    auto t0 = std::chrono::steady_clock::now();
    {
        // The copy reports to its own collector, apart from the messages checked above.
        pdc::RecordingMessages quiet;
        auto copy = pdc::calculationCopy(*app, quiet);
        std::cout << "copy of the state for the ranking: " << msSince(t0) << " ms\n";
        // The clock restarts so that the second figure leaves out the copying.
        t0 = std::chrono::steady_clock::now();
        pdc::calculateProject(*copy, pdc::RunOptions{});
        std::cout << "one seasonal calculation on the copy (report muted): " << msSince(t0) << " ms\n";
    }

    std::size_t rows = 0;
    const int runs = 10;
    double shipped = timeRanking(*app, runs, rows);
    std::cout << "classifica PDC, shipped archive (" << rows << " heat pumps, stored project 1): " << shipped
              << " ms each (" << runs << " runs)\n";

    pdc::HeatPumpStore& store = app->heatPumps;
    const std::size_t count = store.heatPumpCount;
    // Slots count from 1, so the last one equals the capacity; an archive already full skips the
    // loop.
    for (std::size_t slot = count + 1; slot <= pdc::kHeatPumpCapacity; ++slot) {
        // The source slot cycles through the shipped ones: with 30 pumps, slot 31 copies 1, slot
        // 60 copies 30 and slot 61 copies 1 again. Copies are never copied, so each name gains a
        // single " bis".
        store.heatPumpArchive[slot] = store.heatPumpArchive[(slot - 1) % count + 1];
        store.heatPumpArchive[slot].name += " bis";
        store.declaredData[slot] = store.declaredData[(slot - 1) % count + 1];
    }
    // The count is raised once the added slots are filled.
    store.heatPumpCount = static_cast<std::uint16_t>(pdc::kHeatPumpCapacity);
    double full = timeRanking(*app, runs, rows);
    std::cout << "classifica PDC, archive of " << rows << " heat pumps: " << full << " ms each (" << runs
              << " runs)\n";
    return 0;
}

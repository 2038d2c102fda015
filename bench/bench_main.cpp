// Prints timing and memory figures of the engine's heavy paths.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app_state.h"
#include "calculation/parametric_studies.h"
#include "calculation/run.h"
#include "climate/climate_files.h"
#include "climate/reference_loading.h"

namespace {

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

// A data folder with a full hourly file (700 000 lines), 79 provinces and 8103 municipalities.
void writeFullSizeArchives(const std::filesystem::path& archives) {
    std::filesystem::create_directories(archives);
    {
        std::ofstream out(archives / "totaleW.txt", std::ios::binary);
        for (std::size_t i = 0; i < pdc::kHourlyCapacity; ++i)
            out << pdc::encodeHourlyTemperature(static_cast<double>(i % 500) / 10.0 - 10.0) << "\r\n";
    }
    {
        std::ofstream out(archives / "province.csv", std::ios::binary);
        for (int k = 1; k <= 79; ++k) out << "UD UDINE               113 1  -5.0  2323\r\n";
    }
    {
        std::ofstream out(archives / "daticlimaticicomuni.csv", std::ios::binary);
        for (int j = 1; j <= 8103; ++j) out << "UD;COMUNE " << j << ";113;2323;E;" << (j % 79 + 1) << "\r\n";
    }
}

// Heat pump 1: the UNI tables of a 6 kW air-to-water unit (rows -10, -7, 2, 7, 12, 16 °C; 35, 45, 55 °C).
void benchHeatPump(pdc::AppState& app) {
    const double power[6][3] = {{5.5, 5, 4.5}, {6, 5.5, 5}, {7.5, 7, 6.5}, {9, 8.5, 8}, {10, 9.5, 9}, {10.8, 10.3, 9.8}};
    const double cop[6][3] = {{2.3, 1.93, 1.6}, {2.5, 2.1, 1.8}, {3.1, 2.6, 2.2},
                              {4.1, 3.3, 2.7}, {4.6, 3.8, 3.1}, {5, 4.2, 3.42}};
    pdc::HeatPumpRecord& hp = app.heatPumps.heatPumpArchive[1];
    hp.name = "BENCH";
    hp.tableType = pdc::kTableUni;
    for (std::size_t i = 1; i <= 6; ++i)
        for (std::size_t j = 1; j <= 3; ++j) {
            hp.power[i][j] = power[i - 1][j - 1];
            hp.cop[i][j] = cop[i - 1][j - 1];
        }
    pdc::PartLoadClass& c = app.heatPumps.partLoadClasses[1];
    const double load[] = {0, 20, 40, 60, 80, 100}, factor[] = {80, 85, 90, 95, 98, 100};
    for (std::size_t i = 1; i <= 6; ++i) {
        c.load[i] = load[i - 1];
        c.factor[i] = factor[i - 1];
    }
}

// One "Calcola" without the window: a new report, charts stored, the full calculation.
void calculateOnce(pdc::AppState& app, bool full) {
    pdc::reportClear(app.report);
    app.ui.fullReport = full;
    app.charts.storeCharts = true;
    pdc::runCalculationUnsaved(app);
}

} // namespace

int main() {
    pdc::RecordingMessages messages;
    auto t0 = std::chrono::steady_clock::now();
    auto app = std::make_unique<pdc::AppState>(messages);
    std::cout << "application state built in " << msSince(t0) << " ms, peak memory " << peakKb() << " kB\n";

    const std::filesystem::path exe =
        std::filesystem::temp_directory_path() / ("pdc_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(exe);
    t0 = std::chrono::steady_clock::now();
    writeFullSizeArchives(exe / "archivi_pdc");
    std::cout << "full-size reference files written in " << msSince(t0) << " ms\n";

    t0 = std::chrono::steady_clock::now();
    try {
        pdc::loadReferenceData(*app, exe.string() + "/");
    } catch (const pdc::PdcError& e) {
        std::cout << "loading failed: " << e.what() << "\n";
    }
    std::cout << "loadReferenceData: " << msSince(t0) << " ms for " << app->climate.allHourlyTempsCount
              << " hourly values, " << app->climate.provinceCount << " provinces, "
              << app->climate.municipalityLinesRead << " municipalities; peak memory " << peakKb() << " kB\n";

    // The seasonal calculation of the default project (a municipality of the full-size database).
    benchHeatPump(*app);
    app->project.projectFileName.clear();
    for (bool full : {true, false}) {
        const int runs = 20;
        long before = peakKb();
        t0 = std::chrono::steady_clock::now();
        try {
            for (int i = 0; i < runs; ++i) calculateOnce(*app, full);
        } catch (const pdc::PdcError& e) {
            std::cout << "calculation failed: " << e.what() << "\n";
        }
        std::cout << (full ? "full" : "simplified") << " calculation run: " << msSince(t0) / runs << " ms each ("
                  << runs << " runs, " << app->report.reportLineCount << " report lines); peak memory "
                  << peakKb() << " kB (" << peakKb() - before << " kB more than before the runs)\n";
    }

    // The four parametric studies (67 rows) without the windows, the report muted as from the chooser.
    {
        int charts = 0;
        app->charts.showGraphWindow = [&charts] { ++charts; };
        pdc::reportMute(app->report, true);
        t0 = std::chrono::steady_clock::now();
        try {
            pdc::runParametricStudies(*app);
        } catch (const pdc::PdcError& e) {
            std::cout << "parametric studies failed: " << e.what() << "\n";
        }
        std::cout << "parametric studies (67 rows, " << charts << " charts): " << msSince(t0) << " ms; peak memory "
                  << peakKb() << " kB\n";
        pdc::reportMute(app->report, false);
        app->charts.showGraphWindow = nullptr;
    }
    std::filesystem::remove_all(exe);
    return 0;
}

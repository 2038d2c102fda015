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
    std::filesystem::remove_all(exe);
    return 0;
}

#pragma once
// Helpers of the climate tests: a scratch folder per test and the synthetic hourly year of the fixture.
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace pdc::testing {

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        static std::atomic<int> serial{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pdc_climate_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a trailing "/", as the loader wants the executable's folder.
    std::string folder() const { return path_.string() + "/"; }

    // Writes bytes to folder + relative path, creating sub-folders.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
        return p.string();
    }

  private:
    std::filesystem::path path_;
};

// Mean annual temperature (°C) of the three provinces of the fixture: GORIZIA, PORDENONE, UDINE.
inline constexpr double kSyntheticMean[4] = {0, 13.5, 12.8, 13.6};

// The temperature of hour 1..8760 of fixture province 1..3 before rounding: a yearly cosine (10 °C, coldest
// on 15 January) and a daily cosine (5 °C, coldest in the fifth hour of the day).
inline double syntheticTemperature(int province, int hour) {
    const double pi = 3.14159265358979323846;
    int day = (hour - 1) / 24 + 1;
    int hourOfDay = (hour - 1) % 24;
    return kSyntheticMean[province] - 10.0 * std::cos(2 * pi * (day - 15) / 365.0) -
           5.0 * std::cos(2 * pi * (hourOfDay - 4) / 24.0);
}

// What the fixture file holds for that hour: the temperature to the nearest tenth.
inline double syntheticTenths(int province, int hour) {
    return std::round(syntheticTemperature(province, hour) * 10.0) / 10.0;
}

} // namespace pdc::testing

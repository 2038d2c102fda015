#pragma once
#include <cstdint>
#include <string>

#include "engine/shell/fixed_table.h"

namespace pdc {

inline constexpr std::size_t kHourlyCapacity = 700000;
// The hourly database keeps each hour as its line writes it, a three-digit number n (0..999) whose
// temperature is (n - kHourlyOffset) / 10 °C: a quarter of the memory of the temperatures themselves, and
// the same temperatures to the bit.
inline constexpr int kHourlyOffset = 400;
inline double hourlyCelsiusOfCode(std::uint16_t n) {
    return (n - kHourlyOffset) / 10.0;
}
inline constexpr std::size_t kProvinceCapacity = 110;
inline constexpr std::size_t kProvinceNameCapacity = 100;
inline constexpr std::size_t kMunicipalityCapacity = 8200;
inline constexpr std::size_t kMunicipalityListLines = 8103;
inline constexpr std::size_t kYearHours = 8760;

// A reference location: one non-empty line of "province.csv".
struct ProvinceRecord {
    std::string name;                // up to 40 characters, the 18 file characters with their blanks
    std::string code;                // up to 5 characters
    double altitude = 0;             // m
    std::uint16_t gradientClass = 0; // 1..4
    double designTemp = 0;           // °C
    std::uint16_t degreeDays = 0;
};

// A municipality: one line of "daticlimaticicomuni.csv".
struct MunicipalityRecord {
    std::string name;               // up to 40 characters
    std::int32_t altitude = 0;      // m
    std::int32_t provinceIndex = 0; // index into provinces, 0 = no reference data
    std::uint16_t degreeDays = 0;
    std::string zone;         // up to 5 characters
    std::string provinceCode; // up to 5 characters
    double designTemp = 0;    // °C, set when the municipality is applied
};

// The climate database read at start-up, and the hourly year of the location under study.
struct ClimateStore {
    FixedTable<std::uint16_t, kHourlyCapacity> allHourlyCodes; // 8760 hours per reference province, as read
    std::int32_t allHourlyTempsCount = 0;
    // The temperature of slot 1..kHourlyCapacity of the hourly database, °C.
    double hourlyTemp(std::size_t slot) const { return hourlyCelsiusOfCode(allHourlyCodes[slot]); }
    FixedTable<ProvinceRecord, kProvinceCapacity> provinces;
    FixedTable<std::string, kProvinceNameCapacity> provinceNames;
    std::uint16_t provinceCount = 0;
    FixedTable<MunicipalityRecord, kMunicipalityCapacity> municipalities;
    long municipalityLinesRead =
        0; // lines of the last municipality file read; only reported, the list is 1..8103
    FixedTable<std::string, kMunicipalityListLines> municipalityList; // the chooser's list lines
    bool municipalityListDue = false; // the list is still to be built from the records (climate_files.h)
    FixedTable<double, kYearHours> workingYear; // °C, hourly year of the location
    std::uint16_t yearHours = 8760;
};

} // namespace pdc

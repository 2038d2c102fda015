#pragma once
#include <cstdint>
#include <string>

#include "engine/shell/fixed_table.h"
#include "engine/state/declared_seasonal_data.h"

namespace pdc {

inline constexpr std::size_t kHeatPumpCapacity = 100;     // slots of the heat-pump archive
inline constexpr std::size_t kPartLoadClassCapacity = 10; // part-load correction classes
inline constexpr std::size_t kTableRows = 17;             // cold-source rows of a performance table
inline constexpr std::size_t kHotColumns = 3;             // hot-source columns: 35, 45, 55 °C
inline constexpr std::size_t kUniRows = 6;                // rows of a type-1 table: -10, -7, 2, 7, 12, 16 °C
inline constexpr std::size_t kPartLoadPoints = 10;        // points of a class (files and window use 1..6)
inline constexpr std::size_t kPartLoadFilePoints = 6;
inline constexpr std::size_t kNameMax = 40; // longest heat-pump or class name

// Table types of a heat pump: empty slot, UNI values (-7, 2, 7, 12 °C), values at 7 °C on base curves.
inline constexpr std::int16_t kTableEmpty = 0;
inline constexpr std::int16_t kTableUni = 1;
inline constexpr std::int16_t kTableNominal = 2;

// A performance table: [cold-source row 1..17][hot-source column 1..3].
using PerformanceGrid = FixedTable<FixedTable<double, kHotColumns>, kTableRows>;

// One heat pump of the catalogue: thermal power (kW) and COP over cold-source and hot-source temperature.
struct HeatPumpRecord {
    std::string name;                             // up to 40 Windows-1252 characters
    std::int16_t tableType = kTableEmpty;         // 1 UNI values, 2 values at 7 °C, 0 empty slot
    FixedTable<double, kHotColumns> nominalPower; // kW at cold source 7 °C, hot 35/45/55 °C (type 2)
    FixedTable<double, kHotColumns> nominalCop;   // COP at cold source 7 °C (type 2)
    PerformanceGrid power;                        // kW
    PerformanceGrid cop;
    FixedTable<double, kTableRows> hotTemps;  // °C, entries 1..3 used; set from the type on each lookup
    FixedTable<double, kTableRows> coldTemps; // °C
    std::uint16_t hotCount = 0;
    std::uint16_t coldCount = 0;
};

// Normalised curves of every type-2 heat pump: multipliers of the value at 7 °C,
// [hot-source column 1..3][type-2 cold-source row 1..17].
struct BaseCurves {
    FixedTable<FixedTable<double, kTableRows>, kHotColumns> basePower;
    FixedTable<FixedTable<double, kTableRows>, kHotColumns> baseCop;
};

// A COP correction curve against load: factor (%) at load (% of the heat pump's power).
struct PartLoadClass {
    std::string name; // up to 40 characters; an empty name is not written back
    FixedTable<double, kPartLoadPoints> load;
    FixedTable<double, kPartLoadPoints> factor;
};

// The heat-pump catalogue, its base curves and the part-load classes, read at start-up.
struct HeatPumpStore {
    FixedTable<HeatPumpRecord, kHeatPumpCapacity> heatPumpArchive;
    std::uint16_t heatPumpCount = 0; // heat pumps read from the archive file
    BaseCurves baseCurves;
    FixedTable<PartLoadClass, kPartLoadClassCapacity> partLoadClasses;
    // Declared EN 14825 data of each archive slot (empty when the declared-data file has none for it).
    FixedTable<DeclaredSeasonalData, kHeatPumpCapacity> declaredData;
    // Start-up value of the performance model's size factor. No operation scales the tables by it: the
    // power of a heat pump is always its table value.
    double heatPumpSizeFactor = 1.0;
};

} // namespace pdc

#pragma once
#include <cstdint>

#include "engine/shell/fixed_table.h"

namespace pdc {

// Room for temperature bands; the calculation uses 35 of them.
inline constexpr std::size_t kBandCapacity = 60;
// Bands used by the calculation: band i is [i - 16, i - 15) °C, band 1 [-15, -14), band 35 [19, 20).
inline constexpr std::uint16_t kBandsUsed = 35;
// Hours of the working year.
inline constexpr std::size_t kWorkingYearHours = 8760;

// Quantities of the band-by-month tables (index 1..4 of the accumulators below).
enum BandMonthQuantity : int {
    kBandMonthHours = 1,       // hours of the band in the month
    kBandMonthEnergy = 2,      // sum of the heat-pump power WT over those hours, kWh
    kBandMonthElectricity = 3, // sum of the electricity EA, kWh
    kBandMonthDemand = 4,      // sum of the hourly demand Wter (negative values as 0), kWh
};

// One 12 x 60 table of band-by-month accumulators: [month 1..12][band 1..60].
using BandMonthGrid = FixedTable<FixedTable<double, kBandCapacity>, 12>;

// Working tables and results of the seasonal calculation: the working year's calendar, monthly climate,
// temperature bands, degree-hours and degree days, annual extremes, and the band-by-month accumulators.
// (The hourly temperatures themselves live in ClimateStore::workingYear; ks, monthlyHeatingDemand and
// monthlyDegreeDays live in the project record.)
struct CalculationStore {
    // Calendar of the working year, hour 1..8760: month 1..12 and day of the month 1..31.
    FixedTable<std::uint8_t, kWorkingYearHours> workingYearMonth;
    FixedTable<std::uint8_t, kWorkingYearHours> workingYearDay;

    // Degree days of the reference province's year as read from the database, before any transformation.
    std::uint16_t databaseDegreeDays = 0;
    // Degree days (base 20 °C) of the working year as last computed by effectiveDegreeDays.
    std::uint16_t effectiveDegreeDaysTotal = 0;

    // Monthly climate, [1..12], °C.
    FixedTable<double, 12> monthMeanTemp;              // mean of every hour of the month
    FixedTable<double, 12> monthHeatingMeanTemp;       // mean of the heating-period hours; valid only when
                                                       // monthlyHeatingHours[m] > 0
    FixedTable<std::uint16_t, 12> monthlyHeatingHours; // heating-period hours of each month
    FixedTable<double, 12> monthlyDegreeHours; // sum of 20 - T over heating-period hours below 20 °C, °C·h

    // Temperature bands of the heating season.
    std::uint16_t bandCount = 0;
    FixedTable<double, kBandCapacity> bandLower; // °C, inclusive
    FixedTable<double, kBandCapacity> bandUpper; // °C, exclusive
    FixedTable<std::uint16_t, kBandCapacity> bandHours;
    FixedTable<double, kBandCapacity> bandFraction; // bandHours / heatingHoursTotal (0 when no hours)
    std::uint16_t heatingHoursTotal = 0;            // every heating-period hour, banded or not
    double seasonMeanTemp = 0;                      // °C; valid only when heatingHoursTotal > 0

    // Annual extremes of the working year: coldest hour (the last of equals), warmest (the first).
    double annualMinTemp = 0;
    std::uint16_t annualMinHour = 0;
    double annualMaxTemp = 0;
    std::uint16_t annualMaxHour = 0;

    // Band-by-month accumulators, ignoring the activation limits of heat pump and plant.
    BandMonthGrid bandMonthHours;
    BandMonthGrid bandMonthEnergy;
    BandMonthGrid bandMonthElectricity;
    BandMonthGrid bandMonthDemand;
    BandMonthGrid bandMonthLoad; // sum of the load ratio car; kept, not reported
    // Totals of the four reported tables as shown (cells below 0.1 or above 1 000 000 counted as 0):
    // [quantity 1..4][band 1..60], [quantity 1..4][month 1..12], [quantity 1..4].
    FixedTable<FixedTable<double, kBandCapacity>, 4> bandMonthBandTotals;
    FixedTable<FixedTable<double, 12>, 4> bandMonthMonthTotals;
    FixedTable<double, 4> bandMonthGrandTotals;
};

} // namespace pdc

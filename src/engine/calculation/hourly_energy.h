#pragma once
#include <array>
#include <vector>

namespace pdc {
struct AppState;

// Heat and electricity of every hour of the working year (index 0 = hour 1), kWh, as the seasonal
// calculation leaves them: the heat pump's heating operating points, the backup heater that gives at COP 1
// what the pump leaves of the load while the plant runs, and the hot water of each month spread evenly over
// its hours.
struct HourlyEnergy {
    std::vector<double> pumpHeat;            // heating heat supplied by the pump, WT x car
    std::vector<double> pumpElectricity;     // its electricity, EA
    std::vector<double> backupHeat;          // heating heat of the backup heater (= its electricity)
    std::vector<double> hotWaterHeat;        // hot-water heat, the month's demand / hours of the month
    std::vector<double> hotWaterElectricity; // hot-water electricity of the pump, spread the same way
    std::vector<double> hotWaterBackup;      // hot water the pump cannot make (no power or COP in the month)

    // Everything the house draws for heating and hot water, hour by hour.
    std::vector<double> electricity() const;
    // Everything delivered to the house, hour by hour.
    std::vector<double> heat() const;
};

// The hours of the working year after a calculation run: working year, ks, flow temperature, the selected
// heat pump and part-load class, and the hot-water balance's month results. An hour above the plant's
// maximum temperature supplies nothing, as in the heating balance.
HourlyEnergy hourlyEnergy(AppState& app);

// The sums a comparison of costs needs from the hours of the year, worked out in one pass: each sum adds its
// hours in calendar order, so it is to the bit what summing its table alone gives (total, monthlySums).
struct HourlySums {
    double pumpHeat = 0, pumpElectricity = 0, backupHeat = 0;
    double hotWaterHeat = 0, hotWaterElectricity = 0, hotWaterBackup = 0;
    std::array<double, 13> monthlyHeat{};        // of heat(), [1..12]
    std::array<double, 13> monthlyElectricity{}; // of electricity(), [1..12]
};
HourlySums hourlySums(const HourlyEnergy& e);

// Sum of hourly values over each month (1..12; [0] unused).
std::array<double, 13> monthlySums(const std::vector<double>& hourly);

// Sum of all the values.
double total(const std::vector<double>& hourly);

} // namespace pdc

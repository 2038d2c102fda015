#pragma once
#include <cstdint>

#include "engine/shell/fixed_table.h"

namespace pdc {

// Heating balance, hot water, summary and verification results of the seasonal calculation.
// Monthly tables are indexed 1..12 (January first); energies in kWh, hours in hours.
struct EnergyStore {
    // Heating balance: heat the pump could supply (ETC), heat supplied (ETF), electricity absorbed (EEA),
    // operating hours, and the means over the operating hours of the load ratio car, the part-load factor
    // Y and the corrected COP (COPT). A month without operating hours has 0 in every one of them.
    FixedTable<double, 12> monthlyEtc;
    FixedTable<double, 12> monthlyEtf;
    FixedTable<double, 12> monthlyEea;
    FixedTable<double, 12> monthlyPdcHours;
    FixedTable<double, 12> monthlyMeanCar;
    FixedTable<double, 12> monthlyMeanY;
    FixedTable<double, 12> monthlyMeanCopt;
    double seasonEtc = 0;
    double seasonEtf = 0;
    double seasonEea = 0;
    double seasonPdcHours = 0;
    double seasonHeatingDemand = 0; // sum of the monthly heating demand, kWh

    // Hot water: hours at full power and electricity of each month, and the season sums.
    FixedTable<double, 12> dhwHours;
    FixedTable<double, 12> dhwEea;
    double dhwSeasonDemand = 0;
    double dhwSeasonEea = 0;
    double dhwLitres = 0;       // litres per day of the last balance
    double dhwAnnualDemand = 0; // kWh per year of the last balance

    // Operating-hours count of the heating period, per month: all hours (tot mese), plant on (ON risc),
    // heat pump off (OFF PDC), plant off (OFF risc).
    FixedTable<std::uint16_t, 12> hoursTotal;
    FixedTable<std::uint16_t, 12> hoursPlantOn;
    FixedTable<std::uint16_t, 12> hoursPumpOff;
    FixedTable<std::uint16_t, 12> hoursPlantOff;

    // Coldest-day check: the month examined (1 or 12), its day of the year (1..365), and the energies
    // required (heating plus hot water) and available from the heat pump at full power over that day.
    int coldestMonth = 0;
    int coldestDayOfYear = 0;
    double coldestDayEr = 0;
    double coldestDayEf = 0;
};

} // namespace pdc

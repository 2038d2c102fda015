#pragma once

namespace pdc {
struct AppState;

// Sums of one month of the heating balance, kWh and hours; the means are over the operating hours and
// are 0 when the month has none.
struct MonthBalance {
    double etc = 0;      // heat the pump could supply, sum of WT
    double etf = 0;      // heat supplied, sum of WT x car
    double eea = 0;      // electricity absorbed, sum of EA
    double hours = 0;    // operating hours
    double meanCar = 0;  // mean load ratio
    double meanY = 0;    // mean part-load factor
    double meanCopt = 0; // mean corrected COP
};

// True when the heat pump may run at outdoor temperature t: minHeatPumpTemp <= t <= maxPlantTemp.
bool heatPumpAvailable(const AppState& app, double t);

// True when the day is in the heating period and the heat pump is available at t.
bool heatPumpRunning(const AppState& app, int day, int month, double t);

// The operating hours of month m (1..12) of the working year, simulated hour by hour.
MonthBalance monthBalance(AppState& app, int m);

// "Calcolo riscaldamento": the monthly and seasonal heating balance with its costs and legend; stores the
// month results, the season sums, and the charts of graph-list slots 3, 4 and 5.
void heatingBalance(AppState& app);

} // namespace pdc

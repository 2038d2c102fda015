#pragma once

namespace pdc {
struct AppState;

// Operating point of the selected heat pump for one hour, powers in kW and energies in kWh for the hour.
// Shared by the heating balance, the band-by-month tables and the parametric studies: use this one.
struct HourState {
    double wter = 0; // hourly demand (20 - T) x ks
    double wt = 0;   // thermal power the heat pump can give at the hour's cold source and the flow temperature
    double car = 1;  // load ratio wter / wt, at most 1 (1 when it cannot be formed)
    double y = 1;    // part-load factor of the selected class at car
    double cop = 0;  // COP at full load
    double copt = 0; // corrected COP, cop x y
    double ea = 0;   // electricity absorbed, wt x car / copt (0 when copt is 0)
};

// The operating point for cold-source temperature tCold and outdoor temperature t, °C, with the project's
// selected heat pump, part-load class, flow temperature and ks.
HourState hourState(AppState& app, double tCold, double t);

} // namespace pdc

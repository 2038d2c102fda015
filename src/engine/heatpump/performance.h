#pragma once

namespace pdc {
struct AppState;

// Thermal power, kW, of archive pump 1..100 at cold-source tCold and hot-source tHot, °C.
double heatPumpPower(AppState& app, int pump, double tCold, double tHot);
// Power at the rating point (cold source 7 °C, hot source 35 °C), kW.
double heatPumpNominalPower(AppState& app, int pump);
// COP of archive pump 1..100 at tCold and tHot, °C.
double heatPumpCop(AppState& app, int pump, double tCold, double tHot);

} // namespace pdc

#pragma once

namespace pdc {
struct AppState;

// The selected heat-pump section of the calculation report: name, then thermal power, COP and absorbed
// power over cold-source (-10..16 °C) and hot-source (35, 45, 55 °C) temperature, for archive pump 1..100.
void reportSelectedHeatPump(AppState& app, int pump);

// One table of that section: kind 1 thermal power (kW), 2 COP, 3 absorbed electrical power (kW).
void reportHeatPumpTable(AppState& app, int pump, int kind);

} // namespace pdc

#pragma once

namespace pdc {
class Plotter;

// The heat-pump chart of the archive window: power (blue, left axis) and COP (red, second axis) of the
// heat pump shown against the cold-source temperature, for the hot-source column last selected.
void drawHeatPumpChart(Plotter& p);

// The part-load chart of the archive window: the correction factor of the class shown against the load.
void drawPartLoadChart(Plotter& p);

} // namespace pdc

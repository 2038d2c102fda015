#pragma once
#include <array>

#include "heatpump/heatpump_archive.h"

namespace pdc {
struct AppState;

// Hot-source axis of every heat pump, °C.
inline constexpr std::array<double, 3> kHotAxis{35, 45, 55};
// Cold-source axis of a type-1 (UNI) table, °C.
inline constexpr std::array<double, 6> kUniColdAxis{-10, -7, 2, 7, 12, 16};
// Cold-source axis of a type-2 table (values at 7 °C on the base curves), °C.
inline constexpr std::array<double, 17> kNominalColdAxis{-10, -8, -7, -6, -4, -2, 0, 1, 2,
                                                         4,   6,  7,  8,  10, 12, 14, 16};

// Power (kW) or COP of archive pump 1..100 by bilinear interpolation of its table, first along the
// hot-source temperature tHot, then along the cold-source temperature tCold (°C); both are clamped to the
// tables' range (-10..16, 35..55), so no value is extrapolated. An empty slot gives 0. Sets the record's
// axes from its table type.
double interpolatePerformance(AppState& app, PerformanceTable table, int pump, double tCold, double tHot);

// Thermal power, kW, of archive pump 1..100 at cold-source tCold and hot-source tHot, °C.
double heatPumpPower(AppState& app, int pump, double tCold, double tHot);
// Power at the rating point (cold source 7 °C, hot source 35 °C), kW.
double heatPumpNominalPower(AppState& app, int pump);
// COP of archive pump 1..100 at tCold and tHot, °C.
double heatPumpCop(AppState& app, int pump, double tCold, double tHot);

// Gives the record the type-1 axes (hot 35, 45, 55; cold -10, -7, 2, 7, 12, 16 °C) whatever its type.
void setUniAxes(AppState& app, int pump);

} // namespace pdc

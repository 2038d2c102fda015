#pragma once
#include <array>

#include "engine/heatpump/heatpump_archive.h"

namespace pdc {
struct AppState;

// Hot-source axis of every heat pump, °C.
inline constexpr std::array<double, 3> kHotAxis{35, 45, 55};
// Cold-source axis of a type-1 (UNI) table, °C.
inline constexpr std::array<double, 6> kUniColdAxis{-10, -7, 2, 7, 12, 16};
// Cold-source axis of a type-2 table (values at 7 °C on the base curves), °C.
inline constexpr std::array<double, 17> kNominalColdAxis{-10, -8, -7, -6, -4, -2, 0,  1, 2,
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

// The performance model of one archive pump at one hot-source temperature, for a calculation that asks it
// again and again at the same flow temperature: the step along the hot-source axis is done once for every
// cold-source row when the curve is made, so each lookup only brackets the cold-source temperature and
// interpolates along it. Every lookup gives, to the last bit, what heatPumpPower / heatPumpCop give for the
// same temperatures. Making the curve sets the record's axes as a lookup does; a pump index outside the
// archive is refused (RangeError) at the first lookup, as heatPumpPower refuses it.
class PerformanceCurve {
  public:
    PerformanceCurve(AppState& app, int pump, double tHot);

    double power(double tCold) const { return lookup(power_, tCold); }
    double cop(double tCold) const { return lookup(cop_, tCold); }

  private:
    using Column = std::array<double, kTableRows + 1>; // [cold-source row 1..17], the hot step done

    double lookup(const Column& column, double tCold) const;

    AppState* app_;
    int pump_;
    double tHot_;
    bool direct_ = false; // false: every lookup goes through interpolatePerformance (unusual records)
    bool empty_ = false;  // no hot-source bracket: every value is 0
    std::size_t coldCount_ = 0;
    Column cold_{};
    Column power_{};
    Column cop_{};
};

// Gives the record the type-1 axes (hot 35, 45, 55; cold -10, -7, 2, 7, 12, 16 °C) whatever its type.
void setUniAxes(AppState& app, int pump);

} // namespace pdc

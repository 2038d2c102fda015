#pragma once

namespace pdc {

// A rounded axis range and the step between its ticks, in the units of the data.
struct NiceScale {
    double lo = 0;
    double hi = 0;
    double step = 0;
};

// Rounds the data range lo..hi outwards to a multiple of a 1-2-5 step near a twentieth of the range.
NiceScale niceScale(double lo, double hi);

// x rounded to a multiple of step: away from zero moves one step outwards even when x is on a step;
// towards zero truncates. 0 stays 0.
double roundToStep(double x, double step, bool up);

} // namespace pdc

#include "engine/output/nice_scale.h"

#include <cmath>

namespace pdc {

namespace {
// The k-th value (k = 1, 2, ...) of the 1-2-5 series starting at 0.00001. The table ends at 100000000
// (k = 40); larger ranges continue the same series, so every range gets a step.
double stepTableValue(int k) {
    static const double mantissa[3] = {1, 2, 5};
    int decade = (k - 1) / 3;
    return mantissa[(k - 1) % 3] * std::pow(10.0, decade - 5);
}
} // namespace

double roundToStep(double x, double step, bool up) {
    if (x == 0) return 0;
    double m = std::floor(std::fabs(x) / step);
    bool away = (x > 0 && up) || (x < 0 && !up);
    double r = (m + (away ? 1 : 0)) * step;
    return x < 0 ? -r : r;
}

NiceScale niceScale(double lo, double hi) {
    double range = std::fabs(hi - lo);
    NiceScale s;
    if (!std::isfinite(range)) return {lo, hi, 1}; // no scale for a range that is not a number
    int k = 1;
    if (range >= stepTableValue(1)) {
        while (!(stepTableValue(k) <= range && range < stepTableValue(k + 1)))
            ++k;
    }
    s.step = stepTableValue(k + 1) / 20;
    s.lo = roundToStep(lo, s.step, false);
    s.hi = roundToStep(hi, s.step, true);
    return s;
}

} // namespace pdc

#include "engine/heatpump/performance.h"

#include "engine/state/app_state.h"

namespace pdc {

namespace {

constexpr double kColdMin = -10, kColdMax = 16, kHotMin = 35, kHotMax = 55;

HeatPumpRecord& pumpAt(AppState& app, int pump) {
    // A negative index wraps to a huge one and is refused by the table like any other.
    return app.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump)];
}

template <std::size_t N> void setColdAxis(HeatPumpRecord& p, const std::array<double, N>& axis) {
    for (std::size_t i = 1; i <= N; ++i)
        p.coldTemps[i] = axis[i - 1];
    p.coldCount = static_cast<std::uint16_t>(N);
    p.hotCount = static_cast<std::uint16_t>(kHotAxis.size());
}

// The axes follow the table type; a record of any other type keeps its cold axis and counts.
void setAxesFromType(HeatPumpRecord& p) {
    for (std::size_t i = 1; i <= kHotAxis.size(); ++i)
        p.hotTemps[i] = kHotAxis[i - 1];
    if (p.tableType == kTableUni)
        setColdAxis(p, kUniColdAxis);
    else if (p.tableType == kTableNominal)
        setColdAxis(p, kNominalColdAxis);
}

// The first interval [axis[i], axis[i+1]] holding t (a grid point takes the lower interval); 0 if none.
std::size_t bracket(const FixedTable<double, kTableRows>& axis, std::uint16_t count, double t) {
    for (std::size_t i = 1; i + 1 <= count; ++i)
        if (axis[i] <= t && t <= axis[i + 1]) return i;
    return 0;
}

} // namespace

double interpolatePerformance(AppState& app, PerformanceTable table, int pump, double tCold, double tHot) {
    HeatPumpRecord& p = pumpAt(app, pump);
    setAxesFromType(p);
    if (tCold > kColdMax) tCold = kColdMax;
    if (tCold < kColdMin) tCold = kColdMin;
    if (tHot > kHotMax) tHot = kHotMax;
    if (tHot < kHotMin) tHot = kHotMin;
    std::size_t h = bracket(p.hotTemps, p.hotCount, tHot);
    std::size_t c = bracket(p.coldTemps, p.coldCount, tCold);
    if (h == 0 || c == 0) return 0;

    const PerformanceGrid& t = table == PerformanceTable::power ? p.power : p.cop;
    // Extended precision within each step, rounded to double after each of the three.
    using X = long double;
    const X x0 = p.hotTemps[h], x1 = p.hotTemps[h + 1];
    const X y0 = p.coldTemps[c], y1 = p.coldTemps[c + 1];
    const double lower =
        static_cast<double>((X(t[c][h + 1]) - X(t[c][h])) * (X(tHot) - x0) / (x1 - x0) + X(t[c][h]));
    const double upper = static_cast<double>(
        (X(t[c + 1][h + 1]) - X(t[c + 1][h])) * (X(tHot) - x0) / (x1 - x0) + X(t[c + 1][h]));
    return static_cast<double>((X(upper) - X(lower)) * (X(tCold) - y0) / (y1 - y0) + X(lower));
}

double heatPumpPower(AppState& app, int pump, double tCold, double tHot) {
    return interpolatePerformance(app, PerformanceTable::power, pump, tCold, tHot);
}

double heatPumpNominalPower(AppState& app, int pump) {
    return heatPumpPower(app, pump, 7, 35);
}

double heatPumpCop(AppState& app, int pump, double tCold, double tHot) {
    return interpolatePerformance(app, PerformanceTable::cop, pump, tCold, tHot);
}

PerformanceCurve::PerformanceCurve(AppState& app, int pump, double tHot)
    : app_(&app), pump_(pump), tHot_(tHot) {
    // An index outside the archive is left to interpolatePerformance, which refuses it at the first lookup.
    if (pump < 1 || static_cast<std::size_t>(pump) > kHeatPumpCapacity) return;
    HeatPumpRecord& p = pumpAt(app, pump);
    setAxesFromType(p);
    // Counts beyond the tables (a record of no known type) keep the general path and its range checks.
    if (p.hotCount > kTableRows || p.coldCount > kTableRows) return;
    direct_ = true;
    if (tHot > kHotMax) tHot = kHotMax;
    if (tHot < kHotMin) tHot = kHotMin;
    std::size_t h = bracket(p.hotTemps, p.hotCount, tHot);
    coldCount_ = p.coldCount;
    for (std::size_t c = 1; c <= coldCount_; ++c)
        cold_[c] = p.coldTemps[c];
    if (h == 0) {
        empty_ = true;
        return;
    }
    // The hot-source step of interpolatePerformance for every row, rounded to double as there.
    using X = long double;
    const X x0 = p.hotTemps[h], x1 = p.hotTemps[h + 1];
    for (std::size_t c = 1; c <= coldCount_; ++c) {
        power_[c] = static_cast<double>(
            (X(p.power[c][h + 1]) - X(p.power[c][h])) * (X(tHot) - x0) / (x1 - x0) + X(p.power[c][h]));
        cop_[c] = static_cast<double>((X(p.cop[c][h + 1]) - X(p.cop[c][h])) * (X(tHot) - x0) / (x1 - x0) +
                                      X(p.cop[c][h]));
    }
}

double PerformanceCurve::lookup(const Column& column, double tCold) const {
    if (!direct_)
        return interpolatePerformance(
            *app_, &column == &power_ ? PerformanceTable::power : PerformanceTable::cop, pump_, tCold, tHot_);
    if (tCold > kColdMax) tCold = kColdMax;
    if (tCold < kColdMin) tCold = kColdMin;
    // The first interval holding tCold, as bracket() finds it (a grid point takes the lower interval).
    std::size_t c = 0;
    for (std::size_t i = 1; i + 1 <= coldCount_; ++i)
        if (cold_[i] <= tCold && tCold <= cold_[i + 1]) {
            c = i;
            break;
        }
    if (c == 0 || empty_) return 0;
    using X = long double;
    const X y0 = cold_[c], y1 = cold_[c + 1];
    const double lower = column[c], upper = column[c + 1];
    return static_cast<double>((X(upper) - X(lower)) * (X(tCold) - y0) / (y1 - y0) + X(lower));
}

void setUniAxes(AppState& app, int pump) {
    HeatPumpRecord& p = pumpAt(app, pump);
    for (std::size_t i = 1; i <= kHotAxis.size(); ++i)
        p.hotTemps[i] = kHotAxis[i - 1];
    setColdAxis(p, kUniColdAxis);
}

} // namespace pdc

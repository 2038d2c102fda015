#include "engine/heatpump/seasonal_efficiency.h"

#include <algorithm>
#include <utility>

#include "engine/heatpump/declared_data.h"
#include "engine/shell/text.h"

namespace pdc {

const double kAverageClimateHours[kAverageClimateBins] = {1,   25,  23,  24,  27,  68,  91,  89,  165,
                                                          173, 240, 280, 320, 357, 356, 303, 330, 326,
                                                          348, 335, 315, 215, 169, 151, 105, 74};

namespace {

constexpr double kDesignTemp = -10; // design temperature of the average climate, °C
constexpr double kBalanceTemp = 16; // outdoor temperature of no load, °C

using Curve = std::vector<std::pair<double, double>>; // (Tj, value) in increasing Tj

// Linear interpolation on a curve, held at its end points outside it.
double interpolate(const Curve& c, double t) {
    if (t <= c.front().first) return c.front().second;
    if (t >= c.back().first) return c.back().second;
    for (std::size_t i = 1; i < c.size(); ++i)
        if (t <= c[i].first) {
            const auto& [t0, v0] = c[i - 1];
            const auto& [t1, v1] = c[i];
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    return c.back().second;
}

// The declared Cdh as a curve: the points that declare one, the first of equal temperatures kept (the
// order -7, +2, +7, +12 °C, operation limit).
Curve cdhCurve(const DeclaredApplication& a) {
    const std::pair<double, int> points[] = {{-7, kDeclCdhM7},
                                             {2, kDeclCdhP2},
                                             {7, kDeclCdhP7},
                                             {12, kDeclCdhP12},
                                             {*a.value[kDeclTol], kDeclCdhTol}};
    Curve c;
    for (const auto& point : points) {
        const double tj = point.first;
        const auto& v = a.value[static_cast<std::size_t>(point.second)];
        if (v && std::none_of(c.begin(), c.end(), [&](const auto& p) { return p.first == tj; }))
            c.emplace_back(tj, *v);
    }
    std::stable_sort(c.begin(), c.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    if (c.empty()) c.emplace_back(0, kDefaultCdh); // none declared: the standard's default everywhere
    return c;
}

} // namespace

std::string signedDifferenceText(double percent) {
    std::string text = formatReal(percent, 0, 1);
    if (text == "-0.0") text = "0.0";
    return text.front() == '-' ? text : "+" + text;
}

double etasFromScop(double scop, double cc) {
    return 100.0 * scop / cc - 3.0;
}

std::string energyLabelClass(double etas, bool lowTemperature) {
    // Lower limits of A+++ ... F; below the last one, G.
    static const char* const kClasses[] = {"A+++", "A++", "A+", "A", "B", "C", "D", "E", "F"};
    static const double kLow[] = {175, 150, 123, 115, 107, 100, 61, 59, 55};
    static const double kMedium[] = {150, 125, 98, 90, 82, 75, 36, 34, 30};
    const double* limits = lowTemperature ? kLow : kMedium;
    for (std::size_t i = 0; i < std::size(kClasses); ++i)
        if (etas >= limits[i]) return kClasses[i];
    return "G";
}

SeasonalEfficiency seasonalEfficiency(const DeclaredApplication& a, int application, double cc) {
    SeasonalEfficiency s;
    s.check = checkDeclared(a);
    if (s.check.status != DeclaredStatus::ok) return s;

    const double prated = *a.value[kDeclPrated];
    const double tbiv = *a.value[kDeclTbiv];
    const double tol = *a.value[kDeclTol];
    Curve pdhCurve, copCurve;
    for (const DeclaredPoint& p : declaredPoints(a)) {
        pdhCurve.emplace_back(p.tj, p.pdh);
        copCurve.emplace_back(p.tj, p.cop);
    }
    const Curve cdh = cdhCurve(a);
    s.defaultCdh = declaresNoCdh(a);

    for (int i = 0; i < kAverageClimateBins; ++i) {
        SeasonalBin b;
        b.tj = kAverageClimateFirstBin + i;
        b.hours = kAverageClimateHours[i];
        b.ph = prated * (b.tj - kBalanceTemp) / (kDesignTemp - kBalanceTemp);
        b.running = b.tj >= tol;
        if (!b.running) {
            b.backup = b.ph;
            b.electricity = b.ph;
        } else {
            b.pdh = interpolate(pdhCurve, b.tj);
            b.copd = interpolate(copCurve, b.tj);
            b.cdh = interpolate(cdh, b.tj);
            // The declared bivalent temperature is where the unit starts to cover the load: above it the
            // declared capacities are part-load measurements within the tolerance of the test, and one a
            // few per cent below Ph does not mean that the backup heater runs.
            if (b.tj >= tbiv || b.pdh >= b.ph) {
                b.cr = std::min(1.0, b.ph / b.pdh);
                b.copBin = b.copd * b.cr / (b.cdh * b.cr + 1 - b.cdh);
                b.electricity = b.ph / b.copBin;
            } else {
                b.cr = 1;
                b.copBin = b.copd;
                b.backup = b.ph - b.pdh;
                b.electricity = b.pdh / b.copd + b.backup;
            }
        }
        s.heat += b.hours * b.ph;
        s.electricity += b.hours * b.electricity;
        s.backupHeat += b.hours * b.backup;
        s.bins.push_back(b);
    }
    s.scopOn = s.heat / s.electricity;
    s.etas = etasFromScop(s.scopOn, cc);
    s.label = energyLabelClass(s.etas, kApplicationFlow[static_cast<std::size_t>(application)] == 35);
    if (a.value[kDeclScop] && *a.value[kDeclScop] > 0) {
        s.hasDeclaredScop = true;
        s.declaredScop = *a.value[kDeclScop];
        s.difference = 100.0 * (s.scopOn / s.declaredScop - 1);
    }
    return s;
}

} // namespace pdc

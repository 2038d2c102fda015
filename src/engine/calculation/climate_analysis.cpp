/*
 * Derives the climate figures of the calculation from the hourly temperatures of the working year:
 * monthly means, degree hours, temperature bands, degree days and yearly extremes. Most loops go
 * once through the year and keep the hours that HeatingSeason places in the heating period of the
 * project's climate zone. Results are left in app.calc, and the monthly degree days in the
 * project. monthlyClimate also sets the bands and distributes the demand; the band report prints
 * what temperatureBands has stored, so that must run first.
 */
#include "engine/calculation/climate_analysis.h"

#include "engine/calculation/demand.h"
#include "engine/calculation/report_fields.h"
#include "engine/climate/location.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

// Hours count from 1 here, while the plain pointers of workingYearHours count from 0: hour h is
// found there at h - 1.
HourData hourData(const AppState& app, int h) {
    auto i = static_cast<std::size_t>(h);
    return {app.calc.workingYearMonth[i], app.calc.workingYearDay[i], app.climate.workingYear[i]};
}

// Hands out pointers into app without copying, so they are good only while those tables stay in
// place.
WorkingYearHours workingYearHours(const AppState& app) {
    return {app.calc.workingYearMonth.data(), app.calc.workingYearDay.data(), app.climate.workingYear.data()};
}

// Meant for a period that runs over the new year. From 15 October to 15 April, July is out because
// 4 < 7 < 10, 14 October is out by its day, and 15 April is still in, as both end days belong to
// the period.
bool inHeatingPeriod(const AppState& app, int day, int month) {
    HeatingPeriod p = heatingPeriodOfZone(app.project.climateZone);
    if (!p.valid) return false;
    if (p.toMonth < month && month < p.fromMonth) return false;
    if (month == p.fromMonth && day < p.fromDay) return false;
    if (month == p.toMonth && day > p.toDay) return false;
    return true;
}

// Works out each day and month pair once, so the zone's period is not looked up for each hour of
// the year. The object keeps the zone it was built with and does not follow a later change of the
// project.
HeatingSeason::HeatingSeason(const AppState& app) : period_(heatingPeriodOfZone(app.project.climateZone)) {
    for (int m = 0; m < 16; ++m)
        for (int d = 0; d < 32; ++d)
            inside_[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)] = inPeriod(d, m);
}

// The same rule as inHeatingPeriod, applied to the stored period; a change to one must be made in
// the other.
bool HeatingSeason::inPeriod(int day, int month) const {
    const HeatingPeriod& p = period_;
    if (!p.valid) return false;
    if (p.toMonth < month && month < p.fromMonth) return false;
    if (month == p.fromMonth && day < p.fromDay) return false;
    if (month == p.toMonth && day > p.toDay) return false;
    return true;
}

// Hour 744 is the last of 31 January. Hour 745 gives day 744 / 24 + 1 = 32, and taking off the 31
// days of January leaves 1 February.
std::string hourDate(int h) {
    if (h < 1 || h > static_cast<int>(kWorkingYearHours))
        throw RangeError("Ora fuori dai limiti: " + std::to_string(h));
    int day = (h - 1) / 24 + 1;
    int m = 1;
    while (day > daysInMonth(m))
        day -= daysInMonth(m++);
    return formatInt(day, 2) + " " + monthName(m);
}

void monthlyClimate(AppState& app, double demandPerDegreeDay) {
    CalculationStore& calc = app.calc;
    // Indexed by month number, so element 0 is unused.
    double heatingSum[13] = {};
    double allSum[13] = {};
    int allCount[13] = {};
    int heatingHours[13] = {};
    double degreeHours[13] = {};
    calc.monthHeatingMeanTemp.reset();
    const HeatingSeason season(app);
    const auto [month, day, temp] = workingYearHours(app);
    for (std::size_t i = 0; i < kWorkingYearHours; ++i) {
        std::size_t m = month[i];
        double t = temp[i];
        allSum[m] += t;
        ++allCount[m];
        if (!season.contains(day[i], month[i])) continue;
        heatingSum[m] += t;
        ++heatingHours[m];
        // An hour at 12.5 °C adds 7.5 degree hours; one at 20 °C or more adds nothing, so warm
        // hours do not cancel cold ones.
        if (t < 20) degreeHours[m] += 20 - t;
    }
    for (std::size_t m = 1; m <= 12; ++m) {
        calc.monthlyHeatingHours[m] = static_cast<std::uint16_t>(heatingHours[m]);
        calc.monthlyDegreeHours[m] = degreeHours[m];
        // A month without heating-period hours has no heating mean; it stays 0 and is not reported.
        if (calc.monthlyHeatingHours[m] > 0)
            calc.monthHeatingMeanTemp[m] = heatingSum[m] / calc.monthlyHeatingHours[m];
        calc.monthMeanTemp[m] = allCount[m] > 0 ? allSum[m] / allCount[m] : 0.0;
    }
    temperatureBands(app);
    distributeDemand(app, demandPerDegreeDay);
}

// Sets bands one degree wide, band i from i - 16 to i - 15 °C, then counts the season's hours in
// them. Earlier limits and counts are cleared first, so it can be run again.
void temperatureBands(AppState& app) {
    CalculationStore& calc = app.calc;
    calc.bandLower.reset();
    calc.bandUpper.reset();
    calc.bandHours.reset();
    calc.bandFraction.reset();
    calc.bandCount = kBandsUsed;
    for (std::size_t i = 1; i <= kBandsUsed; ++i) {
        calc.bandLower[i] = static_cast<double>(i) - 16;
        calc.bandUpper[i] = static_cast<double>(i) - 15;
    }
    calc.heatingHoursTotal = 0;
    double sum = 0;
    const HeatingSeason season(app);
    const auto [month, day, temp] = workingYearHours(app);
    std::uint16_t* hours = calc.bandHours.data(); // band i at hours[i - 1]
    for (std::size_t i = 0; i < kWorkingYearHours; ++i) {
        if (!season.contains(day[i], month[i])) continue;
        double t = temp[i];
        // The mean and the hour total take in each heating hour, even one outside the bands. The
        // fractions are parts of that total, so they can sum to less than 1.
        sum += t;
        ++calc.heatingHoursTotal;
        // The bands just set are the standard ones: an hour's band follows from its temperature.
        if (std::size_t band = standardBand(t); band != 0) ++hours[band - 1];
    }
    // Without heating-period hours the mean and the fractions cannot be formed: they stay 0 and the
    // reports show "n.d." for them.
    calc.seasonMeanTemp = calc.heatingHoursTotal > 0 ? sum / calc.heatingHoursTotal : 0.0;
    for (std::size_t i = 1; i <= calc.bandCount; ++i)
        calc.bandFraction[i] = calc.heatingHoursTotal > 0
                                   ? static_cast<double>(calc.bandHours[i]) / calc.heatingHoursTotal
                                   : 0.0;
}

// Takes the days of the heating period by their mean temperature. Hours adding up to 180 give a
// mean of 7.5 °C and 12.5 degree days; a day with a mean of 20 °C or more gives none. The monthly
// figures keep their decimals, while the total is cut to a whole number: 2404.9 becomes 2404.
unsigned effectiveDegreeDays(AppState& app) {
    auto& monthly = app.project.monthlyDegreeDays;
    monthly.fill(0);
    double total = 0;
    const HeatingSeason season(app);
    const auto [month, day, temp] = workingYearHours(app);
    std::size_t h = 0; // hours before the day, 0-based index of its first hour
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= daysInMonth(m); ++d) {
            double sum = 0;
            for (std::size_t k = h; k < h + 24; ++k)
                if (season.contains(day[k], month[k])) sum += temp[k];
            // Moves on before the test below, so days outside the heating period are also stepped
            // over and h stays at the first hour of the next day.
            h += 24;
            if (!season.contains(d, m)) continue;
            double excess = 20 - sum / 24;
            if (excess > 0) {
                monthly[static_cast<std::size_t>(m)] += excess;
                total += excess;
            }
        }
    }
    app.calc.effectiveDegreeDaysTotal = toU16(truncToInt(total));
    return app.calc.effectiveDegreeDaysTotal;
}

void climateAnalysisReport(AppState& app) {
    const CalculationStore& calc = app.calc;
    ReportBuffer& report = app.report;
    // Without heating hours the fractions and the mean are stored as 0, which would read as real
    // figures, so the report prints "n.d." instead.
    bool defined = calc.heatingHoursTotal > 0;
    reportLine(report, "Analisi dei dati climatici");
    reportLine(report, "Suddivisione delle temperature nelle fasce orarie");
    reportLine(report, W("fra t[°C]..e t[°C]......ore....perc%"));
    long n = 0;
    for (std::size_t i = 1; i <= calc.bandCount; ++i) {
        reportLine(report, formatReal(calc.bandLower[i], 9, 1) + formatReal(calc.bandUpper[i], 9, 1) +
                               formatInt(calc.bandHours[i], 9) +
                               (defined ? formatReal(calc.bandFraction[i] * 100, 9, 1) : notDefined(9)));
        n += calc.bandHours[i];
    }
    reportLine(report, "ore totali:         " + formatInt(n, 5) + " temperatura media:" +
                           (defined ? formatReal(calc.seasonMeanTemp, 6, 1) : notDefined(6)) + W("°C"));
    reportClearColumns(report);
}

// Searches the whole year, not just the heating period. The four extremes are stored in every
// case; the full report option decides only whether the minimum is printed.
void annualMinimumReport(AppState& app, const RunOptions& options) {
    CalculationStore& calc = app.calc;
    const double* year = app.climate.workingYear.data(); // hour h at year[h - 1]
    std::size_t minHour = 1, maxHour = 1;
    double minTemp = year[0], maxTemp = year[0];
    for (std::size_t h = 2; h <= kWorkingYearHours; ++h) {
        double t = year[h - 1];
        // Equal minimums move on to the latest hour, while the maximum keeps its first: a lowest
        // value at hours 200 and 300 is dated by hour 300.
        if (t <= minTemp) {
            minTemp = t;
            minHour = h;
        }
        if (t > maxTemp) {
            maxTemp = t;
            maxHour = h;
        }
    }
    calc.annualMinTemp = minTemp;
    calc.annualMinHour = static_cast<std::uint16_t>(minHour);
    calc.annualMaxTemp = maxTemp;
    calc.annualMaxHour = static_cast<std::uint16_t>(maxHour);
    if (!options.fullReport) return;
    reportLine(app.report, "Temperatura minima annua :" + formatReal(calc.annualMinTemp, 6, 1) +
                               " data:" + hourDate(calc.annualMinHour));
}

} // namespace pdc

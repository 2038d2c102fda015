/*
 * Makes two checks on the hourly temperatures of the working year, which must be built first.
 * operatingHoursReport sorts the hours of the heating season by the plant and pump thresholds and
 * leaves monthly counts in app.energy. coldestDayCheck compares the heat required with the heat
 * the pump can give: coldMonthDays picks one candidate each from December and January, and
 * coldestDayHours prints the more demanding one and stores its totals. The hour count takes its
 * pump threshold from the PumpSetting, whereas the cold-day check uses the project's own pump and
 * flow temperature.
 */
#include "engine/calculation/verification.h"

#include <array>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/report_separator.h"
#include "engine/calculation/undefined_value.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {
// Day of the year of the first day of December.
constexpr int kDecemberFirstDay = 335;

std::string hoursLine(std::string label, std::uint16_t tot, std::uint16_t plantOn, std::uint16_t pumpOff,
                      std::uint16_t plantOff, std::uint16_t pumpOn) {
    return label + formatInt(tot, 10) + formatInt(plantOn, 10) + formatInt(pumpOff, 10) +
           formatInt(plantOff, 10) + formatInt(pumpOn, 10);
}
} // namespace

void operatingHoursReport(AppState& app, const PumpSetting& pump) {
    ReportBuffer& r = app.report;
    EnergyStore& e = app.energy;
    const ProjectRecord& p = app.project;

    reportSeparator(r);
    reportStyleHeading(r);
    reportClearColumns(r);
    reportLine(r, "Computo ore");
    reportLine(r, "Computo ore mensili");
    reportLine(r, "Computo ore totali periodo di riscaldamento[ON risc ] con temp<=" +
                      formatReal(p.maxPlantTemp, 5, 1));
    reportLine(r, "Computo ore spegnimento[OFF PDC}  PDC                  con temp<" +
                      formatReal(pump.minHeatPumpTemp, 5, 1));
    reportLine(r, "Computo ore spegnimento[OFF risc}  impianto termico    con temp>" +
                      formatReal(p.maxPlantTemp, 5, 1));
    reportLine(r, "Computo ore attivazione PDC[ON PDC}                   con temp>=" +
                      formatReal(pump.minHeatPumpTemp, 5, 1));
    reportLine(r, "zona climatica=" + p.climateZone);
    reportLine(r, "MESE.................tot.......ON.........OFF......OFF........ON");
    reportLine(r, ".....................mese......risc.......PDC......risc.......PDC");

    // ON PDC counts the hours with minHeatPumpTemp <= T <= maxPlantTemp. With the thresholds in their
    // usual order that is ON risc - OFF PDC; with the minimum above the maximum the heat pump never runs
    // and the count is 0 instead of a negative difference.
    std::array<std::uint16_t, 13> pumpOn{};
    // These counters live in app.energy and outlast the call, so without the reset a second run
    // would add to the hours of the first.
    e.hoursTotal.reset();
    e.hoursPlantOn.reset();
    e.hoursPumpOff.reset();
    e.hoursPlantOff.reset();
    const HeatingSeason season(app);
    const std::uint8_t* month = app.calc.workingYearMonth.data();
    const std::uint8_t* day = app.calc.workingYearDay.data();
    const double* temp = app.climate.workingYear.data();
    for (std::size_t h = 0; h < kWorkingYearHours; ++h) {
        if (!season.contains(day[h], month[h])) continue;
        int m = month[h];
        double t = temp[h];
        ++e.hoursTotal[m];
        // One hour can raise several counters. With thresholds -5 and 18, an hour at -8 °C counts
        // as pump off and plant on, one at 10 °C as plant on and pump on, one at 20 °C as plant
        // off. The plant is either on or off in a season hour, so those two counts add up to the
        // month's total.
        if (t < pump.minHeatPumpTemp) ++e.hoursPumpOff[m];
        if (t > p.maxPlantTemp) ++e.hoursPlantOff[m];
        if (t <= p.maxPlantTemp) ++e.hoursPlantOn[m];
        if (pump.minHeatPumpTemp <= t && t <= p.maxPlantTemp) ++pumpOn[m];
    }
    std::array<std::uint16_t, 5> totals{};
    for (int m = 1; m <= 12; ++m) {
        reportLine(r, hoursLine(cut(monthName(m) + std::string(12, ' '), 15), e.hoursTotal[m],
                                e.hoursPlantOn[m], e.hoursPumpOff[m], e.hoursPlantOff[m], pumpOn[m]));
        totals[0] += e.hoursTotal[m];
        totals[1] += e.hoursPlantOn[m];
        totals[2] += e.hoursPumpOff[m];
        totals[3] += e.hoursPlantOff[m];
        totals[4] += pumpOn[m];
    }
    reportLine(r, hoursLine("totali         ", totals[0], totals[1], totals[2], totals[3], totals[4]));
}

ColdDay coldMonthDays(AppState& app, int m) {
    const ProjectRecord& p = app.project;
    // Day 335 is 1 December in a 365-day year, so the scan covers hours 8017 to 8760; for January
    // it covers 1 to 744. m must be 12 or 1, since another month would be read from January's
    // days.
    int first = m == 12 ? kDecemberFirstDay : 1;
    ColdDay best;
    const PerformanceCurve curve(app, p.selectedHeatPump, p.flowTemp);
    for (int d = first; d < first + 31; ++d) {
        double er = 0, ef = 0;
        for (int h = (d - 1) * 24 + 1; h <= d * 24; ++h) {
            double t = app.climate.workingYear[static_cast<std::size_t>(h)];
            er += (20 - t) * p.ks;
            ef += curve.power(t);
        }
        // The same amount for each day of the month, so it does not change which day wins here,
        // but it counts when coldestDayCheck compares the two months.
        er += p.monthlyDhwDemand[m] / 31;
        // Day 0 means that nothing is chosen yet, so the first day is taken even if its er is not
        // positive. The strict comparison keeps the earliest of equal days.
        if (best.dayOfYear == 0 || er > best.er) best = {er, ef, d};
    }
    return best;
}

void coldestDayHours(AppState& app, int m, int dayOfYear) {
    ReportBuffer& r = app.report;
    const ProjectRecord& p = app.project;
    reportLine(r, std::string(49, '-'));
    reportStyleHeading(r);
    reportLine(r, "Verifica energia fornita e richiesta nel giorno piu freddo dell anno");
    double q = p.monthlyDhwDemand[m] / 31;
    // Day of the year 350 becomes 350 - 334 = 16 December.
    int dayOfMonth = m == 12 ? dayOfYear - (kDecemberFirstDay - 1) : dayOfYear;
    reportLine(r, "giorno piu freddo:" + formatInt(dayOfMonth, 3) + (m == 12 ? " dicembre" : " gennaio"));
    reportLine(r, "ora.........temp.....ER......EF");
    reportLine(r, W("............°C       kwh     kwh"));
    double er = 0, ef = 0;
    for (int j = 1; j <= 24; ++j) {
        const int hour = (dayOfYear - 1) * 24 + j;
        double t = app.climate.workingYear[static_cast<std::size_t>(hour)];
        // The day's hot water is spread evenly over 24 hours, so er ends at the total
        // coldMonthDays compared, and er - q below leaves the heating share alone.
        double erh = (20 - t) * p.ks + q / 24;
        double efh = heatPumpPower(app, p.selectedHeatPump, t, p.flowTemp);
        er += erh;
        ef += efh;
        reportLine(r,
                   formatInt(j - 1, 8) + formatReal(t, 8, 1) + formatReal(erh, 8, 1) + formatReal(efh, 8, 1));
    }
    app.energy.coldestMonth = m;
    app.energy.coldestDayOfYear = dayOfYear;
    app.energy.coldestDayEr = er;
    app.energy.coldestDayEf = ef;
    reportLine(r, "energia richiesta(climatizzazione [kwh]:" + formatReal(er - q, 6, 1));
    reportLine(r, "energia richiesta da ACS          [kwh]:" + formatReal(q, 6, 1));
    reportLine(r, "ER=energia richiesta totale       [kwh]:" + formatReal(er, 6, 1));
    reportLine(r, "EF=energia fornita dalla PDC      [kwh]:" + formatReal(ef, 6, 1));
    reportLine(r, ef >= er ? "   Energia richiesta<energia fornita" : "   Energia richiesta>Energia fornita");
    // Without heat-pump power over the day the percentage cannot be formed: n.d.
    std::string pct = ef != 0 ? definedOrNd(100 - 100 * er / ef, true, 6, 1) : definedOrNd(0, false, 6, 1);
    // The percentage is relative to the energy supplied: with EF 100 kWh, ER 80 gives 20 % and 20
    // kWh, ER 120 gives -20 % and -20 kWh.
    reportLine(r, "differenza %:" + pct + " kwh:" + formatReal(ef - er, 8, 1));
    reportLine(r, std::string(49, '-'));
}

void coldestDayCheck(AppState& app) {
    ColdDay december = coldMonthDays(app, 12);
    ColdDay january = coldMonthDays(app, 1);
    // On a tie December is reported. One month alone reaches coldestDayHours, so app.energy holds
    // the figures of the day that was printed.
    if (december.er >= january.er)
        coldestDayHours(app, 12, december.dayOfYear);
    else
        coldestDayHours(app, 1, january.dayOfYear);
}

} // namespace pdc

/*
 * Reports how a heat pump meets the heat demand in each band of outdoor temperature. One table
 * lets the middle temperature of a band stand for all its hours. The monthly tables instead run
 * through the heating season hour by hour and sum the results by band and month. Both need the
 * band limits in app.calc beforehand, and the first also needs the band hours. The monthly sums
 * and totals stay in app.calc after printing. Both parts fill the same chart arrays, so each
 * stores its chart into its own slot before returning.
 */
#include "engine/calculation/band_tables.h"

#include <algorithm>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/demand.h"
#include "engine/calculation/hour_state.h"
#include "engine/calculation/report_fields.h"
#include "engine/calculation/report_separator.h"
#include "engine/heatpump/part_load.h"
#include "engine/heatpump/performance.h"
#include "engine/output/bar_chart.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

void bandPowerTable(AppState& app, const RunOptions& options, const PumpSetting& pump) {
    ReportBuffer& report = app.report;
    const ProjectRecord& project = app.project;
    const CalculationStore& calc = app.calc;
    ChartStore& charts = app.charts;

    reportSeparator(report);
    reportStyleHeading(report);
    reportClearColumns(report);
    reportLine(report, "Suddivisione delle temperature/potenze nelle fasce orarie");
    reportLine(report, "Calcolo effettuato a prescindere dai limiti di temperatura");
    reportLine(report, "della PDC");
    reportLine(report, "..t1....t2....wt....wter.car%...cop.....Y..copt....wf......EF......EA.....ORE");
    reportLine(report, W("..°C    °C    kw    kw                             kw      kwh     kwh"));

    long totalHours = 0;
    // Numbers the listed bands from 1, so band 6 becomes chart point 1. After the loop it is the
    // number of points given to the chart.
    int k = 0;
    // Bands colder than -10 °C (1 to 5) are not listed.
    for (std::size_t i = 6; i <= calc.bandCount; ++i) {
        ++k;
        // With the standard bands, band 6 runs from -10 to -9 °C and is worked out at -9.5 °C.
        double t = (calc.bandLower[i] + calc.bandUpper[i]) / 2;
        int n = calc.bandHours[i];
        double wt = heatPumpPower(app, pump.heatPump, t, pump.flowTemp);
        double wter = hourlyDemand(app, t);
        // A pump without power at this temperature runs at full load (and gives nothing).
        double carPct = wt != 0 ? 100 * wter / wt : 100.0;
        // The negated test also turns a NaN into 100. A demand of 12 kW on a pump giving 8 kW
        // makes 150, which is held at 100, so the part-load factor is asked for a load of at most
        // 1.
        if (!(carPct < 100)) carPct = 100;
        double cop = heatPumpCop(app, pump.heatPump, t, pump.flowTemp);
        double y = partLoadFactor(app, project.selectedPartLoadClass, carPct / 100);
        double copt = cop * y;
        // The heat given is the smaller of demand and available power. With wt 10, wter 4, COP 3
        // and Y 0.9, car% is 40, copt 2.7 and wf 4; over 100 hours that makes 400 kWh of heat and
        // 400 / 2.7 = 148 kWh of electricity.
        double wf = wter <= wt ? wter : wt;
        double ef = n * wf;
        // Without a COP at this temperature the electricity cannot be formed: "n.d." in its field.
        std::string ea = copt != 0 ? formatReal(n * wf / copt, 8, 0) : notDefined(8);
        if (options.storeCharts) {
            charts.chartX[static_cast<std::size_t>(k)] = t;
            charts.chartSeries1[static_cast<std::size_t>(k)] = wt;
            charts.chartSeries2[static_cast<std::size_t>(k)] = wter;
        }
        reportLine(report, formatReal(calc.bandLower[i], 6, 1) + formatReal(calc.bandUpper[i], 6, 1) +
                               formatReal(wt, 6, 2) + formatReal(wter, 6, 2) +
                               formatReal(carPct, 6, carPct < 100 ? 1 : 0) + formatReal(cop, 6, 1) +
                               formatReal(y, 6, 2) + formatReal(copt, 6, 1) + formatReal(wf, 8, 2) +
                               formatReal(ef, 6, 0) + ea + formatInt(n, 6));
        // Adds the hours of the listed bands alone, so the total leaves out season hours in bands
        // 1 to 5.
        totalHours += n;
    }

    reportClearColumns(report);
    reportLine(report, "TOTALE ORE=" + formatInt(totalHours, 9));
    reportClearColumns(report);
    reportSeparator(report);
    reportLine(report, "LEGENDA");
    reportLine(report, "WT  :  potenza termica fornibile massima dalla PDC[kw]");
    reportLine(report, "Wter:potenza termica necessaria [kw]");
    reportLine(report, "car%:rapporto percentuale WT/Wter ");
    reportLine(report, "Y   :coefficiente correzione COP in funzione della pazializzazione");
    reportLine(report, "COPT: prodotto COPx Y");
    reportLine(report, "WF  :potenza termica fornita    [kw]");
    reportLine(report, "EF  :energia  termica fornita    [kwh]");
    reportLine(report, "EA  :energia  lettrica assorbita [kwh]");
    reportSeparator(report);
    if (options.storeCharts) {
        prepareBarChart(charts, 2, "energia  fornita[blu] e fabbisogno energetico[rosso]",
                        W("fascia temperatura[°C]"), false, false, charts.chartSeries2, charts.chartSeries1,
                        charts.chartX, k, "kwh", 1.1 * largestValue(charts.chartSeries1, k), 0);
        // The bars are the table's powers, named as its legend names them.
        describeBarChart(charts, "", "WT: potenza termica fornibile massima dalla PDC [kw]",
                         "Wter: potenza termica necessaria [kw]");
        storeBarChart(charts, 7);
    }
}

namespace {

// Picks the grid behind a table number and throws for a number without one. bandMonthTable calls
// it first, before q is used as an index into the totals or any total is cleared.
const BandMonthGrid& gridOf(const CalculationStore& calc, int q) {
    switch (q) {
    case kBandMonthHours:
        return calc.bandMonthHours;
    case kBandMonthEnergy:
        return calc.bandMonthEnergy;
    case kBandMonthElectricity:
        return calc.bandMonthElectricity;
    case kBandMonthDemand:
        return calc.bandMonthDemand;
    default:
        throw RangeError("Tabella fascia/mese fuori dai limiti: " + std::to_string(q));
    }
}

// The default stands for the demand table: gridOf has already refused numbers outside the four
// when this is called.
const char* titleOf(int q) {
    switch (q) {
    case kBandMonthHours:
        return "distribuzione  temperature[ore]";
    case kBandMonthEnergy:
        return "distribuzione energia termica  fornibile dalla PDC[kwh]";
    case kBandMonthElectricity:
        return "distribuzione energia elettrica assorbita dalla PDC[kwh]";
    default:
        return "distribuzione fabbisogni termici[kwh]";
    }
}

} // namespace

// Prints one grid and forms its totals anew on each call. The band, month and grand totals are
// kept in app.calc under q, where bandMonthTables picks up the band totals for its chart.
void bandMonthTable(AppState& app, int q) {
    CalculationStore& calc = app.calc;
    ReportBuffer& report = app.report;
    const BandMonthGrid& grid = gridOf(calc, q);
    auto qi = static_cast<std::size_t>(q);
    auto& bandTotals = calc.bandMonthBandTotals[qi];
    auto& monthTotals = calc.bandMonthMonthTotals[qi];
    bandTotals.reset();
    monthTotals.reset();
    double grand = 0;

    reportLine(report, titleOf(q));
    std::string header = "  T1  T2";
    for (int m = 1; m <= 12; ++m)
        header += formatInt(m, 7);
    reportLine(report, header + " Totali");
    for (std::size_t i = 1; i <= calc.bandCount; ++i) {
        std::string line = formatReal(calc.bandLower[i], 4, 0) + formatReal(calc.bandUpper[i], 4, 0);
        for (std::size_t m = 1; m <= 12; ++m) {
            double v = grid[m][i];
            // Values that would only add noise (below 0.1) or that cannot be real (above 1 000 000) show as
            // 0.
            if (v < 0.1 || v > 1000000) v = 0;
            line += formatReal(v, 7, 0);
            // The totals add the value after the cut above, so a cell of 0.05 or of 2 000 000
            // counts as 0 in its row, its column and the grand total. They add unrounded values,
            // so printed cells need not sum exactly to the printed total. The grid itself is not
            // changed.
            monthTotals[m] += v;
            bandTotals[i] += v;
        }
        line += formatReal(bandTotals[i], 7, 0);
        grand += bandTotals[i];
        reportLine(report, line);
    }
    std::string totals = "totali  ";
    for (std::size_t m = 1; m <= 12; ++m)
        totals += formatReal(monthTotals[m], 7, 0);
    reportLine(report, totals + formatReal(grand, 7, 0));
    calc.bandMonthGrandTotals[qi] = grand;
}

// Works in a fixed order: clear the grids, add up the season's hours, print the tables, then draw
// the chart from the totals the printing has formed.
void bandMonthTables(AppState& app, const RunOptions& options, const PumpSetting& pump) {
    CalculationStore& calc = app.calc;
    ReportBuffer& report = app.report;
    reportSeparator(report);
    reportStyleHeading(report);
    reportLine(
        report,
        "suddivisione  per fascia oraria  e per mese(a prescindere dai limiti di temperatura imposti)");
    reportSeparator(report);

    // The hours are added onto what the grids hold, so without this a second calculation would
    // pile up on the first.
    for (BandMonthGrid* grid : {&calc.bandMonthHours, &calc.bandMonthEnergy, &calc.bandMonthElectricity,
                                &calc.bandMonthDemand, &calc.bandMonthLoad})
        for (std::size_t m = 1; m <= 12; ++m)
            (*grid)[m].fill(0);
    const HeatingSeason season(app);
    HourModel model(app, pump);
    // The accumulators of each month as plain rows, band i at [i - 1].
    double* hoursRow[13] = {};
    double* energyRow[13] = {};
    double* electricityRow[13] = {};
    double* demandRow[13] = {};
    double* loadRow[13] = {};
    // Row 0 stays null because months count from 1. The pointers refer to the storage of the grids
    // in calc, so the sums land there directly and need no copying back.
    for (std::size_t m = 1; m <= 12; ++m) {
        hoursRow[m] = calc.bandMonthHours[m].data();
        energyRow[m] = calc.bandMonthEnergy[m].data();
        electricityRow[m] = calc.bandMonthElectricity[m].data();
        demandRow[m] = calc.bandMonthDemand[m].data();
        loadRow[m] = calc.bandMonthLoad[m].data();
    }
    // Books one hour under month m and band i. The raw rows check no index, so the range is tested
    // here first; a bad index goes to the checked table instead of writing outside a row. A
    // negative demand counts as 0, so it cannot lower the sum of other hours.
    auto add = [&](std::size_t m, std::size_t i, const HourState& s) {
        if (m < 1 || m > 12 || i < 1 || i > kBandCapacity) {
            calc.bandMonthHours[m][i] += 1; // refused by the table, as any index outside it
            return;
        }
        hoursRow[m][i - 1] += 1;
        energyRow[m][i - 1] += s.wt;
        electricityRow[m][i - 1] += s.ea;
        demandRow[m][i - 1] += std::max(s.wter, 0.0);
        loadRow[m][i - 1] += s.car;
    };
    // The bands of the season analysis are the standard ones, and an hour's band follows from its
    // temperature; bands set otherwise are searched one by one.
    bool standard = calc.bandCount == kBandsUsed;
    // Stops at the first band that differs. Exact comparison works because the standard limits are
    // whole numbers, which a double holds exactly: band 21 must be 5 to 6 °C.
    for (std::size_t i = 1; standard && i <= calc.bandCount; ++i)
        standard = calc.bandLower[i] == static_cast<double>(i) - 16 &&
                   calc.bandUpper[i] == static_cast<double>(i) - 15;
    const auto [month, day, temp] = workingYearHours(app);
    for (std::size_t h = 0; h < kWorkingYearHours; ++h) {
        if (!season.contains(day[h], month[h])) continue;
        auto m = static_cast<std::size_t>(month[h]);
        double t = temp[h];
        // The cold source is the outdoor air.
        if (standard) {
            // Band 0 means the temperature lies in no standard band; such an hour enters none of
            // the tables.
            if (std::size_t i = standardBand(t); i != 0) add(m, i, model.atAir(t));
            continue;
        }
        // The lower limit belongs to the band and the upper does not, so with bands 4 to 5 and 5
        // to 6 an hour at 5.0 °C goes to the second one only. The search does not stop at a match:
        // if bands overlap, the hour counts in each that holds it.
        for (std::size_t i = 1; i <= calc.bandCount; ++i)
            if (calc.bandLower[i] <= t && t < calc.bandUpper[i]) add(m, i, model.atAir(t));
    }
    // Relies on the table numbers being consecutive from hours to demand.
    for (int q = kBandMonthHours; q <= kBandMonthDemand; ++q) {
        bandMonthTable(app, q);
        reportSeparator(report);
    }
    ChartStore& charts = app.charts;
    if (options.storeCharts) {
        int n = calc.bandCount;
        // Must follow the tables above, since bandMonthTable is what fills these totals. The x
        // value is the lower limit of the band, not its middle as in bandPowerTable.
        for (std::size_t i = 1; i <= calc.bandCount; ++i) {
            charts.chartX[i] = calc.bandLower[i];
            charts.chartSeries1[i] = calc.bandMonthBandTotals[kBandMonthEnergy][i];
            charts.chartSeries2[i] = calc.bandMonthBandTotals[kBandMonthDemand][i];
        }
        prepareBarChart(charts, 2, "energia fornibile dalla PDC e fabbisogno", W("fascia °C"), true, false,
                        charts.chartSeries2, charts.chartSeries1, charts.chartX, n, "WC[kwh]",
                        1.1 * largestValue(charts.chartSeries1, n), 0);
        describeBarChart(charts, "", "energia termica fornibile dalla PDC [kwh]", "fabbisogno termico [kwh]");
        storeBarChart(charts, 6);
    }
}

} // namespace pdc

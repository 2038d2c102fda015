/*
 * Runs one seasonal calculation from start to finish on a single AppState that the steps share.
 * calculateProject sets the monthly hot-water demand, applies the location and prints the general
 * data, then hands over to seasonAnalysis, which builds the working year before its other steps.
 * The two balances and the summary come after it. fullReport adds or drops report sections, while
 * the working year, the balances and the summary run either way; sections appear in the report in
 * the order of the calls.
 */
#include "engine/calculation/run.h"

#include "engine/calculation/band_tables.h"
#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/demand.h"
#include "engine/calculation/energy_summary.h"
#include "engine/calculation/heating_balance.h"
#include "engine/calculation/heatpump_report.h"
#include "engine/calculation/hot_water.h"
#include "engine/calculation/report_separator.h"
#include "engine/calculation/verification.h"
#include "engine/calculation/working_year.h"
#include "engine/climate/location.h"
#include "engine/output/bar_chart.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// "periodo riscaldamento dal 15 Ottobre al 15 Aprile giorni:180"; a zone without a period gives its
// zeros and no month names.
std::string heatingPeriodLine(const HeatingPeriod& hp) {
    auto name = [&](int m) { return hp.valid ? monthName(m) : std::string(); };
    return "periodo riscaldamento dal " + formatInt(hp.fromDay, 2) + " " + name(hp.fromMonth) + " al " +
           formatInt(hp.toDay, 2) + " " + name(hp.toMonth) + " giorni:" + formatInt(hp.days, 3);
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Both charts pass through the same chartX and series arrays, so the first is finished with
// storeBarChart before the month loop overwrites them. The band and month figures come from the
// stores, so the working year and the monthly climate must be worked out first.
void storeSeasonCharts(AppState& app) {
    ChartStore& ch = app.charts;
    const CalculationStore& c = app.calc;
    int bands = c.bandCount;
    for (int i = 1; i <= bands; ++i) {
        ch.chartX[i] = c.bandLower[i];
        ch.chartSeries1[i] = c.bandHours[i];
    }
    // A tenth is added over the tallest bar: 500 hours in the fullest band gives a limit of 550.
    prepareBarChart(ch, 1, "distribuzione temperature ", "fascia", true, false, ch.chartSeries2,
                    ch.chartSeries1, ch.chartX, bands, "ore", 1.1 * largestValue(ch.chartSeries1, bands), 0);
    describeBarChart(ch, W("[°C]"), "", "");
    storeBarChart(ch, 1);

    for (int m = 1; m <= 12; ++m) {
        ch.chartX[m] = m;
        ch.chartSeries1[m] = app.project.monthlyHeatingDemand[m];
        ch.chartSeries2[m] = app.project.monthlyDhwDemand[m];
    }
    prepareBarChart(ch, 2, "distribuzione mensile fabbisogni termici Blu=climatizzazione Rosso=ACS", "",
                    false, true, ch.chartSeries2, ch.chartSeries1, ch.chartX, 12, "kwh",
                    1.1 * largestValue(ch.chartSeries1, 12), 0);
    describeBarChart(ch, "mese", "fabbisogno climatizzazione [kwh]", "fabbisogno ACS [kwh]");
    storeBarChart(ch, 2);
}

} // namespace

// Changes the project as well as printing it: altitude, heatingDays and degreeDays are written
// here, so the place of the call matters to whatever reads them later. In calculateProject it
// follows applyLocation and comes before the season analysis.
void generalDataReport(AppState& app) {
    ReportBuffer& r = app.report;
    ProjectRecord& p = app.project;

    reportSeparator(r);
    reportClearColumns(r);
    reportStyleHeading(r);
    reportLine(r, "      Dati generali");

    p.altitude = 0;
    HeatingPeriod hp = heatingPeriod(app);
    p.heatingDays = hp.days;
    // degreeDays takes the selected location's figure, so row 5 below repeats the number of the
    // first location line; the reference location's figure is only printed.
    p.degreeDays = p.selectedDegreeDays;

    reportLine(r, W("Località scelta     :") + padCut(p.selectedLocationName, 20) +
                      " Gradi giorno:" + formatInt(p.selectedDegreeDays, 4));
    reportLine(r, W("Località riferimento:") + padCut(p.referenceLocationName, 20) +
                      " Gradi giorno:" + formatInt(p.referenceDegreeDays, 4));
    reportClearColumns(r);
    std::string periodLine = heatingPeriodLine(hp);
    reportLine(r, periodLine);

    auto parameter = [&](int row, const std::string& value) {
        reportLine(r, padCut(app.ui.parameterCaptions[static_cast<std::size_t>(row)], 51) + ":" + value);
    };
    parameter(1, formatReal(p.designOutdoorTemp, 5, 1));
    parameter(2, formatReal(p.minHeatPumpTemp, 5, 1));
    parameter(3, formatReal(p.maxPlantTemp, 5, 1));
    // The run has just set altitude to 0: the altitude shown is the selected location's.
    parameter(4, formatReal(p.locationAltitude, 5, 0));
    parameter(5, formatReal(p.degreeDays, 5, 0));
    // A one-letter zone gets four blanks in front; a text of 8 letters is wider than 5 and stays
    // whole, and beyond 10 it is cut.
    parameter(6, rightAligned(cut(p.climateZone, 10), 5));
    reportLine(r, periodLine); // row 7, the heating days, is shown as the whole period
    parameter(8, formatReal(p.flowTemp, 5, 0));
    parameter(9, formatReal(p.dhwTemp, 5, 0));
    parameter(10, formatReal(p.electricityPrice, 5, 2));
    parameter(11, formatReal(p.floorArea, 5, 0));
    parameter(12, formatReal(p.specificDemand, 5, 0));
    parameter(13, formatReal(p.heatedVolume, 5, 0));
    parameter(14, formatReal(p.demandIncreasePct, 5, 0));

    reportSeparator(r);
    reportStyleHeading(r);
}

void partLoadClassReport(AppState& app, int cls) {
    ReportBuffer& r = app.report;
    const PartLoadClass& c = app.heatPumps.partLoadClasses[static_cast<std::size_t>(cls)];
    reportSeparator(r);
    reportStyleHeading(r);
    reportClearColumns(r);
    reportLine(r, "Fattore correzione COP selezionato:codice archivio" + formatInt(cls, 2) + " =" + c.name);
    reportLine(r, "carico...Fattore correzione");
    reportLine(r, "%        %");
    // Point 1 is printed even with load 0, so the table keeps a first row. Later points with load
    // 0 count as unfilled: loads 0, 50, 0, 100 print as three rows.
    for (std::size_t i = 1; i <= kPartLoadPoints; ++i)
        if (i == 1 || c.load[i] != 0)
            reportLine(r, formatReal(c.load[i], 10, 1) + formatReal(c.factor[i], 10, 1));
    reportSeparator(r);
}

void seasonAnalysis(AppState& app, int province, double demandPerDegreeDay, const RunOptions& options,
                    const PumpSetting& pump) {
    const bool full = options.fullReport;
    buildWorkingYear(app, province, options);
    monthlyClimate(app, demandPerDegreeDay);
    if (full) {
        climateAnalysisReport(app);
        temperatureDifferenceReport(app);
    }
    annualMinimumReport(app, options);
    if (options.storeCharts) storeSeasonCharts(app);
    bandPowerTable(app, options, pump);
    if (full) {
        operatingHoursReport(app, pump);
        bandMonthTables(app, options, pump);
        designDemandReport(app);
    }
}

AppliedLocation calculateProject(AppState& app, const RunOptions& options) {
    ProjectRecord& p = app.project;
    // The year's hot-water energy is spread evenly over the months: 2400 kWh gives 200 in each,
    // whatever the month's length. It is set before seasonAnalysis because the month chart reads
    // it there, and the coldest-day check reads it later.
    double dhwMonth = dhwAnnualEnergy(app) / 12;
    for (int m = 1; m <= 12; ++m)
        p.monthlyDhwDemand[m] = dhwMonth;
    // Done before the report, so that the location data printed are those of this run, and before
    // referenceProvince is read to choose the working year.
    const AppliedLocation location = applyLocation(app);
    generalDataReport(app);
    seasonAnalysis(app, p.referenceProvince, 0, options, projectPumpSetting(p));
    if (options.fullReport) {
        reportSelectedHeatPump(app, p.selectedHeatPump);
        partLoadClassReport(app, p.selectedPartLoadClass);
    }
    // The summary reads the month results of both balances, so they run first, hot water before heating.
    dhwBalance(app);
    heatingBalance(app);
    energySummary(app);
    if (options.fullReport) coldestDayCheck(app);
    return location;
}

} // namespace pdc

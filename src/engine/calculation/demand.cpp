/*
 * Places the annual heating demand in the months by their share of the degree-hours below 20 °C
 * and derives ks, the heat needed per degree-hour. distributeDemand refreshes the degree days and
 * hands over to spreadDemand, which needs the monthly degree-hours of the same working year. Both
 * leave their results in the project record, where hourlyDemand and the two report functions read
 * them, so those must be called afterwards.
 */
#include "engine/calculation/demand.h"

#include "engine/building/building_sheet.h"
#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/report_fields.h"
#include "engine/calculation/report_separator.h"
#include "engine/calculation/working_year.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Sum of the monthly degree-hours, °C·h.
double degreeHourSum(const CalculationStore& calc) {
    double s = 0;
    // Months are numbered from 1, so slot 0 of the array takes no part in the sum.
    for (std::size_t m = 1; m <= 12; ++m)
        s += calc.monthlyDegreeHours[m];
    return s;
}

} // namespace

void distributeDemand(AppState& app, double demandPerDegreeDay) {
    // Must be stored before the call below, which multiplies the demand per degree day by this
    // field.
    app.project.degreeDays = effectiveDegreeDays(app);
    spreadDemand(app, demandPerDegreeDay);
}

void spreadDemand(AppState& app, double demandPerDegreeDay) {
    ProjectRecord& project = app.project;
    // The sheet is computed first and its result then replaces the project's specific demand, so a
    // value entered there does not survive. This precedes the annual demand, which may be formed
    // from it.
    if (app.ui.buildingSheetChecked) {
        buildingSheetCompute(app);
        project.specificDemand = project.sheetSpecificDemand;
    }
    // With 5 kWh per degree day and 2000 degree days the annual demand is 10000 kWh. With 0 or a
    // negative argument, 100 m² at 80 kWh per m² give 8000 kWh.
    double annual = demandPerDegreeDay > 0 ? demandPerDegreeDay * project.degreeDays
                                           : project.floorArea * project.specificDemand;
    double s = degreeHourSum(app.calc);
    // Without degree-hours (no heating-period hour below 20 °C) the demand cannot be placed in any hour:
    // ks and the monthly demand are 0, and the reports show "n.d." for ks and the shares.
    project.ks = s != 0 ? annual / s : 0.0;
    // With 10000 kWh a year over 50000 degree-hours ks is 0.2, and a month of 10000 degree-hours
    // receives 2000 kWh. That equals ks times its degree-hours, so hourly and monthly demand
    // agree.
    for (std::size_t m = 1; m <= 12; ++m)
        project.monthlyHeatingDemand[m] = s != 0 ? annual * app.calc.monthlyDegreeHours[m] / s : 0.0;
}

double hourlyDemand(const AppState& app, double t) {
    // There is no lower limit: above 20 °C the result is negative, so callers must leave such
    // hours out to match the monthly demand. With ks 0.2 an hour at 5 °C needs 3 kWh.
    return (20 - t) * app.project.ks;
}

void temperatureDifferenceReport(AppState& app) {
    ReportBuffer& report = app.report;
    const ProjectRecord& project = app.project;
    const CalculationStore& calc = app.calc;
    double s = degreeHourSum(calc);

    reportSeparator(report);
    reportStyleHeading(report);
    reportClearColumns(report);
    reportLine(report, "Differenze di temperature ");
    reportLine(report, "mese                 DT       DT       FT      ");
    reportLine(report, W("                     °C       %        kwh     "));
    double demandSum = 0;
    for (std::size_t m = 1; m <= 12; ++m) {
        double dt = calc.monthlyDegreeHours[m];
        reportLine(report, padCut(monthName(static_cast<int>(m)) + std::string(13, ' '), 15) +
                               formatReal(dt, 9, 0) +
                               (s != 0 ? formatReal(100 * dt / s, 9, 1) : notDefined(9)) +
                               formatReal(project.monthlyHeatingDemand[m], 9, 0));
        // The unrounded values are added, so the printed total can differ slightly from the sum of
        // the printed rows.
        demandSum += project.monthlyHeatingDemand[m];
    }
    // The label and six digits end at character 24, like the name and first number of a row (15 +
    // 9). The twelve blanks then skip the percentage column, which has no total.
    reportLine(report, "totale:           " + formatReal(s, 6, 0) + std::string(12, ' ') +
                           formatReal(demandSum, 6, 0));
    reportLine(report, "KS=" + (s != 0 ? formatReal(project.ks, 9, 3) : notDefined(9)));
    reportClearColumns(report);
    reportLine(report, "Calcola la somma estesa al mese delle differenze di temperature=20-Testerna");
    reportLine(report, "Ripartisce il fabbisogno termico annuo nei mesi di riscaldamento");
    reportLine(report, "in proporzione");
    reportLine(report, W("il valore di KS è quello che soddisfa la uguaglianza"));
    reportLine(report, "KS x sommatoria DT = Fabbisogno termico totale");
    reportLine(report, "permettendo il calcolo orario del fabbisogno orario FTh");
    reportSeparator(report);
    reportStyleHeading(report);
    degreeDayReport(app);
}

// Only reads the monthly demands: the heating column comes from spreadDemand, while the hot-water
// column must have been filled elsewhere before this call.
void designDemandReport(AppState& app) {
    ReportBuffer& report = app.report;
    const ProjectRecord& project = app.project;
    reportStyleHeading(report);
    reportClearColumns(report);
    reportLine(report, "Fabbisogni termici di progetto");
    reportLine(report, "mese           FT[kwh]   FT[kwh]   ");
    reportLine(report, "               Risc      ACS       ");
    double heating = 0, dhw = 0;
    for (std::size_t m = 1; m <= 12; ++m) {
        reportLine(report, padCut(monthName(static_cast<int>(m)) + std::string(13, ' '), 15) +
                               formatReal(project.monthlyHeatingDemand[m], 9, 0) +
                               formatReal(project.monthlyDhwDemand[m], 9, 0));
        heating += project.monthlyHeatingDemand[m];
        dhw += project.monthlyDhwDemand[m];
    }
    reportLine(report, "totali         " + formatReal(heating, 9, 0) + formatReal(dhw, 9, 0));
}

} // namespace pdc

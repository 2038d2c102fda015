/*
 * Turns one province's block of the hourly temperature database into the working year and adapts
 * it to the chosen location. buildWorkingYear copies the block into climate.workingYear, counts
 * its degree days, then changes every hour in place, either by a ratio around 20 °C or by a fixed
 * shift. It counts the degree days again on the changed year before the temperature bands and the
 * demand are worked out. degreeDayReport prints from what is then stored in app, so it needs
 * buildWorkingYear to have run first.
 */
#include "engine/calculation/working_year.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/demand.h"
#include "engine/calculation/report_fields.h"
#include "engine/climate/climate_files.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Selected / reference degree days; 1 (the year as it is) when the reference has none.
double degreeDayRatio(std::uint16_t sel, std::uint16_t ref) {
    // The cast keeps the fraction: 1800 / 2400 gives 0.75, where integer division would give 0.
    return ref != 0 ? static_cast<double>(sel) / ref : 1.0;
}

} // namespace

// 20 °C is the fixed point: each hour's distance from 20 is multiplied by r. With r = 1.1 an hour
// at 10 °C becomes -2 + 11 = 9 °C, so its gap below 20 grows from 10 to 11. The year is changed in
// place, so a second call compounds the first.
void scaleTemperatures(AppState& app, double r) {
    double* year = app.climate.workingYear.data();
    for (std::size_t i = 0; i < kYearHours; ++i)
        year[i] = (1 - r) * 20 + r * year[i];
}

void shiftTemperatures(AppState& app, double d) {
    double* year = app.climate.workingYear.data();
    for (std::size_t i = 0; i < kYearHours; ++i)
        year[i] = year[i] + d;
}

void buildWorkingYear(AppState& app, int k, const RunOptions& options) {
    ClimateStore& climate = app.climate;
    ReportBuffer& report = app.report;
    const ProjectRecord& project = app.project;

    // k counts from 1. Testing k < 1 first keeps a negative value out of the unsigned cast, and
    // the block offset and provinces[k] below rely on this range.
    if (k < 1 || static_cast<std::size_t>(k) > kProvinceCapacity)
        throw PdcError(W("località di riferimento non scelta: temperature orarie non disponibili!"));
    // The province table and the hourly file should agree line for line; a province whose year is not
    // wholly in the hourly file is refused by name rather than read past the values held.
    long long base = static_cast<long long>(k - 1) * static_cast<long long>(kYearHours);
    // For k = 3 the block starts at 2 x 8760 = 17520, so at least 26280 values must have been
    // read.
    if (base + static_cast<long long>(kYearHours) > climate.allHourlyTempsCount)
        throw PdcError(W("temperature orarie della provincia di riferimento ") +
                       trimRight(climate.provinces[k].name) + " (n. " + std::to_string(k) +
                       ") non presenti nel file totaleW.txt!");

    std::uint8_t* month = app.calc.workingYearMonth.data();
    std::uint8_t* day = app.calc.workingYearDay.data();
    // i is not reset between months: it is the hour of the year, so 1 February at 0 h falls in
    // slot 31 x 24 = 744.
    std::size_t i = 0;
    for (int m = 1; m <= 12; ++m) {
        int days = daysInMonth(m);
        for (int d = 1; d <= days; ++d)
            for (int hour = 0; hour < 24; ++hour, ++i) {
                month[i] = static_cast<std::uint8_t>(m);
                day[i] = static_cast<std::uint8_t>(d);
            }
    }
    // The province's block of the database (checked above to lie wholly among the values read).
    const std::uint16_t* block = std::as_const(climate.allHourlyCodes).data() + base;
    // The codes are three-digit numbers, 0 to 999, and index this table of 1000 temperatures
    // directly.
    const double* celsiusOf = hourlyCelsius();
    double* year = climate.workingYear.data();
    // Every hour is overwritten from the database, so a transformation left by an earlier build
    // does not carry over into this one.
    for (std::size_t h = 0; h < kYearHours; ++h)
        year[h] = celsiusOf[block[h]];

    reportStyleNormal(report);
    std::uint16_t sel = project.selectedDegreeDays;
    std::uint16_t ref = project.referenceDegreeDays;
    if (sel == ref) {
        reportLine(report, W("gradi giorno  della località riferimento=selezionata:") + formatInt(ref, 4));
    } else {
        reportLine(report, W("gradi giorno  della località riferimento:") + formatInt(ref, 4));
        reportLine(report, W("gradi giorno della località selezionata :") + formatInt(sel, 4));
    }

    // Counted before the transformation: degreeDayReport later needs the figure of the reference
    // province as the database gives it.
    unsigned g = effectiveDegreeDays(app);
    app.calc.databaseDegreeDays = static_cast<std::uint16_t>(g);
    reportLine(report,
               W("gradi giorno ricavati dal database della località di riferimento:") + formatInt(g, 4));

    // Equal degree days come here even with the shift checked; r is then 1 and the temperatures
    // stay as they are.
    if (sel == ref || !app.ui.temperatureShiftChecked) {
        double r = degreeDayRatio(sel, ref);
        if (sel != ref && options.fullReport) {
            reportLine(report,
                       W("rapporto gradi giorno località selezionata/gradi giorno località riferimento:") +
                           formatReal(r, 6, 3));
            reportLine(report, W("Le temperature della località selezionata saranno ottenute a partire"));
            reportLine(report, "da quelle di riferimento con la trasformazione");
            // Prints the two coefficients scaleTemperatures applies: r = 0.9 gives an offset of 2
            // and a factor of 0.9.
            reportLine(report, "T selezionata=" + formatReal((1 - r) * 20, 5, 3) + "+" + formatReal(r, 5, 3) +
                                   " X Triferimento");
        }
        scaleTemperatures(app, r);
        app.project.degreeDays = effectiveDegreeDays(app);
    } else {
        double s = project.temperatureShift;
        // Only a positive shift needs its sign added; a negative one brings its own minus.
        std::string shiftText = (s > 0 ? "+" : "") + formatReal(s, 4, 1);
        reportLine(report, W("Le temperature della località selezionata saranno ottenute a partire"));
        reportLine(report, "da quelle di riferimento con la trasformazione");
        reportLine(report, "T selezionata= Triferimento" + shiftText);
        shiftTemperatures(app, s);
        // The count must follow the shift, since it is both printed and stored as the project's
        // degree days.
        unsigned g2 = effectiveDegreeDays(app);
        reportLine(report, "Gradi giorno calcolati in base alle nuove temperature:" + formatInt(g2, 4));
        app.project.degreeDays = g2;
    }

    // These two steps come last, when the working year and project.degreeDays have their final
    // values.
    temperatureBands(app);
    distributeDemand(app, 0);
}

void degreeDayReport(AppState& app) {
    ReportBuffer& report = app.report;
    const ProjectRecord& project = app.project;
    std::uint16_t selValue = project.selectedDegreeDays;
    std::uint16_t refValue = project.referenceDegreeDays;
    std::string sel = formatInt(selValue, 5);
    std::string ref = formatInt(refValue, 5);
    unsigned g = app.calc.databaseDegreeDays;

    reportStyleNormal(report);
    // With different degree days and the shift checked, neither this block nor the next is
    // written, and the report goes straight to the monthly split.
    if (selValue != refValue && !app.ui.temperatureShiftChecked) {
        reportLine(report, W("GRADI GIORNO  località selezionata:") + sel);
        reportLine(report, W("GRADI GIORNO località riferimento :") + ref);
        // Without reference degree days the ratio is shown as not defined, although
        // buildWorkingYear then goes on with a ratio of 1.
        std::string ratio =
            refValue != 0 ? formatReal(static_cast<double>(selValue) / refValue, 4, 3) : notDefined(4);
        reportLine(report, "Rapporto " + sel + "/" + ref + "            :" + ratio);
        reportLine(report, W("GRADI GIORNO EFFETTIVI località riferimento:") + formatInt(g, 5));
        reportLine(report, "(in base al database del software)");
        reportLine(report, "GRADI GIORNO ricalcolati in base al rapporto " + sel + "/" + ref);
        // A plain product, not a count over the transformed hours: 2000 database degree days at
        // 1800/2400 give 1500.
        std::string recomputed =
            refValue != 0 ? formatReal(g * (static_cast<double>(selValue) / refValue), 5, 0) : notDefined(5);
        reportLine(report, W("della località selezionata         :") + recomputed);
    } else if (selValue == refValue) {
        reportLine(report, W("GRADI GIORNO  località selezionata=riferimento:") + sel);
        reportLine(report, W("GRADI GIORNO EFFETTIVI località riferimento:") + formatInt(g, 5));
        reportLine(report, "(in base al database del software)");
    }

    reportLine(report, "ripartizione mensile dei gradi giorno");
    reportSetColumns(report, {15, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0});
    reportLine(report, "mese           GG.......%");
    double total = 0;
    for (int m = 1; m <= 12; ++m) {
        double dd = project.monthlyDegreeDays[static_cast<std::size_t>(m)];
        // Percentages of the untransformed total; a database year without degree days has none.
        std::string share = g != 0 ? formatReal(dd * 100 / g, 8, 1) : notDefined(8);
        reportLine(report, padCut(monthName(m), 15) + formatReal(dd, 5, 0) + share);
        // Adds the stored values rather than the rounded ones printed, so the total can differ
        // slightly from the sum of the column.
        total += dd;
    }
    reportLine(report, "TOTALE:    " + formatReal(total, 9, 0));
}

} // namespace pdc

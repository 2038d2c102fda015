#include "engine/calculation/heatpump_report.h"

#include <string>

#include "engine/calculation/report_separator.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// The table row printed under the label of UNI row i. A type-2 table holds seventeen rows; it shows the
// ones at the six labelled temperatures, which its axis contains, rather than its first six rows.
std::size_t sourceRow(const HeatPumpRecord& p, std::size_t i) {
    if (p.tableType != kTableNominal) return i;
    for (std::size_t r = 1; r <= kNominalColdAxis.size(); ++r)
        if (kNominalColdAxis[r - 1] == kUniColdAxis[i - 1]) return r;
    return i;
}

} // namespace

void reportHeatPumpTable(AppState& app, int pump, int kind) {
    ReportBuffer& report = app.report;
    setUniAxes(app, pump); // the labels are the UNI temperatures whatever the table type
    const HeatPumpRecord& p = app.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump)];
    reportClearColumns(report);
    reportLine(report, kind == 1 ? "potenza termica [kw]" : kind == 2 ? "COP " : "WASS            [kw]");
    reportLine(report, W("                          T sorgente calda[°C]"));
    reportSetColumns(report, {9, 9, 9, 9});
    std::string heading = "      Tsf";
    for (std::size_t j = 1; j <= 3; ++j)
        heading += formatReal(p.hotTemps[j], 9, 1);
    reportLine(report, heading);
    for (std::size_t i = 1; i <= kUniRows; ++i) {
        std::size_t r = sourceRow(p, i);
        std::string line = formatReal(p.coldTemps[i], 9, 1);
        for (std::size_t j = 1; j <= 3; ++j) {
            if (kind == 1)
                line += formatReal(p.power[r][j], 9, 2);
            else if (kind == 2)
                line += formatReal(p.cop[r][j], 9, 2);
            else
                line +=
                    p.cop[r][j] == 0 ? std::string(7, ' ') : formatReal(p.power[r][j] / p.cop[r][j], 9, 1);
        }
        reportLine(report, line);
    }
}

void reportSelectedHeatPump(AppState& app, int pump) {
    ReportBuffer& report = app.report;
    reportSeparator(report);
    setUniAxes(app, pump);
    reportStyleHeading(report);
    reportClearColumns(report);
    reportLine(report, "pompa di calore selezionata:" +
                           app.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump)].name);
    reportHeatPumpTable(app, pump, 1);
    reportSeparator(report);
    reportHeatPumpTable(app, pump, 2);
    reportSeparator(report);
    reportHeatPumpTable(app, pump, 3);
}

} // namespace pdc

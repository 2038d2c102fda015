#include "engine/output/archive_charts.h"

#include <algorithm>

#include "engine/heatpump/performance.h"
#include "engine/output/chart_engine.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Lowest and highest of values[1..n], widened by 10 % downwards and upwards.
void widenedRange(const FixedTable<double, kChartPoints>& values, int n, double& lo, double& hi) {
    lo = hi = values[1];
    for (int i = 2; i <= n; ++i) {
        lo = std::min(lo, values[static_cast<std::size_t>(i)]);
        hi = std::max(hi, values[static_cast<std::size_t>(i)]);
    }
    lo *= 0.9;
    hi *= 1.1;
}

} // namespace

void drawHeatPumpChart(Plotter& p) {
    AppState& app = p.app();
    ChartStore& c = app.charts;
    const HeatPumpRecord& pump = app.heatPumps.heatPumpArchive[app.ui.archiveWindowRecord];
    // An empty slot keeps the layout of the window's mode, as its grids do.
    bool uni =
        pump.tableType == kTableUni || (pump.tableType == kTableEmpty && app.ui.archiveWindowMode == 1);
    const int n = uni ? static_cast<int>(kUniColdAxis.size()) : static_cast<int>(kNominalColdAxis.size());
    std::size_t column = app.ui.archiveSelectedColumn;
    if (column < 1 || column > kHotColumns) column = 1;
    for (int i = 1; i <= n; ++i) {
        auto k = static_cast<std::size_t>(i);
        c.chartX[k] = uni ? kUniColdAxis[k - 1] : kNominalColdAxis[k - 1];
        c.chartSeries1[k] = pump.power[k][column];
        c.chartSeries2[k] = pump.cop[k][column];
    }
    double powerLo, powerHi, copLo, copHi;
    widenedRange(c.chartSeries1, n, powerLo, powerHi);
    widenedRange(c.chartSeries2, n, copLo, copHi);
    c.engine.yAxisColumns = 2;
    c.engine.extraBottomRows = 0;
    p.plotOpen();
    chartFixXRange(p, -10, 16, 1);
    // The curves run over the outdoor air (the cold source) for one column of the tables: the title names
    // the x axis for what it is, the line under it the flow temperature (the hot source) they hold for.
    chartTitle(p, W("Potenza in kw e cop in funzione della temperatura esterna (sorgente fredda) per:") +
                      pump.name);
    chartHeadingLine(p, W("temperatura di mandata (sorgente calda): ") +
                            formatReal(kHotAxis[column - 1], 0, 0) + W(" °C"));
    chartLegend(p, {{W("potenza termica W[kw]"), 1, true, true}, {"COP", 4, true, true}});
    chartFrame(p, W("t[°C]"), "W[kw]", 1, -10, powerLo, 16, powerHi);
    chartSeries(p, n, c.chartX, c.chartSeries1, 1, 1, true, true);
    chartExtraAxis(p, 2, "Cop", 4, copLo, copHi);
    chartSeries(p, n, c.chartX, c.chartSeries2, 4, 1, true, true);
}

void drawPartLoadChart(Plotter& p) {
    AppState& app = p.app();
    ChartStore& c = app.charts;
    const PartLoadClass& cls = app.heatPumps.partLoadClasses[app.ui.archiveWindowRecord];
    for (std::size_t i = 1; i <= 6; ++i) {
        c.chartX[i] = cls.load[i];
        c.chartSeries1[i] = cls.factor[i];
    }
    c.engine.yAxisColumns = 1;
    c.engine.extraBottomRows = 0;
    p.plotOpen();
    chartTitle(p, W("fattore di correzione in funzione della parzializzazione per:") + cls.name);
    // The load and the factor are both percentages.
    chartFrame(p, "carico %", "Y[%]", 0, 0, 0, 100, 100);
    chartSeries(p, 6, c.chartX, c.chartSeries1, 4, 2, false, true);
}

} // namespace pdc

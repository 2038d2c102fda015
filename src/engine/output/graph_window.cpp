/*
 * Puts the chart chosen in chartPainter on one of three targets and names it for the window.
 * Painting, printing and exporting each build a Plotter for their device and hand it to drawChart,
 * which runs the matching chart routine and closes the plot. The plot state in app.charts outlives
 * the Plotter, so printing and exporting set its device back to the screen afterwards. The caption
 * reads the same selector but draws nothing.
 */
#include "engine/output/graph_window.h"

#include "engine/heatpump/performance.h"
#include "engine/output/archive_charts.h"
#include "engine/output/bar_chart.h"
#include "engine/output/chart_engine.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

bool drawChart(AppState& app, Plotter& p) {
    ChartStore& c = app.charts;
    switch (c.chartPainter) {
    case ChartPainter::None:
        break;
    case ChartPainter::ResultChart:
        drawResultChart(p);
        break;
    case ChartPainter::HeatPumpChart:
        drawHeatPumpChart(p);
        break;
    case ChartPainter::PartLoadChart:
        drawPartLoadChart(p);
        break;
    case ChartPainter::BarChart:
        // The bar charts are laid out in the screen pixels of their preparation; a DXF drawing gets them
        // through a canvas of that size, so that printing and exporting give the bars too.
        if (p.device() == PlotDevice::DxfFile)
            drawBarChart(c, p.dxfCanvas(c.barChartScreenWidth, c.barChartScreenHeight));
        else
            drawBarChart(c, *p.canvas());
        break;
    }
    // This flag stays in app.charts.plot after the Plotter is gone, so it is cleared for whoever
    // uses that state next.
    p.state().worldScaling = false;
    return p.plotClose();
}

void paintGraphWindow(AppState& app, Canvas& screen) {
    screen.setFontName("TIMES NEW ROMAN");
    screen.setFontSize(8);
    screen.setPenWidth(2);
    Plotter p(app, PlotDevice::Screen, &screen);
    drawChart(app, p);
}

std::string graphWindowCaption(const AppState& app) {
    const ChartStore& c = app.charts;
    switch (c.chartPainter) {
    case ChartPainter::None:
        break;
    case ChartPainter::BarChart:
        // Slots count from 1; a selection outside the list must not index it and gives the blank
        // caption.
        if (c.graphListSelection >= 1 && c.graphListSelection <= kGraphListSlots)
            return "Grafico " + std::to_string(c.graphListSelection) + ": " +
                   trim(c.graphList[c.graphListSelection].title);
        break;
    case ChartPainter::ResultChart:
        return c.chartCaption.empty() ? trim(c.chartTitle1) : c.chartCaption;
    case ChartPainter::HeatPumpChart: {
        std::size_t n = app.ui.archiveWindowRecord;
        if (n < 1 || n > kHeatPumpCapacity) break;
        std::size_t column = app.ui.archiveSelectedColumn;
        // An invalid column falls back to the first. Columns count from 1 and the axis from 0, so
        // column 3 reads kHotAxis[2].
        if (column < 1 || column > kHotColumns) column = 1;
        return "Grafico della PDC " + trim(app.heatPumps.heatPumpArchive[n].name) + ": potenza e COP a " +
               formatReal(kHotAxis[column - 1], 0, 0) + W(" °C di mandata");
    }
    case ChartPainter::PartLoadChart: {
        std::size_t n = app.ui.archiveWindowRecord;
        if (n < 1 || n > kPartLoadClassCapacity) break;
        return "Grafico della parzializzazione: " + trim(app.heatPumps.partLoadClasses[n].name);
    }
    }
    return "  ";
}

void printChart(AppState& app, Canvas& page) {
    page.setPenWidth(5);
    Plotter p(app, PlotDevice::Printer, &page);
    drawChart(app, p);
    app.charts.plot.plotDevice = PlotDevice::Screen;
}

bool exportChartDxf(AppState& app, std::string_view fileName) {
    Plotter p(app, PlotDevice::DxfFile, nullptr, dxfFileNameFor(fileName));
    // The device must still be DxfFile here: plotClose tests it, and with Screen it would return
    // true without writing.
    bool ok = drawChart(app, p);
    app.charts.plot.plotDevice = PlotDevice::Screen;
    return ok;
}

std::string dxfFileNameFor(std::string_view name) {
    std::string out(name);
    // "a.txt" becomes "a.txt.DXF": another extension is kept, not replaced.
    if (!endsWithUpper(out, ".DXF")) out += ".DXF";
    return out;
}

} // namespace pdc

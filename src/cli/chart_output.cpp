/*
 * Turns the chart options of the command line into a ChartRequest and, after the calculation, into
 * chart files. takeChartOptions checks and removes the options, prepareChartScreen passes the
 * screen size on to app.charts, and writeRequestedCharts selects the chart and hands it to
 * writeFiles. A stored chart is picked by its slot in graphList. A study's chart is written at the
 * moment the study shows it, which a temporary window opener catches.
 */
#include "cli/chart_output.h"

#include "cli/chart_images.h"
#include "engine/calculation/parametric_studies.h"
#include "engine/output/graph_window.h"
#include "engine/shell/encoding.h"
#include "engine/shell/file_name.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Accepts a number without a fractional part inside lo..hi, both ends included, and leaves value
// alone otherwise. With 1..4, 2.5 fails because it differs from its int part 2, and 5 fails on the
// range.
bool wholeNumber(const std::string& text, int lo, int hi, int& value) {
    double v = 0;
    if (!parseNumber(text, v) || v != static_cast<int>(v) || v < lo || v > hi) return false;
    value = static_cast<int>(v);
    return true;
}

// The chart of the moment into every file of the request.
bool writeFiles(AppState& app, const ChartRequest& r) {
    // Each requested format is tried even when an earlier one failed, so one bad path does not
    // cost the other files.
    bool ok = true;
    std::string error;
    if (!r.dxf.empty()) ok = exportChartDxf(app, nameFromSystem(r.dxf)) && ok;
    if (!r.png.empty() && !writeChartPng(app, r.png, error)) {
        app.messages.show(nameFromSystem(error));
        ok = false;
    }
    if (!r.pdf.empty() && !writeChartPdf(app, r.pdf, error)) {
        app.messages.show(nameFromSystem(error));
        ok = false;
    }
    return ok;
}

} // namespace

std::string chartOptionsUsage() {
    return "  --grafico N      grafico N (1..7) del calcolo; 9 spesa mensile PDC e caldaia, 10 flusso di\n"
           "                   cassa cumulato in 15 anni\n"
           "  --studio K       grafico dello studio K (1 fabbisogno, 2 pompa di calore, 3 temperatura "
           "minima,\n"
           "                   4 temperatura di mandata)\n"
           "  --dxf FILE       scrive il grafico in formato DXF (\".DXF\" aggiunto se manca)\n"
           "  --pdf FILE       scrive il grafico come pagina PDF, come lo stampa il programma\n"
           "  --png FILE       scrive il grafico come immagine PNG, come lo mostra il programma\n"
           "  --schermo LxA    schermo per cui i grafici sono disposti (predefinito 1280x800)\n";
}

bool takeChartOptions(std::vector<std::string>& args, ChartRequest& r, std::string& error) {
    // args is replaced only at the very end, so a refused command line leaves it whole, though r
    // may already hold the options read before the error.
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool known = a == "--grafico" || a == "--studio" || a == "--dxf" || a == "--pdf" || a == "--png" ||
                     a == "--schermo";
        if (!known) {
            rest.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = a + ": manca il valore";
            return false;
        }
        const std::string& v = args[++i];
        // 1..7 the calculation's charts, 9 and 10 those of the comparison with the gas boiler.
        if (a == "--grafico" && (!wholeNumber(v, 1, 10, r.storedChart) || r.storedChart == 8)) {
            error = "--grafico: un numero da 1 a 7, 9 o 10";
            return false;
        }
        if (a == "--studio" && !wholeNumber(v, 1, 4, r.study)) {
            error = "--studio: un numero da 1 a 4";
            return false;
        }
        if (a == "--dxf") r.dxf = v;
        if (a == "--pdf") r.pdf = v;
        if (a == "--png") r.png = v;
        if (a == "--schermo") {
            // 1920x1080 splits at the first x into width 1920 and height 1080; 600x800 is refused
            // because its width is under 640.
            std::size_t x = v.find('x');
            if (x == std::string::npos || !wholeNumber(v.substr(0, x), 640, 7680, r.width) ||
                !wholeNumber(v.substr(x + 1), 480, 4320, r.height)) {
                error = "--schermo: larghezza x altezza in pixel, per esempio 1920x1080";
                return false;
            }
        }
    }
    if (r.storedChart != 0 && r.study != 0) {
        error = "--grafico e --studio: uno solo per volta";
        return false;
    }
    bool files = !r.dxf.empty() || !r.pdf.empty() || !r.png.empty();
    // The two flags must agree: a chart without a file and a file without a chart are both
    // refused, while neither of them simply means no chart was asked for.
    if (r.wanted() != files) {
        error = r.wanted() ? "manca il file del grafico (--dxf, --pdf o --png)"
                           : "--dxf, --pdf e --png vogliono --grafico o --studio";
        return false;
    }
    args = rest;
    return true;
}

void prepareChartScreen(AppState& app, const ChartRequest& r) {
    app.charts.screenWidth = r.width;
    app.charts.screenHeight = r.height;
}

bool writeRequestedCharts(AppState& app, const ChartRequest& r) {
    ChartStore& c = app.charts;
    if (r.storedChart != 0) {
        if (c.graphList[static_cast<std::size_t>(r.storedChart)].title.empty()) {
            app.messages.show("nessun grafico in memoria!");
            return false;
        }
        c.graphListSelection = static_cast<std::uint16_t>(r.storedChart);
        c.chartPainter = ChartPainter::BarChart;
        return writeFiles(app, r);
    }
    if (r.study == 0) return true;
    // The study asked for runs alone and its chart is written when the study shows it.
    bool ok = false;
    // Other windows the study opens are ignored. ok stays false if the Graph window never opens.
    WindowOpenerFunction graphWindow([&](WindowId window) {
        if (window == WindowId::Graph) ok = writeFiles(app, r);
    });
    // graphWindow lives only in this call, so the previous opener must be back in c.windows on
    // both ways out, the exception included, or the pointer would outlive its object. The mute
    // flag returns to its former value rather than to false, because the report may have been
    // muted already.
    WindowOpener* previous = c.windows;
    c.windows = &graphWindow;
    bool muted = app.report.reportMuted;
    reportMute(app.report, true);
    try {
        runParametricStudy(app, r.study, !app.ui.simplifiedReportChecked);
    } catch (...) {
        reportMute(app.report, muted);
        c.windows = previous;
        throw;
    }
    reportMute(app.report, muted);
    c.windows = previous;
    return ok;
}

} // namespace pdc

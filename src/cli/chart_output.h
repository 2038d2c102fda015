#pragma once
#include <string>
#include <vector>

namespace pdc {
struct AppState;

// The charts brenvik-calcola writes after its calculation: a stored chart (--grafico N, 1..7) or the
// result chart of a parametric study (--studio K, 1..4), into DXF, PDF and/or PNG files.
struct ChartRequest {
    int storedChart = 0; // graph-list slot, 0 = none
    int study = 0;       // study 1 demand, 2 heat pump, 3 minimum temperature, 4 flow temperature; 0 = none
    std::string dxf, pdf, png;      // output files (UTF-8 paths as given); empty = not wanted
    int width = 1280, height = 800; // screen the charts are laid out for (--schermo WxH)

    bool wanted() const { return storedChart != 0 || study != 0; }
};

// Usage lines of the chart options.
std::string chartOptionsUsage();

// Takes the chart options out of args (the other arguments stay, in order). Returns false with the
// reason in error when an option is malformed, lacks its value or asks for a chart without a file.
bool takeChartOptions(std::vector<std::string>& args, ChartRequest& request, std::string& error);

// Lays the charts out for the request's screen: call before the calculation, which stores the bar charts
// for the screen size of the moment.
void prepareChartScreen(AppState& app, const ChartRequest& request);

// After the calculation: writes the requested chart into each requested file. A study asked for runs alone,
// with the report muted as from the chooser, and gives the project values back. Returns false (after
// telling why through app.messages) when a chart is missing or a file could not be written.
bool writeRequestedCharts(AppState& app, const ChartRequest& request);

} // namespace pdc

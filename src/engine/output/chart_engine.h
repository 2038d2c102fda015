#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/output/plot.h"
#include "engine/state/chart_store.h"

namespace pdc {

// Text of a tick label at value v of an axis whose ticks are step apart: no decimals for whole values,
// otherwise as many as the step needs, trailing zeros removed; a y label is right-aligned in 8
// characters.
std::string formatTick(double v, double step, bool axisIsY);

// The chart title: the first line of the chart's heading, on the screen at the top of the window a
// seventh of the screen width from the left (size 12, black), on a printed page at the top of the frame
// (size 18, red), in a DXF drawing at the top of the drawing. A heading makes the frame start below it.
void chartTitle(Plotter& p, std::string_view text);

// A further line of the heading, under the lines already written (on the screen 30 pixels apart: 10,
// 40, 70 ...), in the device's font and colour. An empty text keeps its row free.
void chartHeadingLine(Plotter& p, std::string_view text);

// One series in a chart's legend: its caption, colour index and how the series is drawn.
struct LegendEntry {
    std::string caption;
    int colour = 0;
    bool showMarkers = false;
    bool showLines = true;
};

// The legend: each series' line (and marker) in its colour beside its caption, one under the other,
// in the top right corner of the drawing area, beside the heading's lines where they leave room and under
// them where they do not. Entries with an empty caption are left out.
void chartLegend(Plotter& p, const std::vector<LegendEntry>& entries);

// Fixes the x axis of the next chartFrame: from xMin to xMax with ticks step apart.
void chartFixXRange(Plotter& p, double xMin, double xMax, double step);

// Scales the data ranges to nice axes, lays out the frame, draws the x axis and the first y axis with
// their ticks, labels, arrowheads and titles (at most 10 characters), and sets the world window. The y
// titles stand over their axes' arrowheads; a chart with a heading or a y title keeps room for them.
void chartFrame(Plotter& p, std::string_view xLabel, std::string_view yLabel, int colour, double xMin,
                double yMin, double xMax, double yMax);

// Draws y axis axisNumber (2) axisSpacing left of the first over the same x range; its range becomes
// the world window, so the series drawn next use its scale.
void chartExtraAxis(Plotter& p, int axisNumber, std::string_view yLabel, int colour, double yMin,
                    double yMax);

// Draws count points (1-based xs, ys in world coordinates) as markers and/or a polyline.
void chartSeries(Plotter& p, int count, const FixedTable<double, kChartPoints>& xs,
                 const FixedTable<double, kChartPoints>& ys, int colour, int markerType, bool showMarkers,
                 bool showLines);

// The chart routine of the calculation's results: draws the result-chart description of app.charts
// (up to three series, the third on a second y axis, with their captions and two title lines).
void drawResultChart(Plotter& p);

} // namespace pdc

#pragma once
#include <string_view>

#include "engine/output/canvas.h"
#include "engine/state/chart_store.h"

namespace pdc {

// Fills currentBarChart: titles (Windows-1252), the y range rounded by niceScale, and count points of the
// three arrays (1-based); records the screen size and makes the bar chart the graph window's painter.
void prepareBarChart(ChartStore& charts, int seriesCount, std::string_view title, std::string_view xTitle,
                     bool wholeNumbers, bool monthLabels, const FixedTable<double, kChartPoints>& series2,
                     const FixedTable<double, kChartPoints>& series1,
                     const FixedTable<double, kChartPoints>& categories, int count, std::string_view yTitle,
                     double yMax, double yMin);

// Adds to currentBarChart what its specified texts leave out: words after the x title (the unit, or the
// axis's name where the title is empty) and the captions of the blue and red bars for the legend.
void describeBarChart(ChartStore& charts, std::string_view xTitleAddition, std::string_view legend1,
                      std::string_view legend2);

// Copies currentBarChart into graph-list slot 1..12.
void storeBarChart(ChartStore& charts, int slot);

// The chart routine of the bar charts: draws graph-list slot graphListSelection (nothing while it is 0)
// on the canvas, laid out in the screen pixels recorded when the chart was prepared: y axis with ticks
// and value labels, x axis, hatched blue (and red) bars with their values, category labels and titles.
// A chart whose values are all 0 has no y scale: its axes, titles and labels are drawn, no bars. The y
// labels are as large as the titles and end before their ticks; the values of the bars and the category
// labels take the largest size that fits their slot, a category's two values one over the other in
// their bars' colours; a chart with a legend shows it in the top right corner; the scale starts below the
// y title and the legend, leaving room for the values over the highest bar. A y range that goes below 0
// draws the bars up or down from the zero line, marked across the chart.

void drawBarChart(ChartStore& charts, Canvas& canvas);

// Makes slot the chart to draw on the bar-chart routine and asks opener for the graph window.
void showStoredChart(ChartStore& charts, int slot, WindowOpener& opener);
// The same through the chart store's windows (without them the chart is only chosen).
void showStoredChart(ChartStore& charts, int slot);

// The largest of series[1..count]; 0 when count is 0.
double largestValue(const FixedTable<double, kChartPoints>& series, int count);

} // namespace pdc

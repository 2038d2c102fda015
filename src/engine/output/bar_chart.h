#pragma once
#include <string_view>

#include "output/chart_store.h"

namespace pdc {

// Fills currentBarChart: titles (Windows-1252), the y range rounded by niceScale, and count points of the
// three arrays (1-based); records the screen size and makes the bar chart the graph window's painter.
void prepareBarChart(ChartStore& charts, int seriesCount, std::string_view title, std::string_view xTitle,
                     bool wholeNumbers, bool monthLabels, const FixedTable<double, kChartPoints>& series2,
                     const FixedTable<double, kChartPoints>& series1,
                     const FixedTable<double, kChartPoints>& categories, int count, std::string_view yTitle,
                     double yMax, double yMin);

// Copies currentBarChart into graph-list slot 1..12.
void storeBarChart(ChartStore& charts, int slot);

// The largest of series[1..count]; 0 when count is 0.
double largestValue(const FixedTable<double, kChartPoints>& series, int count);

} // namespace pdc

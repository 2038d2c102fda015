#include "output/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "output/nice_scale.h"
#include "shell/numeric.h"
#include "shell/text.h"

namespace pdc {

void prepareBarChart(ChartStore& charts, int seriesCount, std::string_view title, std::string_view xTitle,
                     bool wholeNumbers, bool monthLabels, const FixedTable<double, kChartPoints>& series2,
                     const FixedTable<double, kChartPoints>& series1,
                     const FixedTable<double, kChartPoints>& categories, int count, std::string_view yTitle,
                     double yMax, double yMin) {
    charts.barChartScreenWidth = charts.screenWidth;
    charts.barChartScreenHeight = charts.screenHeight;
    BarChart& c = charts.currentBarChart;
    NiceScale scale = niceScale(yMin, yMax);
    c.yMin = scale.lo;
    c.yMax = scale.hi;
    c.yStep = scale.step;
    c.title = cut(title, kLineMax);
    c.xTitle = cut(xTitle, kLineMax);
    c.yTitle = cut(yTitle, kLineMax);
    c.barCount = toI16(count);
    double ticks = c.yStep > 0 ? std::floor((c.yMax - c.yMin) / c.yStep) : 0;
    c.tickCount = std::isfinite(ticks) ? toI16(static_cast<long long>(ticks)) : 0;
    for (int i = 1; i <= count; ++i) {
        c.categories[i] = categories[i];
        c.series1[i] = series1[i];
        c.series2[i] = series2[i];
    }
    c.seriesCount = toI16(seriesCount);
    c.wholeNumbers = wholeNumbers;
    c.monthLabels = monthLabels;
    charts.chartPainter = ChartPainter::BarChart;
}

void storeBarChart(ChartStore& charts, int slot) {
    charts.graphList[static_cast<std::size_t>(slot)] = charts.currentBarChart;
}

double largestValue(const FixedTable<double, kChartPoints>& series, int count) {
    if (count < 1) return 0;
    double m = series[1];
    for (int i = 2; i <= count; ++i) m = std::max(m, series[i]);
    return m;
}

} // namespace pdc

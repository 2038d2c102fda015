#include "output/bar_chart.h"

#include <algorithm>
#include <cmath>

#include "output/nice_scale.h"
#include "shell/calendar.h"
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

void drawBarChart(ChartStore& charts, Canvas& cv) {
    if (charts.graphListSelection == 0) return;
    charts.currentBarChart = charts.graphList[charts.graphListSelection];
    BarChart& b = charts.currentBarChart;
    const double W = charts.barChartScreenWidth, H = charts.barChartScreenHeight;
    cv.fitDrawing(W, H);
    b.leftMargin = std::trunc(W * 0.05);
    b.bottomMargin = std::trunc(H * 0.15);
    b.plotWidth = toU16(truncToInt(W - b.leftMargin));
    b.baselineY = toU16(truncToInt(H - b.bottomMargin));
    // A chart whose values are all 0 has an empty y range: no scale, so no bars and one tick at 0.
    const bool scaled = b.yMax > b.yMin && std::isfinite(b.yMax - b.yMin);
    b.yScale = scaled ? b.baselineY / (b.yMax - b.yMin) : 0;
    const double x0 = std::trunc(b.leftMargin), base = b.baselineY;

    cv.setBrush(Brush{kWhite, BrushStyle::Clear});
    cv.setPen(Pen{kBlack, 4});
    cv.line(x0, base, x0, 0);
    cv.line(x0, base, x0 + b.plotWidth, base);

    cv.setFontColour(kBlack);
    cv.setFontSize(14);
    cv.text(x0, std::trunc(1.25 * cv.textExtent("1").height + base), b.title);

    cv.setPenWidth(1);
    cv.setFontSize(8);
    const double t = std::trunc(W / 50);
    const int decimals = b.wholeNumbers ? 0 : 2;
    const int ticks = scaled ? b.tickCount : 1;
    for (int i = 0; i < ticks; ++i) {
        double y = std::trunc(base - b.yScale * b.yStep * i);
        cv.line(x0, y, x0 - t, y);
        cv.text(x0 - std::trunc(1.5 * t), y - cv.textExtent("1").height,
                formatReal(i * b.yStep + b.yMin, 6, decimals));
    }

    cv.setFontSize(12);
    double th = cv.textExtent("1").height;
    cv.text(th + x0, th, b.yTitle);

    const double s = std::trunc(b.plotWidth / (b.barCount + 1.0));
    const double bw = std::trunc(0.33 * s);
    const int valueDecimals = b.wholeNumbers ? 0 : 1;
    cv.setFontColour(kBlue);
    for (int i = 1; i <= b.barCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        double left = x0 + i * s, right = left + bw;
        double middle = std::trunc((left + right) / 2);
        if (scaled) {
            double top = std::trunc(base - std::trunc((b.series1[k] - b.yMin) * b.yScale));
            if (top != base) {
                cv.setBrush(Brush{kBlue, BrushStyle::DiagonalCross});
                cv.rectangle(left, base, right, top);
            }
            if (b.series1[k] != 0) cv.text(middle - 25, top - 25, formatReal(b.series1[k], 4, valueDecimals));
            if (b.seriesCount == 2) {
                double left2 = right, right2 = left2 + bw;
                double top2 = std::trunc(base - std::trunc((b.series2[k] - b.yMin) * b.yScale));
                middle = std::trunc((left2 + right2) / 2);
                if (top2 != base) {
                    cv.setBrush(Brush{kRed, BrushStyle::DiagonalCross});
                    cv.rectangle(left2, base, right2, top2);
                }
                if (b.series2[k] != 0)
                    cv.text(middle - 15, top2 - 25, formatReal(b.series2[k], 4, valueDecimals));
            }
        } else if (b.seriesCount == 2) {
            middle = std::trunc((right + right + bw) / 2);
        }
        std::string label;
        double category = b.categories[k];
        if (b.monthLabels && category >= 1 && category <= 12)
            label = monthName(static_cast<int>(category)).substr(0, 3);
        else
            label = formatReal(category, 5, b.wholeNumbers ? 0 : 2);
        cv.setFontColour(kRed);
        cv.text(middle - 15, base + 7, label);
        cv.setFontColour(kBlue);
    }

    cv.setFontColour(kBlack);
    double w = cv.textExtent("1").width;
    cv.text(std::trunc(b.plotWidth + b.leftMargin) - (static_cast<double>(b.xTitle.size()) + 2) * w,
            3 * w + base, b.xTitle);
}

void showStoredChart(ChartStore& charts, int slot) {
    charts.graphListSelection = toU16(slot);
    charts.chartPainter = ChartPainter::BarChart;
    if (charts.showGraphWindow) charts.showGraphWindow();
}

double largestValue(const FixedTable<double, kChartPoints>& series, int count) {
    if (count < 1) return 0;
    double m = series[1];
    for (int i = 2; i <= count; ++i)
        m = std::max(m, series[i]);
    return m;
}

} // namespace pdc

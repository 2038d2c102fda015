#include "engine/output/bar_chart.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/output/nice_scale.h"
#include "engine/shell/calendar.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"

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
    // What the caller adds to the chart (legend, x-axis addition) is set after preparing it.
    c.xTitleAddition.clear();
    c.legend1.clear();
    c.legend2.clear();
    charts.chartPainter = ChartPainter::BarChart;
}

void describeBarChart(ChartStore& charts, std::string_view xTitleAddition, std::string_view legend1,
                      std::string_view legend2) {
    BarChart& c = charts.currentBarChart;
    c.xTitleAddition = xTitleAddition;
    c.legend1 = legend1;
    c.legend2 = legend2;
}

void storeBarChart(ChartStore& charts, int slot) {
    charts.graphList[static_cast<std::size_t>(slot)] = charts.currentBarChart;
}

namespace {

// Font sizes tried for the bars' values, the largest that fits first.
constexpr int kValueSizes[] = {12, 11, 10, 9, 8};

struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The legend of a chart of two series, in the top right corner: a hatched square in each bar's colour
// beside its caption, side by side when they fit in the width given, else one under the other. Returns
// how far down it reaches.
double drawBarLegend(Canvas& cv, const BarChart& b, double right, double width) {
    const double th = cv.textExtent("1").height, box = th, gap = 0.4 * th;
    struct Item {
        const std::string* caption;
        Rgb colour;
    };
    std::vector<Item> items;
    if (!b.legend1.empty()) items.push_back({&b.legend1, kBlue});
    if (!b.legend2.empty()) items.push_back({&b.legend2, kRed});
    if (items.empty()) return 0;
    double across = 0, widest = 0;
    for (const Item& i : items) {
        double w = box + gap + cv.textExtent(*i.caption).width;
        across += w + (across > 0 ? 2 * th : 0);
        widest = std::max(widest, w);
    }
    const bool sideBySide = across <= width;
    double x = right - (sideBySide ? across : widest), y = 0.3 * th;
    cv.setPen(Pen{kBlack, 1});
    for (const Item& i : items) {
        cv.setBrush(Brush{i.colour, BrushStyle::DiagonalCross});
        cv.rectangle(x, y + 0.1 * th, x + box, y + 0.9 * th);
        cv.setFontColour(kBlack);
        cv.text(x + box + gap, y, *i.caption);
        if (sideBySide)
            x += box + gap + cv.textExtent(*i.caption).width + 2 * th;
        else
            y += 1.3 * th;
    }
    return sideBySide ? y + th : y;
}

} // namespace

void drawBarChart(ChartStore& charts, Canvas& cv) {
    if (charts.graphListSelection == 0) return;
    charts.currentBarChart = charts.graphList[charts.graphListSelection];
    BarChart& b = charts.currentBarChart;
    const double W = charts.barChartScreenWidth, H = charts.barChartScreenHeight;
    cv.fitDrawing(W, H);
    // A chart whose values are all 0 has an empty y range: no scale, so no bars and one tick at 0.
    const bool scaled = b.yMax > b.yMin && std::isfinite(b.yMax - b.yMin);
    const int decimals = b.wholeNumbers ? 0 : 2;
    const int ticks = scaled ? b.tickCount : 1;
    const double t = std::trunc(W / 50);

    // The y labels are as large as the titles (and at least as the category labels) and stand left of their
    // ticks, ending a quarter of a line before them: the margin left of the axis widens when the widest label
    // needs it.
    cv.setFontSize(12);
    const double th = cv.textExtent("1").height;
    auto tickLabel = [&](int i) { return trim(formatReal(i * b.yStep + b.yMin, 6, decimals)); };
    double widestTick = 0;
    for (int i = 0; i < ticks; ++i)
        widestTick = std::max(widestTick, cv.textExtent(tickLabel(i)).width);
    b.leftMargin = std::max(std::trunc(W * 0.05), std::ceil(widestTick + t + 0.25 * th));
    b.bottomMargin = std::trunc(H * 0.15);
    b.plotWidth = toU16(truncToInt(W - b.leftMargin));
    b.baselineY = toU16(truncToInt(H - b.bottomMargin));
    const double x0 = std::trunc(b.leftMargin), base = b.baselineY;

    // The legend of the two bars takes the top right corner, beside the y title.
    double legendBottom = 0;
    if (b.seriesCount == 2) {
        cv.setFontSize(12);
        const double yTitleRight = x0 + 2 * th + cv.textExtent(b.yTitle).width;
        legendBottom = drawBarLegend(cv, b, W - 0.5 * th, W - 0.5 * th - yTitleRight);
    }

    const double s = std::trunc(b.plotWidth / (b.barCount + 1.0));
    const double bw = std::trunc(0.33 * s);
    const int valueDecimals = b.wholeNumbers ? 0 : 1;
    // The values above the bars and the category labels under them take the largest size at which the
    // widest fits its category's slot.
    auto valueText = [&](double v) { return trim(formatReal(v, 4, valueDecimals)); };
    auto categoryText = [&](double category) {
        if (b.monthLabels && category >= 1 && category <= 12)
            return monthName(static_cast<int>(category)).substr(0, 3);
        return trim(formatReal(category, 5, b.wholeNumbers ? 0 : 2));
    };
    auto fittingSize = [&](auto&& textsOf) {
        for (int size : kValueSizes) {
            cv.setFontSize(size);
            double widest = 0;
            for (int i = 1; i <= b.barCount; ++i)
                for (const std::string& text : textsOf(static_cast<std::size_t>(i)))
                    widest = std::max(widest, cv.textExtent(text).width);
            if (widest <= s - 2) return size;
        }
        return kValueSizes[std::size(kValueSizes) - 1];
    };
    const int valueSize = fittingSize([&](std::size_t k) {
        std::vector<std::string> texts{valueText(b.series1[k])};
        if (b.seriesCount == 2) texts.push_back(valueText(b.series2[k]));
        return texts;
    });
    const int categorySize =
        fittingSize([&](std::size_t k) { return std::vector<std::string>{categoryText(b.categories[k])}; });
    cv.setFontSize(valueSize);
    const double valueHeight = cv.textExtent("1").height;

    // The scale starts below the y title and the legend, leaving above the highest bar the room of its
    // values (one line a bar).
    const double headingBottom = std::max(legendBottom, 2 * th) + 0.25 * th;
    const double top = std::ceil(headingBottom + b.seriesCount * valueHeight + 2);
    b.yScale = scaled && base > top ? (base - top) / (b.yMax - b.yMin) : 0;

    cv.setBrush(Brush{kWhite, BrushStyle::Clear});
    cv.setPen(Pen{kBlack, 4});
    cv.line(x0, base, x0, 0);
    cv.line(x0, base, x0 + b.plotWidth, base);

    cv.setFontColour(kBlack);
    cv.setFontSize(14);
    cv.text(x0, std::trunc(1.25 * cv.textExtent("1").height + base), b.title);

    cv.setPenWidth(1);
    cv.setFontSize(12);
    for (int i = 0; i < ticks; ++i) {
        double y = std::trunc(base - b.yScale * b.yStep * i);
        cv.line(x0, y, x0 - t, y);
        const std::string label = tickLabel(i);
        cv.text(x0 - t - 0.25 * th - cv.textExtent(label).width, y - th / 2, label);
    }

    cv.text(th + x0, th, b.yTitle);

    // A range that goes below 0 (a cash flow) draws its bars from the zero line, marked across the chart;
    // otherwise the bars stand on the x axis.
    double zero = base;
    if (scaled && b.yMin < 0 && b.yMax > 0) {
        zero = std::trunc(base - std::trunc((0 - b.yMin) * b.yScale));
        cv.setPenWidth(1);
        cv.line(x0, zero, x0 + b.plotWidth, zero);
    }

    std::vector<Box> placed;
    auto writeValue = [&](double v, double centre, double bottom, Rgb colour) {
        const std::string text = valueText(v);
        cv.setFontSize(valueSize);
        const TextExtent e = cv.textExtent(text);
        Box box{centre - e.width / 2, std::max(0.0, bottom - e.height), centre + e.width / 2, 0};
        box.bottom = box.top + e.height;
        // A value that would still run into one already written is left out (the report has it).
        for (const Box& other : placed)
            if (box.overlaps(other)) return bottom;
        placed.push_back(box);
        cv.setFontColour(colour);
        cv.text(box.left, box.top, text);
        return box.top;
    };
    for (int i = 1; i <= b.barCount; ++i) {
        auto k = static_cast<std::size_t>(i);
        double left = x0 + i * s, right = left + bw;
        if (scaled) {
            double top1 = std::trunc(base - std::trunc((b.series1[k] - b.yMin) * b.yScale));
            if (top1 != zero) {
                cv.setBrush(Brush{kBlue, BrushStyle::DiagonalCross});
                cv.rectangle(left, zero, right, top1);
            }
            if (b.seriesCount == 2) {
                double left2 = right, right2 = left2 + bw;
                double top2 = std::trunc(base - std::trunc((b.series2[k] - b.yMin) * b.yScale));
                if (top2 != zero) {
                    cv.setBrush(Brush{kRed, BrushStyle::DiagonalCross});
                    cv.rectangle(left2, zero, right2, top2);
                }
                // The pair's values over the taller bar: the red one first, the blue one above it.
                double bottom = std::min({top1, top2, zero}) - 2;
                if (b.series2[k] != 0) bottom = writeValue(b.series2[k], right, bottom, kRed);
                if (b.series1[k] != 0) writeValue(b.series1[k], right, bottom, kBlue);
            } else if (b.series1[k] != 0) {
                writeValue(b.series1[k], (left + right) / 2, std::min(top1, zero) - 2, kBlue);
            }
        }
        // The category's label, centred under its bar (under the red bar of a two-series chart).
        const std::string label = categoryText(b.categories[k]);
        const double centre = b.seriesCount == 2 ? right + bw / 2 : (left + right) / 2;
        cv.setFontSize(categorySize);
        cv.setFontColour(kRed);
        cv.text(std::trunc(centre - cv.textExtent(label).width / 2), base + 7, label);
        cv.setFontColour(kBlue);
    }

    cv.setFontColour(kBlack);
    cv.setFontSize(12);
    const std::string xTitle = b.xTitle.empty() || b.xTitleAddition.empty()
                                   ? b.xTitle + b.xTitleAddition
                                   : b.xTitle + " " + b.xTitleAddition;
    double w = cv.textExtent("1").width;
    cv.text(std::trunc(b.plotWidth + b.leftMargin) - (static_cast<double>(xTitle.size()) + 2) * w,
            3 * w + base, xTitle);
}

void showStoredChart(ChartStore& charts, int slot, WindowOpener& opener) {
    charts.graphListSelection = toU16(slot);
    charts.chartPainter = ChartPainter::BarChart;
    opener.open(WindowId::Graph);
}

void showStoredChart(ChartStore& charts, int slot) {
    WindowOpener none;
    showStoredChart(charts, slot, charts.windows ? *charts.windows : none);
}

double largestValue(const FixedTable<double, kChartPoints>& series, int count) {
    if (count < 1) return 0;
    double m = series[1];
    for (int i = 2; i <= count; ++i)
        m = std::max(m, series[i]);
    return m;
}

} // namespace pdc

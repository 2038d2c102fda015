#include "engine/output/chart_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/output/nice_scale.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Ticks of an axis: whole steps in range (a hair of tolerance for steps such as 0.1 that are not exact
// in binary), at most 1000 so that a degenerate step cannot hang the drawing.
long wholeSteps(double range, double step) {
    if (!(step > 0) || !std::isfinite(range / step)) return 0;
    return static_cast<long>(std::clamp(std::floor(range / step + 1e-9), 0.0, 1000.0));
}

// A data range the axis can be drawn over: equal ends are spread (the lower halved, the upper taken
// 1.5 times), a range still empty (both 0) or not a number becomes 0..1, reversed ends are swapped.
void usableRange(double& lo, double& hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    if (lo == hi) {
        lo /= 2;
        hi *= 1.5;
    }
    if (lo == hi) hi = lo + 1;
    if (lo > hi) std::swap(lo, hi);
}

double tickLength(const PlotState& s) {
    return s.charHeight;
}
double arrowSize(const PlotState& s) {
    return s.charWidth;
}
double labelWidth(const PlotState& s) {
    return 7 * s.charWidth;
}
double axisSpacing(const PlotState& s) {
    return 9 * s.charWidth;
}

// Height of a line of text in the font in force on the device; in a DXF drawing, the text height.
double lineHeight(Plotter& p) {
    return p.canvas() != nullptr ? p.canvas()->textExtent("1").height : p.state().dxfTextHeight;
}

// Width of a text in the font in force; in a DXF drawing each character some 0.6 of the text height.
double textWidth(Plotter& p, std::string_view text) {
    if (p.canvas() != nullptr) return p.canvas()->textExtent(text).width;
    return 0.6 * p.state().dxfTextHeight * static_cast<double>(text.size());
}

// A text through the plot layer (with its leading blank) whose line starts top device units below the
// top of the drawing area, its left end at device x; world scaling must be off. A DXF text stands on its
// insertion point, a screen or printer text hangs from it.
void textBelowTop(Plotter& p, std::string_view text, double x, double top) {
    const PlotState& s = p.state();
    double y = s.deviceHeight - top;
    if (p.device() == PlotDevice::DxfFile) y -= s.dxfTextHeight;
    p.plotText(text, x, y);
}

// Where the heading's first line starts below the top of the area: 10 pixels on the screen, half a line
// on a page or in a drawing.
double headingFirstTop(Plotter& p, double h) {
    return p.device() == PlotDevice::Screen ? 10 : 0.5 * h;
}

// Room over the frame for the y titles above the arrowheads: a line, the arrowhead and a little gap.
double yTitleRoom(Plotter& p) {
    return 1.25 * lineHeight(p) + arrowSize(p.state());
}

// Origin, world window and x-axis position for the x range xMin..xMax and the y range yMin..yMax.
void layout(Plotter& p, double xMin, double xMax, double yMin, double yMax) {
    PlotState& s = p.state();
    ChartEngineState& e = p.app().charts.engine;
    s.worldScaling = false;
    s.originX = e.yAxisColumns * axisSpacing(s) + s.marginLeft;
    s.originY = s.charHeight * (4 + e.extraBottomRows) + s.marginBottom;
    p.setWindow(xMin, xMax, yMin, yMax);
    e.xAxisY = s.originY;
}

void drawXAxis(Plotter& p) {
    PlotState& s = p.state();
    ChartEngineState& e = p.app().charts.engine;
    const double titleLength = static_cast<double>(e.xAxisLabel.size());
    long n = wholeSteps(s.worldXMax - s.worldXMin, e.xStep);
    double end = s.originX + s.plotWidth, a = arrowSize(s), t = tickLength(s);
    p.plotLine(s.originX, s.originY, end, s.originY);
    p.plotLine(end, s.originY, end - 1.5 * a, s.originY - a);
    p.plotLineTo(end - 1.5 * a, s.originY + a);
    p.plotLineTo(end, s.originY);
    double labelY = e.xAxisY - t - 1.25 * s.charHeight;
    for (long i = 0; i <= n; ++i) {
        double X = i * e.xStep * s.scaleX + s.originX;
        if (i % 2 == 1) {
            p.plotLine(X, e.xAxisY, X, e.xAxisY - 0.6 * t);
        } else if (i < n) {
            p.plotLine(X, e.xAxisY, X, e.xAxisY - t);
            // Labels that would run into the axis title at the right end are left out.
            if (X <= s.deviceWidth - (titleLength + 5) * s.charWidth)
                p.plotText(formatTick(i * e.xStep + s.worldXMin, e.xStep, false), X - s.charWidth, labelY);
        }
    }
    p.plotText(cut(e.xAxisLabel, 8), s.deviceWidth - (titleLength + 2) * s.charWidth, labelY);
}

void drawYAxis(Plotter& p) {
    PlotState& s = p.state();
    ChartEngineState& e = p.app().charts.engine;
    const bool dxf = s.plotDevice == PlotDevice::DxfFile;
    e.yAxisX = s.originX - (e.axisNumber - 1) * axisSpacing(s);
    long n = wholeSteps(s.worldYMax - s.worldYMin, e.yStep);
    double top = s.originY + s.plotHeight, a = arrowSize(s), t = tickLength(s);
    p.plotLine(e.yAxisX, s.originY, e.yAxisX, top);
    p.plotLine(e.yAxisX, top, e.yAxisX - a, top - a);
    p.plotLineTo(e.yAxisX + a, top - a);
    p.plotLineTo(e.yAxisX, top);
    double labelX = e.yAxisX - labelWidth(s) - t - (dxf ? s.charWidth : 0);
    if (labelX < 0) labelX = 0;
    double raise = dxf ? 0 : 1.05 * s.charWidth;
    for (long r = 0; r <= n + 1; ++r) {
        double Y = r * e.yStep * s.scaleY + s.originY;
        // A half tick between two labelled ones; none past the axis's top (it stood as a stray dash above
        // the arrowhead).
        if (r % 2 == 1 && Y <= top + 1e-9) p.plotLine(e.yAxisX, Y, e.yAxisX - 0.75 * t, Y);
        // Every tick is labelled on a short axis, every second one on a long axis.
        if (r <= n && (r % 2 == 0 || n + 1 < 18)) {
            p.plotLine(e.yAxisX, Y, e.yAxisX - t, Y);
            p.plotText(formatTick(r * e.yStep + s.worldYMin, e.yStep, true).substr(1, 7), labelX, Y + raise);
        }
    }
    // The title stands over the axis, above its arrowhead, clear of the top tick's label and of the
    // other axis.
    const std::string title = cut(e.yAxisLabel, 10);
    if (!title.empty()) {
        const double h = lineHeight(p);
        const double x = std::max(0.0, e.yAxisX - textWidth(p, " " + title) / 2);
        const double frameTop = s.deviceHeight - top;
        textBelowTop(p, title, x, std::max(0.0, frameTop - a - 0.25 * h - h));
    }
}

} // namespace

std::string formatTick(double v, double step, bool axisIsY) {
    std::string t;
    if (v == 0) {
        t = "0";
    } else {
        const bool whole = v == std::floor(v);
        int decimals = 0;
        if (whole) decimals = 0;
        // A value between the ticks of a step above 1 (7.5 with step 2.5) keeps its decimal, so that no
        // label is rounded to a value its tick does not have; so does a value off a step of exactly 1.
        else if (step >= 1)
            decimals = 1;
        else if (step >= 0.1)
            decimals = 2;
        else if (step >= 0.01)
            decimals = 3;
        else if (step >= 0.001)
            decimals = 4;
        else
            decimals = 6; // the smallest steps of the table
        double a = std::fabs(v);
        t = (a > 0.0001 && a < 999999) ? formatReal(v, 8, decimals) : formatReal(v, 7, 0);
        t.erase(0, t.find_first_not_of(' '));
        if (!whole && t.find('.') != std::string::npos) {
            t.erase(t.find_last_not_of('0') + 1);
            if (!t.empty() && t.back() == '.') t.pop_back();
        }
    }
    if (axisIsY) {
        if (t.size() < 8) t.insert(0, 8 - t.size(), ' ');
        t = t.substr(t.size() - 8);
    }
    return t;
}

void chartTitle(Plotter& p, std::string_view text) {
    Font font = p.canvas() != nullptr ? p.canvas()->font() : Font{};
    if (p.device() == PlotDevice::Screen) {
        p.canvas()->setFontSize(12);
        p.canvas()->setFontColour(kBlack);
    } else if (p.device() == PlotDevice::Printer) {
        p.canvas()->setFontSize(18);
        p.canvas()->setFontColour(kRed);
    }
    chartHeadingLine(p, text);
    // The chart's labels keep the device's own font, not the title's.
    if (p.canvas() != nullptr) p.canvas()->setFont(font);
}

void chartHeadingLine(Plotter& p, std::string_view text) {
    PlotState& s = p.state();
    ChartEngineState& e = p.app().charts.engine;
    const ChartStore& c = p.app().charts;
    const double h = lineHeight(p);
    // The heading stands at the top, over the frame: on the screen in the rows the title lines have
    // always had; on a page and in a drawing half a line apart, inside the drawing area.
    double top = headingFirstTop(p, h);
    if (!e.headingLines.empty())
        top = p.device() == PlotDevice::Screen ? top + 30.0 * static_cast<double>(e.headingLines.size())
                                               : e.headingBottom + 0.5 * h;
    double x = 0;
    switch (p.device()) {
    case PlotDevice::Screen:
        x = static_cast<double>(c.screenWidth / 7); // a whole pixel
        if (!text.empty()) p.windowText(text, x, top, 0, 0);
        break;
    case PlotDevice::Printer:
        x = s.marginLeft;
        if (!text.empty()) p.windowText(text, 0, 0, x, s.deviceHeight - top);
        break;
    case PlotDevice::DxfFile: {
        x = 2 * s.charWidth;
        // A line longer than the drawing is wide is written smaller, so that it stays on the sheet.
        const double room = s.deviceWidth - x - s.charWidth, needed = textWidth(p, text);
        const double height = needed > room ? h * room / needed : h;
        if (!text.empty()) p.windowText(text, 0, 0, x, s.deviceHeight - top - h, height);
        e.headingLines.push_back({top, top + h, x + std::min(needed, room)});
        e.headingBottom = std::max(e.headingBottom, top + h);
        return;
    }
    }
    e.headingLines.push_back({top, top + h, x + (text.empty() ? 0 : textWidth(p, text))});
    e.headingBottom = std::max(e.headingBottom, top + h);
}

void chartLegend(Plotter& p, const std::vector<LegendEntry>& entries) {
    std::vector<const LegendEntry*> shown;
    for (const LegendEntry& entry : entries)
        if (!entry.caption.empty()) shown.push_back(&entry);
    if (shown.empty()) return;
    PlotState& s = p.state();
    ChartEngineState& e = p.app().charts.engine;
    const bool saved = s.worldScaling;
    s.worldScaling = false;
    const double h = lineHeight(p), pitch = 1.3 * h, sample = 3 * h, gap = 0.25 * h;
    double widest = 0;
    for (const LegendEntry* entry : shown)
        widest = std::max(widest, textWidth(p, " " + entry->caption));
    const double right = s.deviceWidth - h, left = right - sample - gap - widest;
    double top = headingFirstTop(p, h);
    const double height = pitch * static_cast<double>(shown.size());
    for (const auto& line : e.headingLines)
        if (line.top < top + height && line.bottom > top && line.right + h > left) {
            top = e.headingBottom + 0.5 * h;
            break;
        }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const LegendEntry& entry = *shown[i];
        const double middle = top + (static_cast<double>(i) + 0.5) * pitch, y = s.deviceHeight - middle;
        p.plotColour(entry.colour);
        if (entry.showLines) p.plotLine(left, y, left + sample, y);
        if (entry.showMarkers) p.plotCircle(left + sample / 2, y, 0.25 * h);
        textBelowTop(p, entry.caption, left + sample + gap, middle - h / 2);
    }
    e.headingBottom = std::max(e.headingBottom, top + height);
    s.worldScaling = saved;
}

void chartFixXRange(Plotter& p, double xMin, double xMax, double step) {
    ChartEngineState& e = p.app().charts.engine;
    e.xRangeFixed = true;
    e.fixedXMin = xMin;
    e.fixedXMax = xMax;
    e.fixedXStep = step;
}

void chartFrame(Plotter& p, std::string_view xLabel, std::string_view yLabel, int colour, double xMin,
                double yMin, double xMax, double yMax) {
    ChartEngineState& e = p.app().charts.engine;
    e.xAxisLabel = cut(xLabel, 10);
    e.yAxisLabel = cut(yLabel, 10);
    e.axisNumber = 1;
    usableRange(yMin, yMax);
    if (e.xRangeFixed && e.fixedXStep > 0 && e.fixedXMax > e.fixedXMin) {
        xMin = e.fixedXMin;
        xMax = e.fixedXMax;
        e.xStep = e.fixedXStep;
    } else {
        usableRange(xMin, xMax);
        NiceScale xs = niceScale(xMin, xMax);
        xMin = xs.lo;
        xMax = xs.hi;
        e.xStep = xs.step;
    }
    e.xRangeFixed = false;
    NiceScale ys = niceScale(yMin, yMax);
    e.yStep = ys.step;
    // The frame starts below the heading and leaves room for the y titles over the arrowheads.
    PlotState& s = p.state();
    if (!e.headingLines.empty() || !e.yAxisLabel.empty()) s.topReserve = e.headingBottom + yTitleRoom(p);
    layout(p, xMin, xMax, ys.lo, ys.hi);
    p.plotColour(colour);
    drawXAxis(p);
    drawYAxis(p);
}

void chartExtraAxis(Plotter& p, int axisNumber, std::string_view yLabel, int colour, double yMin,
                    double yMax) {
    PlotState& s = p.state();
    ChartEngineState& e = p.app().charts.engine;
    e.axisNumber = axisNumber;
    e.yAxisLabel = cut(yLabel, 10);
    p.plotColour(colour);
    usableRange(yMin, yMax);
    NiceScale ys = niceScale(yMin, yMax);
    e.yStep = ys.step;
    layout(p, s.worldXMin, s.worldXMax, ys.lo, ys.hi);
    drawYAxis(p);
}

void chartSeries(Plotter& p, int count, const FixedTable<double, kChartPoints>& xs,
                 const FixedTable<double, kChartPoints>& ys, int colour, int markerType, bool showMarkers,
                 bool showLines) {
    p.plotColour(colour);
    p.state().worldScaling = true;
    for (int i = 1; i <= count; ++i) {
        auto k = static_cast<std::size_t>(i);
        if (showMarkers) p.plotMarker(markerType, xs[k], ys[k]);
        if (i >= 2 && showLines) p.plotLine(xs[k - 1], ys[k - 1], xs[k], ys[k]);
    }
}

void drawResultChart(Plotter& p) {
    ChartStore& c = p.app().charts;
    c.engine.yAxisColumns = static_cast<std::uint8_t>(std::clamp<int>(c.chartYAxisCount, 1, 2));
    c.engine.extraBottomRows = 0;
    p.plotOpen();
    p.plotPageFrame();
    p.plotColour(0);
    // The heading comes first, so that the frame starts below it: the title lines (on the screen at 10
    // and 40 pixels from the top), the conditions the study ran with, and the legend of a chart with more
    // than one curve, each caption with the unit of its axis.
    if (p.canvas() != nullptr) p.canvas()->setFontColour(kBlack);
    const bool secondSeries = !c.chartLegend2.empty(), secondAxis = c.chartYAxisCount > 1;
    if (!c.chartTitle1.empty() || !c.chartTitle2.empty() || !c.chartConditions.empty()) {
        chartHeadingLine(p, c.chartTitle1);
        if (!c.chartTitle2.empty()) chartHeadingLine(p, c.chartTitle2);
        if (!c.chartConditions.empty()) chartHeadingLine(p, c.chartConditions);
    }
    if (secondSeries || secondAxis) {
        auto withUnit = [](const std::string& caption, const std::string& unit) {
            return caption.empty() || unit.empty() ? caption : caption + " " + unit;
        };
        std::vector<LegendEntry> legend{{withUnit(c.chartLegend1, c.chartYUnit), 0}};
        if (secondSeries) legend.push_back({withUnit(c.chartLegend2, c.chartYUnit), 1});
        if (secondAxis) legend.push_back({withUnit(c.chartLegend3, c.chartY2Unit), 4});
        chartLegend(p, legend);
        p.plotColour(0);
    }
    if (c.chartXRangeFixed) chartFixXRange(p, c.chartFixedXMin, c.chartFixedXMax, c.chartFixedXStep);
    chartFrame(p, c.chartXLabel + c.chartXUnit, c.chartYLabel + c.chartYUnit, 15, c.chartXMin, c.chartYMin,
               c.chartXMax, c.chartYMax);
    const int n = c.chartPointCount;
    chartSeries(p, n, c.chartX, c.chartSeries1, 0, 1, false, true);
    if (!c.chartLegend1.empty()) p.plotText(c.chartLegend1, c.chartX[2], c.chartSeries1[2]);
    if (secondSeries) {
        chartSeries(p, n, c.chartX, c.chartSeries2, 1, 1, false, true);
        // A caption that would sit on the first one moves to the sixth point.
        if (std::fabs(c.chartSeries2[2] - c.chartSeries1[2]) < 10)
            p.plotText(c.chartLegend2, c.chartX[6], c.chartSeries2[6]);
        else
            p.plotText(c.chartLegend2, c.chartX[2], c.chartSeries2[2]);
    }
    if (secondAxis) {
        chartExtraAxis(p, 2, c.chartY2Label + c.chartY2Unit, 4, c.chartY2Min, c.chartY2Max);
        chartSeries(p, n, c.chartX, c.chartSeries3, 4, 1, false, true);
        if (!c.chartLegend3.empty()) p.plotText(c.chartLegend3, c.chartX[1], c.chartSeries3[1]);
    }
    if (p.canvas() != nullptr) p.canvas()->setFontColour(kBlack);
}

} // namespace pdc

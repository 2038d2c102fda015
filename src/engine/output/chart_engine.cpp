#include "output/chart_engine.h"

#include <algorithm>
#include <cmath>

#include "app_state.h"
#include "output/nice_scale.h"
#include "shell/text.h"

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
        if (r % 2 == 1) p.plotLine(e.yAxisX, Y, e.yAxisX - 0.75 * t, Y);
        // Every tick is labelled on a short axis, every second one on a long axis.
        if (r <= n && (r % 2 == 0 || n + 1 < 18)) {
            p.plotLine(e.yAxisX, Y, e.yAxisX - t, Y);
            p.plotText(formatTick(r * e.yStep + s.worldYMin, e.yStep, true).substr(1, 7), labelX, Y + raise);
        }
    }
    p.plotText(cut(e.yAxisLabel, 10), e.yAxisX - labelWidth(s) - t - 1.5 * s.charWidth,
               s.deviceHeight - 1.5 * s.charHeight);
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
    PlotState& s = p.state();
    const ChartStore& c = p.app().charts;
    bool saved = s.worldScaling;
    s.worldScaling = false;
    Font font = p.canvas() != nullptr ? p.canvas()->font() : Font{};
    if (p.device() == PlotDevice::Screen) {
        p.canvas()->setFontSize(12);
        p.canvas()->setFontColour(kBlack);
    } else if (p.device() == PlotDevice::Printer) {
        p.canvas()->setFontSize(18);
        p.canvas()->setFontColour(kRed);
    }
    // The title stands where no axis label is: on the screen at the top, beside the axis titles (lower
    // down it would run into the x-axis labels of a tall screen and into the window's buttons); on a
    // printed page below the x-axis labels inside the page frame; in a DXF drawing below the labels.
    const double deviceY = p.device() == PlotDevice::Printer ? 0.6 * s.marginBottom : -2.5 * s.charHeight;
    p.windowText(text, c.screenWidth / 7, 10, std::max(s.marginLeft, s.deviceWidth * 0.1), deviceY);
    // The chart's labels keep the device's own font, not the title's.
    if (p.canvas() != nullptr) p.canvas()->setFont(font);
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
    PlotState& s = p.state();
    c.engine.yAxisColumns = static_cast<std::uint8_t>(std::clamp<int>(c.chartYAxisCount, 1, 2));
    c.engine.extraBottomRows = 0;
    p.plotOpen();
    p.plotPageFrame();
    p.plotColour(0);
    if (c.chartXRangeFixed) chartFixXRange(p, c.chartFixedXMin, c.chartFixedXMax, c.chartFixedXStep);
    chartFrame(p, c.chartXLabel, c.chartYLabel, 15, c.chartXMin, c.chartYMin, c.chartXMax, c.chartYMax);
    const int n = c.chartPointCount;
    chartSeries(p, n, c.chartX, c.chartSeries1, 0, 1, false, true);
    if (!c.chartLegend1.empty()) p.plotText(c.chartLegend1, c.chartX[2], c.chartSeries1[2]);
    if (!c.chartLegend2.empty()) {
        chartSeries(p, n, c.chartX, c.chartSeries2, 1, 1, false, true);
        // A caption that would sit on the first one moves to the sixth point.
        if (std::fabs(c.chartSeries2[2] - c.chartSeries1[2]) < 10)
            p.plotText(c.chartLegend2, c.chartX[6], c.chartSeries2[6]);
        else
            p.plotText(c.chartLegend2, c.chartX[2], c.chartSeries2[2]);
    }
    if (c.chartYAxisCount > 1) {
        chartExtraAxis(p, 2, c.chartY2Label, 4, c.chartY2Min, c.chartY2Max);
        chartSeries(p, n, c.chartX, c.chartSeries3, 4, 1, false, true);
        if (!c.chartLegend3.empty()) p.plotText(c.chartLegend3, c.chartX[1], c.chartSeries3[1]);
    }
    if (p.canvas() != nullptr) p.canvas()->setFontColour(kBlack);
    // The title lines stand at the top of the screen; on a printed page below the x-axis labels inside
    // the page frame; in a DXF drawing above the frame.
    const bool printer = p.device() == PlotDevice::Printer;
    const double x = c.screenWidth / 7, deviceX = printer ? s.marginLeft : s.deviceWidth / 7.0;
    p.windowText(c.chartTitle1, x, 10, deviceX,
                 printer ? 0.75 * s.marginBottom : s.deviceHeight + 2 * s.charHeight);
    if (!c.chartTitle2.empty())
        p.windowText(c.chartTitle2, x, 40, deviceX,
                     printer ? 0.45 * s.marginBottom : s.deviceHeight + 0.5 * s.charHeight);
}

} // namespace pdc

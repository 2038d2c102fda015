#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/shell/fixed_table.h"
#include "engine/state/window_opener.h"

namespace pdc {

// Points of a chart series.
inline constexpr std::size_t kChartPoints = 50;
// Slots of the graph list.
inline constexpr std::size_t kGraphListSlots = 12;

// A bar chart: one blue bar (or a blue and a red bar) per category, with its y scale and titles.
// Texts are Windows-1252; the pixel fields are set when the chart is drawn.
struct BarChart {
    std::int16_t seriesCount = 0; // 1 = blue bars only, 2 = blue and red bars
    std::uint16_t plotWidth = 0;  // pixels from the y axis to the right end of the x axis
    std::uint16_t baselineY = 0;  // pixel row of the x axis
    std::int16_t barCount = 0;    // categories, 1..50
    std::int16_t tickCount = 0;   // y ticks
    double leftMargin = 0;        // pixels
    double bottomMargin = 0;      // pixels
    double yMin = 0;              // y range after scaling
    double yMax = 0;
    double yScale = 0;  // pixels per y unit
    double yStep = 0;   // y units between ticks
    std::string yTitle; // up to 130 characters
    std::string xTitle;
    std::string title;
    FixedTable<double, kChartPoints> categories; // month number or band temperature
    FixedTable<double, kChartPoints> series1;    // blue bar heights, y units
    FixedTable<double, kChartPoints> series2;    // red bar heights, y units
    bool monthLabels = false;                    // categories are labelled with month names
    bool wholeNumbers = false;                   // labels without decimals
    // Written after the x title: the unit, or the name of an axis whose title is empty.
    std::string xTitleAddition;
    // Captions of the blue and the red bars in the chart's legend (a chart of two series has one).
    std::string legend1, legend2;
};

// The chart routine the graph window calls when it paints.
enum class ChartPainter : std::uint8_t { None, BarChart, ResultChart, HeatPumpChart, PartLoadChart };

// Where the plot layer draws: the graph window, the printer page, or a DXF file.
enum class PlotDevice : std::uint8_t { Screen, Printer, DxfFile };

// State of the plot layer: the device, its drawing area and character cell, the world window and its
// mapping to device units. Device units have y upwards from the bottom of the drawing area.
struct PlotState {
    PlotDevice plotDevice = PlotDevice::Screen;
    std::uint16_t deviceWidth = 0, deviceHeight = 0; // drawing area
    double marginLeft = 0, marginBottom = 0;         // from the edge of the area to the chart's frame
    double charWidth = 8, charHeight = 8;            // character cell; chart spacings are multiples of it
    double worldXMin = 0, worldXMax = 1, worldYMin = 0, worldYMax = 1;
    double originX = 0, originY = 0;      // device position of the world window's lower-left corner
    double plotWidth = 0, plotHeight = 0; // device size of the world window
    double scaleX = 1, scaleY = 1;        // device units per world unit
    bool worldScaling = false;            // coordinates given are world (on) or device (off)
    double penX = 0, penY = 0;            // last position drawn to, device units
    std::uint16_t plotColourIndex = 1;
    std::uint16_t dxfEntityNumber = 0; // last DXF entity written in this run; never reset
    double dxfTextHeight = 8;
    std::string dxfFileName; // Windows-1252 path
    // Device units kept free at the top of the drawing area for the chart's heading (its title lines
    // and legend) and the y-axis titles; 0 leaves the frame's top at 97.5 % of the area's height.
    double topReserve = 0;
};

// State the chart engine keeps between its calls while one chart is drawn.
struct ChartEngineState {
    std::uint8_t yAxisColumns = 1;    // y axes, each taking axisSpacing left of the frame
    std::uint8_t extraBottomRows = 0; // text rows below the frame beyond the standard 4
    bool xRangeFixed = false;         // the next chartFrame takes the fixed x range below
    double fixedXMin = 0, fixedXMax = 0, fixedXStep = 0;
    double xStep = 0, yStep = 0; // world units between ticks
    std::string xAxisLabel, yAxisLabel;
    int axisNumber = 1; // y axis being drawn
    double xAxisY = 0;  // device y of the x axis
    double yAxisX = 0;  // device x of the y axis being drawn
    // The heading written so far above the frame: its lines, and how far down from the top of the
    // drawing area it reaches (device units); each line's extent, so that the legend keeps clear of it.
    struct HeadingLine {
        double top = 0, bottom = 0, right = 0; // from the top of the area; right end in device x
    };
    std::vector<HeadingLine> headingLines;
    double headingBottom = 0;
};

// Chart preparation, the stored bar charts (graph list) and the result chart.
struct ChartStore {
    // The series a step hands to the chart it prepares.
    FixedTable<double, kChartPoints> chartX;
    FixedTable<double, kChartPoints> chartSeries1;
    FixedTable<double, kChartPoints> chartSeries2;
    FixedTable<double, kChartPoints> chartSeries3;
    FixedTable<double, kChartPoints> chartSeries4;
    FixedTable<double, kChartPoints> chartSeries5;

    // Bar chart being prepared or drawn, and the stored charts (the calculation fills slots 1..7).
    BarChart currentBarChart;
    FixedTable<BarChart, kGraphListSlots> graphList;
    std::uint16_t graphListSelection = 0; // slot to draw, 0 = none
    // Screen size in pixels, kept up to date by the windows; a bar chart records it when prepared.
    int screenWidth = 1024;
    int screenHeight = 768;
    int barChartScreenWidth = 1024;
    int barChartScreenHeight = 768;

    ChartPainter chartPainter = ChartPainter::None;

    // Result-chart description filled by the parametric studies (series 3 on the second y axis).
    std::uint16_t chartPointCount = 0;
    std::uint16_t chartYAxisCount = 1;
    double chartXMin = 0, chartXMax = 0, chartYMin = 0, chartYMax = 0, chartY2Min = 0, chartY2Max = 0;
    std::string chartXLabel, chartYLabel, chartY2Label;
    std::string chartTitle1, chartTitle2;
    std::string chartLegend1, chartLegend2, chartLegend3;
    // Added to what the studies specify: the units written after the axis titles, a line under the
    // title lines naming the heat pump and the temperatures the study ran with, and the graph window's
    // caption naming the chart.
    std::string chartXUnit, chartYUnit, chartY2Unit;
    std::string chartConditions;
    std::string chartCaption;
    // A result chart with a fixed x axis (from chartFixedXMin to chartFixedXMax by chartFixedXStep): kept
    // while its graph window is open, so that printing and exporting draw the same axis as the screen.
    bool chartXRangeFixed = false;
    double chartFixedXMin = 0, chartFixedXMax = 0, chartFixedXStep = 0;

    PlotState plot;
    ChartEngineState engine;

    // Where a chart prepared is shown: the graph window (WindowId::Graph, modal, on the chart routine set in
    // chartPainter), opened as every other window; without it (headless, tests) showing a chart does nothing.
    WindowOpener* windows = nullptr;
};

} // namespace pdc

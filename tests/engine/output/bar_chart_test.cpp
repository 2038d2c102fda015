/*
 * Checks the numbers behind a bar chart without drawing anything: first the rounding of a value
 * range to axis limits and a step, then the chart record filled from the working arrays of a
 * ChartStore. The chart tests build a fresh AppState, fill or leave its arrays, call
 * prepareBarChart and read currentBarChart. Storing comes after preparing, since it copies that
 * current chart into a numbered slot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/output/bar_chart.h"
#include "engine/output/nice_scale.h"
#include "engine/state/app_state.h"

namespace pdc {
namespace {

struct ScaleCase {
    double lo, hi, expLo, expHi, expStep;
};

// With 0 .. 830 and a step of 50, 830 / 50 = 16.6, so the upper end goes to the 17th step, 850.
TEST(NiceScale, RoundsOutwardsToAOneTwoFiveStep) {
    const ScaleCase cases[] = {
        {0, 830, 0, 850, 50}, // monthly kWh chart
        {4.3, 11.3, 4, 11.5, 0.5},
        {0, 100, 0, 110, 10},  // a value on a step still moves one step up
        {-15, -5, -16, -5, 1}, // negative lower end moves away from zero, upper end towards it
        {0, 30, 0, 32.5, 2.5},
        {0, 0.0000015, 0, 0.000002, 0.000001}, // a range below the table takes its first interval
    };
    for (const auto& c : cases) {
        NiceScale s = niceScale(c.lo, c.hi);
        EXPECT_DOUBLE_EQ(s.step, c.expStep) << c.lo << ".." << c.hi;
        EXPECT_DOUBLE_EQ(s.lo, c.expLo) << c.lo << ".." << c.hi;
        EXPECT_DOUBLE_EQ(s.hi, c.expHi) << c.lo << ".." << c.hi;
    }
}

TEST(PrepareBarChart, MonthlyChartHasSeventeenTicksAndKeepsTheValues) {
    RecordingMessages m;
    auto app = std::make_unique<AppState>(m);
    ChartStore& ch = app->charts;
    // Set before preparing, because prepareBarChart records the screen size with the chart.
    ch.screenWidth = 1600;
    ch.screenHeight = 900;
    for (int i = 1; i <= 12; ++i) {
        ch.chartX[i] = i;
        ch.chartSeries1[i] = (i - 1) * 830.0 / 11; // 0 .. 830
        ch.chartSeries2[i] = 400;
    }
    // The second series goes in before the first. The two factors of 1.1 cancel, so the scale
    // starts from 830, not 913.
    prepareBarChart(ch, 2, "titolo", "mese", true, true, ch.chartSeries2, ch.chartSeries1, ch.chartX, 12,
                    "kwh", 1.1 * largestValue(ch.chartSeries1, 12) / 1.1, 0);
    const BarChart& c = ch.currentBarChart;
    EXPECT_DOUBLE_EQ(c.yMin, 0);
    EXPECT_DOUBLE_EQ(c.yMax, 850);
    EXPECT_DOUBLE_EQ(c.yStep, 50);
    // 850 / 50 = 17: the ticks are 0 to 800, without one at the upper limit.
    EXPECT_EQ(c.tickCount, 17);
    EXPECT_EQ(c.barCount, 12);
    EXPECT_EQ(c.seriesCount, 2);
    EXPECT_TRUE(c.monthLabels);
    EXPECT_TRUE(c.wholeNumbers);
    EXPECT_EQ(c.title, "titolo");
    EXPECT_EQ(c.xTitle, "mese");
    EXPECT_EQ(c.yTitle, "kwh");
    EXPECT_DOUBLE_EQ(c.series1[12], 830);
    EXPECT_DOUBLE_EQ(c.series2[5], 400);
    EXPECT_DOUBLE_EQ(c.categories[7], 7);
    EXPECT_EQ(ch.barChartScreenWidth, 1600);
    EXPECT_EQ(ch.barChartScreenHeight, 900);
    EXPECT_EQ(ch.chartPainter, ChartPainter::BarChart);

    storeBarChart(ch, 3);
    EXPECT_EQ(ch.graphList[3].title, "titolo");
    EXPECT_DOUBLE_EQ(ch.graphList[3].series1[12], 830);
    // A slot number outside the list must throw.
    EXPECT_THROW(storeBarChart(ch, 13), RangeError);
}

TEST(PrepareBarChart, AllZeroValuesGiveNoTicks) {
    RecordingMessages m;
    auto app = std::make_unique<AppState>(m);
    ChartStore& ch = app->charts;
    // The series are left at their initial zeros, so the maximum passed is 1.1 x 0 = 0.
    prepareBarChart(ch, 1, "t", "", false, false, ch.chartSeries2, ch.chartSeries1, ch.chartX, 35, "ore",
                    1.1 * largestValue(ch.chartSeries1, 35), 0);
    EXPECT_EQ(ch.currentBarChart.tickCount, 0);
    EXPECT_DOUBLE_EQ(ch.currentBarChart.yMax, 0);
    // The bar count stays as passed even when there is no scale.
    EXPECT_EQ(ch.currentBarChart.barCount, 35);
}

} // namespace
} // namespace pdc

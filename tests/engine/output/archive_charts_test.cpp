#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/output/graph_window.h"
#include "engine/shell/text.h"
#include "output_test_support.h"

namespace pdc {
namespace {

// No tick of either axis stands above its arrowhead, whatever the scale: an odd number of steps once left a
// half tick floating over the tip of the axis.
TEST(ArchiveCharts, NoTickAboveTheArrowOfEitherAxis) {
    struct Case {
        double power0, powerStep, cop0, copStep; // the first column's values at the six temperatures
    } cases[] = {{2.4, 0.64, 3.0, 0.75}, {2.664, 0.6, 3.419, 0.65}, {5, 1, 3, 0}, {1.1, 0.21, 2.2, 0.31}};
    for (const Case& k : cases) {
        RecordingMessages m;
        auto app = test::appWithScreen(m, 1280, 800);
        HeatPumpRecord& pump = app->heatPumps.heatPumpArchive[3];
        pump.name = "PROVA";
        pump.tableType = kTableUni;
        for (std::size_t r = 1; r <= 6; ++r)
            for (std::size_t h = 1; h <= 3; ++h) {
                pump.power[r][h] = k.power0 + k.powerStep * static_cast<double>(r - 1);
                pump.cop[r][h] = k.cop0 + k.copStep * static_cast<double>(r - 1);
            }
        app->ui.archiveWindowRecord = 3;
        app->ui.archiveSelectedColumn = 1;
        app->charts.chartPainter = ChartPainter::HeatPumpChart;
        RecordingCanvas c(1280, 800);
        paintGraphWindow(*app, c);
        const auto lines = c.ofKind(DrawnItem::Kind::Line);
        int axes = 0;
        for (const auto& axis : lines) {
            // A y axis: a long vertical line; its tip is its top.
            if (axis.x1 != axis.x2 || std::abs(axis.y1 - axis.y2) < 200) continue;
            ++axes;
            const double tip = std::min(axis.y1, axis.y2);
            for (const auto& l : lines)
                if (l.x1 == axis.x1 && l.y1 == l.y2 && l.x2 < l.x1) {
                    EXPECT_GE(l.y1, tip - 1) << "axis at " << axis.x1 << ", case " << k.power0;
                }
        }
        EXPECT_EQ(axes, 2) << k.power0;
    }
}

TEST(ArchiveCharts, HeatPumpChartPlotsTheSelectedColumnOverTheFixedAxis) {
    RecordingMessages m;
    auto app = test::appWithScreen(m, 1290, 768);
    HeatPumpRecord& pump = app->heatPumps.heatPumpArchive[3];
    pump.name = "PROVA";
    pump.tableType = kTableUni;
    for (std::size_t r = 1; r <= 6; ++r)
        for (std::size_t h = 1; h <= 3; ++h) {
            pump.power[r][h] = h == 2 ? 5 + static_cast<double>(r) : 100; // 45 °C column: 6 .. 11 kW
            pump.cop[r][h] = 3;
        }
    app->ui.archiveWindowRecord = 3;
    app->ui.archiveSelectedColumn = 2;
    app->charts.chartPainter = ChartPainter::HeatPumpChart;
    RecordingCanvas c(1290, 768);
    paintGraphWindow(*app, c);

    // x axis fixed at -10 .. 16 by 1: labels every second degree, the last tick (16) without one.
    std::vector<std::string> row;
    for (const auto& t : c.ofKind(DrawnItem::Kind::Text))
        if (t.y1 == 674) row.push_back(trim(t.text));
    EXPECT_EQ(row, (std::vector<std::string>{"-10", "-8", "-6", "-4", "-2", "0", "2", "4", "6", "8", "10",
                                             "12", "14",
                                             "t[\xB0"
                                             "C]"}));
    // The legend's blue circle first (above the chart, in the heading), then six blue circles at the
    // cold-source temperatures -10, -7, 2, 7, 12, 16 (x = 144 + (t + 10) x 1136 / 26).
    std::vector<double> centres;
    std::vector<double> rows;
    for (const auto& e : c.ofKind(DrawnItem::Kind::Ellipse))
        if (e.pen.colour == kBlue) {
            centres.push_back((e.x1 + e.x2) / 2);
            rows.push_back((e.y1 + e.y2) / 2);
        }
    ASSERT_EQ(centres.size(), 7u);
    EXPECT_LT(rows[0], *std::min_element(rows.begin() + 1, rows.end()));
    centres.erase(centres.begin());
    const double temps[] = {-10, -7, 2, 7, 12, 16};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(centres[i], 144 + (temps[i] + 10) * 1136 / 26, 1.0);
    // Power axis: 6 x 0.9 .. 11 x 1.1 = 5.4 .. 12.1 -> 5 .. 12.5 by 0.5 (axis 1 at 144, labels at 80);
    // COP 3 x 0.9 .. 3 x 1.1 = 2.7 .. 3.3, range 0.6 -> step 0.05 from 2.7 (axis 2 at 72, labels at 8).
    std::vector<std::string> powerLabels, copLabels;
    for (const auto& t : c.ofKind(DrawnItem::Kind::Text)) {
        if (t.x1 == 80) powerLabels.push_back(trim(t.text));
        if (t.x1 == 8) copLabels.push_back(trim(t.text));
    }
    ASSERT_FALSE(powerLabels.empty());
    EXPECT_EQ(powerLabels.front(), "5");
    EXPECT_EQ(powerLabels.back(), "12.5");
    ASSERT_FALSE(copLabels.empty());
    EXPECT_EQ(copLabels.front(), "2.7");
    // The title at the top of the screen names the x axis for what it is, the outdoor air; the line under
    // it the flow temperature of the column drawn; the legend names both curves.
    auto texts = c.ofKind(DrawnItem::Kind::Text);
    auto find = [&](const std::string& text) {
        return std::find_if(texts.begin(), texts.end(),
                            [&](const DrawnItem& t) { return trim(t.text) == text; });
    };
    auto title =
        find("Potenza in kw e cop in funzione della temperatura esterna (sorgente fredda) per:PROVA");
    ASSERT_NE(title, texts.end());
    EXPECT_DOUBLE_EQ(title->x1, 1290 / 7);
    EXPECT_DOUBLE_EQ(title->y1, 10);
    EXPECT_EQ(title->font.size, 12);
    auto flow = find("temperatura di mandata (sorgente calda): 45 \xB0"
                     "C");
    ASSERT_NE(flow, texts.end());
    EXPECT_GT(flow->y1, title->y1);
    for (const char* caption : {"potenza termica W[kw]", "COP"})
        EXPECT_NE(find(caption), texts.end()) << caption;
    for (const auto& t : texts)
        EXPECT_EQ(t.text.find("sorgente calda per"), std::string::npos) << t.text;
}

TEST(ArchiveCharts, PartLoadChartAxesRunToOneHundredAndTen) {
    RecordingMessages m;
    auto app = test::appWithScreen(m, 1290, 768);
    PartLoadClass& cls = app->heatPumps.partLoadClasses[2];
    cls.name = "INVERTER";
    for (std::size_t i = 1; i <= 6; ++i) {
        cls.load[i] = 20.0 * static_cast<double>(i - 1);
        cls.factor[i] = 80 + 2.0 * static_cast<double>(i);
    }
    app->ui.archiveWindowRecord = 2;
    app->charts.chartPainter = ChartPainter::PartLoadChart;
    RecordingCanvas c(1290, 768);
    paintGraphWindow(*app, c);
    std::vector<std::string> yLabels;
    for (const auto& t : c.ofKind(DrawnItem::Kind::Text))
        if (t.x1 == 8) yLabels.push_back(trim(t.text));
    ASSERT_EQ(yLabels.size(), 12u);
    EXPECT_EQ(yLabels.back(), "110");
    // Both axes in percent.
    auto texts = c.texts();
    for (const char* title : {"carico %", "Y[%]"})
        EXPECT_NE(
            std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return trim(t) == title; }),
            texts.end())
            << title;
    // A red polyline of five segments.
    int red = 0;
    for (const auto& l : c.ofKind(DrawnItem::Kind::Line))
        if (l.pen.colour == kRed) ++red;
    EXPECT_EQ(red, 5);
}

} // namespace
} // namespace pdc

#include <gtest/gtest.h>

#include <algorithm>

#include "output/bar_chart.h"
#include "output/graph_window.h"
#include "output_test_support.h"
#include "shell/text.h"
#include "shell/text_file.h"

namespace pdc {
namespace {

using test::appWithScreen;

// A monthly chart prepared on a 1000 x 800 screen and stored in slot 2: blue bars 0, 100, ..., 800 and
// 830 in December; red bars 400, except 0 in March.
struct MonthlyChart {
    RecordingMessages m;
    std::unique_ptr<AppState> app = appWithScreen(m, 1000, 800);
    ChartStore& c = app->charts;

    explicit MonthlyChart(int seriesCount = 2, bool allZero = false) {
        for (std::size_t i = 1; i <= 12; ++i) {
            c.chartX[i] = static_cast<double>(i);
            c.chartSeries1[i] = allZero ? 0 : std::min(100.0 * (static_cast<double>(i) - 1), 800.0);
            c.chartSeries2[i] = allZero || i == 3 ? 0 : 400;
        }
        if (!allZero) c.chartSeries1[12] = 830;
        prepareBarChart(c, seriesCount, "energia mensile", "mesi", true, true, c.chartSeries2, c.chartSeries1,
                        c.chartX, 12, "kwh", largestValue(c.chartSeries1, 12), 0);
        storeBarChart(c, 2);
        c.screenWidth = 1280; // the screen size when drawn does not matter: the chart keeps its own
        c.screenHeight = 1024;
    }
    RecordingCanvas draw() {
        RecordingCanvas canvas(1000, 800);
        showStoredChart(c, 2);
        paintGraphWindow(*app, canvas);
        return canvas;
    }
};

// Layout of the 1000 x 800 chart: x axis on row 680, y axis at column 50, 0.8 pixels per kWh (680 / 850),
// slots of 950 / 13 = 73 pixels, bars 24 wide.

TEST(BarChartPainter, MonthlyChartTicksBarsAndLabels) {
    MonthlyChart mc;
    RecordingCanvas canvas = mc.draw();
    EXPECT_EQ(mc.c.chartPainter, ChartPainter::BarChart);
    EXPECT_EQ(mc.c.graphListSelection, 2);

    auto lines = canvas.ofKind(DrawnItem::Kind::Line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.width, 4);
    EXPECT_DOUBLE_EQ(lines[0].x1, 50);
    EXPECT_DOUBLE_EQ(lines[0].y1, 680);
    EXPECT_DOUBLE_EQ(lines[0].y2, 0);
    EXPECT_DOUBLE_EQ(lines[1].x2, 1000);

    // 17 ticks 40 pixels apart from row 680 up, labelled 0 .. 800 in 6 characters.
    std::vector<std::string> tickLabels;
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.x1 == 50 - 30) tickLabels.push_back(t.text);
    ASSERT_EQ(tickLabels.size(), 17u);
    EXPECT_EQ(tickLabels[0], "     0");
    EXPECT_EQ(tickLabels[16], "   800");
    int ticks = 0;
    for (const auto& l : lines)
        if (l.x1 == 50 && l.x2 == 30) {
            EXPECT_DOUBLE_EQ(l.y1, 680 - 40 * ticks);
            ++ticks;
        }
    EXPECT_EQ(ticks, 17);

    // Bars: blue at 50 + 73 i, red directly right of it; March has no red bar, January no blue one.
    auto rects = canvas.ofKind(DrawnItem::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 11u + 11u);
    EXPECT_EQ(rects[0].brush.colour, kRed); // January: only the red bar
    EXPECT_DOUBLE_EQ(rects[0].x1, 50 + 73 + 24);
    EXPECT_DOUBLE_EQ(rects[0].y2, 680 - 320);
    const DrawnItem& decBlue = rects[rects.size() - 2];
    EXPECT_EQ(decBlue.brush.colour, kBlue);
    EXPECT_EQ(decBlue.brush.style, BrushStyle::DiagonalCross);
    EXPECT_DOUBLE_EQ(decBlue.x1, 50 + 73 * 12);
    EXPECT_DOUBLE_EQ(decBlue.x2, 50 + 73 * 12 + 24);
    EXPECT_DOUBLE_EQ(decBlue.y1, 680);
    EXPECT_DOUBLE_EQ(decBlue.y2, 680 - 664); // 830 x 0.8
    EXPECT_DOUBLE_EQ(rects.back().x1, decBlue.x2);

    // Month labels in red under the red bar; values above the bars, none for a 0.
    std::vector<std::string> months;
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.y1 == 687) {
            months.push_back(t.text);
            EXPECT_EQ(t.font.colour, kRed);
        }
    EXPECT_EQ(months, (std::vector<std::string>{"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set",
                                                "Ott", "Nov", "Dic"}));
    auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), " 830"), texts.end());
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " 400"), 11 + 1); // eleven red bars and May's blue one
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "   0"), 0);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "energia mensile"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "kwh"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "mesi"), texts.end());
}

TEST(BarChartPainter, AllZeroChartDrawsAxesAndTitlesButNoBars) {
    for (int series : {1, 2}) {
        MonthlyChart mc(series, true);
        RecordingCanvas canvas = mc.draw();
        EXPECT_TRUE(test::allFinite(canvas));
        EXPECT_TRUE(canvas.ofKind(DrawnItem::Kind::Rectangle).empty());
        auto lines = canvas.ofKind(DrawnItem::Kind::Line);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_DOUBLE_EQ(lines[0].y1, 680);
        EXPECT_DOUBLE_EQ(lines[1].y1, 680);
        auto texts = canvas.texts();
        for (const char* t : {"energia mensile", "kwh", "mesi", "Gen", "Dic", "     0"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    }
}

TEST(BarChartPainter, NothingWithoutASelectedSlot) {
    MonthlyChart mc;
    mc.c.graphListSelection = 0;
    mc.c.chartPainter = ChartPainter::BarChart;
    RecordingCanvas canvas(1000, 800);
    paintGraphWindow(*mc.app, canvas);
    EXPECT_TRUE(canvas.items.empty());
}

TEST(BarChartPainter, PrintedChartIsFittedToThePage) {
    MonthlyChart mc;
    showStoredChart(mc.c, 2);
    RecordingCanvas page(4000, 3000);
    printChart(*mc.app, page);
    ASSERT_FALSE(page.items.empty());
    EXPECT_EQ(page.items[0].kind, DrawnItem::Kind::Fit);
    EXPECT_DOUBLE_EQ(page.items[0].x2, 1000);
    EXPECT_DOUBLE_EQ(page.items[0].y2, 800);
    EXPECT_EQ(page.ofKind(DrawnItem::Kind::Rectangle).size(), 22u);
    EXPECT_EQ(mc.c.plot.plotDevice, PlotDevice::Screen);
}

TEST(BarChartPainter, DxfExportHasTheBarsValuesAndLabels) {
    MonthlyChart mc;
    showStoredChart(mc.c, 2);
    test::OutputTempDir dir;
    ASSERT_TRUE(exportChartDxf(*mc.app, dir.file("barre")));
    auto entities = test::readDxfEntities(readFileBytes(dir.file("barre.DXF")));
    std::vector<std::string> texts;
    int lines = 0, hatch = 0;
    bool xAxis = false;
    // The 1000 x 800 pixels of the chart on A4 across: 0.235 mm per pixel (188 mm of height), centred
    // 31 mm from the left and 11 mm from the bottom.
    auto mmX = [](double px) { return 31 + 0.235 * px; };
    auto mmY = [](double px) { return 11 + 0.235 * px; };
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.006; };
    for (const auto& e : entities) {
        if (e.type == "TEXT") texts.push_back(e.value("  1"));
        if (e.type != "LINE") continue;
        ++lines;
        double x1 = numberOr0(e.value(" 10")), y1 = numberOr0(e.value(" 20"));
        double x2 = numberOr0(e.value(" 11")), y2 = numberOr0(e.value(" 21"));
        if (x1 != x2 && y1 != y2) ++hatch;
        // DXF y grows upwards: the x axis (row 680 of 800) lies at y 120.
        if (near(x1, mmX(50)) && near(y1, mmY(120)) && near(x2, mmX(1000)) && near(y2, mmY(120))) xAxis = true;
    }
    EXPECT_TRUE(xAxis);
    EXPECT_GT(hatch, 22); // every bar has diagonal hatch lines
    EXPECT_GT(lines, hatch + 22 * 4);
    for (const char* t : {"energia mensile", "Gen", "Dic", " 830", "   800", "kwh", "mesi"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // Hatch lines stay inside their bar: none reaches below the x axis.
    for (const auto& e : entities)
        if (e.type == "LINE") {
            EXPECT_GE(numberOr0(e.value(" 20")), mmY(120) - 0.006);
            EXPECT_GE(numberOr0(e.value(" 21")), mmY(120) - 0.006);
        }
}

} // namespace
} // namespace pdc

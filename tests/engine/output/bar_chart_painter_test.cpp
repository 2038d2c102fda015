#include <gtest/gtest.h>

#include <algorithm>

#include "engine/output/bar_chart.h"
#include "engine/output/graph_window.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "output_test_support.h"

namespace pdc {
namespace {

using test::appWithScreen;

// The box a drawn text takes on the recording canvas (4/3 of the font size high, characters half as wide).
struct Box {
    double left, top, right, bottom;
    bool overlaps(const Box& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};
Box textBox(const DrawnItem& t) {
    const double h = t.font.size * 4.0 / 3.0;
    return {t.x1, t.y1, t.x1 + static_cast<double>(t.text.size()) * h / 2, t.y1 + h};
}
Box rectBox(const DrawnItem& r) {
    return {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)};
}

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

    // 17 ticks 40 pixels apart from row 680 up, labelled 0 .. 800 in the category labels' size, each label
    // ending before its tick (which runs from the axis 20 pixels left) and centred on its row.
    std::vector<std::string> tickLabels;
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.x1 < 50 && t.font.colour == kBlack) {
            tickLabels.push_back(t.text);
            EXPECT_EQ(t.font.size, 12) << t.text;
            EXPECT_LE(textBox(t).right, 50 - 20) << t.text;
            EXPECT_GE(t.x1, 0) << t.text;
        }
    ASSERT_EQ(tickLabels.size(), 17u);
    EXPECT_EQ(tickLabels[0], "0");
    EXPECT_EQ(tickLabels[8], "400");
    EXPECT_EQ(tickLabels[16], "800");
    // The ticks from row 680 up, evenly spaced, each label centred on its tick's row.
    std::vector<double> tickRows;
    for (const auto& l : lines)
        if (l.x1 == 50 && l.x2 == 30) tickRows.push_back(l.y1);
    ASSERT_EQ(tickRows.size(), 17u);
    EXPECT_DOUBLE_EQ(tickRows[0], 680);
    const double spacing = (tickRows[0] - tickRows[16]) / 16;
    EXPECT_GT(spacing, 30);
    for (std::size_t i = 0; i < 17; ++i)
        EXPECT_NEAR(tickRows[i], 680 - spacing * static_cast<double>(i), 1);
    std::size_t row = 0;
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.x1 < 50 && t.font.colour == kBlack && row < 17) {
            EXPECT_NEAR((textBox(t).top + textBox(t).bottom) / 2, tickRows[row++], 1) << t.text;
        }

    // Bars: blue at 50 + 73 i, red directly right of it; March has no red bar, January no blue one. Their
    // heights follow the values on the ticks' scale (50 kWh a tick).
    auto rects = canvas.ofKind(DrawnItem::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 11u + 11u);
    const double perKwh = spacing / 50;
    EXPECT_EQ(rects[0].brush.colour, kRed); // January: only the red bar
    EXPECT_DOUBLE_EQ(rects[0].x1, 50 + 73 + 24);
    EXPECT_NEAR(rects[0].y2, 680 - 400 * perKwh, 1);
    const DrawnItem& decBlue = rects[rects.size() - 2];
    EXPECT_EQ(decBlue.brush.colour, kBlue);
    EXPECT_EQ(decBlue.brush.style, BrushStyle::DiagonalCross);
    EXPECT_DOUBLE_EQ(decBlue.x1, 50 + 73 * 12);
    EXPECT_DOUBLE_EQ(decBlue.x2, 50 + 73 * 12 + 24);
    EXPECT_DOUBLE_EQ(decBlue.y1, 680);
    EXPECT_NEAR(decBlue.y2, 680 - 830 * perKwh, 2); // the ticks stand on whole pixels
    EXPECT_DOUBLE_EQ(rects.back().x1, decBlue.x2);
    // December's two values stand over its taller bar, on the screen.
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.x1 > 50 + 73 * 12 && (t.text == "830" || t.text == "400") && t.y1 < 680) {
            EXPECT_GE(textBox(t).top, 0) << t.text;
            EXPECT_LE(textBox(t).bottom, decBlue.y2) << t.text;
        }

    // Month labels in red under the red bar; values above the bars, none for a 0.
    std::vector<std::string> months;
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.y1 == 687) {
            months.push_back(t.text);
            EXPECT_EQ(t.font.colour, kRed);
        }
    EXPECT_EQ(months, (std::vector<std::string>{"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set",
                                                "Ott", "Nov", "Dic"}));
    // The values over the bars (right of the axis, in the bars' colours): none for a 0.
    std::vector<std::string> values;
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.x1 > 50 && t.y1 < 680 && t.text != "kwh") values.push_back(t.text);
    EXPECT_NE(std::find(values.begin(), values.end(), "830"), values.end());
    EXPECT_EQ(std::count(values.begin(), values.end(), "400"), 11 + 1); // eleven red bars and May's blue one
    EXPECT_EQ(std::count(values.begin(), values.end(), "0"), 0);
    auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "energia mensile"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "kwh"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "mesi"), texts.end());
}

// The chart of the bands' energies, as the calculation leaves it (35 bands of 1 degree from -15, energy
// available and demand in thousands of kWh, legend of the two bars), on the two screens users have.
TEST(BarChartPainter, CrowdedTwoSeriesChartHasALegendAndNoTextRunsIntoAnother) {
    for (auto [width, height] : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
        RecordingMessages m;
        auto app = appWithScreen(m, width, height);
        ChartStore& c = app->charts;
        for (std::size_t i = 1; i <= 35; ++i) {
            const double t = -16 + static_cast<double>(i);
            c.chartX[i] = t;
            c.chartSeries1[i] = t < -8 ? 0 : 2400 - 9 * (t - 4) * (t - 4) + 7 * static_cast<double>(i % 3);
            c.chartSeries2[i] = t < -8 ? 0 : 2300 - 8 * (t - 3) * (t - 3);
        }
        prepareBarChart(c, 2, "energia fornibile dalla PDC e fabbisogno",
                        "fascia \xB0"
                        "C",
                        true, false, c.chartSeries2, c.chartSeries1, c.chartX, 35, "WC[kwh]",
                        1.1 * largestValue(c.chartSeries1, 35), 0);
        describeBarChart(c, "", "energia termica fornibile dalla PDC [kwh]", "fabbisogno termico [kwh]");
        storeBarChart(c, 6);
        RecordingCanvas canvas(width, height);
        showStoredChart(c, 6);
        paintGraphWindow(*app, canvas);

        const auto texts = canvas.ofKind(DrawnItem::Kind::Text);
        const auto rects = canvas.ofKind(DrawnItem::Kind::Rectangle);
        // The legend names both bars, each caption beside a hatched square in its bar's colour.
        for (auto legend : {std::pair<const char*, Rgb>{"energia termica fornibile dalla PDC [kwh]", kBlue},
                            std::pair<const char*, Rgb>{"fabbisogno termico [kwh]", kRed}}) {
            const char* caption = legend.first;
            const Rgb colour = legend.second;
            auto it = std::find_if(texts.begin(), texts.end(),
                                   [&](const DrawnItem& t) { return t.text == caption; });
            ASSERT_NE(it, texts.end()) << caption;
            const Box text = textBox(*it);
            EXPECT_LE(text.right, width) << caption;
            const bool square = std::any_of(rects.begin(), rects.end(), [&](const DrawnItem& r) {
                const Box b = rectBox(r);
                return r.brush.colour == colour && b.right <= text.left && b.right > text.left - 20 &&
                       b.top >= text.top - 1 && b.bottom <= text.bottom + 1;
            });
            EXPECT_TRUE(square) << caption;
        }
        // No text runs into another one, and no text above the x axis into a bar.
        double baseline = 0, axis = width;
        for (const auto& r : rects)
            baseline = std::max(baseline, rectBox(r).bottom);
        for (const auto& r : rects)
            axis = std::min(axis, rectBox(r).left);
        int values = 0;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const Box a = textBox(texts[i]);
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(a.overlaps(textBox(texts[j])))
                    << width << ": \"" << texts[i].text << "\" and \"" << texts[j].text << "\"";
            if (a.top >= baseline) continue; // the categories and the titles under the axis
            double number = 0;
            if (a.left >= axis && parseNumber(texts[i].text, number)) ++values;
            for (const auto& r : rects)
                if (rectBox(r).bottom == baseline) {
                    EXPECT_FALSE(a.overlaps(rectBox(r))) << width << ": \"" << texts[i].text << "\" on a bar";
                }
        }
        // Most bars keep their value.
        EXPECT_GT(values, 2 * 27 * 3 / 4) << width;
    }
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
        for (const char* t : {"energia mensile", "kwh", "mesi", "Gen", "Dic", "0"})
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
        if (near(x1, mmX(50)) && near(y1, mmY(120)) && near(x2, mmX(1000)) && near(y2, mmY(120)))
            xAxis = true;
    }
    EXPECT_TRUE(xAxis);
    EXPECT_GT(hatch, 22); // every bar has diagonal hatch lines
    EXPECT_GT(lines, hatch + 22 * 4);
    for (const char* t : {"energia mensile", "Gen", "Dic", "830", "800", "kwh", "mesi"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // Hatch lines stay inside their bar: none reaches below the x axis.
    for (const auto& e : entities)
        if (e.type == "LINE") {
            EXPECT_GE(numberOr0(e.value(" 20")), mmY(120) - 0.006);
            EXPECT_GE(numberOr0(e.value(" 21")), mmY(120) - 0.006);
        }
}

// A cumulative cash flow from -1000 to +900 on the 1000 x 800 screen: the scale runs from -1100 to 1000 in
// steps of 100, a line marks the zero across the chart and the bars grow up or down from it, each as long
// as its value says.
TEST(BarChartPainter, NegativeValuesHangFromTheZeroLine) {
    RecordingMessages m;
    auto app = appWithScreen(m, 1000, 800);
    ChartStore& c = app->charts;
    const double blue[] = {-1000, -500, 0, 500}, red[] = {-600, -100, 400, 900};
    for (std::size_t i = 1; i <= 4; ++i) {
        c.chartX[i] = static_cast<double>(i - 1);
        c.chartSeries1[i] = blue[i - 1];
        c.chartSeries2[i] = red[i - 1];
    }
    prepareBarChart(c, 2, "flusso di cassa", "anno", true, false, c.chartSeries2, c.chartSeries1, c.chartX, 4,
                    "euro", 900, -1000);
    storeBarChart(c, 10);
    EXPECT_DOUBLE_EQ(c.currentBarChart.yMin, -1100);
    EXPECT_DOUBLE_EQ(c.currentBarChart.yMax, 1000);
    RecordingCanvas canvas(1000, 800);
    showStoredChart(c, 10);
    paintGraphWindow(*app, canvas);
    EXPECT_TRUE(test::allFinite(canvas));
    const auto& b = c.currentBarChart;
    const double left = b.leftMargin, right = b.leftMargin + b.plotWidth, base = b.baselineY;
    ASSERT_GT(b.yScale, 0);

    // One line across the plot besides the x axis: the zero, 1100 euro above the axis.
    std::vector<double> across;
    for (const auto& l : canvas.ofKind(DrawnItem::Kind::Line))
        if (l.x1 == left && l.x2 == right && l.y1 == l.y2 && l.y1 != base) across.push_back(l.y1);
    ASSERT_EQ(across.size(), 1u);
    const double zero = across[0];
    EXPECT_NEAR(base - zero, 1100 * b.yScale, 1);

    auto rects = canvas.ofKind(DrawnItem::Kind::Rectangle);
    ASSERT_EQ(rects.size(), 7u); // the blue bar of 0 has no height
    // Year 0: blue -1000 hangs from the zero line, in the first slot after the axis.
    const double slot = std::trunc(b.plotWidth / 5.0);
    EXPECT_EQ(rects[0].brush.colour, kBlue);
    EXPECT_DOUBLE_EQ(rects[0].x1, left + slot);
    EXPECT_DOUBLE_EQ(rects[0].y1, zero);
    EXPECT_NEAR(rects[0].y2 - zero, 1000 * b.yScale, 1);
    // Year 3: red +900 rises from the zero line.
    const DrawnItem& last = rects.back();
    EXPECT_EQ(last.brush.colour, kRed);
    EXPECT_DOUBLE_EQ(last.y1, zero);
    EXPECT_NEAR(zero - last.y2, 900 * b.yScale, 1);
    EXPECT_GT(last.x1, left + 4 * slot);
    // The values stand above the bars, a negative one above the zero line; the ticks run from -1100.
    bool minusThousand = false;
    for (const auto& t : canvas.ofKind(DrawnItem::Kind::Text))
        if (t.text == "-1000" && t.y1 < zero) minusThousand = true;
    EXPECT_TRUE(minusThousand);
    auto texts = canvas.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "-1100"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "900"), texts.end());
}

} // namespace
} // namespace pdc

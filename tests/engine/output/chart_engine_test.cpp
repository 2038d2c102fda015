#include <gtest/gtest.h>

#include <algorithm>

#include "engine/output/chart_engine.h"
#include "engine/output/graph_window.h"
#include "engine/shell/text.h"
#include "output_test_support.h"

namespace pdc {
namespace {

using test::appWithScreen;

struct TickCase {
    double value, step;
    bool y;
    const char* text;
};

TEST(FormatTick, WholeValuesDecimalsByStepAndYAlignment) {
    const TickCase cases[] = {
        {0, 0.5, false, "0"},
        {0, 0.5, true, "       0"},
        {4, 0.5, false, "4"},
        {4.5, 0.5, false, "4.5"},
        {11.5, 0.5, true, "    11.5"},
        {-16, 1, false, "-16"},
        {110, 10, true, "     110"},
        {0.3, 0.1, false, "0.3"},    // 3 x 0.1 is not exactly 0.3: still shown as 0.3
        {0.05, 0.01, false, "0.05"}, // 3 decimals, trailing zero removed
        {0.002, 0.001, false, "0.002"},
        {0.0025, 0.0005, false, "0.0025"}, // 4 decimals
        {7.5, 2.5, false, "7.5"},          // between whole ticks of a step above 1
        {1234567, 100000, false, "1234567"},
        {-2500000, 500000, true, "-2500000"},
        {12345678, 5000000, true, "12345678"}, // too long for 8 characters? exactly 8
        {0.00005, 0.00001, false, "0"},        // too small to show: whole part only
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatTick(c.value, c.step, c.y), c.text) << c.value << " step " << c.step;
}

// A result chart on a screen of 1290 x 768 pixels: device 1280 x 688, character cell 8 x 8, one y axis.
struct ResultChart {
    RecordingMessages m;
    std::unique_ptr<AppState> app = appWithScreen(m, 1290, 768);
    RecordingCanvas canvas{1290, 768};
    ChartStore& c = app->charts;

    void draw() {
        c.chartPainter = ChartPainter::ResultChart;
        paintGraphWindow(*app, canvas);
    }
    // Trimmed texts drawn with their top-left corner in column x.
    std::vector<std::string> textsAt(double x) const {
        std::vector<std::string> out;
        for (const auto& i : canvas.ofKind(DrawnItem::Kind::Text))
            if (i.x1 == x) out.push_back(trim(i.text));
        return out;
    }
    std::vector<std::string> textsInRow(double y) const {
        std::vector<std::string> out;
        for (const auto& i : canvas.ofKind(DrawnItem::Kind::Text))
            if (i.y1 == y) out.push_back(trim(i.text));
        return out;
    }
    int linesOfColour(Rgb colour) const {
        auto l = canvas.ofKind(DrawnItem::Kind::Line);
        return static_cast<int>(
            std::count_if(l.begin(), l.end(), [&](const DrawnItem& i) { return i.pen.colour == colour; }));
    }
    void setPoints(int n, double x0, double dx) {
        c.chartPointCount = static_cast<std::uint16_t>(n);
        for (int i = 1; i <= n; ++i)
            c.chartX[static_cast<std::size_t>(i)] = x0 + (i - 1) * dx;
        c.chartXMin = x0;
        c.chartXMax = x0 + (n - 1) * dx;
    }
};

std::vector<std::string> seq(double from, double step, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(formatReal(from + i * step, 0, (step < 1) ? 1 : 0));
    return out;
}

struct YAxisCase {
    double lo, hi;
    std::vector<std::string> labels;
};

TEST(ResultChart, YAxisScaleAndLabels) {
    std::vector<std::string> evenHundreds;
    for (int v = 0; v <= 800; v += 100)
        evenHundreds.push_back(std::to_string(v));
    const YAxisCase cases[] = {
        // 15 steps of 0.5 from 4: fewer than 18 ticks, each labelled.
        {4.3,
         11.3,
         {"4", "4.5", "5", "5.5", "6", "6.5", "7", "7.5", "8", "8.5", "9", "9.5", "10", "10.5", "11",
          "11.5"}},
        {0, 100, {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110"}},
        {-15, -5, {"-16", "-15", "-14", "-13", "-12", "-11", "-10", "-9", "-8", "-7", "-6", "-5"}},
        // Equal values are spread to 2.5 .. 7.5 before scaling.
        {5, 5, {"2.5", "3", "3.5", "4", "4.5", "5", "5.5", "6", "6.5", "7", "7.5", "8"}},
        // 0 .. 850 by 50: 18 ticks, every second one labelled.
        {0, 830, evenHundreds},
    };
    for (const auto& yc : cases) {
        ResultChart rc;
        rc.setPoints(3, 0, 10);
        rc.c.chartYMin = yc.lo;
        rc.c.chartYMax = yc.hi;
        rc.draw();
        // y labels stand at 72 - 7 x 8 - 8 = 8.
        EXPECT_EQ(rc.textsAt(8), yc.labels) << yc.lo << ".." << yc.hi;
        EXPECT_TRUE(test::allFinite(rc.canvas));
    }
}

TEST(ResultChart, LabelPositionsFollowTheScale) {
    ResultChart rc;
    rc.setPoints(3, 0, 10);
    rc.c.chartYMin = 4.3;
    rc.c.chartYMax = 11.3;
    rc.draw();
    // plotHeight = whole part of 688 x 0.975 - 32 = 638 over 7.5: tick r at 32 + r x 0.5 x 638 / 7.5; labels
    // raised by 8.4 and turned over: r = 0 at 688 - 40.4, r = 15 at 688 - (32 + 638 + 8.4).
    std::vector<double> rows;
    for (const auto& i : rc.canvas.ofKind(DrawnItem::Kind::Text))
        if (i.x1 == 8) rows.push_back(i.y1);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_DOUBLE_EQ(rows.front(), 647);
    EXPECT_DOUBLE_EQ(rows.back(), 9);
    // The y axis runs from the x axis (row 656) to the top of the frame (row 18), at column 72.
    auto lines = rc.canvas.ofKind(DrawnItem::Kind::Line);
    bool axis = std::any_of(lines.begin(), lines.end(), [](const DrawnItem& l) {
        return l.x1 == 72 && l.x2 == 72 && l.y1 == 656 && l.y2 == 18;
    });
    EXPECT_TRUE(axis);
}

TEST(ResultChart, XLabelsNearTheTitleAreLeftOutAndTheLastTickHasNone) {
    ResultChart rc;
    rc.setPoints(11, 0, 10); // 0 .. 100 -> axis 0 .. 110 by 10
    rc.c.chartYMin = 0;
    rc.c.chartYMax = 1;
    rc.c.chartXLabel = "abcdefghijkl"; // kept to 10, shown cut to 8
    rc.draw();
    // x labels and title on row 688 - (32 - 8 - 10) = 674. Tick i at 72 + i x 10 x 1208 / 110; the label of
    // i = 10 (column 1170) would pass 1280 - 15 x 8 = 1160 and is left out; i = 11 is the last tick.
    EXPECT_EQ(rc.textsInRow(674), (std::vector<std::string>{"0", "20", "40", "60", "80", "abcdefgh"}));
    for (const auto& i : rc.canvas.ofKind(DrawnItem::Kind::Text))
        if (trim(i.text) == "abcdefgh") {
            EXPECT_DOUBLE_EQ(i.x1, 1280 - 12 * 8);
        }
}

TEST(ResultChart, SecondAxisStandsNineCharactersLeftWithItsOwnScale) {
    ResultChart rc;
    rc.setPoints(3, 0, 10);
    rc.c.chartYAxisCount = 2;
    rc.c.chartYMin = 0;
    rc.c.chartYMax = 100;
    rc.c.chartY2Min = 0;
    rc.c.chartY2Max = 12; // 0 .. 13 by 1
    rc.c.chartY2Label = "costo";
    rc.c.chartLegend3 = "costo";
    for (std::size_t i = 1; i <= 3; ++i) {
        rc.c.chartSeries1[i] = 47;
        rc.c.chartSeries3[i] = 13;
    }
    rc.draw();
    // First axis at 2 x 72 = 144 with labels at 80; second axis at 72 with labels at 8.
    EXPECT_EQ(rc.textsAt(80).front(), "0");
    EXPECT_EQ(rc.textsAt(80).back(), "110");
    EXPECT_EQ(rc.textsAt(8), seq(0, 1, 14));
    // Series 3 in red at 13 on its own axis: the top of the frame, row 688 - 670 = 18; series 1 at 47 of 110.
    auto lines = rc.canvas.ofKind(DrawnItem::Kind::Line);
    auto last =
        std::find_if(lines.rbegin(), lines.rend(), [](const DrawnItem& l) { return l.pen.colour == kRed; });
    ASSERT_NE(last, lines.rend());
    EXPECT_DOUBLE_EQ(last->y1, 18);
    EXPECT_DOUBLE_EQ(last->y2, 18);
    bool series1 = std::any_of(lines.begin(), lines.end(), [](const DrawnItem& l) {
        return l.pen.colour == kBlack && l.y1 == l.y2 && l.y1 == 383 && l.x1 == 144;
    });
    EXPECT_TRUE(series1); // 688 - (32 + 47 x 638 / 110) = 383.4
}

TEST(ResultChart, EmptySecondLegendLeavesSeriesTwoOut) {
    for (bool legend : {false, true}) {
        ResultChart rc;
        rc.setPoints(5, 0, 1);
        rc.c.chartYMin = 0;
        rc.c.chartYMax = 100;
        for (std::size_t i = 1; i <= 5; ++i) {
            rc.c.chartSeries1[i] = 10;
            rc.c.chartSeries2[i] = 60;
        }
        rc.c.chartLegend1 = "EF/EC";
        rc.c.chartLegend2 = legend ? "EF/FT" : "";
        rc.draw();
        // Series 2 is the only blue drawing after the frame colour: four segments when shown, and the
        // legend's sample line beside its caption; a chart of one curve has no legend.
        EXPECT_EQ(rc.linesOfColour(kBlue), legend ? 4 + 1 : 0);
        auto texts = rc.canvas.texts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), " EF/FT"), legend ? 2 : 0);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), " EF/EC"), legend ? 2 : 1);
    }
}

TEST(ResultChart, TitlesStandOnTheWindowAndAllZeroDataStaysFinite) {
    ResultChart rc;
    rc.setPoints(4, 2, 0); // every x equal
    rc.c.chartYMin = 0;
    rc.c.chartYMax = 0;
    rc.c.chartTitle1 = "primo";
    rc.c.chartTitle2 = "secondo";
    rc.draw();
    EXPECT_TRUE(test::allFinite(rc.canvas));
    std::vector<DrawnItem> titles;
    for (const auto& i : rc.canvas.ofKind(DrawnItem::Kind::Text))
        if (i.text == "primo" || i.text == "secondo") titles.push_back(i);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_DOUBLE_EQ(titles[0].x1, 1290 / 7);
    EXPECT_DOUBLE_EQ(titles[0].y1, 10);
    EXPECT_DOUBLE_EQ(titles[1].y1, 40);
    EXPECT_EQ(titles[0].font.colour, kBlack);
}

// A study's chart as the user reads it: the units after the axis titles, the title lines and the line of
// the conditions at the top, a legend naming the three curves with their units; no text runs into another.
TEST(ResultChart, StudyChartCarriesUnitsConditionsAndALegend) {
    for (auto [width, height] : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
        RecordingMessages m;
        auto app = appWithScreen(m, width, height);
        ChartStore& c = app->charts;
        c.chartPointCount = 11;
        for (std::size_t i = 1; i <= 11; ++i) {
            c.chartX[i] = static_cast<double>(i) - 11;
            c.chartSeries1[i] = 60 + 3 * static_cast<double>(i);
            c.chartSeries2[i] = 90 - 2 * static_cast<double>(i);
            c.chartSeries3[i] = 4 + 0.2 * static_cast<double>(i);
        }
        c.chartXMin = -10;
        c.chartXMax = 0;
        c.chartYMin = 0;
        c.chartYMax = 100;
        c.chartY2Min = 0;
        c.chartY2Max = 6;
        c.chartYAxisCount = 2;
        c.chartXLabel = "Tmin[\xB0"
                        "C]";
        c.chartYUnit = "[%]";
        c.chartY2Unit = "[c\x80/kWh]";
        c.chartLegend1 = "EF/EC";
        c.chartLegend2 = "EF/FT";
        c.chartLegend3 = "costo";
        c.chartTitle1 = "rapporti EF/FT ed EF/EC";
        c.chartTitle2 = "e costo in funzione della temperatura minima di attivazione PDC";
        c.chartConditions = "PDC n. 1 PROVA (la prima dell'archivio; progetto: n. 2) - mandata 35 \xB0"
                            "C";
        c.chartPainter = ChartPainter::ResultChart;
        RecordingCanvas canvas(width, height);
        paintGraphWindow(*app, canvas);
        const auto texts = canvas.ofKind(DrawnItem::Kind::Text);
        auto at = [&](const std::string& text) {
            return std::find_if(texts.begin(), texts.end(),
                                [&](const DrawnItem& t) { return trim(t.text) == text; });
        };
        for (const char* t : {"[%]", "[c\x80/kWh]", "EF/EC [%]", "EF/FT [%]", "costo [c\x80/kWh]",
                              "Tmin[\xB0"
                              "C]"})
            EXPECT_NE(at(t), texts.end()) << width << ": " << t;
        auto title1 = at(c.chartTitle1), title2 = at(c.chartTitle2), conditions = at(c.chartConditions);
        ASSERT_NE(title1, texts.end());
        ASSERT_NE(title2, texts.end());
        ASSERT_NE(conditions, texts.end());
        EXPECT_LT(title1->y1, title2->y1);
        EXPECT_LT(title2->y1, conditions->y1);
        // The legend's sample lines in the curves' colours: black, blue, red.
        auto lines = canvas.ofKind(DrawnItem::Kind::Line);
        for (auto legend : {std::pair<const char*, Rgb>{"EF/EC [%]", kBlack},
                            {"EF/FT [%]", kBlue},
                            {"costo [c\x80/kWh]", kRed}}) {
            const char* caption = legend.first;
            const Rgb colour = legend.second;
            auto text = at(caption);
            ASSERT_NE(text, texts.end()) << caption;
            const bool sample = std::any_of(lines.begin(), lines.end(), [&](const DrawnItem& l) {
                return l.pen.colour == colour && l.y1 == l.y2 && l.x2 <= text->x1 && l.x2 > text->x1 - 20 &&
                       l.y1 >= text->y1 && l.y1 <= text->y1 + 12;
            });
            EXPECT_TRUE(sample) << width << ": " << caption;
        }
        // Texts as boxes of the recording canvas: 4/3 of the size high, characters half as wide.
        auto box = [](const DrawnItem& t) {
            const double h = t.font.size * 4.0 / 3.0;
            struct B {
                double l, t, r, b;
            };
            return B{t.x1, t.y1, t.x1 + static_cast<double>(trimRight(t.text).size()) * h / 2, t.y1 + h};
        };
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                auto a = box(texts[i]), b = box(texts[j]);
                if (trim(texts[i].text).empty() || trim(texts[j].text).empty()) continue;
                EXPECT_FALSE(a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b)
                    << width << ": \"" << texts[i].text << "\" and \"" << texts[j].text << "\"";
            }
    }
}

TEST(ResultChart, FixedXRangeHoldsForEveryDrawingOfTheWindow) {
    ResultChart rc;
    rc.setPoints(11, -10, 1);
    rc.c.chartYMin = 0;
    rc.c.chartYMax = 100;
    rc.c.chartXRangeFixed = true;
    rc.c.chartFixedXMin = -10;
    rc.c.chartFixedXMax = 0;
    rc.c.chartFixedXStep = 1;
    rc.draw();
    RecordingCanvas again(1290, 768);
    paintGraphWindow(*rc.app, again); // covered and drawn again, or printed
    for (const RecordingCanvas* c : {&rc.canvas, &again}) {
        std::vector<std::string> row;
        for (const auto& i : c->ofKind(DrawnItem::Kind::Text))
            if (i.y1 == 674) row.push_back(trim(i.text));
        EXPECT_EQ(row, (std::vector<std::string>{"-10", "-8", "-6", "-4", "-2", ""})); // "" : empty x title
    }
}

} // namespace
} // namespace pdc

namespace pdc {
namespace {

// On a printed page (1000 x 800: device 900 x 720, margins 90, character cell 9 x 9) the title lines stand
// at the top of the page, one under the other, above the chart and clear of its labels.
TEST(ResultChart, PrintedTitlesStandAtTheTopAboveTheChart) {
    RecordingMessages m;
    auto app = test::appWithScreen(m, 1280, 800);
    ChartStore& c = app->charts;
    c.chartPointCount = 3;
    for (std::size_t i = 1; i <= 3; ++i)
        c.chartX[i] = 10.0 * static_cast<double>(i);
    c.chartXMin = 10;
    c.chartXMax = 30;
    c.chartYMax = 100;
    c.chartTitle1 = "primo";
    c.chartTitle2 = "secondo";
    c.chartPainter = ChartPainter::ResultChart;
    RecordingCanvas page(1000, 800);
    printChart(*app, page);
    std::vector<DrawnItem> titles;
    double labelsRow = -1;
    for (const auto& t : page.ofKind(DrawnItem::Kind::Text)) {
        if (t.text == "primo" || t.text == "secondo") titles.push_back(t);
        if (trim(t.text) == "10" && labelsRow < 0) labelsRow = t.y1; // the x labels come first
    }
    EXPECT_DOUBLE_EQ(labelsRow, 615);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_DOUBLE_EQ(titles[0].x1, 90);
    EXPECT_EQ(titles[0].font.size, 10);
    const double lineHeight = 10 * 4.0 / 3.0;
    EXPECT_GE(titles[0].y1, 0);
    EXPECT_GE(titles[1].y1, titles[0].y1 + lineHeight);
    // Every other text (axis labels and titles) stands below the second title line, and no line of the
    // chart but the page frame (from the page's top edge) reaches into the title lines.
    for (const auto& t : page.ofKind(DrawnItem::Kind::Text))
        if (t.text != "primo" && t.text != "secondo") {
            EXPECT_GE(t.y1, titles[1].y1 + lineHeight) << t.text;
        }
    for (const auto& l : page.ofKind(DrawnItem::Kind::Line))
        if (std::min(l.y1, l.y2) > 0) {
            EXPECT_GE(std::min(l.y1, l.y2), titles[1].y1 + lineHeight);
        }
}

} // namespace
} // namespace pdc

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "energy_test_support.h"
#include "engine/calculation/parametric_studies.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/project_record.h"

namespace pdc {
namespace {

// What the graph window was asked to show, one entry per chart.
struct ShownChart {
    std::string title2, xLabel, legend2;
    int points = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0, y2Min = 0, y2Max = 0;
    bool xFixed = false;
    std::vector<double> x, s1, s3;
    std::vector<std::string> report; // the report lines written since the previous chart
    std::string conditions, caption; // the line naming the heat pump and temperatures, the window caption
};

// The fixture archives (three provinces, three heat pumps) with the new project of Udine, the report on.
struct Studies {
    RecordingMessages m;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(m);
    std::vector<ShownChart> charts;
    std::vector<std::string> captions;
    bool fullReport = true; // the report kind in force when the studies start
    // The graph window: each chart it would show is kept.
    WindowOpenerFunction graphWindow{[this](WindowId) {
        const ChartStore& c = app->charts;
        ShownChart s{c.chartTitle2,
                     c.chartXLabel,
                     c.chartLegend2,
                     c.chartPointCount,
                     c.chartXMin,
                     c.chartXMax,
                     c.chartYMin,
                     c.chartYMax,
                     c.chartY2Min,
                     c.chartY2Max,
                     c.chartXRangeFixed,
                     {},
                     {},
                     {},
                     {},
                     c.chartConditions,
                     c.chartCaption};
        for (int i = 1; i <= c.chartPointCount; ++i) {
            s.x.push_back(c.chartX[static_cast<std::size_t>(i)]);
            s.s1.push_back(c.chartSeries1[static_cast<std::size_t>(i)]);
            s.s3.push_back(c.chartSeries3[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(c.chartPainter, ChartPainter::ResultChart);
        for (int i = 1; i <= app->report.reportLineCount; ++i)
            s.report.push_back(app->report.reportLines[static_cast<std::size_t>(i)]);
        // Each study's lines start from an empty buffer, so the 1000 lines hold them; a muted report stays
        // so.
        const bool muted = app->report.reportMuted;
        reportClear(app->report);
        reportMute(app->report, muted);
        charts.push_back(s);
    }};

    Studies() {
        loadReferenceData(*app, std::string(PDC_FIXTURES_DIR) + "/");
        app->charts.windows = &graphWindow;
    }
    // The project of the second heat pump, -5 °C minimum activation, 45 °C flow, under the program's caption.
    ProjectRecord& openProjectOfPump2() {
        ProjectRecord& p = app->project;
        p.selectedHeatPump = 2;
        p.minHeatPumpTemp = -5;
        p.flowTemp = 45;
        app->ui.mainCaption = "Programma brenvik";
        return p;
    }
    void run() {
        runParametricStudies(*app, fullReport, [this] { captions.push_back(app->ui.mainCaption); });
    }
    // The lines of a chart's study that follow `heading` and have `width` characters: its table lines,
    // between which the season analysis of each row writes its own sections.
    static std::vector<std::string> tableLines(const ShownChart& c, const std::string& heading,
                                               std::size_t width) {
        std::vector<std::string> out;
        bool in = false;
        for (const auto& l : c.report) {
            if (in && l.size() == width && l.find_first_not_of(" 0123456789.-nd") == std::string::npos)
                out.push_back(l);
            if (l == heading) in = true;
        }
        return out;
    }
};

TEST(ParametricStudies, FourChartsInOrderAndTheProjectValuesComeBack) {
    Studies st;
    ProjectRecord& p = st.openProjectOfPump2();
    st.app->charts.graphList[1].title = "grafico del calcolo";
    const auto before = encodeProjectRecord(p);
    st.run();

    ASSERT_EQ(st.charts.size(), 4u);
    EXPECT_EQ(st.charts[0].title2, "e costo  in funzione del fabbisogno termico percentuale");
    EXPECT_EQ(st.charts[1].title2, "e costo  in funzione della potenza termica della PDC=WC[kw]");
    EXPECT_EQ(st.charts[2].title2, "e costo in funzione della temperatura minima di attivazione PDC");
    EXPECT_EQ(st.charts[3].title2, "");
    EXPECT_EQ(st.charts[2].xLabel, W("Tmin[°C]"));
    EXPECT_EQ(st.charts[3].xLabel, W("tc°C"));

    // 20 + 15 + 11 + 21 = 67 rows, each announced in the caption.
    ASSERT_EQ(st.captions.size(), 67u);
    EXPECT_EQ(st.captions[0], "elaboro= 1");
    EXPECT_EQ(st.captions[19], "elaboro=20");
    EXPECT_EQ(st.captions[20], "elaboro= 1");
    EXPECT_EQ(st.captions[66], "elaboro=21");

    EXPECT_EQ(p.selectedHeatPump, 2);
    EXPECT_DOUBLE_EQ(p.minHeatPumpTemp, -5);
    EXPECT_DOUBLE_EQ(p.flowTemp, 45);
    // The studies store nothing in the graph list.
    EXPECT_EQ(st.app->charts.graphList[1].title, "grafico del calcolo");
    for (std::size_t slot = 2; slot <= 7; ++slot)
        EXPECT_EQ(st.app->charts.graphList[slot].title, "") << slot;
    EXPECT_FALSE(st.app->charts.chartXRangeFixed);
    EXPECT_EQ(st.app->ui.mainCaption, "Programma brenvik");
    // Nor anything the season analysis derived for the studies' rows: the record is byte for byte the same.
    EXPECT_EQ(encodeProjectRecord(p), before);
}

// The studies compute on a copy of the state: a row that fails (here the progress shown at row 5 of the
// heat-pump study) leaves the open project byte for byte as it was, and the results of its calculation too;
// the report holds what the studies wrote up to the failure, and the caption is given back.
TEST(ParametricStudies, AFailingRowLeavesTheProjectAndItsResultsAsTheyWere) {
    Studies st;
    ProjectRecord& p = st.openProjectOfPump2();
    const auto before = encodeProjectRecord(p);
    std::vector<double> totals;
    for (std::size_t q = 1; q <= 4; ++q)
        totals.push_back(st.app->calc.bandMonthGrandTotals[q]);

    int rows = 0;
    EXPECT_THROW(runParametricStudies(*st.app, true,
                                      [&rows] {
                                          if (++rows == 25) throw IoError("finestra chiusa");
                                      }),
                 IoError);
    EXPECT_EQ(rows, 25);
    ASSERT_EQ(st.charts.size(), 1u); // the demand study's chart only
    EXPECT_EQ(encodeProjectRecord(p), before);
    for (std::size_t q = 1; q <= 4; ++q)
        EXPECT_EQ(st.app->calc.bandMonthGrandTotals[q], totals[q - 1]) << q;
    EXPECT_EQ(st.app->ui.mainCaption, "Programma brenvik");
    bool heading = false;
    for (std::size_t i = 1; i <= st.app->report.reportLineCount; ++i)
        heading = heading || st.app->report.reportLines[i] == "Risultati per variazione pdc";
    EXPECT_TRUE(heading);
}

// Each study's chart says which heat pump and which temperatures it ran with, and how they stand to the
// project's (the studies but the heat-pump one always take the first heat pump of the archive).
TEST(ParametricStudies, EachChartNamesTheHeatPumpAndTemperaturesItRanWith) {
    struct Case {
        std::uint16_t pump;
        double minTemp, flowTemp;
        std::vector<std::string> conditions;
    };
    Studies names;
    const std::string pump1 = "PDC n. 1 " + trim(names.app->heatPumps.heatPumpArchive[1].name);
    const std::string three = "le 3 PDC fra le prime 15 dell'archivio";
    const Case cases[] = {
        {2,
         -5,
         45,
         {pump1 + " (la prima dell'archivio; progetto: n. 2) - mandata 35 \xB0"
                  "C (progetto 45 \xB0"
                  "C) - minima "
                  "attivazione -10 \xB0"
                  "C (progetto -5 \xB0"
                  "C)",
          three + " - mandata 35 \xB0"
                  "C (progetto 45 \xB0"
                  "C) - minima attivazione -10 \xB0"
                  "C (progetto -5 \xB0"
                  "C)",
          pump1 + " (la prima dell'archivio; progetto: n. 2) - mandata 35 \xB0"
                  "C (progetto 45 \xB0"
                  "C)",
          pump1 + " (la prima dell'archivio; progetto: n. 2) - minima attivazione 0 \xB0"
                  "C (progetto -5 \xB0"
                  "C)"}},
        {1,
         -10,
         35,
         {pump1 + " (quella del progetto) - mandata 35 \xB0"
                  "C - minima attivazione -10 \xB0"
                  "C",
          three + " - mandata 35 \xB0"
                  "C - minima attivazione -10 \xB0"
                  "C",
          pump1 + " (quella del progetto) - mandata 35 \xB0"
                  "C",
          pump1 + " (quella del progetto) - minima attivazione 0 \xB0"
                  "C (progetto -10 \xB0"
                  "C)"}},
    };
    for (const Case& k : cases) {
        Studies st;
        ProjectRecord& p = st.app->project;
        p.selectedHeatPump = k.pump;
        p.minHeatPumpTemp = k.minTemp;
        p.flowTemp = k.flowTemp;
        st.run();
        ASSERT_EQ(st.charts.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(st.charts[i].conditions, k.conditions[i]) << "study " << i + 1;
        EXPECT_EQ(st.charts[0].caption, "Studio 1 di 4: al variare del fabbisogno termico");
        EXPECT_EQ(st.charts[1].caption, "Studio 2 di 4: al variare della pompa di calore");
        EXPECT_EQ(st.charts[2].caption, "Studio 3 di 4: al variare della temperatura minima di attivazione");
        EXPECT_EQ(st.charts[3].caption, "Studio 4 di 4: al variare della temperatura di mandata");
    }
}

// Each study run alone gives the table, the chart and the caption rows it gives after the studies before
// it, and gives the project values back; the project's own values differ from those the studies set.
TEST(ParametricStudies, EachStudyAloneAsAfterTheOthers) {
    auto setUp = [](Studies& st) {
        ProjectRecord& p = st.app->project;
        p.selectedHeatPump = 2;
        p.minHeatPumpTemp = -5;
        p.flowTemp = 45;
        st.fullReport = true;
    };
    Studies all;
    setUp(all);
    all.run();
    ASSERT_EQ(all.charts.size(), 4u);
    const std::size_t rows[] = {20, 15, 11, 21};
    std::size_t firstCaption = 0;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        Studies one;
        setUp(one);
        runParametricStudy(*one.app, k, one.fullReport,
                           [&one] { one.captions.push_back(one.app->ui.mainCaption); });
        ASSERT_EQ(one.charts.size(), 1u);
        const ShownChart& a = one.charts[0];
        const ShownChart& b = all.charts[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(a.report, b.report);
        EXPECT_EQ(a.title2, b.title2);
        EXPECT_EQ(a.points, b.points);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.s1, b.s1);
        EXPECT_EQ(a.s3, b.s3);
        EXPECT_EQ(a.xFixed, b.xFixed);
        EXPECT_EQ(std::vector<double>({a.xMin, a.xMax, a.yMin, a.yMax, a.y2Min, a.y2Max}),
                  std::vector<double>({b.xMin, b.xMax, b.yMin, b.yMax, b.y2Min, b.y2Max}));
        std::vector<std::string> captions(all.captions.begin() + static_cast<long>(firstCaption),
                                          all.captions.begin() +
                                              static_cast<long>(firstCaption + rows[k - 1]));
        EXPECT_EQ(one.captions, captions);
        firstCaption += rows[k - 1];
        EXPECT_EQ(one.app->project.selectedHeatPump, 2);
        EXPECT_DOUBLE_EQ(one.app->project.minHeatPumpTemp, -5);
        EXPECT_DOUBLE_EQ(one.app->project.flowTemp, 45);
    }
    Studies none;
    EXPECT_THROW(runParametricStudy(*none.app, 5, true), RangeError);
}

// What the studies chart and tabulate does not depend on whether their season analyses are seen: with the
// report on (every section of every row's analysis written), muted (as the chooser starts them) or with the
// tables alone, the charts hold the same values, and the tables alone are the table lines of the report.
TEST(ParametricStudies, SameTablesAndChartsWhetherTheSeasonAnalysesAreSeenOrNot) {
    enum class Way { Seen, Muted, TablesOnly };
    auto runWith = [](Studies& st, Way way) {
        st.openProjectOfPump2();
        st.fullReport = true;
        if (way == Way::Muted) reportMute(st.app->report, true);
        runParametricStudies(*st.app, st.fullReport, {},
                             way == Way::TablesOnly ? StudyReport::TablesOnly : StudyReport::Everything);
        EXPECT_EQ(st.app->project.selectedHeatPump, 2);
    };
    Studies seen, muted, tables;
    runWith(seen, Way::Seen);
    runWith(muted, Way::Muted);
    runWith(tables, Way::TablesOnly);
    ASSERT_EQ(seen.charts.size(), 4u);
    for (const Studies* other : {&muted, &tables}) {
        ASSERT_EQ(other->charts.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const ShownChart& a = seen.charts[k];
            const ShownChart& b = other->charts[k];
            EXPECT_EQ(a.x, b.x);
            EXPECT_EQ(a.s1, b.s1);
            EXPECT_EQ(a.s3, b.s3);
            EXPECT_EQ(std::vector<double>({a.xMin, a.xMax, a.yMin, a.yMax, a.y2Min, a.y2Max}),
                      std::vector<double>({b.xMin, b.xMax, b.yMin, b.yMax, b.y2Min, b.y2Max}));
            EXPECT_EQ(a.conditions, b.conditions);
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(muted.charts[k].report.empty());
        // Each line of the tables alone comes, in its order, among the lines of the report seen whole, which
        // has more (the season analyses' sections), up to the buffer's 1000 lines.
        const std::vector<std::string>& whole = seen.charts[k].report;
        const std::vector<std::string>& alone = tables.charts[k].report;
        ASSERT_GE(alone.size(), 8u);
        EXPECT_GT(whole.size(), alone.size());
        const bool filled = whole.size() == kReportLines;
        auto at = whole.begin();
        std::size_t found = 0;
        for (const std::string& line : alone) {
            at = std::find(at, whole.end(), line);
            if (at == whole.end()) {
                EXPECT_TRUE(filled) << line;
                break;
            }
            ++at;
            ++found;
        }
        EXPECT_GE(found, 8u); // the heading lines and rows of the study
    }
}

TEST(ParametricStudies, DemandStudyXIsAboutTenTimesTheRow) {
    Studies st;
    st.fullReport = false; // the season analysis of each row writes its short sections only
    st.run();
    const ShownChart& c = st.charts[0];
    ASSERT_EQ(c.points, 20);
    for (int j = 1; j <= 20; ++j)
        EXPECT_NEAR(c.x[static_cast<std::size_t>(j - 1)], 10.0 * j, 0.2 * j) << j;
    EXPECT_DOUBLE_EQ(c.xMin, c.x.front());
    EXPECT_DOUBLE_EQ(c.xMax, c.x.back());
    EXPECT_DOUBLE_EQ(c.yMax, 100);
    EXPECT_DOUBLE_EQ(c.y2Max, 12);
    // A larger demand keeps the same heat pump busier: it supplies more of the heat it could give.
    EXPECT_LT(c.s1.front(), c.s1.back());
    // Table lines of eleven 7-character fields, FT (the first) about j x the degree days.
    auto table = Studies::tableLines(
        c, W("   kwh   kwh    kwh    kwh                               °C     E/kwh    kw"), 77);
    // The buffer of 1000 lines may run out before the last rows.
    ASSERT_GE(table.size(), 15u);
    double degreeDays = st.app->project.degreeDays;
    ASSERT_GT(degreeDays, 1000);
    for (std::size_t j = 0; j < table.size(); ++j)
        EXPECT_NEAR(numberOr0(trim(table[j].substr(0, 7))), degreeDays * static_cast<double>(j + 1),
                    0.02 * degreeDays * static_cast<double>(j + 1))
            << table[j];
}

TEST(ParametricStudies, FifteenHeatPumpRowsWithAThreePumpCatalogue) {
    Studies st;
    ASSERT_EQ(st.app->heatPumps.heatPumpCount, 3);
    st.run();
    auto table = Studies::tableLines(
        st.charts[1], W("  kwh   kwh    kwh                                 °C    E/kwh     kw"), 70);
    ASSERT_EQ(table.size(), 15u);
    for (std::size_t j = 3; j < 15; ++j) {
        // An empty slot: no heat-pump power, no heat, ratios not defined.
        EXPECT_EQ(table[j].size(), 70u) << table[j];
        EXPECT_EQ(table[j].substr(0, 7), "    0  ") << table[j];
        EXPECT_EQ(table[j].substr(42, 7), "   n.d.") << table[j]; // EF/EC: nothing it could give
        EXPECT_EQ(table[j].substr(63, 7), "    0.0") << table[j];
    }
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_NE(table[j].substr(63, 7), "    0.0") << table[j];
    // The chart holds the three heat pumps in order of power.
    const ShownChart& c = st.charts[1];
    ASSERT_EQ(c.points, 3);
    EXPECT_LE(c.x[0], c.x[1]);
    EXPECT_LE(c.x[1], c.x[2]);
    EXPECT_DOUBLE_EQ(c.xMin, c.x[0]);
    EXPECT_DOUBLE_EQ(c.xMax, c.x[2]);
    EXPECT_DOUBLE_EQ(c.yMin, 30);
}

TEST(ParametricStudies, MinimumTemperatureAxisIsFixedWhileShownAndFlowChartHasNoSecondCurve) {
    Studies st;
    st.run();
    const ShownChart& t = st.charts[2];
    EXPECT_TRUE(t.xFixed);
    ASSERT_EQ(t.points, 11);
    for (int j = 1; j <= 11; ++j)
        EXPECT_DOUBLE_EQ(t.x[static_cast<std::size_t>(j - 1)], j - 11.0);
    const ShownChart& f = st.charts[3];
    EXPECT_FALSE(f.xFixed);
    EXPECT_EQ(f.legend2, "");
    ASSERT_EQ(f.points, 21);
    EXPECT_DOUBLE_EQ(f.xMin, 35);
    EXPECT_DOUBLE_EQ(f.xMax, 55);
    // The COP axis runs from 1.5 to 4.5, or further when a COP lies beyond.
    double copLo = *std::min_element(f.s1.begin(), f.s1.end()),
           copHi = *std::max_element(f.s1.begin(), f.s1.end());
    EXPECT_DOUBLE_EQ(f.yMin, std::min(1.5, copLo));
    EXPECT_DOUBLE_EQ(f.yMax, std::max(4.5, copHi));
    EXPECT_DOUBLE_EQ(f.y2Min, 0);
    EXPECT_GE(f.y2Max, 120);
    // A warmer flow lowers the COP.
    EXPECT_GT(f.s1.front(), f.s1.back());
}

// A row computed by hand: every hour at 5 °C, ks 0.4 (6 kW of demand), a heat pump of 10 kW and COP 4,
// the example part-load class (95 % at 60 % load). Zone E heats from 15 October to 15 April: 183 days.
TEST(ParametricStudies, RowFiguresByHand) {
    testing::EnergyFixture f;
    AppState& app = *f.app;
    testing::fillYear(app, [](int, int, int) { return 5.0; });
    testing::constantPump(app, 1, 10, 4);
    testing::examplePartLoadClass(app);
    testing::zoneEProject(app);
    app.project.ks = 0.4;
    app.project.electricityPrice = 0.2;

    // The row runs the heat pump and temperatures it is given, not the project's.
    app.project.selectedHeatPump = 2;
    app.project.flowTemp = 55;
    app.project.minHeatPumpTemp = 10;
    const PumpSetting point{.heatPump = 1, .flowTemp = 35, .minHeatPumpTemp = -10};
    StudyRow s = parametricRow(app, 3, 4, point);
    const double hours = 183 * 24;
    EXPECT_DOUBLE_EQ(s.hours, hours);
    EXPECT_NEAR(s.ft, 6 * hours, 1e-6);
    EXPECT_NEAR(s.etc, 10 * hours, 1e-6);
    EXPECT_NEAR(s.etf, 6 * hours, 1e-6);
    EXPECT_NEAR(s.eea, 6 / 3.8 * hours, 1e-6);
    EXPECT_NEAR(s.cop, 3.8, 1e-9);
    EXPECT_NEAR(s.efFt, 100, 1e-9);
    EXPECT_NEAR(s.efEc, 60, 1e-9);
    EXPECT_NEAR(s.unitCost, 0.2 / 3.8, 1e-9);
    EXPECT_DOUBLE_EQ(s.wc, 10);
    EXPECT_DOUBLE_EQ(app.charts.chartX[3], -10);
    EXPECT_NEAR(app.charts.chartSeries1[3], 60, 1e-9);
    EXPECT_NEAR(app.charts.chartSeries2[3], 100, 1e-9);
    EXPECT_NEAR(app.charts.chartSeries3[3], 100 * 0.2 / 3.8, 1e-9);
    ASSERT_EQ(app.report.reportLineCount, 1);
    // ETC 43920, ETF 26352, EEA 6934.7, 4392 hours, COP 3.80, 100.0 %, 60.0 %, -10.0 °C, 0.053 EUR/kWh, 10
    // kW.
    EXPECT_EQ(app.report.reportLines[1],
              "43920  26352   6935   4392  3.80   100.0     60.0 -10.0  0.053    10.0");

    // Above 5 °C the heat pump never runs: no line, and the shares are left out of the chart.
    StudyRow none = parametricRow(app, 4, 4, {.heatPump = 1, .flowTemp = 35, .minHeatPumpTemp = 6});
    EXPECT_DOUBLE_EQ(none.hours, 0);
    EXPECT_FALSE(none.efEcDefined);
    EXPECT_FALSE(none.copDefined);
    EXPECT_TRUE(std::isnan(app.charts.chartSeries1[4]));
    EXPECT_NEAR(app.charts.chartSeries2[4], 0, 1e-12); // nothing supplied of a defined demand
    EXPECT_EQ(app.report.reportLineCount, 1);
}

} // namespace
} // namespace pdc

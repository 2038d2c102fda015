#include "engine/calculation/band_tables.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/year_fixture.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/encoding.h"

namespace pdc {
namespace {

using test::YearFixture;

// Pump 1: UNI table linear in the cold source, so interpolation is exact: power 6 + 0.2 T kW and
// COP 3 + 0.12 T (clamped to -10..16 °C by the model). Pump 2 is an empty slot (no power, no COP).
// Part-load class 1: factor 80 % at no load rising linearly to 100 % at full load.
// ks = 0.5 kWh/(°C·h). Zone F, every hour 25 °C (in no band) except:
//   10 January 00-11  6.2 °C  (band 22, [6, 7))     20 December 00-06  -12 °C (band 4, not listed)
//   10 February 00-02 -9.7 °C (band 6, [-10, -9))   10 March 00-04     19.9 °C (band 35, [19, 20))
struct BandFixture : YearFixture {
    BandFixture() {
        HeatPumpRecord& p = app->heatPumps.heatPumpArchive[1];
        p.name = "LINEARE";
        p.tableType = kTableUni;
        for (std::size_t r = 1; r <= kUniColdAxis.size(); ++r)
            for (std::size_t h = 1; h <= 3; ++h) {
                p.power[r][h] = 6 + 0.2 * kUniColdAxis[r - 1];
                p.cop[r][h] = 3 + 0.12 * kUniColdAxis[r - 1];
            }
        PartLoadClass& c = app->heatPumps.partLoadClasses[1];
        c.load[1] = 0;
        c.factor[1] = 80;
        c.load[2] = 100;
        c.factor[2] = 100;
        ProjectRecord& project = app->project;
        project.selectedHeatPump = 1;
        project.selectedPartLoadClass = 1;
        project.flowTemp = 35;
        project.climateZone = "F";
        project.ks = 0.5;
        setWorkingYear([](int m, int d, int h) {
            if (m == 1 && d == 10 && h < 12) return 6.2;
            if (m == 2 && d == 10 && h < 3) return -9.7;
            if (m == 3 && d == 10 && h < 5) return 19.9;
            if (m == 12 && d == 20 && h < 7) return -12.0;
            return 25.0;
        });
        temperatureBands(*app);
    }
};

TEST(BandPowerTable, LinesOfTheListedBands) {
    BandFixture f;
    bandPowerTable(*f.app, RunOptions{}, projectPumpSetting(f.app->project));
    std::string text = f.reportText();
    // Band 22, mid 6.5 °C: wt 7.3, wter 6.75, car 92.5 %, cop 3.78, Y 0.985, copt 3.72, wf = wter,
    // EF 12 x 6.75 = 81, EA 81 / 3.723 = 21.8.
    EXPECT_NE(text.find("   6.0   7.0  7.30  6.75  92.5   3.8  0.98   3.7    6.75    81      22    12\n"),
              std::string::npos)
        << text;
    // Band 21, mid 5.5 °C: wter 7.25 above wt 7.1: full load shown without decimals, wf = wt; no hours.
    EXPECT_NE(text.find("   5.0   6.0  7.10  7.25   100   3.7  1.00   3.7    7.10     0       0     0\n"),
              std::string::npos);
    // Band 6, mid -9.5 °C: wt 4.1, wter 14.75, cop 1.86; EF 3 x 4.1 = 12.3, EA 12.3 / 1.86 = 6.6.
    EXPECT_NE(text.find("\n -10.0  -9.0  4.10 14.75   100   1.9  1.00   1.9    4.10    12       7     3\n"),
              std::string::npos);
    // Band 35, mid 19.5 °C, cold source clamped to 16 °C: wt 9.2, cop 4.92, car 2.7 %, Y 0.805.
    EXPECT_NE(text.find("  19.0  20.0  9.20  0.25   2.7   4.9  0.81   4.0    0.25     1       0     5\n"),
              std::string::npos);
    EXPECT_EQ(text.find("\n -11.0"), std::string::npos); // bands colder than -10 °C are not listed
    EXPECT_NE(text.find("\nTOTALE ORE=       20\n"), std::string::npos); // the 7 hours at -12 °C left out
    const std::string head =
        std::string(76, '-') +
        "\nSuddivisione delle temperature/potenze nelle fasce orarie\n"
        "Calcolo effettuato a prescindere dai limiti di temperatura\n"
        "della PDC\n"
        "..t1....t2....wt....wter.car%...cop.....Y..copt....wf......EF......EA.....ORE\n" +
        W("..°C    °C    kw    kw                             kw      kwh     kwh\n") + " -10.0  -9.0";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Separator, 5 heading lines, 30 bands, total, separator, 9 legend lines, separator.
    EXPECT_EQ(f.app->report.reportLineCount, 1 + 5 + 30 + 1 + 1 + 9 + 1);
    EXPECT_EQ(f.app->report.reportLineStyles[2], kStyleHeading);
}

TEST(BandPowerTable, PumpWithoutPowerOrCop) {
    BandFixture f;
    f.app->project.selectedHeatPump = 2; // empty slot
    bandPowerTable(*f.app, RunOptions{}, projectPumpSetting(f.app->project));
    std::string text = f.reportText();
    // No power: full load and nothing supplied; no COP: the electricity cannot be formed.
    EXPECT_NE(text.find("   6.0   7.0  0.00  6.75   100   0.0  1.00   0.0    0.00     0    n.d.    12\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

TEST(BandPowerTable, StoresChartSevenOnlyWhenChartsAreStored) {
    BandFixture f;
    bandPowerTable(*f.app, RunOptions{.fullReport = true, .storeCharts = false},
                   projectPumpSetting(f.app->project));
    EXPECT_EQ(f.app->charts.graphList[7].barCount, 0);

    bandPowerTable(*f.app, RunOptions{.fullReport = true, .storeCharts = true},
                   projectPumpSetting(f.app->project));
    const BarChart& c = f.app->charts.graphList[7];
    EXPECT_EQ(c.title, "energia  fornita[blu] e fabbisogno energetico[rosso]");
    EXPECT_EQ(c.xTitle, W("fascia temperatura[°C]"));
    EXPECT_EQ(c.yTitle, "kwh");
    EXPECT_EQ(c.seriesCount, 2);
    EXPECT_EQ(c.barCount, 30);
    EXPECT_DOUBLE_EQ(c.categories[17], 6.5); // point 17 is band 22
    EXPECT_NEAR(c.series1[17], 7.3, 1e-12);
    EXPECT_NEAR(c.series2[17], 6.75, 1e-12);
    EXPECT_FALSE(c.wholeNumbers);
}

TEST(BandMonthTables, HoursEnergiesAndTotals) {
    BandFixture f;
    bandMonthTables(*f.app, RunOptions{.fullReport = true, .storeCharts = true},
                    projectPumpSetting(f.app->project));
    std::string text = f.reportText();
    const CalculationStore& c = f.app->calc;
    const std::string header = "  T1  T2      1      2      3      4      5      6      7      8      9     "
                               "10     11     12 Totali\n";
    EXPECT_NE(text.find("distribuzione  temperature[ore]\n" + header), std::string::npos) << text;
    const std::string z6 = "      0      0      0      0      0      0";
    // Hours: band 22 in January, band 4 (listed here) in December.
    EXPECT_NE(text.find("   6   7     12" + z6 + "      0      0      0      0      0     12\n"),
              std::string::npos);
    EXPECT_NE(text.find(" -12 -11" + z6 + "      0      0      0      0      0      7      7\n"),
              std::string::npos);
    EXPECT_NE(
        text.find(
            "totali       12      3      5      0      0      0      0      0      0      0      0      7"
            "     27\n"),
        std::string::npos)
        << text;
    // Heat-pump energy at each hour's own temperature: 12 x 7.24 = 86.9; -12 °C clamps to -10: 7 x 4.0.
    EXPECT_NEAR(c.bandMonthEnergy[1][22], 12 * 7.24, 1e-9);
    EXPECT_NEAR(c.bandMonthEnergy[12][4], 7 * 4.0, 1e-9);
    EXPECT_NE(text.find("distribuzione energia termica  fornibile dalla PDC[kwh]\n" + header),
              std::string::npos);
    EXPECT_NE(text.find("   6   7     87" + z6 + "      0      0      0      0      0     87\n"),
              std::string::npos);
    // Demand: 12 x 6.9 = 82.8 and 7 x 16 = 112; electricity: wt x car / copt summed per hour.
    EXPECT_NEAR(c.bandMonthDemand[1][22], 12 * 6.9, 1e-9);
    EXPECT_NEAR(c.bandMonthBandTotals[kBandMonthDemand][4], 112, 1e-9);
    double car = 6.9 / 7.24;
    EXPECT_NEAR(c.bandMonthElectricity[1][22], 12 * 6.9 / ((3 + 0.12 * 6.2) * (0.8 + 0.2 * car)), 1e-9);
    EXPECT_NEAR(c.bandMonthGrandTotals[kBandMonthHours], 27, 1e-12);
    EXPECT_EQ(f.app->report.reportLineCount, 1 + 1 + 1 + 4 * (1 + 1 + 35 + 1 + 1));

    const BarChart& chart = f.app->charts.graphList[6];
    EXPECT_EQ(chart.title, "energia fornibile dalla PDC e fabbisogno");
    EXPECT_EQ(chart.xTitle, W("fascia °C"));
    EXPECT_EQ(chart.yTitle, "WC[kwh]");
    EXPECT_EQ(chart.barCount, 35);
    EXPECT_TRUE(chart.wholeNumbers);
    EXPECT_DOUBLE_EQ(chart.categories[4], -12);
    EXPECT_NEAR(chart.series1[22], 12 * 7.24, 1e-9);
    EXPECT_NEAR(chart.series2[4], 112, 1e-9);
}

TEST(BandMonthTables, CellsOutsideTheShownRangeCountAsZero) {
    BandFixture f;
    // Two hours at 19.96 °C: 0.02 kWh of demand each, 0.04 in the cell (below 0.1).
    f.setWorkingYear([](int m, int d, int h) { return (m == 3 && d == 10 && h < 2) ? 19.96 : 25.0; });
    temperatureBands(*f.app);
    bandMonthTables(*f.app, RunOptions{}, projectPumpSetting(f.app->project));
    EXPECT_NEAR(f.app->calc.bandMonthDemand[3][35], 0.04, 1e-9);
    EXPECT_EQ(f.app->calc.bandMonthBandTotals[kBandMonthDemand][35], 0);
    EXPECT_EQ(f.app->calc.bandMonthBandTotals[kBandMonthHours][35], 2);

    // ks so large that one hour at -12 °C needs 3 200 000 kWh: shown and counted as 0.
    BandFixture big;
    big.app->project.ks = 100000;
    bandMonthTables(*big.app, RunOptions{}, projectPumpSetting(big.app->project));
    EXPECT_EQ(big.app->calc.bandMonthBandTotals[kBandMonthDemand][4], 0);
    EXPECT_EQ(big.app->calc.bandMonthBandTotals[kBandMonthHours][4], 7);
    EXPECT_NE(big.reportText().find("distribuzione fabbisogni termici[kwh]\n"), std::string::npos);
}

} // namespace
} // namespace pdc

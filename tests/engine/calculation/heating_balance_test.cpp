#include <gtest/gtest.h>

#include "energy_test_support.h"
#include "engine/calculation/heating_balance.h"
#include "engine/shell/encoding.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

using testing::EnergyFixture;

// Zone E, ks 0.2 kWh/(°C·h), an 8 kW heat pump with COP 4 everywhere and the example part-load class.
// January: 744 hours at 0 °C (load 4/8 = 50 %, Y 92.5 %, COPT 3.7).
// February: one hour at -10.0 °C (the minimum, runs: load 6/8 = 75 %, Y 97.25 %), the rest at -10.1 (off).
// March: 744 hours at 16.0 °C (the maximum, runs: load 0.8/8 = 10 %, Y 82.5 %, COPT 3.3).
// April: the period's days at 16.1 °C (off), the days after 15 April at 0 °C (outside the period).
// October: 0 °C; only the 17 days from the 15th are in the period (408 hours).
// Other months 18 °C or 25 °C: above the maximum.
class HeatingBalanceTest : public ::testing::Test, public EnergyFixture {
  protected:
    void SetUp() override {
        testing::zoneEProject(*app);
        testing::constantPump(*app, 1, 8, 4);
        testing::examplePartLoadClass(*app);
        app->project.ks = 0.2;
        testing::fillYear(*app, [](int m, int d, int k) {
            switch (m) {
            case 1:
                return 0.0;
            case 2:
                return d == 1 && k == 0 ? -10.0 : -10.1;
            case 3:
                return 16.0;
            case 4:
                return d <= 15 ? 16.1 : 0.0;
            case 10:
                return 0.0;
            case 11:
            case 12:
                return 18.0;
            default:
                return 25.0;
            }
        });
        ProjectRecord& p = app->project;
        p.monthlyHeatingDemand[1] = 3000;
        p.monthlyHeatingDemand[2] = 2500;
        p.monthlyHeatingDemand[3] = 600;
        p.monthlyHeatingDemand[10] = 800;
        app->calc.monthHeatingMeanTemp[1] = 0;
        app->calc.monthHeatingMeanTemp[2] = -10.1;
        app->calc.monthHeatingMeanTemp[3] = 16;
        app->calc.monthHeatingMeanTemp[10] = 0;
    }
};

TEST_F(HeatingBalanceTest, MonthSumsOverTheOperatingHours) {
    struct Case {
        int month;
        double hours, etc, etf, eea, car, y, copt;
    };
    const Case cases[] = {
        {1, 744, 744 * 8, 744 * 4, 744 * 4 / 3.7, 0.5, 0.925, 3.7},
        {2, 1, 8, 6, 6 / 3.89, 0.75, 0.9725, 3.89},                     // only the hour at the minimum runs
        {3, 744, 744 * 8, 744 * 0.8, 744 * 0.8 / 3.3, 0.1, 0.825, 3.3}, // the maximum runs
        {4, 0, 0, 0, 0, 0, 0, 0}, // 16.1 °C off; after 15 April outside
        {10, 408, 408 * 8, 408 * 4, 408 * 4 / 3.7, 0.5, 0.925, 3.7},
        {12, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        MonthBalance b = monthBalance(*app, c.month);
        SCOPED_TRACE(c.month);
        EXPECT_DOUBLE_EQ(b.hours, c.hours);
        EXPECT_NEAR(b.etc, c.etc, 1e-9);
        EXPECT_NEAR(b.etf, c.etf, 1e-9);
        EXPECT_NEAR(b.eea, c.eea, 1e-9);
        EXPECT_NEAR(b.meanCar, c.car, 1e-12);
        EXPECT_NEAR(b.meanY, c.y, 1e-12);
        EXPECT_NEAR(b.meanCopt, c.copt, 1e-12);
    }
}

TEST_F(HeatingBalanceTest, DemandAboveThePowerRunsAtFullLoadWithoutCarryingTheDeficit) {
    app->project.ks = 1; // January: 20 kW needed, 8 kW available
    MonthBalance b = monthBalance(*app, 1);
    EXPECT_DOUBLE_EQ(b.meanCar, 1);
    EXPECT_DOUBLE_EQ(b.etf, 744 * 8);
    EXPECT_DOUBLE_EQ(b.etc, 744 * 8);
    EXPECT_DOUBLE_EQ(b.eea, 744 * 8 / 4.0); // Y = 100 % at full load
}

TEST_F(HeatingBalanceTest, ReportLinesTotalsAndCosts) {
    heatingBalance(*app);
    std::string text = toUtf8(reportText(app->report));
    // Lines run from June to May, months without operating hours are left out.
    const char* expected = "Calcolo riscaldamento\n"
                           "mese..........FT      TA......WTC....ETF....EEA....CAR....COP....ore\n"
                           "              kwh     °C      kwh....kwh....kwh....%......\n"
                           "Ottobre         800    0.0   3264   1632    441     50   3.70    408\n"
                           "Gennaio        3000    0.0   5952   2976    804     50   3.70    744\n"
                           "Febbraio       2500  -10.1      8      6      2     75   3.89      1\n"
                           "Marzo           600   16.0   5952    595    180     10   3.30    744\n"
                           // ΣFT 6900, ΣETC 15176, ΣETF 5209.2, ΣEEA 1427.31, COP 5209.2 / 1427.31 = 3.65
                           "               6900         15176   5209   1427          3.65   1897\n"
                           "----------------------------------------------------------------------------\n"
                           // 100 x 5209.2 / 6900; 1427.31 x 0.2 euro; 285.46 / 5209.2 euro/kWh
                           "percentuale energia fornita dalla PDC:    75.5\n"
                           "Spesa energia elettrica[euro]        :     285\n"
                           "Costo energia termica:[euro/kwh]     :   0.055\n"
                           "Legenda\n";
    EXPECT_EQ(text.substr(0, std::string(expected).size()), expected);

    const EnergyStore& e = app->energy;
    EXPECT_NEAR(e.seasonEtf, 5209.2, 1e-9);
    EXPECT_NEAR(e.seasonEea, 1427.311458221, 1e-6);
    EXPECT_DOUBLE_EQ(e.seasonEtc, 15176);
    EXPECT_DOUBLE_EQ(e.monthlyPdcHours[3], 744);
    EXPECT_DOUBLE_EQ(e.monthlyEtf[10], 1632);
    EXPECT_EQ(app->report.reportLineStyles[1], kStyleTitle);
    EXPECT_EQ(app->report.reportLineStyles[2], kStyleNormal);
}

TEST_F(HeatingBalanceTest, StoresTheThreeMonthlyCharts) {
    heatingBalance(*app);
    const auto& g = app->charts.graphList;
    EXPECT_EQ(g[3].title, "energia fornibile dalla PDC e fornita");
    EXPECT_EQ(g[3].seriesCount, 2);
    EXPECT_DOUBLE_EQ(g[3].series1[1], 5952);  // ETC of January, blue
    EXPECT_DOUBLE_EQ(g[3].series2[10], 1632); // ETF of October, red
    EXPECT_DOUBLE_EQ(g[3].yMax, 7000);        // 1.1 x 5952 = 6547 on steps of 500
    EXPECT_TRUE(g[3].monthLabels);
    EXPECT_EQ(g[4].title, "energia  elettrica assorbita");
    EXPECT_EQ(g[4].seriesCount, 1);
    EXPECT_NEAR(g[4].series1[3], 744 * 0.8 / 3.3, 1e-9);
    EXPECT_EQ(g[5].title, "COP stagionale medio");
    EXPECT_EQ(g[5].yTitle, "COP");
    EXPECT_NEAR(g[5].series1[2], 3.89, 1e-12);
    EXPECT_FALSE(g[5].wholeNumbers);
    EXPECT_TRUE(g[4].wholeNumbers);
}

TEST_F(HeatingBalanceTest, NoPowerNoDemandGivesNdInsteadOfNumbers) {
    app->heatPumps.heatPumpArchive[1] = HeatPumpRecord{}; // an empty slot: no power, no COP
    app->project.monthlyHeatingDemand.fill(0);
    heatingBalance(*app);
    std::string text = reportText(app->report);
    // Hours run (car 1, nothing supplied, no electricity): the month line has no COP.
    EXPECT_NE(text.find("Gennaio           0    0.0      0      0      0    100           744\n"),
              std::string::npos)
        << text;
    std::string blank7(7, ' ');
    std::string total = std::string(12, ' ') + "      0" + blank7 + "      0" + "      0" + "      0" +
                        blank7 + "   n.d." + "   1897\n";
    EXPECT_NE(text.find(total), std::string::npos) << text;
    EXPECT_NE(text.find("percentuale energia fornita dalla PDC:    n.d.\n"), std::string::npos);
    EXPECT_NE(text.find("Spesa energia elettrica[euro]        :       0\n"), std::string::npos);
    EXPECT_NE(text.find("Costo energia termica:[euro/kwh]     :    n.d.\n"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

TEST_F(HeatingBalanceTest, HoursAbove20DegreesSupplyNothing) {
    app->project.maxPlantTemp = 25;
    app->project.climateZone = "F"; // every day in the period
    testing::fillYear(*app, [](int m, int, int) { return m == 7 ? 22.0 : 30.0; });
    MonthBalance b = monthBalance(*app, 7);
    EXPECT_DOUBLE_EQ(b.hours, 744);   // the plant runs up to 25 °C
    EXPECT_DOUBLE_EQ(b.etc, 744 * 8); // the pump could give its power
    EXPECT_DOUBLE_EQ(b.etf, 0);       // but no heat is needed: nothing supplied, no electricity
    EXPECT_DOUBLE_EQ(b.eea, 0);
    EXPECT_DOUBLE_EQ(b.meanCar, 0);
}

TEST(HeatPumpAvailable, BothLimitsIncluded) {
    EnergyFixture f;
    f.app->project.minHeatPumpTemp = -7;
    f.app->project.maxPlantTemp = 16;
    struct Case {
        double t;
        bool available;
    } cases[] = {{-7, true}, {-7.1, false}, {16, true}, {16.1, false}, {0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(heatPumpAvailable(*f.app, c.t), c.available) << c.t;
}

} // namespace
} // namespace pdc

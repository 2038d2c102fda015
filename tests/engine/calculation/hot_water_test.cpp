/*
 * Checks the domestic hot water calculation at three levels: litres per day from the floor area,
 * yearly energy from litres and water temperature, and the monthly balance of a heat pump covering
 * that demand. The balance tests fill the state, call dhwBalance once, then read its results both
 * as report text and as numbers in the energy store. Report lines are matched with their exact
 * spacing, so a changed column width fails them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "energy_test_support.h"
#include "engine/calculation/hot_water.h"
#include "engine/shell/encoding.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

using testing::EnergyFixture;

// The limits belong to different formulas: 50 m² still takes 1.8 l (90, where the power law gives
// about 89.8), and 200 m² still takes the power law (259.1, where 1.3 l would give 260).
TEST(DhwLitresPerDay, ThreeRangesOfFloorArea) {
    struct Case {
        double area, litres, tolerance;
    } cases[] = {
        {10, 18, 1e-12},                        // 1.8 l per m² up to 50 m²
        {50, 90, 1e-12},    {120, 175.3, 0.05}, // 4.514 x 120^-0.2356 x 120
        {200, 259.1, 0.05}, {300, 390, 1e-12},  // 1.3 l per m² above 200 m²
    };
    for (const auto& c : cases)
        EXPECT_NEAR(dhwLitresPerDay(c.area), c.litres, c.tolerance) << c.area;
}

TEST(DhwAnnualEnergy, HeatOfTheDailyWaterOverTheYear) {
    EnergyFixture f;
    f.app->project.floorArea = 120;
    f.app->project.dhwTemp = 55;
    // 175.34 l x 365 d x 0.001163 kWh/(l K) x 40 K
    EXPECT_NEAR(dhwAnnualEnergy(*f.app), 2977.3, 0.1);
    EXPECT_NEAR(dhwAnnualEnergy(*f.app) / 12, 248.1, 0.01);
    // The heating starts from 15 °C, so water wanted at 15 °C needs no energy.
    f.app->project.dhwTemp = 15;
    EXPECT_DOUBLE_EQ(dhwAnnualEnergy(*f.app), 0);
}

// The monthly demand is set by hand and not derived from the floor area, so the months total 12 x
// 248 = 2976 kWh while the yearly figure from 120 m² prints 2977.
class DhwBalanceTest : public ::testing::Test, public EnergyFixture {
  protected:
    void SetUp() override {
        testing::zoneEProject(*app);
        testing::constantPump(*app, 1, 8, 4);
        for (int m = 1; m <= 12; ++m) {
            app->project.monthlyDhwDemand[m] = 248;
            // A different mean for each month, January -1.5 to December 9.5, ties each expected
            // line to its month; the pump's figures do not vary with it.
            app->calc.monthMeanTemp[m] = m - 2.5;
        }
    }
};

TEST_F(DhwBalanceTest, HoursAndElectricityAtFullPower) {
    dhwBalance(*app);
    std::string text = toUtf8(reportText(app->report));
    // 248 kWh at 8 kW: 31 hours; 8 / 4 = 2 kW absorbed: 62 kWh.
    EXPECT_NE(text.find("Gennaio           -1.5      248     8.00     4.00     2.00     31.0     62.0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Dicembre           9.5      248     8.00     4.00     2.00     31.0     62.0\n"),
              std::string::npos);
    // Σ 2976 kWh, COP 2976 / 744 = 4, 372 hours, 744 kWh.
    EXPECT_NE(text.find("totali                     2976              4.00             372      744\n"),
              std::string::npos)
        << text;
    // Floor area 120 m², 55 °C.
    EXPECT_NE(text.find("e tmandata=55 °C cond DT=40°C\n"), std::string::npos);
    EXPECT_NE(text.find("Il consumo  di ACS è:175.3 Litri/giorno\n"), std::string::npos);
    EXPECT_NE(text.find("Energia annua per ACS:  2977 kwh\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(app->energy.dhwHours[4], 31);
    EXPECT_DOUBLE_EQ(app->energy.dhwEea[7], 62);
    EXPECT_DOUBLE_EQ(app->energy.dhwSeasonDemand, 2976);
    EXPECT_DOUBLE_EQ(app->energy.dhwSeasonEea, 744);
}

TEST_F(DhwBalanceTest, NoPowerGivesNdAndKeepsTheOtherTotals) {
    app->heatPumps.heatPumpArchive[1] = HeatPumpRecord{}; // no power, no COP at any temperature
    dhwBalance(*app);
    std::string text = reportText(app->report);
    EXPECT_NE(text.find("Marzo              0.5      248     0.00     0.00     n.d.     n.d.     n.d.\n"),
              std::string::npos)
        << text;
    // The demand total stays; without electricity the seasonal COP shows 0.00.
    EXPECT_NE(text.find("totali                     2976              0.00               0        0\n"),
              std::string::npos)
        << text;
    // The store holds plain zeros where the report prints n.d., so sums over the months stay
    // finite.
    EXPECT_DOUBLE_EQ(app->energy.dhwHours[3], 0);
    EXPECT_DOUBLE_EQ(app->energy.dhwEea[3], 0);
    // The search covers the whole report, labels included.
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

// Both inputs must be cleared, since the month lines follow the stored demand and the yearly line
// follows the water temperature. With a working pump, 0 / 8 kW is a true 0.0 hours and not n.d.
TEST_F(DhwBalanceTest, NoHeatingOfTheWaterNeedsNoHours) {
    app->project.monthlyDhwDemand.fill(0);
    app->project.dhwTemp = 15;
    dhwBalance(*app);
    std::string text = reportText(app->report);
    EXPECT_NE(text.find("Luglio             4.5        0     8.00     4.00     2.00      0.0      0.0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Energia annua per ACS:     0 kwh\n"), std::string::npos);
}

} // namespace
} // namespace pdc

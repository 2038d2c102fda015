#include <gtest/gtest.h>

#include "energy_test_support.h"
#include "engine/calculation/verification.h"
#include "engine/shell/encoding.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

using testing::EnergyFixture;

// Zone E. January 1st: hours 0-7 at the minimum -10.0 °C (heat pump on), 8-15 at -10.1 (heat pump off),
// 16-23 at the maximum 16.0 (plant on); the rest of January at 16.1 (plant off). Every other day 10 °C.
class OperatingHoursTest : public ::testing::Test, public EnergyFixture {
  protected:
    void SetUp() override {
        testing::zoneEProject(*app);
        testing::fillYear(*app, [](int m, int d, int k) {
            if (m != 1) return 10.0;
            if (d > 1) return 16.1;
            return k < 8 ? -10.0 : k < 16 ? -10.1 : 16.0;
        });
    }
};

TEST_F(OperatingHoursTest, CountsHoursOfThePeriodAtTheThresholds) {
    operatingHoursReport(*app, projectPumpSetting(app->project));
    std::string text = reportText(app->report);
    EXPECT_NE(text.find("Computo ore totali periodo di riscaldamento[ON risc ] con temp<= 16.0\n"),
              std::string::npos);
    EXPECT_NE(text.find("Computo ore attivazione PDC[ON PDC}                   con temp>=-10.0\n"),
              std::string::npos);
    EXPECT_NE(text.find("zona climatica=E\n"), std::string::npos);
    //                    tot  ON risc  OFF PDC  OFF risc  ON PDC
    EXPECT_NE(text.find("Gennaio               744        24         8       720        16\n"),
              std::string::npos)
        << text;
    // Only the 17 days from 15 October are in the period; 1 to 15 April likewise.
    EXPECT_NE(text.find("Ottobre               408       408         0         0       408\n"),
              std::string::npos);
    EXPECT_NE(text.find("Aprile                360       360         0         0       360\n"),
              std::string::npos);
    EXPECT_NE(text.find("Luglio                  0         0         0         0         0\n"),
              std::string::npos);
    // 408 + 720 + 744 + 744 + 672 + 744 + 360 hours in the period.
    EXPECT_NE(text.find("totali               4392      3672         8       720      3664\n"),
              std::string::npos);
}

TEST_F(OperatingHoursTest, MinimumAboveMaximumLeavesTheHeatPumpOff) {
    app->project.minHeatPumpTemp = 18;
    app->project.maxPlantTemp = 12;
    operatingHoursReport(*app, projectPumpSetting(app->project));
    std::string text = reportText(app->report);
    // Every 10 °C hour is below the minimum and within the maximum: no hour can run the heat pump.
    EXPECT_NE(text.find("Novembre              720       720       720         0         0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("totali               4392      3664      4392       728         0\n"),
              std::string::npos);
}

// Every hour at 10 °C except the days given; ks 0.1, hot-water demand 310 kWh in January and December
// (10 kWh a day).
class ColdestDayTest : public ::testing::Test, public EnergyFixture {
  protected:
    void SetUp() override {
        testing::zoneEProject(*app);
        app->project.ks = 0.1;
        app->project.monthlyDhwDemand[1] = 310;
        app->project.monthlyDhwDemand[12] = 310;
    }
    void year(double january10, double december15) {
        testing::fillYear(*app, [=](int m, int d, int) {
            if (m == 1 && d == 10) return january10;
            if (m == 12 && d == 15) return december15;
            return 10.0;
        });
    }
};

TEST_F(ColdestDayTest, DecemberWinsOnEqualDemand) {
    year(-5, -5);
    ColdDay dec = coldMonthDays(*app, 12);
    EXPECT_EQ(dec.dayOfYear, 349);
    EXPECT_NEAR(dec.er, 25 * 0.1 * 24 + 10, 1e-9);
    coldestDayCheck(*app);
    std::string text = reportText(app->report);
    EXPECT_NE(text.find("giorno piu freddo: 15 dicembre\n"), std::string::npos) << text;
    EXPECT_EQ(app->energy.coldestDayOfYear, 349);
}

TEST_F(ColdestDayTest, JanuaryWinsOnlyWhenStrictlyColder) {
    year(-5.1, -5);
    coldestDayCheck(*app);
    EXPECT_NE(reportText(app->report).find("giorno piu freddo: 10 gennaio\n"), std::string::npos);
    EXPECT_EQ(app->energy.coldestMonth, 1);
}

TEST_F(ColdestDayTest, HourlyLinesAndBalanceOfTheDay) {
    year(-5, -5);
    testing::constantPump(*app, 1, 2, 3); // 2 kW at every temperature: 48 kWh a day
    coldestDayCheck(*app);
    std::string text = toUtf8(reportText(app->report));
    // 25 K x 0.1 + 10 / 24 kWh each hour; ER = 60 + 10 = 70, EF = 48.
    EXPECT_NE(text.find("ora.........temp.....ER......EF\n............°C       kwh     kwh\n"
                        "       0    -5.0     2.9     2.0\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("      23    -5.0     2.9     2.0\n"), std::string::npos);
    EXPECT_NE(text.find("energia richiesta(climatizzazione [kwh]:  60.0\n"
                        "energia richiesta da ACS          [kwh]:  10.0\n"
                        "ER=energia richiesta totale       [kwh]:  70.0\n"
                        "EF=energia fornita dalla PDC      [kwh]:  48.0\n"
                        "   Energia richiesta>Energia fornita\n"
                        "differenza %: -45.8 kwh:   -22.0\n"),
              std::string::npos)
        << text;
}

TEST_F(ColdestDayTest, NoHeatPumpPowerGivesNdPercentage) {
    year(-5, -5); // heat pump slot 1 is empty: EF = 0
    coldestDayCheck(*app);
    std::string text = reportText(app->report);
    EXPECT_NE(text.find("differenza %:  n.d. kwh:   -70.0\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

} // namespace
} // namespace pdc

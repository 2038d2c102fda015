#include <gtest/gtest.h>

#include <cstdint>

#include "energy_test_support.h"
#include "engine/calculation/heating_balance.h"
#include "engine/calculation/hourly_energy.h"
#include "engine/calculation/tariff_bands.h"
#include "engine/shell/errors.h"
#include "engine/state/app_state.h"

namespace pdc {
namespace {

using testing::EnergyFixture;

// Zone E (period 15 October - 15 April), ks 0.2 kWh/(°C·h), a 3 kW heat pump with COP 4 everywhere, the
// example part-load class, activation from -10 to 16 °C.
// January at 0 °C: load 4 kW above the pump's 3 kW: the pump runs at full load (EA 3 / 4 = 0.75 kWh) and
// the backup heater gives the missing 1 kWh.
// February at -12 °C: below the activation minimum: the backup heater gives the whole 6.4 kWh.
// March at 16 °C: load 0.8 kW, car 0.2667, Y 86.667 %, COPT 3.4667, EA 0.23077 kWh, no backup.
// 1-15 April at 17 °C: above the plant's maximum, nothing. Other months 25 °C.
class HourlyEnergyTest : public ::testing::Test, public EnergyFixture {
  protected:
    void SetUp() override {
        testing::zoneEProject(*app);
        testing::constantPump(*app, 1, 3, 4);
        testing::examplePartLoadClass(*app);
        app->project.ks = 0.2;
        testing::fillYear(*app, [](int m, int d, int) {
            switch (m) {
            case 1:
                return 0.0;
            case 2:
                return -12.0;
            case 3:
                return 16.0;
            case 4:
                return d <= 15 ? 17.0 : 25.0;
            default:
                return 25.0;
            }
        });
        for (int m = 1; m <= 12; ++m) {
            app->project.monthlyDhwDemand[static_cast<std::size_t>(m)] = 240;
            app->energy.dhwEea[static_cast<std::size_t>(m)] = 80;
            app->energy.dhwHours[static_cast<std::size_t>(m)] = 60;
        }
        // June: the pump gives nothing at the hot-water temperature.
        app->energy.dhwEea[6] = 0;
        app->energy.dhwHours[6] = 0;
    }
};

TEST_F(HourlyEnergyTest, EachHourOfTheHeatingSeason) {
    HourlyEnergy e = hourlyEnergy(*app);
    struct Case {
        int hour;
        double pumpHeat, pumpElectricity, backup;
    } cases[] = {
        {1, 3, 0.75, 1},                      // 1 January 00:00
        {firstHourOfMonth(2) + 5, 0, 0, 6.4}, // February, pump off
        {firstHourOfMonth(3) + 100, 0.8, 0.8 / (4 * 0.866666666666667), 0},
        {firstHourOfMonth(4) + 3, 0, 0, 0}, // above the plant's maximum
        {firstHourOfMonth(7), 0, 0, 0},     // outside the period
    };
    for (const auto& c : cases) {
        auto i = static_cast<std::size_t>(c.hour - 1);
        EXPECT_NEAR(e.pumpHeat[i], c.pumpHeat, 1e-9) << c.hour;
        EXPECT_NEAR(e.pumpElectricity[i], c.pumpElectricity, 1e-9) << c.hour;
        EXPECT_NEAR(e.backupHeat[i], c.backup, 1e-9) << c.hour;
    }
}

TEST_F(HourlyEnergyTest, MonthSumsAreTheHeatingBalances) {
    HourlyEnergy e = hourlyEnergy(*app);
    auto heat = monthlySums(e.pumpHeat);
    auto electricity = monthlySums(e.pumpElectricity);
    auto backup = monthlySums(e.backupHeat);
    for (int m = 1; m <= 12; ++m) {
        MonthBalance b = monthBalance(*app, m);
        EXPECT_NEAR(heat[static_cast<std::size_t>(m)], b.etf, 1e-6) << m;
        EXPECT_NEAR(electricity[static_cast<std::size_t>(m)], b.eea, 1e-6) << m;
    }
    EXPECT_NEAR(backup[1], 744 * 1.0, 1e-6);
    EXPECT_NEAR(backup[2], 672 * 6.4, 1e-6);
    EXPECT_NEAR(backup[3], 0, 1e-9);
}

TEST_F(HourlyEnergyTest, HotWaterSpreadOverTheMonth) {
    HourlyEnergy e = hourlyEnergy(*app);
    auto heat = monthlySums(e.hotWaterHeat);
    auto electricity = monthlySums(e.hotWaterElectricity);
    auto backup = monthlySums(e.hotWaterBackup);
    for (int m = 1; m <= 12; ++m) {
        auto k = static_cast<std::size_t>(m);
        EXPECT_NEAR(heat[k], 240, 1e-9) << m;
        EXPECT_NEAR(electricity[k], m == 6 ? 0 : 80, 1e-9) << m;
        EXPECT_NEAR(backup[k], m == 6 ? 240 : 0, 1e-9) << m;
    }
    // One hour of January: 80 kWh over 744 hours.
    EXPECT_NEAR(e.hotWaterElectricity[10], 80.0 / 744, 1e-12);
    // Everything the house draws: pump, backup heater, hot water and its backup.
    double all = total(e.electricity());
    double expected = total(e.pumpElectricity) + 744 + 672 * 6.4 + 11 * 80 + 240;
    EXPECT_NEAR(all, expected, 1e-6);
    EXPECT_NEAR(total(e.heat()), total(e.pumpHeat) + 744 + 672 * 6.4 + 12 * 240, 1e-6);
}

// The one-pass sums are to the bit those of each table summed alone, on figures whose sums depend on the
// order of the additions; a table of the wrong length is refused, not read past its end.
TEST(HourlySums, EqualTheTablesSummedOneByOne) {
    HourlyEnergy e;
    std::uint64_t state = 7;
    for (auto* v : {&e.pumpHeat, &e.pumpElectricity, &e.backupHeat, &e.hotWaterHeat, &e.hotWaterElectricity,
                    &e.hotWaterBackup})
        for (std::size_t i = 0; i < kWorkingYearHours; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            v->push_back(static_cast<double>(state >> 11) / 9007199254740992.0 * (i % 7 == 0 ? 1e6 : 0.3));
        }
    const HourlySums s = hourlySums(e);
    EXPECT_EQ(s.pumpHeat, total(e.pumpHeat));
    EXPECT_EQ(s.pumpElectricity, total(e.pumpElectricity));
    EXPECT_EQ(s.backupHeat, total(e.backupHeat));
    EXPECT_EQ(s.hotWaterHeat, total(e.hotWaterHeat));
    EXPECT_EQ(s.hotWaterElectricity, total(e.hotWaterElectricity));
    EXPECT_EQ(s.hotWaterBackup, total(e.hotWaterBackup));
    EXPECT_EQ(s.monthlyHeat, monthlySums(e.heat()));
    EXPECT_EQ(s.monthlyElectricity, monthlySums(e.electricity()));

    e.hotWaterBackup.pop_back();
    EXPECT_THROW(hourlySums(e), RangeError);
    EXPECT_THROW(monthlySums(e.hotWaterBackup), RangeError);
}

} // namespace
} // namespace pdc

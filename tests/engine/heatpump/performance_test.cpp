#include <gtest/gtest.h>

#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/errors.h"
#include "heatpump_test_support.h"

using namespace pdc;
using pdc::testing::TestApp;

namespace {

// The fixture catalogue: pump 1 type 1, pump 2 type 2 on the fixture base curves, slot 4 empty.
struct PumpCatalogue : TestApp {
    PumpCatalogue() {
        readBaseCurves(*app);
        readHeatPumpArchive(*app, "semplificato_nuovo.csv");
    }
};

} // namespace

TEST(Performance, BilinearInterpolationAndClamping) {
    PumpCatalogue t;
    // Pump 1 power, rows -10/-7/2/7/12/16 °C, columns 35/45/55 °C:
    //   5.5 5.0 4.5 | 6 5.5 5 | 7.5 7 6.5 | 9 8.5 8 | 10 9.5 9 | 10.8 10.3 9.8
    // Pump 1 COP at 2 °C: 3.1 2.6 2.2.
    // Pump 2 power = (7, 6.5, 6) x basePower, basePower[h] = 1 + (0.02 + 0.01 h)(T - 7).
    struct Case {
        const char* what;
        int pump;
        bool power;
        double tCold, tHot, expected;
    } cases[] = {
        {"rating point is the 7 degree row", 1, true, 7, 35, 9},
        {"grid point on the cold axis", 1, true, 2, 35, 7.5},
        {"grid point on both axes", 1, true, 12, 45, 9.5},
        {"above 16 is 16", 1, true, 20, 35, 10.8},
        {"above 16, half-way on the hot axis", 1, true, 20, 40, 10.55},
        {"below -10 is -10", 1, true, -15, 35, 5.5},
        {"both clamped low-cold high-hot", 1, true, -15, 60, 4.5},
        {"hot 30 is 35", 1, true, 7, 30, 9},
        {"hot 60 is 55", 1, true, 7, 60, 8},
        {"hot 40 half-way 35..45", 1, true, 7, 40, 8.75},
        {"inside a cell", 1, true, 4.5, 40, 8.0}, // 7.25 + (8.75 - 7.25) * 2.5 / 5
        {"between extrapolated row and -7", 1, true, -8.5, 35, 5.75},
        {"between 12 and extrapolated row", 1, true, 14, 55, 9.4},
        {"COP half-way 45..55", 1, false, 2, 50, 2.4},
        {"COP at the rating point", 1, false, 7, 35, 4.1},
        {"type 2 between -10 and -8", 2, true, -9, 35, (7 * 0.49 + 7 * 0.55) / 2},
        {"type 2 between 0 and 1 at 45", 2, true, 0.5, 45, 6.5 * 0.74},
        {"type 2 at 16, hot 50", 2, true, 16, 50, (6.5 * 1.36 + 6 * 1.45) / 2},
        {"type 2 COP at 7", 2, false, 7, 55, 2.8},
        {"empty slot power", 4, true, 7, 35, 0},
        {"empty slot COP", 4, false, 7, 35, 0},
    };
    for (const auto& c : cases) {
        double v = c.power ? heatPumpPower(*t.app, c.pump, c.tCold, c.tHot)
                           : heatPumpCop(*t.app, c.pump, c.tCold, c.tHot);
        EXPECT_NEAR(v, c.expected, 1e-12) << c.what;
    }
}

TEST(Performance, NominalPowerIsTheRatingPoint) {
    PumpCatalogue t;
    EXPECT_DOUBLE_EQ(heatPumpNominalPower(*t.app, 1), 9);
    // Pump 2: its base curve is 1 at 7 °C / 35 °C, so the rating power is its value at 7 °C.
    EXPECT_DOUBLE_EQ(heatPumpNominalPower(*t.app, 2), 7);
    EXPECT_EQ(heatPumpNominalPower(*t.app, 4), 0);
}

TEST(Performance, AxesFollowTheTypeOnEveryLookup) {
    PumpCatalogue t;
    auto& a = t.app->heatPumps.heatPumpArchive;
    heatPumpPower(*t.app, 2, 0, 35);
    EXPECT_EQ(a[2].coldCount, 17);
    EXPECT_EQ(a[2].coldTemps[3], -7);
    EXPECT_EQ(a[2].hotTemps[3], 55);

    // The report's UNI axes on a type-2 record are undone by the next lookup.
    setUniAxes(*t.app, 2);
    EXPECT_EQ(a[2].coldCount, 6);
    EXPECT_EQ(a[2].coldTemps[3], 2);
    EXPECT_NEAR(heatPumpPower(*t.app, 2, -9, 35), 3.64, 1e-12);
    EXPECT_EQ(a[2].coldCount, 17);

    // An empty slot keeps counts 0 and gets only its hot axis.
    heatPumpCop(*t.app, 4, 0, 35);
    EXPECT_EQ(a[4].coldCount, 0);
    EXPECT_EQ(a[4].hotCount, 0);
    EXPECT_EQ(a[4].hotTemps[1], 35);

    // A type-1 record sees six rows: rows 7..17 are never reached, whatever they hold.
    a[1].power[7][1] = 999;
    EXPECT_DOUBLE_EQ(heatPumpPower(*t.app, 1, 16, 35), 10.8);
    EXPECT_EQ(a[1].coldCount, 6);
}

TEST(Performance, PumpOutsideTheArchiveIsARangeError) {
    PumpCatalogue t;
    EXPECT_THROW(heatPumpPower(*t.app, 0, 7, 35), RangeError);
    EXPECT_THROW(heatPumpCop(*t.app, 101, 7, 35), RangeError);
    EXPECT_THROW(heatPumpPower(*t.app, -1, 7, 35), RangeError);
}

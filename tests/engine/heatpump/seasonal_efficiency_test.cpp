#include <gtest/gtest.h>

#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/seasonal_efficiency.h"
#include "engine/shell/encoding.h"

namespace pdc {
namespace {

// Prated 2.6 kW, so the part load is Ph = 0.1 x (16 - Tj): 2.6 kW at -10 °C, 0.1 kW at +15 °C.
// Operation limit -8 °C, bivalent temperature -5 °C (where Pdh = Ph = 2.1 kW).
//   point   Pdh   COP  Cdh
//   TOL -8  1.8   2.0  0.9
//   -7      2.0   2.5  0.9
//   Tbiv -5 2.1   2.6  -
//   +2      1.35  4.0  0.9   (Ph 1.4: above Tbiv, within the test's tolerance)
//   +7      1.0   5.0  0.95
//   +12     0.8   6.0  0.9
DeclaredApplication handCase() {
    DeclaredApplication a;
    auto set = [&](int f, double v) { a.value[static_cast<std::size_t>(f)] = v; };
    set(kDeclPrated, 2.6);
    set(kDeclScop, 4.0);
    set(kDeclTbiv, -5);
    set(kDeclTol, -8);
    set(kDeclPdhTol, 1.8), set(kDeclCopTol, 2.0), set(kDeclCdhTol, 0.9);
    set(kDeclPdhM7, 2.0), set(kDeclCopM7, 2.5), set(kDeclCdhM7, 0.9);
    set(kDeclPdhBiv, 2.1), set(kDeclCopBiv, 2.6);
    set(kDeclPdhP2, 1.35), set(kDeclCopP2, 4.0), set(kDeclCdhP2, 0.9);
    set(kDeclPdhP7, 1.0), set(kDeclCopP7, 5.0), set(kDeclCdhP7, 0.95);
    set(kDeclPdhP12, 0.8), set(kDeclCopP12, 6.0), set(kDeclCdhP12, 0.9);
    return a;
}

const SeasonalBin& bin(const SeasonalEfficiency& s, int tj) {
    return s.bins.at(static_cast<std::size_t>(tj + 10));
}

TEST(SeasonalEfficiency, BinsWorkedOutByHand) {
    SeasonalEfficiency s = seasonalEfficiency(handCase(), 0, 2.5);
    ASSERT_EQ(s.check.status, DeclaredStatus::ok) << s.check.reason;
    ASSERT_EQ(s.bins.size(), 26u);
    struct Case {
        int tj;
        double hours, ph, backup, cr, copBin, electricity;
        const char* what;
    } cases[] = {
        // Below the operation limit the backup heater gives the whole load.
        {-10, 1, 2.6, 2.6, 0, 0, 2.6, "below TOL"},
        {-9, 25, 2.5, 2.5, 0, 0, 2.5, "below TOL"},
        // Between TOL and Tbiv the unit runs flat out and the heater makes up the rest.
        {-8, 23, 2.4, 0.6, 1, 2.0, 1.8 / 2.0 + 0.6, "at TOL"},
        {-7, 24, 2.3, 0.3, 1, 2.5, 2.0 / 2.5 + 0.3, "-7"},
        {-6, 27, 2.2, 0.15, 1, 2.55, 2.05 / 2.55 + 0.15, "between -7 and Tbiv"},
        // At Tbiv the capacity meets the load.
        {-5, 68, 2.1, 0, 1, 2.6, 2.1 / 2.6, "at Tbiv"},
        // Above Tbiv: Pdh 2.1 + (1.35 - 2.1) x 5/7 = 1.5643 < Ph 1.6, still covered at full load; COP 3.6.
        {0, 240, 1.6, 0, 1, 3.6, 1.6 / 3.6, "above Tbiv, Pdh a little below Ph"},
        {2, 320, 1.4, 0, 1, 4.0, 1.4 / 4.0, "+2, Pdh 1.35 < Ph 1.4"},
        // Cycling: Pdh 1.21, COP 4.4, Cdh 0.92 at +4; CR = 1.2 / 1.21.
        {4, 356, 1.2, 0, 1.2 / 1.21, 4.4 * (1.2 / 1.21) / (0.92 * (1.2 / 1.21) + 0.08), 0, "+4 cycling"},
        // +7: CR 0.9, COPbin = 5 x 0.9 / (0.95 x 0.9 + 0.05) = 4.9724.
        {7, 326, 0.9, 0, 0.9, 4.5 / 0.905, 0.9 / (4.5 / 0.905), "+7 cycling"},
        // Above +12 the +12 point holds: CR 0.1 / 0.8, COPbin = 0.75 / 0.2125 = 3.529.
        {15, 74, 0.1, 0, 0.125, 0.75 / 0.2125, 0.1 / (0.75 / 0.2125), "+15 held at +12"},
    };
    for (const auto& c : cases) {
        const SeasonalBin& b = bin(s, c.tj);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(b.tj, c.tj);
        EXPECT_EQ(b.hours, c.hours);
        EXPECT_NEAR(b.ph, c.ph, 1e-12);
        EXPECT_NEAR(b.backup, c.backup, 1e-12);
        EXPECT_NEAR(b.cr, c.cr, 1e-12);
        EXPECT_NEAR(b.copBin, c.copBin, 1e-12);
        EXPECT_NEAR(b.electricity, c.electricity == 0 ? c.ph / c.copBin : c.electricity, 1e-12);
    }
    EXPECT_NEAR(s.heat, 5370.6, 1e-9); // 0.1 x sum of hours x (16 - Tj) = 0.1 x 53 706
    EXPECT_NEAR(s.backupHeat, 2.6 + 25 * 2.5 + 23 * 0.6 + 24 * 0.3 + 27 * 0.15, 1e-9);
}

TEST(SeasonalEfficiency, WholeSeasonOfAConstantUnit) {
    // COP 4 everywhere, no cycling loss (Cdh 1), capacity far above the load: SCOPon is 4. With the
    // operation limit at -9 °C the one hour at -10 °C (2.6 kW) goes to the heater:
    // 5370.6 / (5370.6 / 4 - 2.6 / 4 + 2.6) = 5370.6 / 1344.6 = 3.99420.
    for (double tol : {-10.0, -9.0}) {
        DeclaredApplication a;
        for (int f = 0; f < kDeclaredFieldCount; ++f) {
            std::string_view label = declaredFieldInfo(f).label;
            if (label.starts_with("Pdh")) a.value[static_cast<std::size_t>(f)] = 10;
            if (label.starts_with("COP")) a.value[static_cast<std::size_t>(f)] = 4;
            if (label.starts_with("Cdh")) a.value[static_cast<std::size_t>(f)] = 1;
        }
        a.value[kDeclPrated] = 2.6;
        a.value[kDeclScop] = 3.9;
        a.value[kDeclTbiv] = tol;
        a.value[kDeclTol] = tol;
        SeasonalEfficiency s = seasonalEfficiency(a, 1, 2.5);
        ASSERT_EQ(s.check.status, DeclaredStatus::ok) << s.check.reason;
        double expected = tol == -10 ? 4.0 : 5370.6 / 1344.6;
        EXPECT_NEAR(s.scopOn, expected, 1e-12) << tol;
        EXPECT_NEAR(s.difference, 100 * (expected / 3.9 - 1), 1e-9);
        EXPECT_NEAR(s.etas, 100 * expected / 2.5 - 3, 1e-9);
    }
}

TEST(SeasonalEfficiency, EtasAndLabelClasses) {
    EXPECT_NEAR(etasFromScop(4.75, 2.5), 187, 1e-12);
    EXPECT_NEAR(etasFromScop(4.0, 1.9), 100 * 4.0 / 1.9 - 3, 1e-12);
    struct Case {
        double etas;
        bool low;
        const char* label;
    } cases[] = {
        {175, true, "A+++"}, {174.9, true, "A++"}, {150, true, "A++"},   {123, true, "A+"},
        {122.9, true, "A"},  {107, true, "B"},     {100, true, "C"},     {99.9, true, "D"},
        {55, true, "F"},     {54.9, true, "G"},    {150, false, "A+++"}, {149.9, false, "A++"},
        {98, false, "A+"},   {97.9, false, "A"},   {82, false, "B"},     {75, false, "C"},
        {36, false, "D"},    {34, false, "E"},     {30, false, "F"},     {29.9, false, "G"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(energyLabelClass(c.etas, c.low), c.label) << c.etas << " " << c.low;
}

// A unit that declares no Cdh is computed with the standard's 0.9 at every bin, and says so.
TEST(SeasonalEfficiency, NoCdhDeclaredTakesTheDefault) {
    DeclaredApplication none = handCase(), nines = handCase();
    for (int f : {kDeclCdhM7, kDeclCdhP2, kDeclCdhP7, kDeclCdhP12, kDeclCdhTol}) {
        none.value[static_cast<std::size_t>(f)].reset();
        nines.value[static_cast<std::size_t>(f)] = 0.9;
    }
    SeasonalEfficiency a = seasonalEfficiency(none, 0, 2.5), b = seasonalEfficiency(nines, 0, 2.5);
    ASSERT_EQ(a.check.status, DeclaredStatus::ok) << a.check.reason;
    EXPECT_TRUE(a.defaultCdh);
    EXPECT_FALSE(b.defaultCdh);
    EXPECT_EQ(a.scopOn, b.scopOn);
    for (const SeasonalBin& bin : a.bins)
        if (bin.running) {
            EXPECT_EQ(bin.cdh, 0.9) << bin.tj;
        }
    EXPECT_NE(a.scopOn, seasonalEfficiency(handCase(), 0, 2.5).scopOn); // the hand case declares others
}

TEST(SeasonalEfficiency, DataThatCannotBeUsedGiveNoFigures) {
    struct Case {
        const char* what;
        std::function<void(DeclaredApplication&)> change;
        DeclaredStatus status;
        std::string reason;
    } cases[] = {
        {"nothing", [](DeclaredApplication& a) { a = {}; }, DeclaredStatus::missing,
         "dati EN 14825 non disponibili"},
        {"capacity at +2 and COP at TOL missing",
         [](DeclaredApplication& a) { a.value[kDeclPdhP2].reset(), a.value[kDeclCopTol].reset(); },
         DeclaredStatus::incomplete, "dati EN 14825 incompleti: manca Pdh +2 " + W("°C") + ", COP TOL"},
        {"COP 0", [](DeclaredApplication& a) { a.value[kDeclCopP7] = 0.0; }, DeclaredStatus::invalid,
         W("dati EN 14825 non validi: COP +7 °C non positivo")},
        {"TOL above Tbiv", [](DeclaredApplication& a) { a.value[kDeclTol] = -2.0; }, DeclaredStatus::invalid,
         W("dati EN 14825 non validi: punti non in ordine crescente di temperatura: TOL -2 °C sopra Tbiv -5 "
           "°C")},
        {"a field that is not a number", [](DeclaredApplication& a) { a.problem = "SCOP x"; },
         DeclaredStatus::invalid, "dati EN 14825 non validi: SCOP x"},
    };
    for (const auto& c : cases) {
        DeclaredApplication a = handCase();
        c.change(a);
        SeasonalEfficiency s = seasonalEfficiency(a, 0, 2.5);
        EXPECT_EQ(s.check.status, c.status) << c.what;
        EXPECT_EQ(s.check.reason, c.reason) << c.what;
        EXPECT_TRUE(s.bins.empty()) << c.what;
        EXPECT_EQ(s.scopOn, 0) << c.what;
        EXPECT_EQ(s.label, "") << c.what;
    }
    // The declared SCOP belongs to the declared set: without it the data are incomplete.
    DeclaredApplication a = handCase();
    a.value[kDeclScop].reset();
    EXPECT_EQ(seasonalEfficiency(a, 0, 2.5).check.status, DeclaredStatus::incomplete);
}

TEST(SeasonalEfficiency, PointsAtTheSameTemperatureCountOnce) {
    // Tbiv at -7 °C with a capacity different from the -7 °C point: the -7 °C point is the one used.
    DeclaredApplication a = handCase();
    a.value[kDeclTbiv] = -7.0;
    a.value[kDeclPdhBiv] = 9.0;
    a.value[kDeclCopBiv] = 9.0;
    std::vector<DeclaredPoint> p = declaredPoints(a);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].tj, -8);
    EXPECT_EQ(p[1].tj, -7);
    EXPECT_EQ(p[1].pdh, 2.0);
    EXPECT_EQ(p[1].cop, 2.5);
    EXPECT_EQ(p[4].tj, 12);
}

} // namespace
} // namespace pdc

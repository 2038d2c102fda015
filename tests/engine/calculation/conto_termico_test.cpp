/*
 * Checks the incentive estimate for a heat pump, from the declared data through eligibility,
 * yearly amount, duration and optional cost cap to the list of payments. Two helpers build the
 * rule set and the input, so each test changes just the values it is about. Expected amounts are
 * worked by hand from those rules, so changing a figure in the helper shifts the results of
 * several tests.
 */
#include <gtest/gtest.h>

#include "engine/calculation/conto_termico.h"
#include "engine/shell/encoding.h"

namespace pdc {
namespace {

// Fixed rule values keep the expected amounts independent of any configured ones. The six
// hours-of-use entries follow the zone order A to F, so zone E takes the fifth, 1700.
ContoTermicoRules rules() {
    ContoTermicoRules r;
    r.quf = {600, 850, 1100, 1400, 1700, 1800};
    r.ciSmall = 0.150;
    r.ciLarge = 0.060;
    r.powerLimit = 35;
    r.etasMinLow = 125;
    r.etasMinMedium = 110;
    r.yearsSmall = 2;
    r.yearsLarge = 5;
    r.singlePaymentLimit = 15000;
    r.capShare = 0.65;
    return r;
}

// The eligible cost and the missing-data text are left at their defaults. With no cost there is no
// cap, and tests that need either one set it on the returned input.
ContoTermicoInput input(std::string zone, bool low, double prated, double scop, double etas) {
    ContoTermicoInput in;
    in.zone = std::move(zone);
    in.lowTemperature = low;
    in.prated = prated;
    in.scop = scop;
    in.etas = etas;
    return in;
}

// 8 kW in zone E judged as a low-temperature heat pump (etas,min 125 %) with SCOP 4.5 and etas 177 %:
// Qu = 8 x 1700 = 13 600 kWh, kp = 177 / 125 = 1.416, Ei = 13 600 x (1 - 1/4.5) x 1.416 = 14 978.1 kWh,
// Ia = 0.150 x Ei = 2 246.72 euro a year, 4 493.44 in two years: at most 15 000, so paid at once.
TEST(ContoTermico, LowTemperatureExample) {
    ContoTermicoEstimate e = contoTermicoEstimate(input("E", true, 8, 4.5, 177), rules());
    ASSERT_TRUE(e.eligible) << e.reason;
    EXPECT_EQ(e.reason, "");
    EXPECT_EQ(e.zone, 'E');
    EXPECT_DOUBLE_EQ(e.quf, 1700);
    EXPECT_DOUBLE_EQ(e.qu, 13600);
    EXPECT_DOUBLE_EQ(e.etasMin, 125);
    EXPECT_NEAR(e.kp, 1.416, 1e-12);
    EXPECT_NEAR(e.ei, 14978.13, 0.01);
    EXPECT_DOUBLE_EQ(e.ci, 0.150);
    EXPECT_NEAR(e.yearly, 2246.72, 0.005);
    EXPECT_EQ(e.years, 2);
    EXPECT_NEAR(e.total, 4493.44, 0.005);
    EXPECT_TRUE(e.singlePayment);
    // Fatal, since the next line indexes the first payment.
    ASSERT_EQ(e.payments.size(), 1u);
    EXPECT_NEAR(e.payments[0], 4493.44, 0.005);
    EXPECT_FALSE(e.cap);
}

// The same pump on its 55 °C data (etas,min 110 %), SCOP 3.3 and etas 129 %: kp = 1.1727, 3 334.81 euro.
TEST(ContoTermico, MediumTemperatureExample) {
    // The lower-case zone letter must give the same hours of use as "E": 8 x 1700 x (1 - 1/3.3) x
    // 1.17273 x 0.150 = 1667.40.
    ContoTermicoEstimate e = contoTermicoEstimate(input("e", false, 8, 3.3, 129), rules());
    ASSERT_TRUE(e.eligible) << e.reason;
    EXPECT_DOUBLE_EQ(e.etasMin, 110);
    EXPECT_NEAR(e.kp, 1.17273, 1e-5);
    EXPECT_NEAR(e.yearly, 1667.40, 0.005);
    EXPECT_NEAR(e.total, 3334.81, 0.005);
}

// The two cases lie on either side of the power limit. Exactly 35 kW still takes the small-pump
// coefficient and two years, so the limit is inclusive. The 35 kW total is split because it
// exceeds the single-payment limit, not because of the power.
TEST(ContoTermico, PowerAboveTheLimitIsPaidInFiveYears) {
    struct Case {
        double prated;
        double ci;
        int years;
        double total;
        std::size_t payments;
    } cases[] = {
        // 35 kW, zone E, SCOP 4, etas 150 (low temperature): Qu 59 500, kp 1.2, Ei 53 550, Ia 8 032.50;
        // two years make 16 065 euro, above 15 000: two payments.
        {35, 0.150, 2, 16065, 2},
        // 40 kW: Qu 68 000, Ei 61 200, Ia 0.060 x 61 200 = 3 672 euro, five years 18 360 euro.
        {40, 0.060, 5, 18360, 5},
    };
    for (const auto& c : cases) {
        ContoTermicoEstimate e = contoTermicoEstimate(input("E", true, c.prated, 4, 150), rules());
        ASSERT_TRUE(e.eligible);
        EXPECT_DOUBLE_EQ(e.ci, c.ci);
        EXPECT_EQ(e.years, c.years);
        EXPECT_NEAR(e.total, c.total, 1e-6);
        EXPECT_FALSE(e.singlePayment);
        ASSERT_EQ(e.payments.size(), c.payments);
        // The total is split into equal parts: 16065 / 2 = 8032.50 and 18360 / 5 = 3672.
        for (double p : e.payments)
            EXPECT_NEAR(p, c.total / static_cast<double>(c.payments), 1e-6);
    }
}

// The cap is the share 0.65 of the eligible cost, and the total is the smaller of the cap and the
// uncapped amount. A cost of 0 counts as a given cost, so it yields a cap of 0 rather than no cap.
TEST(ContoTermico, CapOfTheEligibleCost) {
    struct Case {
        double cost;
        bool capped;
        double total;
    } cases[] = {
        {5000, true, 3250},     // 65 % of 5 000 is below 4 493.44
        {6913, false, 4493.44}, // 65 % of 6 913 = 4 493.45 leaves the total as it is
        {0, true, 0},           // a cost of 0: nothing to pay back
    };
    for (const auto& c : cases) {
        ContoTermicoInput in = input("E", true, 8, 4.5, 177);
        in.eligibleCost = c.cost;
        ContoTermicoEstimate e = contoTermicoEstimate(in, rules());
        ASSERT_TRUE(e.eligible);
        // The cap is present whenever a cost is given, even if it does not lower the total; the
        // separate flag tells whether it did.
        ASSERT_TRUE(e.cap);
        EXPECT_NEAR(*e.cap, 0.65 * c.cost, 1e-9);
        EXPECT_EQ(e.capped, c.capped) << c.cost;
        EXPECT_NEAR(e.total, c.total, 0.005) << c.cost;
        // The amount before the cap is kept, so it is the same in each case.
        EXPECT_NEAR(e.uncappedTotal, 4493.44, 0.005);
        // Even a total of 0 is returned as one payment of 0, not as an empty list.
        ASSERT_EQ(e.payments.size(), 1u);
        EXPECT_NEAR(e.payments[0], c.total, 0.005);
    }
}

TEST(ContoTermico, NotEligibleWithItsReason) {
    struct Case {
        ContoTermicoInput in;
        std::string reason; // UTF-8
    };
    // Everything else in this input would qualify, so the refusal can come only from the
    // missing-data text, which is passed on as the reason.
    ContoTermicoInput missing = input("E", true, 8, 4.5, 177);
    missing.missingData = W("dati EN 14825 a 35 °C non disponibili");
    ContoTermicoInput noEtas = input("E", true, 8, 4.5, 177);
    noEtas.etas.reset();
    Case cases[] = {
        {input("E", true, 8, 4.0, 124), "etas 124 % sotto il minimo 125 %"},
        {input("E", false, 8, 2.7, 105), "etas 105 % sotto il minimo 110 %"},
        {input("G", true, 8, 4.5, 177), "zona climatica \"G\" fuori da A-F: coefficiente Quf non definito"},
        {input("", true, 8, 4.5, 177), "zona climatica \"\" fuori da A-F: coefficiente Quf non definito"},
        {missing, "dati EN 14825 a 35 °C non disponibili"},
        {noEtas, "dati dichiarati della PDC mancanti (Prated, SCOP, etas)"},
        {input("E", true, 0, 4.5, 177),
         "dati dichiarati della PDC non validi (Prated 0.00, SCOP 4.50, etas 177 %)"},
    };
    for (const auto& c : cases) {
        ContoTermicoEstimate e = contoTermicoEstimate(c.in, rules());
        EXPECT_FALSE(e.eligible);
        EXPECT_EQ(toUtf8(e.reason), c.reason);
        // A refused estimate carries no amounts, so a caller that reads the total gets 0.
        EXPECT_EQ(e.total, 0);
        EXPECT_TRUE(e.payments.empty());
    }
    // The minimum itself is enough.
    EXPECT_TRUE(contoTermicoEstimate(input("A", false, 8, 2.825, 110), rules()).eligible);
}

// The efficiency equals the minimum of 125, which makes kp 1 and leaves the hours of use as the
// only thing that varies. Zone A gives 10 x 600 x 0.75 x 0.15 x 2 = 1350 euro. The space appended
// to each letter must not stop the zone from being recognised.
TEST(ContoTermico, HoursOfUseOfEachZone) {
    const char zones[] = "ABCDEF";
    const double quf[] = {600, 850, 1100, 1400, 1700, 1800};
    for (int i = 0; i < 6; ++i) {
        ContoTermicoEstimate e =
            contoTermicoEstimate(input(std::string(1, zones[i]) + " ", true, 10, 4, 125), rules());
        ASSERT_TRUE(e.eligible);
        EXPECT_DOUBLE_EQ(e.qu, 10 * quf[i]);
        // kp 1, (1 - 1/4) = 0.75, Ci 0.15, two years.
        EXPECT_NEAR(e.total, 10 * quf[i] * 0.75 * 0.15 * 2, 1e-9);
    }
}

} // namespace
} // namespace pdc

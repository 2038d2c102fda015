/*
 * Checks the payback time and the yearly cumulative cash flow of an investment against hand-worked
 * figures. Both calculations take an optional cost and a yearly saving, but the payback takes the
 * incentive as one sum while the cash flow takes it as a list of yearly payments. The tests share
 * no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/calculation/cash_flow.h"
#include "engine/shell/encoding.h"

namespace pdc {
namespace {

// The net cost is divided by the saving: (10000 - 4493.44) / 500 = 11.01312 years. The 3000/0/3000
// row fixes the order of the checks: a fully covered cost gives 0 years even when there is no
// saving.
TEST(CashFlow, SimplePaybackWithAndWithoutIncentive) {
    struct Case {
        std::optional<double> cost;
        double saving, incentive;
        std::optional<double> years;
        std::string reason; // UTF-8
    } cases[] = {
        {10000, 500, 0, 20.0, ""},
        {10000, 500, 4493.44, 11.01312, ""},
        {10000, 0, 0, std::nullopt, "nessun risparmio annuo"},
        {10000, -120, 4000, std::nullopt, "nessun risparmio annuo"},
        {std::nullopt, 500, 0, std::nullopt, "costo dell'intervento non indicato"},
        {3000, 0, 3000, 0.0, ""}, // the incentive pays for everything: back at once
        {0, 500, 0, 0.0, ""},
    };
    for (const auto& c : cases) {
        Payback p = simplePayback(c.cost, c.saving, c.incentive);
        // Must be fatal, because the value is dereferenced below whenever the case expects one.
        ASSERT_EQ(p.years.has_value(), c.years.has_value()) << c.saving;
        if (c.years) {
            EXPECT_NEAR(*p.years, *c.years, 1e-5);
        }
        EXPECT_EQ(toUtf8(p.reason), c.reason);
    }
}

TEST(CashFlow, CumulativeOverFifteenYears) {
    // 10 000 euro, 500 a year saved, the incentive in two payments of 2 246.72.
    std::vector<double> with = cumulativeCashFlow(10000.0, 500, {2246.72, 2246.72});
    std::vector<double> without = cumulativeCashFlow(10000.0, 500, {});
    // Index 0 is the moment of the outlay and indices 1 to 15 are the years, hence 16 entries.
    ASSERT_EQ(with.size(), 16u);
    ASSERT_EQ(without.size(), 16u);
    EXPECT_DOUBLE_EQ(with[0], -10000);
    EXPECT_NEAR(with[1], -10000 + 500 + 2246.72, 1e-9);
    EXPECT_NEAR(with[2], -10000 + 1000 + 4493.44, 1e-9);
    // After the second payment only the savings add up, so the incentive stays at 4493.44 to the
    // end.
    EXPECT_NEAR(with[15], -10000 + 7500 + 4493.44, 1e-9);
    EXPECT_DOUBLE_EQ(without[0], -10000);
    EXPECT_NEAR(without[15], -2500, 1e-9);
    for (int y = 1; y <= 15; ++y)
        EXPECT_NEAR(without[static_cast<std::size_t>(y)] - without[static_cast<std::size_t>(y) - 1], 500,
                    1e-9);
    // Without a cost the flow is the savings alone.
    std::vector<double> savings = cumulativeCashFlow(std::nullopt, 300, {});
    EXPECT_DOUBLE_EQ(savings[0], 0);
    EXPECT_NEAR(savings[15], 4500, 1e-9);
}

} // namespace
} // namespace pdc

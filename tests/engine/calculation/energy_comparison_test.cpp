#include <gtest/gtest.h>

#include "engine/calculation/energy_comparison.h"

namespace pdc {
namespace {

// 10 000 kWh of heat from a boiler of 85 % on the lower heating value, with natural gas of 9.79 kWh/Sm³
// at 1.02 euro/Sm³, 1.97 kg CO2/Sm³ and fP,nren 1.05: fuel 10 000 / 0.85 = 11 764.71 kWh,
// 11 764.71 / 9.79 = 1 201.71 Sm³, 1 225.74 euro, 12 352.94 kWh of primary energy, 2 367.36 kg of CO2.
TEST(EnergyComparison, BoilerOfAKnownHeat) {
    BoilerInputs in{0.85, 9.79, 1.02, 1.97, 1.05};
    BoilerFigures f = boilerFigures(10000, in);
    ASSERT_TRUE(f.fuelEnergy && f.gasSm3 && f.cost && f.primaryNonRenewable && f.co2Kg);
    EXPECT_NEAR(*f.fuelEnergy, 11764.706, 1e-3);
    EXPECT_NEAR(*f.gasSm3, 1201.706, 1e-3);
    EXPECT_NEAR(*f.cost, 1225.741, 1e-3);
    EXPECT_NEAR(*f.primaryNonRenewable, 12352.941, 1e-3);
    EXPECT_NEAR(*f.co2Kg, 2367.362, 1e-3);
}

TEST(EnergyComparison, BoilerWithoutADivisorGivesNoFigures) {
    BoilerFigures noEfficiency = boilerFigures(10000, {0, 9.79, 1.02, 1.97, 1.05});
    EXPECT_FALSE(noEfficiency.fuelEnergy || noEfficiency.gasSm3 || noEfficiency.cost ||
                 noEfficiency.primaryNonRenewable || noEfficiency.co2Kg);
    BoilerFigures noHeatingValue = boilerFigures(10000, {0.85, 0, 1.02, 1.97, 1.05});
    EXPECT_TRUE(noHeatingValue.fuelEnergy && noHeatingValue.primaryNonRenewable);
    EXPECT_FALSE(noHeatingValue.gasSm3 || noHeatingValue.cost || noHeatingValue.co2Kg);
    // A free gas is a cost of 0, not a missing one.
    BoilerFigures free = boilerFigures(10000, {0.85, 9.79, 0, 1.97, 1.05});
    ASSERT_TRUE(free.cost);
    EXPECT_EQ(*free.cost, 0);
}

// 3 000 kWh of grid electricity: 5 850 kWh non-renewable (1.95), 7 260 kWh in all (1.95 + 0.47).
TEST(EnergyComparison, ElectricityPrimaryEnergyAndCo2) {
    ElectricityFigures none = electricityFigures(3000, {1.95, 0.47, std::nullopt});
    EXPECT_DOUBLE_EQ(none.primaryNonRenewable, 5850);
    EXPECT_NEAR(none.primaryTotal, 7260, 1e-9);
    EXPECT_FALSE(none.co2Kg);
    ElectricityFigures given = electricityFigures(3000, {1.95, 0.47, 0.25});
    ASSERT_TRUE(given.co2Kg);
    EXPECT_DOUBLE_EQ(*given.co2Kg, 750);
}

// ERES = Qusable (1 - 1/SPF), counted only when SPF > 1.15 / 0.455 = 2.5275.
TEST(EnergyComparison, RenewableHeatBelowAndAboveTheThreshold) {
    struct Case {
        double heat, electricity;
        bool counted;
        double eres;
    } cases[] = {
        {10000, 4000, false, 0},   // SPF 2.50
        {10000, 3960, false, 0},   // SPF 2.525: above 2.5 but still below 1.15 / 0.455
        {10000, 3950, true, 6050}, // SPF 2.532
        {10000, 2500, true, 7500}, // SPF 4
        {10000, 0, false, 0},      // no electricity: no SPF
        {0, 1000, false, 0},       // no heat: SPF 0
    };
    for (const auto& c : cases) {
        RenewableHeat r = renewableHeat(c.heat, c.electricity, 0.455);
        ASSERT_TRUE(r.threshold);
        EXPECT_NEAR(*r.threshold, 2.5274725, 1e-7);
        EXPECT_EQ(r.counted, c.counted) << c.electricity;
        EXPECT_NEAR(r.eres, c.eres, 1e-6) << c.electricity;
        EXPECT_EQ(r.spf.has_value(), c.electricity > 0);
    }
    RenewableHeat noEta = renewableHeat(10000, 2500, 0);
    EXPECT_FALSE(noEta.threshold);
    EXPECT_FALSE(noEta.counted);
    EXPECT_EQ(noEta.eres, 0);
}

} // namespace
} // namespace pdc

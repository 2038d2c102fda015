#pragma once
#include <optional>

namespace pdc {

// What the existing gas boiler needs to supply a given heat: its seasonal efficiency on the lower heating
// value, the gas's lower heating value, price, CO2 emission and non-renewable primary energy factor.
struct BoilerInputs {
    double efficiency = 0;          // seasonal efficiency on the lower heating value (0.85 = 85 %)
    double lowerHeatingValue = 0;   // kWh per Sm³
    double gasPrice = 0;            // euro per Sm³
    double co2PerSm3 = 0;           // kg of CO2 per Sm³ burnt
    double primaryFactorNonRen = 0; // fP,nren of natural gas (kWh of primary energy per kWh of fuel)
};

// The boiler's figures for one heat; a figure whose divisor is not above 0 is empty.
struct BoilerFigures {
    std::optional<double> fuelEnergy;          // kWh of gas on the lower heating value: heat / efficiency
    std::optional<double> gasSm3;              // Sm³: fuel energy / lower heating value
    std::optional<double> cost;                // euro: Sm³ x price
    std::optional<double> primaryNonRenewable; // kWh: fuel energy x fP,nren
    std::optional<double> co2Kg;               // kg: Sm³ x kg per Sm³
};

// The gas, money, primary energy and CO2 a boiler needs to supply heat kWh.
BoilerFigures boilerFigures(double heat, const BoilerInputs& in);

// Primary energy and CO2 of the electricity a heat pump draws from the grid.
struct ElectricityInputs {
    double primaryFactorNonRen = 0;  // fP,nren of grid electricity
    double primaryFactorRen = 0;     // fP,ren of grid electricity
    std::optional<double> co2PerKwh; // kg of CO2 per kWh; empty when not given
};

struct ElectricityFigures {
    double primaryNonRenewable = 0; // kWh: electricity x fP,nren
    double primaryTotal = 0;        // kWh: electricity x (fP,nren + fP,ren)
    std::optional<double> co2Kg;    // kg; empty without a factor
};

ElectricityFigures electricityFigures(double electricity, const ElectricityInputs& in);

// Renewable heat of a heat pump: ERES = Qusable x (1 - 1/SPF), counted only when SPF is above
// 1.15 / eta, eta being the average efficiency of power generation (0.455 gives 2.527...).
struct RenewableHeat {
    std::optional<double> spf;       // Qusable / electricity; empty without electricity
    std::optional<double> threshold; // 1.15 / eta; empty when eta is not above 0
    bool counted = false;            // SPF above the threshold
    double eres = 0;                 // kWh of renewable heat counted (0 when not counted)
};

// Multiplier of the threshold over the average efficiency of power generation.
inline constexpr double kSpfThresholdFactor = 1.15;

RenewableHeat renewableHeat(double usableHeat, double electricity, double generationEfficiency);

} // namespace pdc

/*
 * Works out the boiler's fuel, cost and emissions, the primary energy and CO2 of grid electricity,
 * and the renewable share of the pump's heat, from the arguments alone. Optional figures that
 * cannot be formed stay empty, so callers must test them before use.
 */
#include "engine/calculation/energy_comparison.h"

#include <cmath>

namespace pdc {

namespace {
std::optional<double> finite(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
} // namespace

BoilerFigures boilerFigures(double heat, const BoilerInputs& in) {
    BoilerFigures f;
    // Written as a negation so that NaN stops here too. For 8500 kWh at 0.85 the fuel is 10000
    // kWh; at 10 kWh per Sm³ that makes 1000 Sm³.
    if (!(in.efficiency > 0)) return f;
    f.fuelEnergy = finite(heat / in.efficiency);
    if (!f.fuelEnergy) return f;
    f.primaryNonRenewable = finite(*f.fuelEnergy * in.primaryFactorNonRen);
    if (!(in.lowerHeatingValue > 0)) return f;
    f.gasSm3 = finite(*f.fuelEnergy / in.lowerHeatingValue);
    if (!f.gasSm3) return f;
    f.cost = finite(*f.gasSm3 * in.gasPrice);
    f.co2Kg = finite(*f.gasSm3 * in.co2PerSm3);
    return f;
}

ElectricityFigures electricityFigures(double electricity, const ElectricityInputs& in) {
    ElectricityFigures f;
    f.primaryNonRenewable = electricity * in.primaryFactorNonRen;
    f.primaryTotal = electricity * (in.primaryFactorNonRen + in.primaryFactorRen);
    if (in.co2PerKwh && std::isfinite(*in.co2PerKwh)) f.co2Kg = electricity * *in.co2PerKwh;
    return f;
}

RenewableHeat renewableHeat(double usableHeat, double electricity, double generationEfficiency) {
    RenewableHeat r;
    if (generationEfficiency > 0) r.threshold = kSpfThresholdFactor / generationEfficiency;
    if (electricity > 0) r.spf = finite(usableHeat / electricity);
    r.counted = r.spf && r.threshold && *r.spf > *r.threshold;
    // 12000 kWh of heat from 3000 kWh of electricity give an SPF of 4 and 9000 kWh renewable.
    if (r.counted) r.eres = usableHeat * (1 - 1 / *r.spf);
    return r;
}

} // namespace pdc

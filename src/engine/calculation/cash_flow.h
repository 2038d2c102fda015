#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pdc {

// Years of the cumulative cash flow shown with the comparison.
inline constexpr int kCashFlowYears = 15;

// Simple payback of an installation: the years its net cost takes to come back from the yearly saving.
struct Payback {
    std::optional<double> years; // empty when it cannot be formed
    std::string reason;          // engine text saying why it is empty
};

// (cost - incentive) / saving. Empty, with its reason, without a cost, without a positive saving.
// An incentive covering the whole cost gives 0 years.
Payback simplePayback(std::optional<double> installationCost, double yearlySaving, double incentive = 0);

// The money of years 0..years: year 0 holds minus the installation cost (0 when not given), each following
// year adds the saving and the incentive paid in that year (payments[0] in year 1, ...).
std::vector<double> cumulativeCashFlow(std::optional<double> installationCost, double yearlySaving,
                                       const std::vector<double>& incentivePayments,
                                       int years = kCashFlowYears);

} // namespace pdc

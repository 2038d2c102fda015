/*
 * Works out when an installation pays for itself, both as a simple quotient and as a running
 * yearly balance.
 */
#include "engine/calculation/cash_flow.h"

#include <algorithm>
#include <cmath>

#include "engine/shell/encoding.h"

namespace pdc {

Payback simplePayback(std::optional<double> installationCost, double yearlySaving, double incentive) {
    Payback p;
    if (!installationCost) {
        p.reason = W("costo dell'intervento non indicato");
        return p;
    }
    // An incentive above the cost counts as a net cost of 0, which gives 0 years even without a
    // saving. A cost of 10000 with incentive 4000 and saving 600 gives 10 years.
    double net = std::max(0.0, *installationCost - incentive);
    if (net == 0) {
        p.years = 0.0;
        return p;
    }
    if (!(yearlySaving > 0) || !std::isfinite(yearlySaving)) {
        p.reason = W("nessun risparmio annuo");
        return p;
    }
    p.years = net / yearlySaving;
    return p;
}

std::vector<double> cumulativeCashFlow(std::optional<double> installationCost, double yearlySaving,
                                       const std::vector<double>& incentivePayments, int years) {
    std::vector<double> flow;
    double sum = installationCost ? -*installationCost : 0.0;
    flow.push_back(sum);
    for (int y = 1; y <= years; ++y) {
        sum += yearlySaving;
        auto i = static_cast<std::size_t>(y - 1);
        // Payments beyond the last year shown are left out.
        if (i < incentivePayments.size()) sum += incentivePayments[i];
        flow.push_back(sum);
    }
    return flow;
}

} // namespace pdc

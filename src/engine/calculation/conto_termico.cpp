/*
 * Works out the incentive for one heat pump from its declared data and a set of rules, keeping no
 * state between calls. The checks run in a fixed order, and the first that fails returns the
 * estimate with its reason and eligible still false. Data that pass them go through the formula,
 * the cap and the split into payments.
 */
#include "engine/calculation/conto_termico.h"

#include <algorithm>
#include <cmath>

#include "engine/shell/encoding.h"
#include "engine/shell/text.h"

namespace pdc {

namespace {
std::string whole(double v) {
    return formatReal(v, 0, 0);
}
} // namespace

ContoTermicoEstimate contoTermicoEstimate(const ContoTermicoInput& in, const ContoTermicoRules& rules) {
    ContoTermicoEstimate e;
    std::string zone = trim(in.zone);
    char z = zone.empty() ? ' ' : zone.front();
    if (z >= 'a' && z <= 'z') z = static_cast<char>(z - 'a' + 'A');
    e.zone = z;
    if (z < 'A' || z > 'F') {
        e.reason = W("zona climatica \"") + zone + W("\" fuori da A-F: coefficiente Quf non definito");
        return e;
    }
    // The letter check above keeps this index within 0..5. Quf and the minimum are set before the
    // data checks, so an estimate rejected by those still carries them.
    e.quf = rules.quf[static_cast<std::size_t>(z - 'A')];
    e.etasMin = in.lowTemperature ? rules.etasMinLow : rules.etasMinMedium;
    if (!in.missingData.empty()) {
        e.reason = in.missingData;
        return e;
    }
    if (!in.prated || !in.scop || !in.etas) {
        e.reason = W("dati dichiarati della PDC mancanti (Prated, SCOP, etas)");
        return e;
    }
    const double prated = *in.prated, scop = *in.scop, etas = *in.etas;
    // Negated comparisons make a NaN fail too.
    if (!(prated > 0) || !(scop > 1) || !(etas > 0) || !std::isfinite(prated + scop + etas)) {
        e.reason = W("dati dichiarati della PDC non validi (Prated ") + formatReal(prated, 0, 2) + ", SCOP " +
                   formatReal(scop, 0, 2) + ", etas " + whole(etas) + " %)";
        return e;
    }
    if (!(e.etasMin > 0)) {
        e.reason = W("efficienza stagionale minima non indicata");
        return e;
    }
    if (etas < e.etasMin) {
        e.reason = "etas " + whole(etas) + " % sotto il minimo " + whole(e.etasMin) + " %";
        return e;
    }
    e.eligible = true;
    e.prated = prated;
    e.scop = scop;
    e.etas = etas;
    e.qu = prated * e.quf;
    e.kp = etas / e.etasMin;
    // Prated 10, Quf 1000, SCOP 4, etas 150 with minimum 125: Qu 10000, kp 1.2, Ei = 10000 x 0.75
    // x 1.2 = 9000 kWh.
    e.ei = e.qu * (1 - 1 / scop) * e.kp;
    const bool small = prated <= rules.powerLimit;
    e.ci = small ? rules.ciSmall : rules.ciLarge;
    e.years = small ? rules.yearsSmall : rules.yearsLarge;
    e.yearly = e.ei * e.ci;
    e.uncappedTotal = e.yearly * e.years;
    e.total = e.uncappedTotal;
    if (in.eligibleCost && *in.eligibleCost >= 0) {
        e.cap = rules.capShare * *in.eligibleCost;
        if (e.total > *e.cap) {
            e.total = *e.cap;
            e.capped = true;
        }
    }
    e.singlePayment = e.total <= rules.singlePaymentLimit;
    // With years below 1 the division and the count would make no sense.
    if (e.singlePayment || e.years < 1)
        e.payments = {e.total};
    else
        e.payments.assign(static_cast<std::size_t>(e.years), e.total / e.years);
    return e;
}

} // namespace pdc

#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pdc {

// The rules of the Conto Termico 3.0 incentive for an electric air/water heat pump: yearly incentive
// Ia = Ei x Ci, Ei = Qu x (1 - 1/SCOP) x kp, Qu = Prated x Quf, kp = etas / etas,min. The figures are
// parameters of the project so the user can follow a revision of the rules.
struct ContoTermicoRules {
    std::array<double, 6> quf{};   // hours of use by climate zone A..F
    double ciSmall = 0;            // euro per kWh of incentivised heat up to powerLimit
    double ciLarge = 0;            // euro per kWh above powerLimit
    double powerLimit = 35;        // kW of Prated dividing the two
    double etasMinLow = 0;         // %, minimum seasonal efficiency of a low-temperature heat pump
    double etasMinMedium = 0;      // %, minimum of the other heat pumps (medium-temperature data)
    int yearsSmall = 2;            // years of payment up to powerLimit
    int yearsLarge = 5;            // years of payment above it
    double singlePaymentLimit = 0; // euro: a total up to this is paid at once
    double capShare = 0;           // fraction of the eligible cost the total may not exceed (0.65)
};

// The declared data the incentive is computed from (product sheet, average climate) and the project's
// side of it.
struct ContoTermicoInput {
    std::string zone;             // the project's climate zone; its first letter counts
    bool lowTemperature = false;  // judged as a low-temperature heat pump on its 35 °C data
    std::optional<double> prated; // kW
    std::optional<double> scop;
    std::optional<double> etas;         // %
    std::optional<double> eligibleCost; // euro, when given
    std::string missingData;            // engine text naming the declared data missing, empty when complete
};

// The estimate: eligible or not with the reason, the terms of the formula and the payments.
struct ContoTermicoEstimate {
    bool eligible = false;
    std::string reason; // engine text: why not eligible; empty when eligible
    char zone = ' ';
    double prated = 0; // kW, declared
    double scop = 0;   // declared
    double etas = 0;   // %, declared
    double quf = 0;
    double qu = 0;      // kWh
    double etasMin = 0; // %
    double kp = 0;
    double ei = 0;     // kWh
    double ci = 0;     // euro/kWh
    double yearly = 0; // Ia, euro per year, before the cap
    int years = 0;
    double uncappedTotal = 0;     // yearly x years
    std::optional<double> cap;    // capShare x eligible cost, when the cost is given
    bool capped = false;          // the total was cut to the cap
    double total = 0;             // euro, after the cap
    bool singlePayment = false;   // total up to singlePaymentLimit: paid at once
    std::vector<double> payments; // euro of each year of payment (year 1 first)
};

// The Conto Termico 3.0 estimate for one heat pump.
ContoTermicoEstimate contoTermicoEstimate(const ContoTermicoInput& in, const ContoTermicoRules& rules);

} // namespace pdc

/*
 * Prints the monthly table of heating and hot water, then the season's electricity cost and a
 * legend. It only reads the project and the energy results, so the balances of the same run must
 * have been completed. The table is built from monthly values, while the cost below it uses the
 * stored season figures, so the two can differ by rounding.
 */
#include "engine/calculation/energy_summary.h"

#include <array>

#include "engine/calculation/report_separator.h"
#include "engine/calculation/undefined_value.h"
#include "engine/shell/calendar.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

void energySummary(AppState& app) {
    ReportBuffer& r = app.report;
    const EnergyStore& e = app.energy;
    const ProjectRecord& p = app.project;

    reportSeparator(r);
    reportStyleTitle(r);
    reportClearColumns(r);
    reportLine(r, "Riassunto energetico ");
    reportStyleNormal(r);
    reportLine(r, "mese.............FT      FT......ETC.....ETF.....EEA.....ore.....ore     ore ");
    reportLine(r, "                 cli     acs     max.............kwh.....cli     acs     cli+acs");

    std::array<double, 7> sums{};
    for (int m = 1; m <= 12; ++m) {
        int available = daysInMonth(m) * 24;
        // The hot water is entirely supplied by the heat pump, so its demand counts as heat supplied.
        std::array<double, 7> v{p.monthlyHeatingDemand[m],
                                p.monthlyDhwDemand[m],
                                e.monthlyEtc[m],
                                e.monthlyEtf[m] + p.monthlyDhwDemand[m],
                                e.monthlyEea[m] + e.dhwEea[m],
                                e.monthlyPdcHours[m],
                                e.dhwHours[m]};
        double totalHours = e.monthlyPdcHours[m] + e.dhwHours[m];
        // Seven blanks bring even a five-letter month name to the 12 characters of the "Totali"
        // label, which keeps the columns in line.
        std::string line = cut(monthName(m) + std::string(7, ' '), 12);
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string shown = formatReal(v[i], 8, 0);
            line += shown;
            // The totals add the values as they are shown (whole numbers), so each column of the
            // printed table adds up exactly to its total.
            sums[i] += numberOr0(shown);
        }
        line += formatReal(totalHours, 8, 0);
        // Heating and hot-water hours are added because the pump needs time for both. In a month
        // of 31 days a total above 744 gets " >744" after it; exactly 744 is not flagged. This
        // eighth column has no total.
        if (totalHours > available) line += " >" + formatInt(available, 3);
        reportLine(r, line);
    }
    std::string totals = "Totali      ";
    for (double s : sums)
        totals += formatReal(s, 8, 0);
    reportLine(r, totals);

    double heatSupplied = e.seasonEtf + e.dhwSeasonDemand;
    double electricity = e.seasonEea + e.dhwSeasonEea;
    // Uses the general data's price, not the one the economic settings may give. At 0.30 euro,
    // 3000 kWh cost 900 euro; over 12000 kWh of heat supplied that is 0.075 euro per kWh.
    double cost = electricity * p.electricityPrice;
    reportSeparator(r);
    // Without any heat supplied the unit cost cannot be formed: n.d.
    reportLine(r, "spesa energia elettrica totale:" + formatReal(cost, 5, 0) +
                      " euro  costo unitario energia:" + ratioOrNd(cost, heatSupplied, 5, 3) + " EURO/kwh");

    reportClearColumns(r);
    reportSeparator(r);
    for (const char* text : {"LEGENDA", "FT  : fabbisogno termico CLI ,ACS [kwh]",
                             "ETC  :energia termica fornibile dalla PDC con carico 100% [kwh]",
                             "ETF  :energia termica fornita    [kwh]",
                             "EEA  :energia elettrica assorbita[kwh]", "CAR% :rapporto % WTF/WTC"})
        reportLine(r, text);
    reportSeparator(r);
}

} // namespace pdc

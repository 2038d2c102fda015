/*
 * Estimates the dwelling's hot-water use from its floor area and works out how long the heat pump
 * runs, and what it absorbs, to meet each month's hot-water demand. dhwBalance takes one operating
 * point per month, prints the table, then adds the yearly estimate and the notes. The table uses
 * the project's monthly demand, while the litres and annual energy come from the floor area.
 * hourlyEnergy later spreads the stored month results over the hours, so the balance has to run
 * before it.
 */
#include "engine/calculation/hot_water.h"

#include "engine/calculation/report_separator.h"
#include "engine/calculation/undefined_value.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {
// Cold-water inlet temperature, °C.
constexpr double kInletTemp = 15.0;
} // namespace

// The middle factor falls from about 1.80 at 50 m² to about 1.30 at 200 m², so the three ranges
// meet almost without a step; 100 m² gives about 152.5 litres. The first range also takes an area
// of 0, which keeps it away from the negative power.
double dhwLitresPerDay(double s) {
    if (s <= 50) return 1.8 * s;
    if (s <= 200) return 4.514 * raisePower(s, -0.2356) * s;
    return 1.3 * s;
}

double dhwLitresPerDay(const AppState& app) {
    return dhwLitresPerDay(app.project.floorArea);
}

// For example, 150 litres a day at 45 °C are warmed by 30 K, which makes about 1910 kWh a year.
double dhwAnnualEnergy(const AppState& app) {
    // 38.379 / 33000 kWh is the heat of one litre of water per kelvin.
    return dhwLitresPerDay(app) * 365 * 38.379 * (app.project.dhwTemp - kInletTemp) / 33000;
}

void dhwBalance(AppState& app) {
    ReportBuffer& r = app.report;
    EnergyStore& e = app.energy;
    const ProjectRecord& p = app.project;

    reportSeparator(r);
    reportStyleHeading(r);
    reportClearColumns(r);
    reportLine(r, "Calcolo acqua calda sanitaria");
    reportLine(r, "mese................TA.......FT.......WC......COP.......WEA......ore......EEA tot");
    reportLine(r, W("                    °C       Kwh      Kw                Kw                Kwh"));

    double sumFt = 0, sumHours = 0, sumEea = 0;
    for (int m = 1; m <= 12; ++m) {
        double ta = app.calc.monthMeanTemp[m];
        double ft = p.monthlyDhwDemand[m];
        double wc = heatPumpPower(app, p.selectedHeatPump, ta, p.dhwTemp);
        double cop = heatPumpCop(app, p.selectedHeatPump, ta, p.dhwTemp);
        // Without power or COP at this temperature pair the hours and the electricity cannot be formed:
        // they show n.d. and add nothing to the month results and the season sums.
        bool defined = wc > 0 && cop > 0;
        // With a demand of 200 kWh, 8 kW of power and COP 3.2, the pump absorbs 2.5 kW for 25
        // hours, which is 62.5 kWh.
        double wea = defined ? wc / cop : 0;
        double hours = defined ? ft / wc : 0;
        double eea = wea * hours;
        // The 0 stored for an undefined month matters later: hourlyEnergy reads zero hours with a
        // positive demand as hot water left to the backup.
        e.dhwHours[m] = hours;
        e.dhwEea[m] = eea;
        sumFt += ft;
        sumHours += hours;
        sumEea += eea;

        std::string line = cut(monthName(m) + std::string(15, ' '), 13);
        line += formatReal(ta, 9, 1);
        line += formatReal(ft, 9, 0);
        line += formatReal(wc, 9, 2);
        line += formatReal(cop, 9, 2);
        // The flag, not the value, decides between number and n.d., as the zeros set above only
        // serve the sums.
        line += definedOrNd(wea, defined, 9, 2);
        line += definedOrNd(hours, defined, 9, 1);
        line += definedOrNd(eea, defined, 9, 1);
        reportLine(r, line);
    }
    e.dhwSeasonDemand = sumFt;
    e.dhwSeasonEea = sumEea;
    // A ratio of sums, so months weigh by their energy: 300/75 and 100/50 kWh give 400/125 = 3.2,
    // not the mean 3.0 of their COPs.
    double seasonCop = sumEea != 0 ? sumFt / sumEea : 0; // shown as 0.00 without electricity
    reportLine(r, "totali                " + formatReal(sumFt, 9, 0) + std::string(9, ' ') +
                      formatReal(seasonCop, 9, 2) + std::string(7, ' ') + formatReal(sumHours, 9, 0) +
                      formatReal(sumEea, 9, 0));

    double litres = dhwLitresPerDay(app);
    double annual = dhwAnnualEnergy(app);
    e.dhwLitres = litres;
    e.dhwAnnualDemand = annual;
    reportClearColumns(r);
    reportSeparator(r);
    reportLine(r, "Il calcolo dell acqua sanitaria viene fatto con ");
    reportLine(r, "temperatura sorgente calda specificata");
    reportLine(r, W("e con la massima potenzialità della PDC"));
    reportLine(r, W("la temperatura della sorgente fredda è quella"));
    reportLine(r, "dell aria esterna media mensile");
    reportLine(r, W("Il calcolo dell ACS viene fatta con tingresso=15°C"));
    // DT is the rise from the inlet temperature, the same one dhwAnnualEnergy uses: 45 °C shows
    // 30.
    reportLine(r, "e tmandata=" + formatReal(p.dhwTemp, 2, 0) + W(" °C cond DT=") +
                      formatReal(p.dhwTemp - kInletTemp, 2, 0) + W("°C"));
    reportLine(r, W("Il consumo  di ACS è:") + formatReal(litres, 3, 1) + " Litri/giorno");
    reportLine(r, "Energia annua per ACS:" + formatReal(annual, 6, 0) + " kwh");
    for (const char* text :
         {"LEGENDA", "TA  : temperatura media mensile[°C]", "FT  : fabbisogno termico ACS [kwh]",
          "WC  :potenza termica fornita dall PDC con carico 100% [kw]",
          "WEA  :potenza elettrica assorbita    [kw]", "ore :ore funzionamento per produzione ACS",
          "EEA  :energia elettrica assorbita[kwh]"})
        reportLine(r, W(text));
    reportSeparator(r);
    reportSeparator(r);
}

} // namespace pdc

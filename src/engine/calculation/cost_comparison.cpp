/*
 * Compares a year of heat from the selected heat pump with the same heat from a gas boiler, in
 * money, primary energy and CO2, and turns the result into report lines and two bar charts. The
 * hourly results are summed and priced first; the boiler, the incentive, the payback and the cash
 * flow build on those sums. The finished CostComparison is then the source for both the report and
 * the charts, which do not repeat the calculation. Without a selected pump it holds little more
 * than that fact, and both outputs test it before using the other figures.
 */
#include "engine/calculation/cost_comparison.h"

#include <algorithm>
#include <cmath>

#include "engine/calculation/hourly_energy.h"
#include "engine/calculation/undefined_value.h"
#include "engine/output/bar_chart.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"

namespace pdc {

namespace {

// Tests only that the three declared values are present and that no problem is noted for
// application a; whether the values make sense is checked later by contoTermicoEstimate.
bool usable(const IncentiveDeclaration& d, int a) {
    auto i = static_cast<std::size_t>(a);
    return d.problem[i].empty() && d.prated[i] && d.scop[i] && d.etas[i];
}

// Pumps are numbered from 1, so 0 means none. The range test has to come before the archive
// access, which uses the number as an index; a slot whose table is empty also counts as no
// selection.
bool pumpSelected(const AppState& app) {
    int pump = app.project.selectedHeatPump;
    return pump >= 1 && pump <= static_cast<int>(kHeatPumpCapacity) &&
           app.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump)].tableType != kTableEmpty;
}

} // namespace

// Chooses which set of declared data the incentive is judged on: index 0 for the 35 °C data of a
// low-temperature pump, index 1 for the 55 °C data of the others. The same index is used in the
// problem, prated, scop and etas arrays of the declaration, so their order must stay aligned with
// it.
IncentiveApplication incentiveApplication(const IncentiveDeclaration& declared) {
    IncentiveApplication a;
    const bool low = declared.lowTemperaturePump;
    a.category = std::string(low ? "bassa" : "media") + " temperatura" +
                 (declared.categoryDeclared ? std::string(" (dichiarata)")
                  : low                     ? W(" (non dichiarata: nessun dato a 55 °C)")
                                            : W(" (non dichiarata: dati a 55 °C presenti)"));
    a.application = low ? 0 : 1;
    a.lowTemperature = low;
    const auto i = static_cast<std::size_t>(a.application);
    const std::string flow = low ? "35" : "55";
    a.text = W("dati dichiarati a ") + flow + W(" °C");
    // A problem recorded in the declaration is more precise, so it wins over the general text
    // about incomplete data. Either text ends up as missingData and makes the estimate not
    // eligible; usable data leave the problem unset.
    if (!usable(declared, a.application))
        a.problem = declared.problem[i].empty() ? W("dati EN 14825 a ") + flow + W(" °C incompleti")
                                                : declared.problem[i];
    return a;
}

// Fills the comparison in dependency order: the energy sums, the pump cost, the boiler, the
// savings, the incentive, then payback and cash flow. Each block reads fields set by the ones
// before it, so moving a block up would make it work on values not yet filled in.
CostComparison costComparison(AppState& app, const EconomicParameters& par,
                              const IncentiveDeclaration& declared) {
    CostComparison c;
    const ProjectRecord& p = app.project;
    c.pumpSelected = pumpSelected(app);
    if (!c.pumpSelected) return c;
    c.pumpName = app.heatPumps.heatPumpArchive[p.selectedHeatPump].name;

    HourlyEnergy hourly = hourlyEnergy(app);
    const HourlySums sums = hourlySums(hourly);
    c.pumpHeat = sums.pumpHeat;
    c.backupHeat = sums.backupHeat;
    c.hotWaterHeat = sums.hotWaterHeat;
    c.heat = c.pumpHeat + c.backupHeat + c.hotWaterHeat;
    c.pumpElectricity = sums.pumpElectricity;
    c.hotWaterElectricity = sums.hotWaterElectricity;
    // The resistance turns electricity into heat one to one (COP 1), so its heat in kWh is also
    // its consumption: 300 kWh for heating and 50 kWh for hot water add 350 kWh of electricity.
    c.backupElectricity = c.backupHeat + sums.hotWaterBackup;
    c.electricity = c.pumpElectricity + c.hotWaterElectricity + c.backupElectricity;

    const std::vector<double> electricity = hourly.electricity();
    c.monthlyHeat = sums.monthlyHeat;
    c.monthlyElectricity = sums.monthlyElectricity;

    // Electricity cost: at the single price, and by band from the hour-by-hour consumption when the three
    // band prices are given (then that one counts).
    c.singlePriceCost = c.electricity * par.electricityPrice;
    // Tests whether the prices are present, not their values, so a price of 0 counts as given.
    // With one of the three missing, the single price applies to the whole year.
    c.bandPricesGiven = par.bandPrices[0] && par.bandPrices[1] && par.bandPrices[2];
    // The calendar year decides which days are weekends and holidays, so the same hourly
    // consumption can fall into other bands when it changes. The split by band is made even
    // without band prices; only the costs by band need them.
    const std::vector<TariffBand> bands = workingYearBands(par.bandCalendarYear);
    c.bandEnergy = splitByBand(electricity, bands);
    for (int m = 1; m <= 12; ++m) {
        auto k = static_cast<std::size_t>(m);
        if (c.bandPricesGiven) {
            // Each month is split by band on its own, because the share of each band differs from
            // month to month; prorating the yearly band cost would lose that. Month m is stored at
            // element m, so element 0 of the monthly arrays stays unused.
            BandSplit month = splitByBand(electricity, bands, firstHourOfMonth(m), lastHourOfMonth(m));
            for (std::size_t b = 0; b < 3; ++b)
                c.monthlyPumpCost[k] += month[b] * *par.bandPrices[b];
        } else {
            c.monthlyPumpCost[k] = c.monthlyElectricity[k] * par.electricityPrice;
        }
    }
    if (c.bandPricesGiven)
        for (std::size_t b = 0; b < 3; ++b) {
            c.bandCost[b] = c.bandEnergy[b] * *par.bandPrices[b];
            c.bandCostTotal += c.bandCost[b];
        }
    // This is the cost that counts from here on: the saving, both paybacks and both cash flows
    // derive from it. The single-price cost stays available for the report even when the bands
    // win.
    c.pumpCost = c.bandPricesGiven ? c.bandCostTotal : c.singlePriceCost;

    // The boiler supplies the same heat, month by month.
    c.boiler = boilerFigures(c.heat, par.boiler);
    for (int m = 1; m <= 12; ++m) {
        auto k = static_cast<std::size_t>(m);
        BoilerFigures month = boilerFigures(c.monthlyHeat[k], par.boiler);
        // A month whose boiler figures are undefined enters the table as 0, while the yearly
        // figures stay optional and keep the difference between undefined and zero.
        c.monthlyGasSm3[k] = month.gasSm3.value_or(0);
        c.monthlyBoilerCost[k] = month.cost.value_or(0);
    }

    c.grid = electricityFigures(c.electricity, par.electricity);
    // Renewable heat: the heat the heat pump itself gives (heating and hot water) over its own electricity.
    c.usableHeat = c.pumpHeat + (c.hotWaterHeat - sums.hotWaterBackup);
    // The resistance is left out of both heat and electricity. With 9000 kWh for heating and 2000
    // kWh for hot water, 200 of it from the resistance, the heat is 10800 kWh; over 2700 kWh of
    // pump electricity the ratio is 4.
    c.spfElectricity = c.pumpElectricity + c.hotWaterElectricity;
    c.renewable = renewableHeat(c.usableHeat, c.spfElectricity, par.generationEfficiency);

    // The differences are boiler minus heat pump, so a negative saving means that the heat pump
    // costs more. A difference stays unset when a figure it needs is undefined, rather than being
    // taken against zero.
    if (c.boiler.cost) c.saving = *c.boiler.cost - c.pumpCost;
    if (c.boiler.primaryNonRenewable)
        c.primarySaving = *c.boiler.primaryNonRenewable - c.grid.primaryNonRenewable;
    if (c.boiler.co2Kg && c.grid.co2Kg) c.co2Saving = *c.boiler.co2Kg - *c.grid.co2Kg;

    c.application = incentiveApplication(declared);
    ContoTermicoInput in;
    in.zone = p.climateZone;
    in.lowTemperature = c.application.lowTemperature;
    auto a = static_cast<std::size_t>(c.application.application);
    in.prated = declared.prated[a];
    in.scop = declared.scop[a];
    in.etas = declared.etas[a];
    // A text here makes the estimate return before it looks at the three declared values, so
    // copying them while still empty does no harm.
    in.missingData = c.application.problem;
    in.eligibleCost = par.installationCost;
    c.incentive = contoTermicoEstimate(in, par.incentive);

    // An undefined saving becomes 0 only so that the cash flows can still be built; the paybacks
    // computed from it are replaced below with the reason.
    const double saving = c.saving.value_or(0);
    c.paybackWithout = simplePayback(par.installationCost, saving);
    c.paybackWith = simplePayback(par.installationCost, saving, c.incentive.total);
    if (!c.saving) {
        c.paybackWithout = {std::nullopt, W("spesa della caldaia non calcolabile")};
        c.paybackWith = c.paybackWithout;
    }
    c.cashWithout = cumulativeCashFlow(par.installationCost, saving, {});
    // The payback takes the incentive as one total, while the cash flow takes it year by year. A
    // rejected incentive has no payments, so this flow then equals the one without incentive.
    c.cashWith = cumulativeCashFlow(par.installationCost, saving, c.incentive.payments);
    return c;
}

namespace {

constexpr std::size_t kLabelWidth = 50;

// Collects the report lines in print order, each with its style; a wrapped line keeps the style of
// the text it came from.
struct Lines {
    std::vector<CostReportLine> out;
    // A line wider than the report's widest specified line (the stored-projects summary) would widen the
    // printed page: it goes on at the next line from its last blank that fits.
    void add(std::string text, int style = kStyleNormal) {
        while (text.size() > kCostReportWidth) {
            std::size_t cutAt = text.rfind(' ', kCostReportWidth);
            // A continuation starts with six blanks, so a long word without blanks would be cut at
            // that indent again and again and the loop would not end. Refusing a cut before column
            // 8 and cutting at the full width instead makes the text shorter at every turn.
            if (cutAt == std::string::npos || cutAt < 8) cutAt = kCostReportWidth;
            out.push_back({trimRight(text.substr(0, cutAt)), style});
            text = "      " + trim(text.substr(cutAt));
        }
        out.push_back({std::move(text), style});
    }
    // "  label [unit]: value" with the label padded so that the values line up.
    void value(std::string_view label, std::string_view unit, const std::string& valueText,
               const std::string& after = "") {
        std::string head = W(label);
        if (!unit.empty()) head += " [" + W(unit) + "]";
        add("  " + padCut(head, kLabelWidth) + ":" + valueText + after);
    }
};

std::string num(double v, int decimals = 0) {
    return definedOrNd(v, true, 9, decimals);
}

// Presence is passed apart from the value, so the 0 put in for a missing figure is not taken for a
// real zero.
std::string opt(const std::optional<double>& v, int decimals = 0) {
    return definedOrNd(v.value_or(0), v.has_value(), 9, decimals);
}

std::string price(double v) {
    return formatReal(v, 0, 3);
}

// Shows the years with one decimal or, when there is no payback time, the undefined mark followed
// by the reason in brackets.
std::string yearsText(const Payback& p) {
    if (p.years) return num(*p.years, 1);
    return definedOrNd(0, false, 9, 1) + " (" + p.reason + ")";
}

// Prints the incentive in the order of its calculation, so that a reader can redo it by hand from
// the lines. A pump that is not eligible gets the rule, the data used and the reason, and nothing
// of the formula.
void incentiveLines(Lines& l, const CostComparison& c, const EconomicParameters& par) {
    const ContoTermicoEstimate& e = c.incentive;
    l.add(W("Conto Termico 3.0: stima per una PDC elettrica aria/acqua (D.M. 7 agosto 2025)"),
          kStyleSubheading);
    l.add("  PDC: " + c.pumpName);
    l.add("  categoria della PDC: " + c.application.category);
    l.add(
        W("  regola: PDC a bassa temperatura (non fornisce 52 °C a -7 °C, Reg. UE 813/2013): dati a 35 °C,"));
    l.add(W("  etas,min ") + formatReal(par.incentive.etasMinLow, 0, 0) +
          W(" %, le altre: dati a 55 °C, etas,min ") + formatReal(par.incentive.etasMinMedium, 0, 0) + " %");
    l.add("  applicazione: " + c.application.text);
    // The minimum is known even for most rejected pumps and helps to explain the reason; it is
    // still 0, and the line is left out, when the climate zone was not valid.
    if (e.etasMin > 0) l.value("efficienza stagionale minima etas,min", "%", num(e.etasMin));
    if (!e.eligible) {
        l.add("  non ammissibile: " + e.reason);
        return;
    }
    l.add(W("  ammissibile: etas non inferiore al minimo"));
    l.value("Prated dichiarata", "kW", num(e.prated, 2));
    l.value("SCOP dichiarato", "", num(e.scop, 2));
    l.value("etas dichiarata", "%", num(e.etas));
    l.value(std::string("Quf della zona ") + e.zone, "h", num(e.quf));
    l.value("Qu = Prated x Quf", "kWh", num(e.qu));
    l.value("kp = etas / etas,min", "", num(e.kp, 3));
    l.value("Ei = Qu x (1 - 1/SCOP) x kp", "kWh", num(e.ei));
    l.value("Ci", "euro/kWh", num(e.ci, 3));
    l.value("Ia = Ei x Ci", "euro/anno", num(e.yearly));
    l.value("anni di erogazione", "", num(e.years));
    l.value("incentivo Ia x anni", "euro", num(e.uncappedTotal));
    const std::string share = formatReal(par.incentive.capShare * 100, 0, 0);
    if (!e.cap)
        l.value("massimale " + share + " % della spesa", "euro", definedOrNd(0, false, 9, 0),
                W(" (costo dell'intervento non indicato)"));
    else
        l.value("massimale " + share + " % della spesa", "euro", num(*e.cap),
                e.capped ? W(" (incentivo ridotto al massimale)") : W(" (non superato)"));
    l.value("incentivo totale", "euro", num(e.total));
    // The instalments are all equal, so the first stands for each: a total of 3000 euro over 2
    // years reads as 2 instalments of 1500.
    if (e.singlePayment)
        l.add(W("  erogato in un'unica soluzione (totale fino a ") +
              formatReal(par.incentive.singlePaymentLimit, 0, 0) + " euro)");
    else
        l.add("  erogato in " + formatInt(static_cast<long long>(e.payments.size()), 0) +
              " rate annuali da " + formatReal(e.payments.empty() ? 0 : e.payments.front(), 0, 0) + " euro");
}

} // namespace

// Lays out the whole report section from the finished comparison. The parameters must be the ones
// the comparison was made with: band prices and the CO2 factor are dereferenced on the strength of
// flags and results in c, without another test here. The parameter lines arrive already formatted
// and are appended as they are.
std::vector<CostReportLine> costComparisonLines(const AppState& app, const CostComparison& c,
                                                const EconomicParameters& par,
                                                const std::vector<std::string>& parameterLines) {
    Lines l;
    const std::string dashes(76, '-');
    l.add(dashes);
    l.add("Confronto economico e ambientale", kStyleTitle);
    if (!c.pumpSelected) {
        l.add("nessuna PDC selezionata: confronto non calcolato");
        l.add(dashes);
        return l.out;
    }
    l.add(W("Caldaia a gas esistente e pompa di calore che forniscono lo stesso calore"));
    l.value("calore fornito all'edificio", "kWh", num(c.heat));
    l.value("  riscaldamento dalla PDC", "kWh", num(c.pumpHeat));
    l.value("  riscaldamento dalla resistenza integrativa", "kWh", num(c.backupHeat));
    l.value("  acqua calda sanitaria", "kWh", num(c.hotWaterHeat));
    l.value("energia elettrica assorbita", "kWh", num(c.electricity));
    l.value("  PDC per il riscaldamento", "kWh", num(c.pumpElectricity));
    l.value("  PDC per l'ACS", "kWh", num(c.hotWaterElectricity));
    l.value("  resistenza integrativa (COP 1)", "kWh", num(c.backupElectricity));
    // The negated test also catches a heat that is not a number.
    if (!(c.heat > 0)) l.add(W("  nessun calore fornito nella stagione: confronto non significativo"));

    l.add("");
    // Two blanks at least before every heading, so that each heading is a cell of its own in a spreadsheet.
    static constexpr std::array<int, 6> kWidths{9, 10, 11, 11, 13, 11};
    static const char* const kHeads[2][6] = {
        {"calore", "el. PDC", "spesa PDC", "gas cald.", "spesa cald.", "risparmio"},
        {"kWh", "kWh", "euro", "Sm³", "euro", "euro"}};
    for (const auto& heads : kHeads) {
        // The address tells the two heading rows apart: the first carries the word for the month,
        // the second only units. The first column of 10 and the six widths, 65 together, give rows
        // of 75 characters, within the 76 dashes.
        std::string line = padCut(&heads == &kHeads[0] ? "mese" : "", 10);
        for (std::size_t i = 0; i < kWidths.size(); ++i) {
            std::string h = W(heads[i]);
            // A heading must not be longer than its column, since the subtraction is unsigned and
            // would wrap to a huge count. The longest, 11 characters in a column of 13, leaves the
            // two blanks.
            line += std::string(static_cast<std::size_t>(kWidths[i]) - h.size(), ' ') + h;
        }
        l.add(line);
    }
    std::array<double, 6> sums{};
    // Turn 13 is the totals row: it keeps the copy of the sums, while turns 1 to 12 replace it
    // with the month's values and add them up. The sums use unrounded values, so the total can
    // differ from the printed months: 10.4 twice shows as 10 and 10, but totals 21.
    for (int m = 1; m <= 13; ++m) {
        auto k = static_cast<std::size_t>(m);
        std::array<double, 6> v = sums;
        if (m <= 12) {
            v = {c.monthlyHeat[k],   c.monthlyElectricity[k], c.monthlyPumpCost[k],
                 c.monthlyGasSm3[k], c.monthlyBoilerCost[k],  c.monthlyBoilerCost[k] - c.monthlyPumpCost[k]};
            for (std::size_t i = 0; i < v.size(); ++i)
                sums[i] += v[i];
        }
        std::string line = padCut(m <= 12 ? monthName(m) : std::string("Totali"), 10);
        for (std::size_t i = 0; i < v.size(); ++i)
            line += formatReal(v[i], kWidths[i], 0);
        l.add(line);
    }
    if (!c.boiler.gasSm3)
        l.add(W("  gas della caldaia non calcolabile (rendimento o potere calorifico nullo)"));

    l.add("");
    l.add(W("Caldaia a gas (rendimento stagionale ") + formatReal(par.boiler.efficiency, 0, 2) +
              W(" sul PCI, PCI ") + formatReal(par.boiler.lowerHeatingValue, 0, 2) + W(" kWh/Sm³)"),
          kStyleSubheading);
    l.value("gas naturale", "Sm³", opt(c.boiler.gasSm3));
    l.value("spesa a " + price(par.boiler.gasPrice) + " euro/Sm³", "euro", opt(c.boiler.cost));
    l.value("energia primaria non rinnovabile", "kWh", opt(c.boiler.primaryNonRenewable));
    l.value("CO2", "kg", opt(c.boiler.co2Kg));

    l.add(W("Pompa di calore (con la resistenza integrativa)"), kStyleSubheading);
    l.value("spesa a prezzo unico " + price(par.electricityPrice) + " euro/kWh", "euro",
            num(c.singlePriceCost));
    // This follows the flag set by the calculation, so the table appears exactly when the cost by
    // band is the one used for the comparison.
    if (c.bandPricesGiven) {
        l.add(W("  spesa per fasce orarie (calendario ") + formatInt(par.bandCalendarYear, 0) +
              W(": giorni della settimana, Pasquetta e festività nazionali)"));
        l.add(W("  fascia         kWh  euro/kWh      euro"));
        static const char* const kNames[3] = {"F1", "F2", "F3"};
        for (std::size_t b = 0; b < 3; ++b)
            l.add("  " + padCut(kNames[b], 6) + formatReal(c.bandEnergy[b], 10, 0) +
                  formatReal(*par.bandPrices[b], 10, 3) + formatReal(c.bandCost[b], 10, 0));
        // The ten blanks stand in for the price column, which has no total, and keep the cost
        // under its heading.
        l.add("  " + padCut("totale", 6) +
              formatReal(c.bandEnergy[0] + c.bandEnergy[1] + c.bandEnergy[2], 10, 0) + std::string(10, ' ') +
              formatReal(c.bandCostTotal, 10, 0));
        l.add(W("  la spesa per fasce vale per il confronto"));
    } else {
        l.add(W("  spesa per fasce orarie: prezzi F1, F2, F3 non indicati (vale il prezzo unico)"));
    }
    // The single price can come from the general data or from the economic parameters. In the
    // second case the general price is printed as well, so that costs in earlier sections can be
    // reconciled with this one.
    if (par.generalDataPrice)
        l.add(W("  prezzo unico: quello dei dati generali, come nelle sezioni precedenti"));
    else
        l.add(W("  prezzo unico dei Parametri economici (dati generali nelle sezioni precedenti: ") +
              price(app.project.electricityPrice) + " euro/kWh)");
    l.value("energia primaria non rinnovabile", "kWh", num(c.grid.primaryNonRenewable));
    l.value("energia primaria totale", "kWh", num(c.grid.primaryTotal));
    if (c.grid.co2Kg) {
        l.value("CO2", "kg", num(*c.grid.co2Kg));
        l.add(W("  fattore di emissione dei consumi elettrici (ISPRA), kg/kWh: ") +
              formatReal(*par.electricity.co2PerKwh, 0, 3));
    } else {
        l.value("CO2", "kg", "     n.d.  fattore non indicato");
        l.add(W("  il fattore è quello dei consumi elettrici in Italia (non della produzione) che l'ISPRA"));
        l.add(W("  pubblica ogni anno, in kg/kWh: si indica in \"Parametri economici\", co2_elettricita"));
    }
    const std::string threshold =
        c.renewable.threshold ? formatReal(*c.renewable.threshold, 0, 2) : kNotDefined;
    l.value("SPF = calore della PDC / sua energia elettrica", "", opt(c.renewable.spf, 2));
    // When the SPF does not qualify, the line shows 0 with the threshold beside it, so the reader
    // sees why nothing is counted.
    if (c.renewable.counted)
        l.value("energia rinnovabile ERES = Q x (1 - 1/SPF)", "kWh", num(c.renewable.eres),
                "  SPF oltre la soglia " + threshold);
    else
        l.value("energia rinnovabile ERES = Q x (1 - 1/SPF)", "kWh", num(0),
                "  non conteggiata, soglia SPF " + threshold);

    l.add(W("Differenza caldaia - pompa di calore in un anno"), kStyleSubheading);
    l.value("risparmio annuo", "euro", opt(c.saving));
    l.value("energia primaria non rinnovabile evitata", "kWh", opt(c.primarySaving));
    if (c.co2Saving)
        l.value("CO2 evitata", "kg", num(*c.co2Saving));
    else
        l.value("CO2 evitata", "kg", W("     n.d.  fattore elettrico non indicato"));

    l.add("");
    incentiveLines(l, c, par);

    l.add("");
    l.add(W("Tempo di ritorno semplice dell'intervento"), kStyleSubheading);
    if (par.installationCost)
        l.value("costo dell'intervento", "euro", num(*par.installationCost));
    else
        l.value("costo dell'intervento", "euro", definedOrNd(0, false, 9, 0), W(" (non indicato)"));
    l.value("senza incentivo", "anni", yearsText(c.paybackWithout));
    l.value("con incentivo", "anni", yearsText(c.paybackWith));
    l.add(W("Flusso di cassa cumulato [euro]: costo dell'intervento nell'anno 0, poi risparmio"));
    l.add(W("e rate dell'incentivo anno per anno"));
    l.add(W("  anno  senza incentivo  con incentivo"));
    // The index is the year itself, with the initial cost at year 0. The loop ends with the
    // shorter of the two flows, so neither is read past its end.
    for (std::size_t y = 0; y < c.cashWithout.size() && y < c.cashWith.size(); ++y)
        l.add("  " + formatInt(static_cast<long long>(y), 4) + formatReal(c.cashWithout[y], 17, 0) +
              formatReal(c.cashWith[y], 15, 0));

    l.add("");
    l.add(W("Parametri usati: valore, unità, anno e fonte"), kStyleSubheading);
    l.add(W("  si modificano nelle finestre \"Parametri economici\" e \"Classifica PDC\" e si salvano"));
    l.add(W("  con il progetto"));
    for (const auto& line : parameterLines)
        l.add(line);
    l.add(dashes);
    return l.out;
}

// Draws the monthly costs and then the cumulative cash flow through the same working arrays of the
// chart store. Each chart has to be prepared and stored before the next one overwrites the arrays.
// The points sit at elements 1 to n, and the two charts go to separate slots.
void storeCostCharts(ChartStore& ch, const CostComparison& c) {
    if (!c.pumpSelected) return;
    for (int m = 1; m <= 12; ++m) {
        auto k = static_cast<std::size_t>(m);
        ch.chartX[k] = m;
        ch.chartSeries1[k] = c.monthlyPumpCost[k];
        ch.chartSeries2[k] = c.monthlyBoilerCost[k];
    }
    // The larger of both series sets the scale, and the factor 1.1 leaves a tenth of free space
    // above: a highest cost of 300 euro gives an axis up to 330.
    double top = std::max(largestValue(ch.chartSeries1, 12), largestValue(ch.chartSeries2, 12));
    // The boiler series is passed ahead of the pump series, and the title names their colours, so
    // the argument order and the title have to change together.
    prepareBarChart(ch, 2, W("spesa mensile [euro]: blu pompa di calore, rosso caldaia a gas"), "mese", true,
                    true, ch.chartSeries2, ch.chartSeries1, ch.chartX, 12, "euro", 1.1 * top, 0);
    storeBarChart(ch, kMonthlyCostChartSlot);

    const int points = static_cast<int>(std::min(c.cashWithout.size(), c.cashWith.size()));
    // Starting both limits at 0 keeps the zero line on the chart even when every flow has the same
    // sign. Flows from -12000 to 3000 give an axis from -13200 to 3300.
    double lo = 0, hi = 0;
    for (int i = 1; i <= points; ++i) {
        auto k = static_cast<std::size_t>(i);
        // The chart elements count from 1 but the years from 0, hence the shift: element 1 shows
        // year 0, the year of the installation cost.
        ch.chartX[k] = i - 1;
        ch.chartSeries1[k] = c.cashWithout[k - 1];
        ch.chartSeries2[k] = c.cashWith[k - 1];
        lo = std::min({lo, ch.chartSeries1[k], ch.chartSeries2[k]});
        hi = std::max({hi, ch.chartSeries1[k], ch.chartSeries2[k]});
    }
    prepareBarChart(ch, 2, W("flusso di cassa cumulato [euro]: blu senza incentivo, rosso con incentivo"),
                    "anno", true, false, ch.chartSeries2, ch.chartSeries1, ch.chartX, points, "euro",
                    1.1 * hi, 1.1 * lo);
    storeBarChart(ch, kCashFlowChartSlot);
}

} // namespace pdc

/*
 * Judges how well a heat pump fits a project's heating load and electricity supply, and words the
 * result as a report section. siteFigures does the numeric work: it finds the bivalent point, then
 * makes one pass over the working year to gather energies, backup heat and peak power.
 * declaredEfficiency separately recomputes seasonal figures from the pump's declared data.
 * heatPumpChoiceLines joins both into styled lines, and heatPumpChoiceReport copies them to the
 * report buffer if they all fit. The monthly heating demand is read from the project record, not
 * computed here, so it must be up to date before the call.
 */
#include "engine/calculation/pump_choice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/heating_balance.h"
#include "engine/calculation/hour_state.h"
#include "engine/calculation/undefined_value.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/project_parameters.h"

namespace pdc {

namespace {

constexpr double kRoomTemp = 20; // °C of the load line (20 - T) x ks

// Where the pump's maximum capacity at the flow temperature meets the load line, searched from 20 °C down
// to `lowest`. Capacity and load are both linear between the cold-source rows of the pump's table (and
// flat capacity outside them), so the crossing is found exactly on the segment where it lies.
void findBivalent(AppState& app, int pump, double ks, double flow, double lowest, SiteFigures& f) {
    // Written as a negation so that a not-a-number ks is caught along with zero and negative ones.
    if (!(ks > 0)) {
        f.bivalentKind = BivalentKind::noLoad;
        return;
    }
    std::vector<double> temps{kRoomTemp};
    // The comparisons are strict because both ends are added on their own. The nodes of both axes
    // are taken without asking which one the pump's table uses: a node too many only splits a
    // straight segment in two and leaves the crossing where it was.
    for (double t : kNominalColdAxis)
        if (t < kRoomTemp && t > lowest) temps.push_back(t);
    for (double t : kUniColdAxis)
        if (t < kRoomTemp && t > lowest) temps.push_back(t);
    temps.push_back(lowest);
    // The walk below goes from warm to cold, so the order must be descending. std::unique drops
    // only neighbouring equals, hence after the sort; a temperature present on both axes would
    // otherwise give a segment of zero length.
    std::sort(temps.begin(), temps.end(), std::greater<>());
    temps.erase(std::unique(temps.begin(), temps.end()), temps.end());

    // Surplus capacity in kW at outdoor temperature t: positive where the pump covers the load
    // alone, negative where it falls short.
    auto margin = [&](double t) { return heatPumpPower(app, pump, t, flow) - (kRoomTemp - t) * ks; };
    double upper = temps.front();
    double gUpper = margin(upper);
    // At 20 °C the load is 0, so the margin there is the capacity itself. Requiring it to be
    // positive makes the first gUpper positive, which the interpolation below relies on.
    if (!(heatPumpPower(app, pump, kRoomTemp, flow) > 0)) {
        f.bivalentKind = BivalentKind::noCapacity;
        return;
    }
    for (std::size_t i = 1; i < temps.size(); ++i) {
        double lower = temps[i];
        double gLower = margin(lower);
        // The first node without surplus closes the segment that holds the warmest crossing;
        // colder ones are not looked for. A margin of exactly 0 counts as the crossing.
        if (gLower <= 0) {
            f.bivalentKind = BivalentKind::found;
            // Linear interpolation to margin 0. The divisor is positive, since gUpper > 0 and
            // gLower <= 0. Example: margin 1 kW at 7 °C and -1.5 kW at 2 °C give 2 + 5 x 1.5 / 2.5
            // = 5 °C.
            f.bivalentTemp = lower + (upper - lower) * (0 - gLower) / (gUpper - gLower);
            return;
        }
        upper = lower;
        gUpper = gLower;
    }
    // Surplus at every node: bivalentTemp then holds the end of the search, a bound and not a
    // crossing, and the report prints it with "<".
    f.bivalentKind = BivalentKind::belowRange;
    f.bivalentTemp = lowest;
}

// A caption padded so that the values line up; a longer one is never cut.
std::string label(std::string_view text, std::size_t width = 44) {
    std::string t = W(text);
    if (t.size() < width) t.append(width - t.size(), ' ');
    return t + ":";
}

void add(std::vector<ReportSectionLine>& lines, std::string text, int style = kStyleNormal) {
    lines.push_back({std::move(text), style});
}

std::string signedPercent(double v) {
    return signedDifferenceText(v) + " %";
}

} // namespace

// Smallest contract step whose power, raised by the supply margin, carries the peak. With a margin
// of 10 %, a peak of 7.9 kW needs 7.18 kW and gives 8. A peak of 0 gives the first step, 3.
double contractPowerFor(double peak) {
    static constexpr double kSteps[] = {3, 4.5, 6, 7, 8, 9, 10, 15};
    const double needed = peak / (1 + kSupplyMargin);
    // The small tolerance keeps a need that equals a step, but came out a hair above it in the
    // division, from being pushed to the next step.
    for (double step : kSteps)
        if (needed <= step + 1e-9) return step;
    // Above the last listed step the result goes up in multiples of 5 kW: a need of 16.2 gives
    // ceil(3.24) x 5 = 20. The tolerance again holds an exact multiple in place.
    return std::ceil(needed / 5 - 1e-9) * 5;
}

// Words the sizing flags set by siteFigures. The optionals are dereferenced without a test in the
// first two cases because siteFigures raises a flag only when the figure behind it exists; anyone
// setting the flags elsewhere must keep that rule.
std::string sizingVerdict(const SiteFigures& f) {
    // Every figure stands apart from the words (no parenthesis or sign glued to it), so that the line's
    // spreadsheet form has it as a number.
    if (f.undersized)
        return "PDC sottodimensionata: copertura a impianto acceso " + formatReal(*f.plantOnCoverage, 0, 1) +
               " %, sotto " + formatReal(kUndersizedCoverage, 0, 0) + " %";
    const std::string at = "a " + formatReal(f.designTemp, 0, 1) + W(" °C ");
    if (f.oversized)
        return "PDC sovradimensionata: " + at + formatReal(*f.capacityRatio, 0, 2) +
               " x il carico con maggiorazione, oltre " + formatReal(kOversizedFactor, 0, 1);
    // Neither flag set does not yet mean a correct size: with a missing ratio or coverage there
    // was nothing to judge, so the verdict is undefined.
    if (!f.capacityRatio || !f.plantOnCoverage) return kNotDefined;
    return "corretto: " + at + formatReal(*f.capacityRatio, 0, 2) +
           " x il carico con maggiorazione, copertura " + formatReal(*f.plantOnCoverage, 0, 1) + " %";
}

// The price among the economic parameters wins over the one of the project. The fallback applies
// only when the optional is empty, not when it holds 0.
double singleElectricityPrice(const AppState& app) {
    return app.parameters.optionalValue(parameterKey::electricityPrice)
        .value_or(app.project.electricityPrice);
}

int applicationForFlow(double flowTemp) {
    return flowTemp <= 45 ? 0 : 1;
}

// Computes the figures of one pump on the project in `work`, whatever pump the project has
// selected. Flow temperature, ks, limits and margin come from that project.
SiteFigures siteFigures(AppState& work, int pump) {
    SiteFigures f;
    f.pump = pump;
    // Pump numbers start at 1. For one out of range only the number is filled in and the other
    // figures keep their defaults.
    if (pump < 1 || pump > static_cast<int>(kHeatPumpCapacity)) return f;
    const ProjectRecord& p = work.project;
    f.name = work.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump)].name;

    f.designTemp = p.designOutdoorTemp;
    f.designLoad = (kRoomTemp - p.designOutdoorTemp) * p.ks;
    f.marginPct = p.demandIncreasePct;
    f.loadWithMargin = f.designLoad * (1 + f.marginPct / 100);
    f.nominalPower = heatPumpNominalPower(work, pump);
    f.powerAtDesign = heatPumpPower(work, pump, p.designOutdoorTemp, p.flowTemp);
    // The search goes down to the design temperature or the coldest-listed first node of the
    // nominal axis, whichever is lower, so the crossing found may lie below the design
    // temperature.
    findBivalent(work, pump, p.ks, p.flowTemp, std::min(p.designOutdoorTemp, kNominalColdAxis.front()), f);

    // One pass over the year: the operating hours of the heating balance (summed month by month, hours in
    // order, as monthBalance sums them), and what the pump leaves to the backup heater and the house draws.
    std::array<double, 13> monthEtc{}, monthEtf{}, monthEea{}, monthHours{};
    f.baseLoad = work.parameters.value(parameterKey::baseLoad);
    // Starts below any real sum, so that the first hour with load is taken even when its draw is
    // 0.
    double peakBoth = -1;
    // The pump asked for, at the project's flow temperature.
    HourModel model(work, {static_cast<std::uint16_t>(pump), p.flowTemp, p.minHeatPumpTemp});
    const HeatingSeason season(work);
    const WorkingYearHours year = workingYearHours(work);
    for (int h = 1; h <= static_cast<int>(kWorkingYearHours); ++h) {
        const HourData hd = year[static_cast<std::size_t>(h - 1)];
        if (!season.contains(hd.day, hd.month)) continue;
        const double t = hd.temperature;
        double supplied = 0, compressor = 0;
        if (heatPumpAvailable(work, t)) {
            // The cold source is the outdoor air, as in the heating balance.
            HourState s = model.atAir(t);
            const auto m = static_cast<std::size_t>(hd.month);
            // These sums come before the load tests below, so an hour in which the pump is
            // available counts here even if those tests then skip it. Moving them down would part
            // the totals from the heating balance.
            monthHours[m] += 1;
            monthEtf[m] += s.wt * s.car;
            monthEtc[m] += s.wt;
            monthEea[m] += s.ea;
            supplied = s.wt * s.car;
            compressor = s.ea;
        }
        // The load in kW held for one hour is also the energy in kWh, which is why it is added
        // straight to the demands. At 20 °C or warmer there is no load and the hour is left.
        const double load = (kRoomTemp - t) * p.ks;
        if (!(load > 0)) continue;
        // Above the maximum plant temperature the load is kept apart: it enters neither the backup
        // energy nor the plant-on coverage. A temperature equal to the limit still counts as plant
        // on.
        if (t > p.maxPlantTemp) {
            f.plantOffDemand += load;
            continue;
        }
        f.plantOnDemand += load;
        // The backup covers what the pump leaves: a load of 5 kW with 3.8 supplied leaves 1.2. In
        // hours when the pump is unavailable, supplied is 0 and the whole load falls on it.
        double backup = load - supplied;
        if (backup <= 1e-9 * load) backup = 0; // the pump meets the load (to rounding)
        if (backup > 0) {
            f.backupEnergy += backup;
            f.backupHours += 1;
            f.backupPeak = std::max(f.backupPeak, backup);
        }
        // Compressor and backup are added within the same hour, since their separate maxima may
        // fall in different hours. Backup heat counts one to one as electricity. On a tie the
        // earlier hour stays.
        if (compressor + backup > peakBoth) {
            peakBoth = compressor + backup;
            f.peakCompressor = compressor;
            f.peakBackup = backup;
            f.peakHour = h;
        }
    }
    // The season in the order of the report (June to May), so that its sums are the report's to the bit.
    static constexpr std::array<int, 12> order{6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5};
    // Months index the arrays from 1 to 12; element 0 is unused.
    for (int m : order) {
        const auto i = static_cast<std::size_t>(m);
        f.demand += p.monthlyHeatingDemand[i];
        f.etc += monthEtc[i];
        f.etf += monthEtf[i];
        f.eea += monthEea[i];
        f.hours += monthHours[i];
    }
    // This coverage divides by the project's monthly demand, while plantOnCoverage further down
    // divides by the hourly load line with the plant on, so the two can differ. With a zero
    // divisor the optional stays empty.
    if (f.demand != 0) f.coverage = 100 * f.etf / f.demand;
    if (f.eea != 0) f.seasonalCop = f.etf / f.eea;

    // If no hour had load with the plant on, peakBoth is still -1; the max turns it to 0, leaving
    // the base load alone.
    f.peakPower = std::max(0.0, peakBoth) + f.baseLoad;
    f.contractPower = work.parameters.value(parameterKey::contractPower);
    f.availablePower = f.contractPower * (1 + kSupplyMargin);
    f.supplyEnough = f.peakPower <= f.availablePower + 1e-9;
    if (!f.supplyEnough) f.requiredContract = contractPowerFor(f.peakPower);

    const double price = singleElectricityPrice(work);
    f.pumpCost = f.eea * price;
    f.backupCost = f.backupEnergy * price;
    f.totalCost = f.pumpCost + f.backupCost;
    // Share of the plant-on load not left to the backup: 500 kWh of backup on 10000 kWh gives 95
    // %.
    if (f.plantOnDemand > 0) f.plantOnCoverage = 100 * (1 - f.backupEnergy / f.plantOnDemand);
    if (f.loadWithMargin > 0) f.capacityRatio = f.powerAtDesign / f.loadWithMargin;
    // The two flags exclude each other, and undersized goes first: a pump can have ample power at
    // the design temperature and still cover little of the year, for example when it is kept off
    // in cold hours.
    f.undersized = f.plantOnCoverage && *f.plantOnCoverage < kUndersizedCoverage;
    f.oversized = !f.undersized && f.capacityRatio && *f.capacityRatio > kOversizedFactor;
    return f;
}

// Recomputes the seasonal efficiency of each application from the pump's declared data. The pump
// number is not checked here, so the caller must have done it, as heatPumpChoiceLines does.
std::array<SeasonalEfficiency, kApplicationCount> declaredEfficiency(const AppState& app, int pump) {
    std::array<SeasonalEfficiency, kApplicationCount> out;
    const double cc = app.parameters.value(parameterKey::conversionCoefficient);
    for (int a = 0; a < kApplicationCount; ++a) {
        const DeclaredApplication& d = app.heatPumps.declaredData[static_cast<std::size_t>(pump)]
                                           .application[static_cast<std::size_t>(a)];
        out[static_cast<std::size_t>(a)] = seasonalEfficiency(d, a, cc);
    }
    return out;
}

// Builds the section for the project's selected pump as text and style pairs, without writing to
// the report, so that the caller can count the lines before placing them.
std::vector<ReportSectionLine> heatPumpChoiceLines(AppState& app) {
    std::vector<ReportSectionLine> lines;
    const std::string dashes(76, '-');
    const ProjectRecord& p = app.project;
    const int pump = p.selectedHeatPump;
    add(lines, dashes);
    add(lines, "Verifica scelta PDC", kStyleTitle);
    if (pump < 1 || pump > static_cast<int>(kHeatPumpCapacity) ||
        app.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump)].tableType == kTableEmpty) {
        add(lines, "nessuna PDC selezionata");
        add(lines, dashes);
        return lines;
    }
    const std::string name = app.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump)].name;
    add(lines, "PDC: " + name);

    // Declared data and the seasonal figures recomputed from them.
    const double cc = app.parameters.value(parameterKey::conversionCoefficient);
    auto eff = declaredEfficiency(app, pump);
    add(lines, W("Dati dichiarati EN 14825, clima medio, CC = ") + formatReal(cc, 0, 2), kStyleSubheading);
    const bool any = std::any_of(eff.begin(), eff.end(),
                                 [](const auto& e) { return e.check.status == DeclaredStatus::ok; });
    const DeclaredSeasonalData& declared = app.heatPumps.declaredData[static_cast<std::size_t>(pump)];
    // The short message is only for a pump with no declared data at all. Data that is present but
    // fails the check still gets the table, with undefined cells, and its reason further down.
    if (!any && declared.empty()) {
        add(lines, (name.empty() ? std::string() : name + ": ") + "dati EN 14825 non disponibili");
    } else {
        // Adds one table line: a 24-character caption, then a 10-wide cell per application.
        // `value` is called only where the check status is ok; other cells get six spaces and the
        // undefined mark, which is counted as four characters.
        auto row = [&](std::string_view caption, auto value) {
            std::string line = padCut(W(caption), 24);
            for (int a = 0; a < kApplicationCount; ++a) {
                const SeasonalEfficiency& e = eff[static_cast<std::size_t>(a)];
                line += e.check.status == DeclaredStatus::ok ? value(e, a)
                                                             : std::string(10 - 4, ' ') + kNotDefined;
            }
            add(lines, line);
        };
        // Makes a cell writer for one declared field. It dereferences the optional value, relying
        // on `row` to call it only for an application whose check is ok. f and decimals are
        // captured by copy because they are gone once this outer lambda returns.
        auto field = [&](int f, int decimals) {
            return [&, f, decimals](const SeasonalEfficiency&, int a) {
                return formatReal(
                    *declared.application[static_cast<std::size_t>(a)].value[static_cast<std::size_t>(f)], 10,
                    decimals);
            };
        };
        add(lines, padCut("", 24) + W("     35 °C     55 °C"));
        row("Prated [kW]", field(kDeclPrated, 2));
        row("Tbiv [°C]", field(kDeclTbiv, 1));
        row("TOL [°C]", field(kDeclTol, 1));
        row("SCOP dichiarato", field(kDeclScop, 2));
        row("SCOPon ricalcolato",
            [](const SeasonalEfficiency& e, int) { return formatReal(e.scopOn, 10, 2); });
        row("differenza [%]", [](const SeasonalEfficiency& e, int) {
            std::string t = signedDifferenceText(e.difference);
            return std::string(t.size() < 10 ? 10 - t.size() : 0, ' ') + t;
        });
        row("etas da SCOPon [%]", [](const SeasonalEfficiency& e, int) { return formatReal(e.etas, 10, 0); });
        row("classe da SCOPon", [](const SeasonalEfficiency& e, int) {
            return std::string(e.label.size() < 10 ? 10 - e.label.size() : 0, ' ') + e.label;
        });
        add(lines, W("SCOPon, etas e classe ricalcolati escludono i consumi a compressore spento"));
        add(lines,
            W("(termostato spento, standby, riscaldatore del carter), che il SCOP dichiarato comprende"));
        for (int a = 0; a < kApplicationCount; ++a) {
            const SeasonalEfficiency& e = eff[static_cast<std::size_t>(a)];
            std::string app35 = std::to_string(kApplicationFlow[static_cast<std::size_t>(a)]) + W(" °C: ");
            if (e.check.status != DeclaredStatus::ok) {
                add(lines, app35 + name + ": " + e.check.reason);
                continue;
            }
            if (e.defaultCdh)
                add(lines, app35 + W("Cdh non dichiarato: preso 0.9, il valore predefinito della EN 14825"));
            double d = std::fabs(e.difference);
            // Graded on the size of the difference, whatever its sign: -3.4 % is a moderate
            // deviation. The limits 2 and 5 belong to the milder grade.
            std::string verdict = d <= 2   ? "coerente"
                                  : d <= 5 ? "scostamento moderato"
                                           : "dati da verificare";
            // The substr drops the closing ": " of the prefix, turning "55 °C: " into "55 °C" for
            // use inside the sentence.
            add(lines, W("verifica dati di catalogo, mandata ") + app35.substr(0, app35.size() - 2) +
                           W(", SCOPon sullo SCOP dichiarato  ") + signedPercent(e.difference) + "  " +
                           verdict);
        }
    }

    // The project: its load line, the pump's capacity on it, and the hourly balance.
    SiteFigures f = siteFigures(app, pump);
    add(lines, dashes);
    add(lines, "Verifica sul progetto (bilancio orario)", kStyleSubheading);
    const std::string td = " " + formatReal(f.designTemp, 0, 1);
    add(lines, label("carico di progetto a" + td + " °C [kW]") + formatReal(f.designLoad, 8, 2) +
                   W("  = KS x (20 - T progetto)"));
    add(lines, label("carico con maggiorazione" + formatReal(f.marginPct, 4, 0) + " % [kW]") +
                   formatReal(f.loadWithMargin, 8, 2));
    add(lines, label("potenza PDC a" + td + " °C, mandata" + formatReal(p.flowTemp, 3, 0) + " °C [kW]") +
                   formatReal(f.powerAtDesign, 8, 2));
    add(lines, label("potenza nominale PDC (7/35 °C) [kW]") + formatReal(f.nominalPower, 8, 2));
    // Stays false when there is no load or no capacity, so that no statement about covering the
    // design load follows.
    bool coversDesignLoad = false;
    switch (f.bivalentKind) {
    case BivalentKind::found:
        add(lines, label("temperatura bivalente [°C]") + formatReal(f.bivalentTemp, 8, 1));
        // A crossing warmer than the design temperature means backup below it: with design -5 and
        // bivalent -2, the pump alone reaches only -2. At or below the design temperature, the
        // design load is covered.
        if (f.bivalentTemp > f.designTemp + 1e-9)
            add(lines, W("la PDC da sola copre il carico fino a") + formatReal(f.bivalentTemp, 5, 1) +
                           W(" °C: sotto serve l'integrazione"));
        else
            coversDesignLoad = true;
        break;
    case BivalentKind::belowRange:
        add(lines, label("temperatura bivalente [°C]") + " < " + formatReal(f.bivalentTemp, 0, 1));
        coversDesignLoad = true;
        break;
    case BivalentKind::noLoad:
        add(lines, label("temperatura bivalente [°C]") + std::string(4, ' ') + kNotDefined +
                       " (nessun carico di progetto)");
        break;
    case BivalentKind::noCapacity:
        add(lines,
            label("temperatura bivalente [°C]") + std::string(4, ' ') + kNotDefined + " (PDC senza potenza)");
        break;
    }
    // The load with margin is a stricter test than the bare one: 6 kW with 20 % becomes 7.2, so a
    // pump giving 6.5 kW covers the load but not the margin.
    if (coversDesignLoad) {
        const std::string margin = formatReal(f.marginPct, 0, 0) + " %";
        if (!(f.marginPct > 0))
            add(lines, W("la PDC da sola copre il carico di progetto"));
        else if (f.powerAtDesign >= f.loadWithMargin - 1e-9)
            add(lines, W("la PDC da sola copre il carico di progetto con la maggiorazione del ") + margin);
        else
            add(lines,
                W("la PDC da sola copre il carico di progetto, ma non con la maggiorazione del ") + margin);
    }
    if (p.minHeatPumpTemp > f.designTemp)
        add(lines, W("PDC ferma sotto") + formatReal(p.minHeatPumpTemp, 5, 1) +
                       W(" °C (temperatura minima di attivazione): integrazione"));
    add(lines, label("copertura PDC del fabbisogno [%]") +
                   definedOrNd(f.coverage.value_or(0), f.coverage.has_value(), 8, 1));
    add(lines, label("copertura PDC a impianto acceso [%]") +
                   definedOrNd(f.plantOnCoverage.value_or(0), f.plantOnCoverage.has_value(), 8, 1));
    add(lines,
        label("COP stagionale") + definedOrNd(f.seasonalCop.value_or(0), f.seasonalCop.has_value(), 8, 2));
    add(lines, label("energia integrazione elettrica [kWh]") + formatReal(f.backupEnergy, 8, 0));
    add(lines, label("ore con integrazione") + formatReal(f.backupHours, 8, 0));
    add(lines, label("potenza massima integrazione [kW]") + formatReal(f.backupPeak, 8, 2));
    if (f.plantOffDemand > 0)
        add(lines, label("fabbisogno a impianto spento [kWh]") + formatReal(f.plantOffDemand, 8, 0) +
                       W("  (T sopra") + formatReal(p.maxPlantTemp, 5, 1) + W(" °C, non conta)"));
    // Date and hour appear only if a peak hour was found. Hours of the year count from 1, so 1 is
    // taken off before the remainder: hour 50 is hour 1 of its day.
    add(lines, label("potenza elettrica massima [kW]") + formatReal(f.peakPower, 8, 2) +
                   (f.peakHour > 0
                        ? "  " + trim(hourDate(f.peakHour)) + ", ora" + formatInt((f.peakHour - 1) % 24, 3)
                        : ""));
    // The three terms belong to the same peak hour, so they add up to the maximum power on the
    // line above.
    add(lines, "  = compressore" + formatReal(f.peakCompressor, 6, 2) + " + integrazione" +
                   formatReal(f.peakBackup, 6, 2) + " + carico base" + formatReal(f.baseLoad, 6, 2));
    add(lines, label("potenza disponibile [kW]") + formatReal(f.availablePower, 8, 2) + "  = contratto" +
                   formatReal(f.contractPower, 5, 1) + " + 10 %");
    if (f.supplyEnough)
        add(lines, "esito: fornitura sufficiente");
    else
        add(lines, "esito: serve aumentare la potenza a " + formatReal(f.requiredContract, 0, 1) + " kW");
    add(lines, "dimensionamento: " + sizingVerdict(f));
    // Tests the same optional that singleElectricityPrice uses, so the source named on the line
    // matches the price printed.
    const bool ownPrice = app.parameters.optionalValue(parameterKey::electricityPrice).has_value();
    add(lines, label("prezzo dell'energia elettrica [euro/kWh]") +
                   formatReal(singleElectricityPrice(app), 8, 3) +
                   (ownPrice ? "  dei Parametri economici" : "  dei dati generali"));
    add(lines, label("spesa energia elettrica PDC [euro]") + formatReal(f.pumpCost, 8, 0));
    add(lines, label("spesa integrazione elettrica [euro]") + formatReal(f.backupCost, 8, 0));
    add(lines, label("spesa riscaldamento totale [euro]") + formatReal(f.totalCost, 8, 0));
    add(lines, dashes);
    add(lines,
        W("Legenda: integrazione = resistenza elettrica (COP 1) per il calore che la PDC non fornisce."));
    add(lines, W("La produzione ACS usa lo stesso compressore e non si somma alla potenza massima."));
    return lines;
}

// Appends the section to the report whole or not at all.
void heatPumpChoiceReport(AppState& app) {
    ReportBuffer& r = app.report;
    std::vector<ReportSectionLine> lines = heatPumpChoiceLines(app);
    // Lines left in the report. The min keeps the unsigned subtraction from wrapping round to a
    // huge number should the count ever exceed the capacity.
    const std::size_t room = kReportLines - std::min<std::size_t>(kReportLines, r.reportLineCount);
    reportClearColumns(r);
    // With 40 lines left and a section of 60, a single notice is written; with none left, nothing
    // is.
    if (lines.size() > room) {
        // Never half a section: the sections before it stay whole, and the reader is told where to look.
        if (room > 0) reportLine(r, W("Verifica scelta PDC omessa: tabulato pieno (vedere Classifica PDC)"));
        return;
    }
    // The style is set anew before each line, so a title or subheading does not carry over to the
    // lines after it.
    for (const auto& line : lines) {
        if (line.style == kStyleTitle)
            reportStyleTitle(r);
        else if (line.style == kStyleSubheading)
            reportStyleSubheading(r);
        else if (line.style == kStyleHeading)
            reportStyleHeading(r);
        else
            reportStyleNormal(r);
        reportLine(r, line.text);
    }
}

} // namespace pdc

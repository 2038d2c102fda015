/*
 * Gathers the economic settings and the selected heat pump's declared data, runs the cost
 * comparison on them and adds its section and charts to the project's output. costComparisonReport
 * drives the other functions: it builds the inputs, computes the comparison, stores the charts and
 * forms all the text lines before writing any, so their number can be checked against the free
 * report lines. It reads what the calculation run left in the state, so it must come after that
 * run. The charts are stored even when the text does not fit.
 */
#include "engine/calculation/cost_report.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/heatpump/declared_data.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/project_parameters.h"
#include "engine/state/report_writer.h"

namespace pdc {

EconomicParameters economicParameters(const ProjectParameters& p, double generalDataPrice) {
    namespace k = parameterKey;
    EconomicParameters e;
    e.boiler.efficiency = p.value(k::boilerEfficiency);
    e.boiler.lowerHeatingValue = p.value(k::gasHeatingValue);
    e.boiler.gasPrice = p.value(k::gasPrice);
    e.boiler.co2PerSm3 = p.value(k::gasCo2);
    e.boiler.primaryFactorNonRen = p.value(k::gasPrimaryNonRen);
    // The fallback depends on the setting being empty, not on its amount. The flag on the next
    // line uses the same test, so price and stated origin always agree.
    e.electricityPrice = p.optionalValue(k::electricityPrice).value_or(generalDataPrice);
    e.generalDataPrice = !p.optionalValue(k::electricityPrice).has_value();
    e.bandPrices = {p.optionalValue(k::priceF1), p.optionalValue(k::priceF2), p.optionalValue(k::priceF3)};
    // Settings are held as real numbers. Rounding to the nearest integer keeps a value such as
    // 1.9999 from being cut to 1; the year counts of the incentive below are treated the same way.
    e.bandCalendarYear = static_cast<int>(std::lround(p.value(k::bandCalendarYear)));
    e.electricity.primaryFactorNonRen = p.value(k::electricityPrimaryNonRen);
    e.electricity.primaryFactorRen = p.value(k::electricityPrimaryRen);
    e.electricity.co2PerKwh = p.optionalValue(k::electricityCo2);
    e.generationEfficiency = p.value(k::generationEfficiency);
    e.installationCost = p.optionalValue(k::installationCost);
    ContoTermicoRules& r = e.incentive;
    r.quf = {p.value(k::incentiveQufA), p.value(k::incentiveQufB), p.value(k::incentiveQufC),
             p.value(k::incentiveQufD), p.value(k::incentiveQufE), p.value(k::incentiveQufF)};
    r.ciSmall = p.value(k::incentiveCiSmall);
    r.ciLarge = p.value(k::incentiveCiLarge);
    r.etasMinLow = p.value(k::incentiveEtasMinLow);
    r.etasMinMedium = p.value(k::incentiveEtasMin);
    r.yearsSmall = static_cast<int>(std::lround(p.value(k::incentiveYearsSmall)));
    r.yearsLarge = static_cast<int>(std::lround(p.value(k::incentiveYearsLarge)));
    r.singlePaymentLimit = p.value(k::incentiveSinglePayment);
    // The setting is a percentage, while the rules take a fraction: 65 becomes 0.65.
    r.capShare = p.value(k::incentiveCapShare) / 100;
    return e;
}

IncentiveDeclaration incentiveDeclaration(const AppState& app) {
    IncentiveDeclaration d;
    const int pump = app.project.selectedHeatPump;
    // Pump numbers start at 1 and are used directly as the index, with kHeatPumpCapacity itself
    // allowed. Outside this range both flags keep their false defaults.
    if (pump >= 1 && pump <= static_cast<int>(kHeatPumpCapacity)) {
        const DeclaredSeasonalData& data = app.heatPumps.declaredData[static_cast<std::size_t>(pump)];
        d.lowTemperaturePump = data.isLowTemperature();
        d.categoryDeclared = data.lowTemperature.has_value();
    }
    for (std::size_t a = 0; a < static_cast<std::size_t>(kApplicationCount); ++a) {
        // The range is tested again because the index below is formed from the same number.
        // Without a valid pump both applications get this text and their figures stay empty.
        if (pump < 1 || pump > static_cast<int>(kHeatPumpCapacity)) {
            d.problem[a] = W("dati EN 14825 della PDC non disponibili");
            continue;
        }
        // The declared figures, as published, of an application whose data hold together; missing or
        // inconsistent data are told with the reason and never used.
        const DeclaredApplication& declared =
            app.heatPumps.declaredData[static_cast<std::size_t>(pump)].application[a];
        // The check comes before any copying, so an application has either a problem text or its
        // three figures copied, never a mixture of the two.
        const DeclaredCheck check = checkDeclared(declared);
        if (check.status != DeclaredStatus::ok) {
            d.problem[a] = check.reason;
            continue;
        }
        d.prated[a] = declared.value[kDeclPrated];
        d.scop[a] = declared.value[kDeclScop];
        d.etas[a] = declared.value[kDeclEtas];
    }
    return d;
}

namespace {

// A source written "text (year)": the text and the year apart, so that the year stands in a column of its
// own; a source without a year gives "-".
std::pair<std::string, std::string> sourceAndYear(std::string_view source) {
    const std::string s = trim(W(source));
    // "(2021)" takes six characters, so at least seven are needed for some text to stand before
    // it; the size test also keeps the index from going below zero. For "decreto (2025)", 14
    // characters long, the bracket is found at index 8 and the year is read from index 9, giving
    // "decreto" and "2025".
    if (s.size() >= 7 && s.back() == ')' && s[s.size() - 6] == '(') {
        const std::string year = s.substr(s.size() - 5, 4);
        // Four characters in brackets that are not all digits belong to the text, so the source is
        // then returned whole with "-" as its year.
        if (std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {trimRight(s.substr(0, s.size() - 6)), year};
    }
    return {s, "-"};
}

} // namespace

std::vector<std::string> economicParameterLines(const ProjectParameters& parameters,
                                                double generalDataPrice) {
    std::vector<std::string> lines;
    auto line = [](std::string_view key, const std::string& value, std::string_view unit,
                   const std::string& year, const std::string& source) {
        // The value is right-aligned in seven characters. A longer one is not shortened but moves
        // the columns after it to the right; the size test avoids an unsigned subtraction below
        // zero. The source comes last because its length is free.
        return "  " + padCut(std::string(key), 29) +
               std::string(value.size() < 7 ? 7 - value.size() : 0, ' ') + value + "  " +
               padCut(unit.empty() ? std::string("-") : std::string(unit), 9) + " " + padCut(year, 4) + "  " +
               source;
    };
    lines.push_back(line("parametro", "valore", W("unità"), "anno", "fonte"));
    for (const ProjectParameterDef& def : projectParameterTable()) {
        std::optional<double> v = parameters.optionalValue(def.key);
        // A setting that may be empty is at its default only when it is empty, so entering any
        // number marks it as changed. Any other setting is compared with the table's number, so
        // one changed and then set back to that number shows its source again.
        const bool atDefault = def.mayBeEmpty ? !v : (v && *v == def.defaultValue);
        std::string value = v ? parameterValueText(*v) : std::string("vuoto");
        auto [source, year] = sourceAndYear(def.source);
        // This case must come before the general one: an empty electricity price is in effect the
        // general data's price, and would otherwise be printed as "vuoto".
        if (def.key == parameterKey::electricityPrice && !v) {
            value = parameterValueText(generalDataPrice);
            source = W("il prezzo dei dati generali del progetto");
        } else if (!atDefault) {
            // A value the project changed is the user's: its default is shown in place of the source.
            source = "dato del progetto, predefinito: " +
                     (def.mayBeEmpty ? std::string("vuoto") : parameterValueText(def.defaultValue));
            year = "-";
        }
        lines.push_back(line(def.key, value, W(def.unit), year, source));
    }
    return lines;
}

void costComparisonReport(AppState& app) {
    // The same general data price goes into the calculation here and into the listing below, so
    // the printed price is the one the figures were made with.
    const EconomicParameters par = economicParameters(app.parameters, app.project.electricityPrice);
    const CostComparison c = costComparison(app, par, incentiveDeclaration(app));
    storeCostCharts(app.charts, c);
    const std::vector<CostReportLine> lines = costComparisonLines(
        app, c, par, economicParameterLines(app.parameters, app.project.electricityPrice));

    ReportBuffer& r = app.report;
    reportClearColumns(r);
    // Relies on the line count being at most kReportLines, since the result is unsigned. With 120
    // lines to print and 80 free, none of the section is written and the single notice gives both
    // numbers; with 0 free not even the notice is written.
    const std::size_t room = kReportLines - r.reportLineCount;
    if (lines.size() > room) {
        if (room >= 1)
            reportLine(r, "Confronto economico e ambientale non stampato: tabulato pieno (" +
                              std::to_string(lines.size()) + " righe, " + std::to_string(room) + " libere)");
        return;
    }
    // The style is set again for every line, so a title's style does not carry over to the text
    // after it. A code without a case of its own is printed as normal text.
    for (const auto& line : lines) {
        switch (line.style) {
        case kStyleTitle:
            reportStyleTitle(r);
            break;
        case kStyleHeading:
            reportStyleHeading(r);
            break;
        case kStyleSubheading:
            reportStyleSubheading(r);
            break;
        default:
            reportStyleNormal(r);
            break;
        }
        reportLine(r, line.text);
    }
}

} // namespace pdc

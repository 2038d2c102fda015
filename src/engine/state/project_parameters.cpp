/*
 * Keeps the project's numeric settings in one constant table (key, default, limits, unit, group,
 * source) and moves their values to and from a text file of key=value lines. A ProjectParameters
 * object holds just a vector of doubles parallel to that table, so position i means the same
 * setting in both, and NaN stands for an empty setting. Reading starts from the defaults and
 * overwrites them line by line; a rejected line is reported as a problem and changes no value.
 * Writing walks the table in order and uses the same number text as the problem messages. Limits
 * are checked on reading, not when a value is set directly.
 */
#include "engine/state/project_parameters.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc {

namespace {

// The household supply: a domestic contract is 3 kW in most Italian homes; the meter lets 10 % more
// through for as long as the heat pump needs. The base load is what the house draws besides the heat
// pump (fridge, cooking, lights) at the hour of the peak. CC converts electricity into primary energy in
// the seasonal efficiency of the energy label: 2.5 today, 1.9 in the revision under way.
constexpr ProjectParameterDef kParameters[] = {
    {parameterKey::contractPower, 3.0, 0.5, 1000.0, "kW",
     "potenza impegnata del contratto di fornitura elettrica", "verifica", false,
     "contratto domestico tipo, ARERA (2025)"},
    {parameterKey::baseLoad, 1.5, 0.0, 1000.0, "kW", "carico elettrico domestico di base (oltre alla PDC)",
     "verifica", false, "stima: frigorifero, cottura, luci (2025)"},
    {parameterKey::conversionCoefficient, 2.5, 1.0, 5.0, "",
     "coefficiente di conversione in energia primaria CC (etichetta energetica)", "verifica", false,
     "Reg. (UE) 811/2013 e 813/2013 (2013)"},

    // The comparison with the existing gas boiler and the Conto Termico 3.0 estimate. Every default is a
    // public figure with its source and year; the settings a user must give are empty by default.
    {parameterKey::boilerEfficiency, 0.85, 0.01, 1.2, "",
     "rendimento stagionale della caldaia a gas esistente (sul PCI)", kEconomicGroup, false,
     "stima: caldaia tradizionale esistente (2025)"},
    {parameterKey::gasPrice, 1.02, 0, 100, "euro/Sm³", "prezzo del gas naturale, imposte incluse",
     kEconomicGroup, false, "stima: prezzo per le famiglie, fine 2025 (2025)"},
    {parameterKey::gasHeatingValue, 9.79, 0.01, 100, "kWh/Sm³",
     "potere calorifico inferiore del gas naturale", kEconomicGroup, false,
     "parametri standard nazionali (2025)"},
    {parameterKey::gasCo2, 1.97, 0, 100, "kg/Sm³", "emissione di CO2 del gas naturale", kEconomicGroup, false,
     "parametri standard nazionali (2025)"},
    {parameterKey::gasPrimaryNonRen, 1.05, 0, 10, "",
     "fattore di energia primaria non rinnovabile del gas naturale", kEconomicGroup, false,
     "D.M. 26/06/2015, Allegato 1 (2015)"},
    {parameterKey::electricityPrice, 0, 0, 100, "euro/kWh",
     "prezzo unico dell'energia elettrica, tutto incluso", kEconomicGroup, true,
     "vuoto: il prezzo dei dati generali"},
    {parameterKey::priceF1, 0, 0, 100, "euro/kWh", "prezzo in fascia F1 (lunedì-venerdì 8-19)",
     kEconomicGroup, true, "dato del contratto, vuoto: prezzo unico"},
    {parameterKey::priceF2, 0, 0, 100, "euro/kWh",
     "prezzo in fascia F2 (lunedì-venerdì 7-8 e 19-23, sabato 7-23)", kEconomicGroup, true,
     "dato del contratto, vuoto: prezzo unico"},
    {parameterKey::priceF3, 0, 0, 100, "euro/kWh", "prezzo in fascia F3 (notte, domenica e festivi)",
     kEconomicGroup, true, "dato del contratto, vuoto: prezzo unico"},
    {parameterKey::bandCalendarYear, 2026, 2007, 2100, "",
     "anno del calendario delle fasce (giorni della settimana e festività)", kEconomicGroup, false,
     "fasce ARERA dal 2007; l'anno dei prezzi (2026)"},
    {parameterKey::electricityPrimaryNonRen, 1.95, 0, 10, "",
     "fattore di energia primaria non rinnovabile dell'energia elettrica di rete", kEconomicGroup, false,
     "D.M. 26/06/2015, Allegato 1 (2015)"},
    {parameterKey::electricityPrimaryRen, 0.47, 0, 10, "",
     "fattore di energia primaria rinnovabile dell'energia elettrica di rete", kEconomicGroup, false,
     "D.M. 26/06/2015, Allegato 1 (2015)"},
    {parameterKey::electricityCo2, 0, 0, 10, "kg/kWh",
     "emissione di CO2 dell'energia elettrica di rete, fattore dei consumi", kEconomicGroup, true,
     "dato dell'utente, fattore ISPRA annuale"},
    {parameterKey::generationEfficiency, 0.455, 0.01, 1, "",
     "rendimento medio della produzione elettrica UE (soglia dello SPF: 1,15 / rendimento)", kEconomicGroup,
     false, "Decisione 2013/114/UE, Dir. 2009/28/CE (2013)"},
    {parameterKey::installationCost, 0, 0, 1e9, "euro",
     "costo dell'intervento (spesa ammissibile, IVA inclusa)", kEconomicGroup, true, "dato dell'utente"},
    {parameterKey::incentiveQufA, 600, 0, 8760, "h",
     "Conto Termico 3.0: coefficiente di utilizzo Quf, zona A", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 8 (2025)"},
    {parameterKey::incentiveQufB, 850, 0, 8760, "h",
     "Conto Termico 3.0: coefficiente di utilizzo Quf, zona B", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 8 (2025)"},
    {parameterKey::incentiveQufC, 1100, 0, 8760, "h",
     "Conto Termico 3.0: coefficiente di utilizzo Quf, zona C", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 8 (2025)"},
    {parameterKey::incentiveQufD, 1400, 0, 8760, "h",
     "Conto Termico 3.0: coefficiente di utilizzo Quf, zona D", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 8 (2025)"},
    {parameterKey::incentiveQufE, 1700, 0, 8760, "h",
     "Conto Termico 3.0: coefficiente di utilizzo Quf, zona E", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 8 (2025)"},
    {parameterKey::incentiveQufF, 1800, 0, 8760, "h",
     "Conto Termico 3.0: coefficiente di utilizzo Quf, zona F", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 8 (2025)"},
    {parameterKey::incentiveCiSmall, 0.150, 0, 10, "euro/kWh",
     "Conto Termico 3.0: Ci, PDC aria/acqua fino a 35 kW", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 9 (2025)"},
    {parameterKey::incentiveCiLarge, 0.060, 0, 10, "euro/kWh",
     "Conto Termico 3.0: Ci, PDC aria/acqua oltre 35 kW", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato 2, Tabella 9 (2025)"},
    {parameterKey::incentiveEtasMinLow, 125, 0, 1000, "%",
     "Conto Termico 3.0: etas minima, PDC aria/acqua a bassa temperatura (SCOP 3,2)", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato I, Tabella 3 (2025)"},
    {parameterKey::incentiveEtasMin, 110, 0, 1000, "%",
     "Conto Termico 3.0: etas minima, PDC aria/acqua (SCOP 2,825)", kEconomicGroup, false,
     "D.M. 7/8/2025, Allegato I, Tabella 3 (2025)"},
    {parameterKey::incentiveYearsSmall, 2, 1, 30, "anni",
     "Conto Termico 3.0: anni di erogazione fino a 35 kW", kEconomicGroup, false, "D.M. 7/8/2025 (2025)"},
    {parameterKey::incentiveYearsLarge, 5, 1, 30, "anni", "Conto Termico 3.0: anni di erogazione oltre 35 kW",
     kEconomicGroup, false, "D.M. 7/8/2025 (2025)"},
    {parameterKey::incentiveSinglePayment, 15000, 0, 1e9, "euro",
     "Conto Termico 3.0: erogazione in un'unica soluzione per un totale fino a", kEconomicGroup, false,
     "D.M. 7/8/2025 (2025)"},
    {parameterKey::incentiveCapShare, 65, 0, 100, "%",
     "Conto Termico 3.0: incentivo massimo in % della spesa ammissibile", kEconomicGroup, false,
     "D.M. 7/8/2025 (2025)"},
};

// The value of an empty setting.
constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// Turns a key into its position in kParameters, which is also its position in values_. The
// comparison is exact, case included. An unknown key throws here, whereas findProjectParameter
// returns null for it, so keys coming from outside go through that function first.
std::size_t indexOf(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kParameters); ++i)
        if (kParameters[i].key == key) return i;
    throw RangeError("Parametro di progetto sconosciuto: " + std::string(key));
}

// Folds A to Z only and leaves other bytes as they are, so the result does not depend on the
// locale.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

std::span<const ProjectParameterDef> projectParameterTable() {
    return kParameters;
}

// The pointer refers to the constant table and stays valid for the whole run; null means that no
// setting has exactly this key.
const ProjectParameterDef* findProjectParameter(std::string_view key) {
    for (const auto& p : kParameters)
        if (p.key == key) return &p;
    return nullptr;
}

ProjectParameters::ProjectParameters() {
    resetToDefaults();
}

// Fills values_ in table order, which is what lets indexOf address it. The old content is cleared
// first because the function also serves an object already filled.
void ProjectParameters::resetToDefaults() {
    values_.clear();
    // A setting that may be empty starts as NaN and its defaultValue of 0 is not used: a band
    // price left out is thus distinct from a price of 0 euro/kWh.
    for (const auto& p : kParameters)
        values_.push_back(p.mayBeEmpty ? kEmpty : p.defaultValue);
}

// Returns NaN for an empty setting, and NaN spreads through any arithmetic done with it. Where a
// setting may be empty, optionalValue makes the case explicit.
double ProjectParameters::value(std::string_view key) const {
    return values_[indexOf(key)];
}

std::optional<double> ProjectParameters::optionalValue(std::string_view key) const {
    double v = values_[indexOf(key)];
    if (std::isnan(v)) return std::nullopt;
    return v;
}

// Stores v as given, without looking at minimum and maximum; a caller with unchecked input has to
// test the limits first, as readParameterFile does. Passing NaN has the same effect as clear.
void ProjectParameters::set(std::string_view key, double v) {
    values_[indexOf(key)] = v;
}

// Does not consult mayBeEmpty: the caller decides whether this setting can go without a value.
void ProjectParameters::clear(std::string_view key) {
    values_[indexOf(key)] = kEmpty;
}

// Two empty settings count as equal. NaN differs from itself, so with a plain == an object with an
// empty setting, as the defaults have, would differ even from its own copy.
bool ProjectParameters::operator==(const ProjectParameters& other) const {
    if (values_.size() != other.values_.size()) return false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const double a = values_[i], b = other.values_[i];
        if (!(a == b || (std::isnan(a) && std::isnan(b)))) return false;
    }
    return true;
}

// Keeps the table order; a group that no setting belongs to gives an empty list. The pointers
// refer to the constant table, so the caller does not own them.
std::vector<const ProjectParameterDef*> projectParametersOfGroup(std::string_view group) {
    std::vector<const ProjectParameterDef*> out;
    for (const auto& p : kParameters)
        if (p.group == group) out.push_back(&p);
    return out;
}

// Writes the shortest text that reads back as the same double, with a decimal point whatever the
// locale: 0.150 becomes 0.15 and 1e9 becomes 1e+09. An empty setting gives an empty text.
std::string parameterValueText(double value) {
    if (std::isnan(value)) return {};
    char buffer[64];
    // to_chars adds no terminating zero, so the string is cut at result.ptr. The shortest form of
    // a double takes at most 24 characters, well within the buffer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Settings the file does not mention keep their defaults. When a key is repeated, the last
// accepted line wins. Problems are collected in file order and do not stop the reading; an
// exception from forEachLine passes on to the caller.
ParameterFileRead readParameterFile(std::string_view path) {
    ParameterFileRead read;
    auto problem = [&](long lineNo, const std::string& text) {
        read.problems.push_back("file " + std::string(path) + ", riga " + std::to_string(lineNo) + ": " +
                                text);
    };
    forEachLine(
        path,
        [&](std::string_view line, long lineNo) {
            std::string text = trim(line);
            // The test follows the trim, so an indented # also starts a comment. A # after a value
            // does not: it stays part of the value text.
            if (text.empty() || text.front() == '#') return;
            // Splits at the first equals sign; any later one belongs to the value.
            std::size_t eq = text.find('=');
            if (eq == std::string::npos) {
                problem(lineNo, W("manca \"=\" fra chiave e valore: \"") + text + "\"");
                return;
            }
            // Keys in the file may be written in any case. As the lookup is exact, this works only
            // while the table keys contain no upper-case letters; a new key must respect that.
            std::string key = lowerAscii(trim(text.substr(0, eq)));
            std::string valueText = trim(text.substr(eq + 1));
            const ProjectParameterDef* def = findProjectParameter(key);
            if (!def) {
                problem(lineNo, "chiave sconosciuta \"" + key + "\" (ignorata)");
                return;
            }
            // The tail of both messages below, telling the user what the setting falls back to:
            // empty, or the table default, such as 2.5 for the CC coefficient.
            const std::string kept = def->mayBeEmpty ? std::string(", resta vuoto")
                                                     : ", resta " + parameterValueText(def->defaultValue);
            // Must come before the number check, since a bare key= is how parameterFileLines
            // writes an empty setting. It also undoes a value given by an earlier line. For a
            // setting that needs a value, the empty text goes on to the number check.
            if (valueText.empty() && def->mayBeEmpty) {
                read.parameters.clear(def->key);
                return;
            }
            double v = 0;
            // The finite test matters for the next step too: NaN compares false with both limits,
            // so it would pass them and be stored as an empty setting.
            if (!parseNumber(commasToPoints(valueText), v) || !std::isfinite(v)) {
                problem(lineNo, "\"" + valueText + W("\" non è un numero per ") + key + kept);
                return;
            }
            // Both limits are allowed values. For the contract power (0.5 to 1000) 0.5 is taken,
            // while 0.4 is reported as outside 0.5...1000.
            if (v < def->minimum || v > def->maximum) {
                problem(lineNo, parameterValueText(v) + " fuori dai limiti " +
                                    parameterValueText(def->minimum) + "..." +
                                    parameterValueText(def->maximum) + " per " + key + kept);
                return;
            }
            read.parameters.set(def->key, v);
        },
        kAnyLength);
    return read;
}

// Gives two lines for each setting, after a heading: a # comment that readParameterFile skips,
// then key=value. Empty settings are written too, as key= with nothing after it, so the user sees
// every key that can be filled in.
std::vector<std::string> parameterFileLines(const ProjectParameters& parameters) {
    std::vector<std::string> lines{"# parametri del progetto: una riga chiave=valore"};
    for (const auto& p : kParameters) {
        std::string comment = "# " + W(p.description);
        // A setting without a unit, such as an efficiency, gets no empty brackets.
        if (!p.unit.empty()) comment += " [" + W(p.unit) + "]";
        if (!p.source.empty()) comment += " (" + W(p.source) + ")";
        lines.push_back(comment);
        lines.push_back(std::string(p.key) + "=" + parameterValueText(parameters.value(p.key)));
    }
    return lines;
}

} // namespace pdc

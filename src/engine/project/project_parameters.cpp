/*
 * Keeps a project's settings as one double per row of the constant table kParameters, and turns
 * them into text lines and back. Reading starts from the defaults and takes each line through
 * trimming, splitting at "=", key lookup, number parsing and the range check; a line that fails a
 * step adds a message and changes no setting. Writing walks the same table, so a new row is read,
 * defaulted and written without further code here. Lookups by key depend on the values standing in
 * table order.
 */
#include "project/project_parameters.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "shell/encoding.h"
#include "shell/errors.h"
#include "shell/text.h"
#include "shell/text_file.h"

namespace pdc {

namespace {

// The household supply: a domestic contract is 3 kW in most Italian homes; the meter lets 10 % more
// through for as long as the heat pump needs. The base load is what the house draws besides the heat
// pump (fridge, cooking, lights) at the hour of the peak. CC converts electricity into primary energy in
// the seasonal efficiency of the energy label: 2.5 today, 1.9 in the revision under way.
constexpr ProjectParameterDef kParameters[] = {
    {parameterKey::contractPower, 3.0, 0.5, 1000.0, "kW",
     "potenza impegnata del contratto di fornitura elettrica", "verifica"},
    {parameterKey::baseLoad, 1.5, 0.0, 1000.0, "kW", "carico elettrico domestico di base (oltre alla PDC)",
     "verifica"},
    {parameterKey::conversionCoefficient, 2.5, 1.0, 5.0, "",
     "coefficiente di conversione in energia primaria CC (etichetta energetica)", "verifica"},
};

// The position found here also indexes values_, so value() and set() throw on an unknown key
// before they touch the vector.
std::size_t indexOf(std::string_view key) {
    for (std::size_t i = 0; i < std::size(kParameters); ++i)
        if (kParameters[i].key == key) return i;
    throw RangeError("Parametro di progetto sconosciuto: " + std::string(key));
}

// Changes only the bytes A to Z, whatever the locale; bytes of accented letters pass through as
// they are.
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

// The pointer leads into the constant table, so it stays valid for the whole run. The file reader
// uses this lookup rather than indexOf because an unknown key there is a message, not an
// exception.
const ProjectParameterDef* findProjectParameter(std::string_view key) {
    for (const auto& p : kParameters)
        if (p.key == key) return &p;
    return nullptr;
}

ProjectParameters::ProjectParameters() {
    resetToDefaults();
}

void ProjectParameters::resetToDefaults() {
    // Emptied first, so that a second call does not append another set of values; the pushes
    // follow table order, which indexOf relies on.
    values_.clear();
    for (const auto& p : kParameters)
        values_.push_back(p.defaultValue);
}

double ProjectParameters::value(std::string_view key) const {
    return values_[indexOf(key)];
}

void ProjectParameters::set(std::string_view key, double v) {
    values_[indexOf(key)] = v;
}

std::string parameterValueText(double value) {
    char buffer[64];
    // The shortest form of a double takes at most 24 characters, so 64 are enough. to_chars writes
    // no terminating zero, hence the string is cut at result.ptr, and it uses a point whatever the
    // locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

ParameterFileRead readParameterFile(std::string_view path) {
    ParameterFileRead read;
    auto problem = [&](long lineNo, const std::string& text) {
        read.problems.push_back("file " + std::string(path) + ", riga " + std::to_string(lineNo) + ": " +
                                text);
    };
    forEachLine(path, [&](std::string_view line, long lineNo) {
        std::string text = trim(line);
        if (text.empty() || text.front() == '#') return;
        // The first "=" divides the line; a further one belongs to the value. " Carico_Base = 1,8
        // " gives the key "carico_base" and the value 1.8.
        std::size_t eq = text.find('=');
        if (eq == std::string::npos) {
            problem(lineNo, W("manca \"=\" fra chiave e valore: \"") + text + "\"");
            return;
        }
        std::string key = lowerAscii(trim(text.substr(0, eq)));
        std::string valueText = trim(text.substr(eq + 1));
        const ProjectParameterDef* def = findProjectParameter(key);
        if (!def) {
            problem(lineNo, "chiave sconosciuta \"" + key + "\" (ignorata)");
            return;
        }
        const std::string kept = ", resta " + parameterValueText(def->defaultValue);
        double v = 0;
        // NaN has to be stopped here: both comparisons of the range check below are false for it,
        // so it would be stored as a setting.
        if (!parseNumber(commasToPoints(valueText), v) || !std::isfinite(v)) {
            problem(lineNo, "\"" + valueText + W("\" non è un numero per ") + key + kept);
            return;
        }
        // Both limits are themselves accepted: for "carico_base" 0 and 1000 pass, while -0.1 is
        // reported.
        if (v < def->minimum || v > def->maximum) {
            problem(lineNo, parameterValueText(v) + " fuori dai limiti " + parameterValueText(def->minimum) +
                                "..." + parameterValueText(def->maximum) + " per " + key + kept);
            return;
        }
        // When a key appears on several usable lines, the last one counts.
        read.parameters.set(def->key, v);
    });
    return read;
}

std::vector<std::string> parameterFileLines(const ProjectParameters& parameters) {
    std::vector<std::string> lines{"# parametri del progetto: una riga chiave=valore"};
    for (const auto& p : kParameters) {
        // The leading "#" makes the reader skip this line, so the description may contain any
        // text, even "=".
        std::string comment = "# " + W(p.description);
        if (!p.unit.empty()) comment += " [" + W(p.unit) + "]";
        lines.push_back(comment);
        lines.push_back(std::string(p.key) + "=" + parameterValueText(parameters.value(p.key)));
    }
    return lines;
}

} // namespace pdc

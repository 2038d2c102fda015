/*
 * Fills the table of economic settings, reads back what the user typed and hands it to the project
 * only as a whole. inizia builds keys and grid side by side, so keys[i] belongs to table row i +
 * 1; defaults, conferma and rowOf rely on that pairing. Edits stay in the grid as text until
 * conferma has passed each one through readParameterEntry and replaces app_.parameters in one
 * assignment.
 */
#include "engine/project/parametri_economici.h"

#include <cmath>
#include <limits>

#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// A value as the window shows it: a decimal comma, the way Italian users write numbers.
std::string shown(double v) {
    std::string text = parameterValueText(v);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string fieldName(const ProjectParameterDef& def) {
    std::string name = "\"" + W(def.description) + "\"";
    if (!def.unit.empty()) name += " [" + W(def.unit) + "]";
    return name;
}

} // namespace

// The tests go from the form of the text to its size, and the first that fails gives the message.
// On return either problem has text or value is set; conferma depends on that when it dereferences
// value. With a maximum of 1.2, " 1,15 " is trimmed, read as 1.15 and accepted, while "1,3" is
// refused as over the maximum.
ParameterEntry readParameterEntry(const ProjectParameterDef& def, std::string_view text) {
    ParameterEntry e;
    const std::string t = trim(text);
    if (t.empty()) {
        if (def.mayBeEmpty)
            e.value = std::numeric_limits<double>::quiet_NaN();
        else
            e.problem = fieldName(def) + ": manca il valore";
        return e;
    }
    double v = 0;
    // The window writes its numbers with the decimal comma and no thousands point, so a point is the user's:
    // "12.000" may be twelve thousand or twelve.
    if (isAmbiguousNumber(t)) {
        e.problem = ambiguityText(fieldName(def), t);
        return e;
    }
    // The ambiguity test above needs the mark the user typed, so commas become points only here.
    // NaN must be stopped here too: it would slip through the three comparisons below, and
    // conferma would take it for a field left empty.
    if (!parseNumber(commasToPoints(t), v) || !std::isfinite(v)) {
        e.problem = fieldName(def) + ": \"" + t + W("\" non è un numero");
        return e;
    }
    if (v < 0) {
        e.problem = fieldName(def) + W(": il valore non può essere negativo (") + t + ")";
        return e;
    }
    if (v > def.maximum) {
        e.problem = fieldName(def) + ": " + t + W(" è oltre il massimo ammesso ") + shown(def.maximum);
        return e;
    }
    if (v < def.minimum) {
        e.problem = fieldName(def) + ": " + t + W(" è sotto il minimo ammesso ") + shown(def.minimum);
        return e;
    }
    e.value = v;
    return e;
}

ParametriEconomiciModel::ParametriEconomiciModel(AppState& app) : app_(app) {}

void ParametriEconomiciModel::inizia() {
    caption = "Parametri economici";
    note = W("Valori usati dal \"Confronto economico e ambientale\" del calcolo; si salvano con il progetto "
             "(file .par). Un campo vuoto vale \"non indicato\" dove è ammesso.");
    confirmCaption = "&Conferma";
    defaultsCaption = "&Valori predefiniti";
    cancelCaption = "&Annulla";
    const std::vector<const ProjectParameterDef*> defs = projectParametersOfGroup(kEconomicGroup);
    grid = TextGrid(5, static_cast<int>(defs.size()) + 1);
    const char* headings[] = {"parametro", "valore", "unità", "predefinito", "fonte (anno)"};
    for (int c = 0; c < 5; ++c)
        grid.set(c, 0, W(headings[c]));
    // Without this a second activation would leave the old keys in front and break their pairing
    // with the rows.
    keys.clear();
    int row = 1;
    for (const ProjectParameterDef* def : defs) {
        keys.emplace_back(def->key);
        const std::optional<double> v = app_.parameters.optionalValue(def->key);
        grid.set(0, row, W(def->description));
        grid.set(kValueColumn, row, v ? shown(*v) : std::string());
        grid.set(2, row, W(def->unit));
        grid.set(3, row, def->mayBeEmpty ? std::string("vuoto") : shown(def->defaultValue));
        grid.set(4, row, W(def->source));
        ++row;
    }
}

int ParametriEconomiciModel::rowOf(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key) return static_cast<int>(i) + 1;
    return 0;
}

void ParametriEconomiciModel::defaults() {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // inizia takes the keys from the definitions themselves, so the result is used without a
        // null test.
        const ProjectParameterDef* def = findProjectParameter(keys[i]);
        value(static_cast<int>(i) + 1) = def->mayBeEmpty ? std::string() : shown(def->defaultValue);
    }
}

std::optional<std::string> ParametriEconomiciModel::conferma() {
    std::string problems;
    // The loop works on a copy, so one refused field leaves the project's settings untouched even
    // when earlier rows were good.
    ProjectParameters taken = app_.parameters;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ProjectParameterDef* def = findProjectParameter(keys[i]);
        ParameterEntry e = readParameterEntry(*def, value(static_cast<int>(i) + 1));
        if (!e.problem.empty()) {
            problems += (problems.empty() ? "" : "\n") + e.problem;
            continue;
        }
        // NaN is only the mark of an empty text; it goes to clear and is not stored as a number.
        if (std::isnan(*e.value))
            taken.clear(def->key);
        else
            taken.set(def->key, *e.value);
    }
    if (!problems.empty()) return W("Parametri economici non modificati:\n") + problems;
    app_.parameters = taken;
    return std::nullopt;
}

} // namespace pdc

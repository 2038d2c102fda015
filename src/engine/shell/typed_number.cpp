/*
 * Turns text typed into a cell into a number, and words the Italian message when the text or its
 * value is refused. cellNumberRefusal looks for a text that reads two ways before it parses,
 * rangeRefusal judges a value already parsed, and textRefusal checks plain text. These three
 * return an empty string for acceptance, so callers test the result for emptiness. formatExact
 * goes the other way, from number to text, and parses each candidate back to prove it.
 */
#include "engine/shell/typed_number.h"

#include <algorithm>
#include <cmath>

#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/text_grid.h"

namespace pdc {

namespace {
constexpr int kMostDecimals = 9;

// A limit as the user reads it: as few decimals as it needs, with the Italian decimal comma.
std::string formatLimit(double v) {
    std::string text = trim(formatExact(v, 0, 0));
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}
} // namespace

bool parseTypedNumber(std::string_view text, double& value) {
    std::string t = trim(text);
    const auto commas = std::count(t.begin(), t.end(), ',');
    const auto points = std::count(t.begin(), t.end(), '.');
    // One decimal separator, either; a thousands separator would make the number ambiguous.
    if (commas + points > 1) return false;
    // Parsing into a local keeps the caller's value intact even when parseNumber succeeds with an
    // infinite result.
    double v;
    if (!parseNumber(commasToPoints(t), v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool isAmbiguousNumber(std::string_view text) {
    const std::string t = trim(text);
    std::string_view v = t;
    if (!v.empty() && (v.front() == '+' || v.front() == '-')) v.remove_prefix(1);
    // An exponent or a unit ends the check as not ambiguous: "1.200e3" is left to
    // parseTypedNumber.
    if (v.empty() || v.find_first_not_of("0123456789.,") != std::string_view::npos) return false;
    const auto points = std::count(v.begin(), v.end(), '.');
    const auto commas = std::count(v.begin(), v.end(), ',');
    if (points == 0) return false;
    if (points > 1 || commas > 0) return true;
    const std::size_t point = v.find('.');
    const std::string_view whole = v.substr(0, point);
    const std::string_view decimals = v.substr(point + 1);
    // "1.200" splits into "1" and "200" and is ambiguous; ".250" has no non-zero digit before the
    // point, and "1.20" has only two decimals.
    return decimals.size() == 3 && whole.find_first_not_of('0') != std::string_view::npos;
}

std::string ambiguityText(std::string_view field, std::string_view text) {
    const std::string t = trim(text);
    // Read with thousands points: the points taken out.
    std::string thousands;
    for (char c : t)
        if (c != '.') thousands += c;
    std::string advice = thousands;
    // Read with a decimal point (one point and no comma): the Italian decimal comma, without zeros after it.
    if (std::count(t.begin(), t.end(), '.') == 1 && t.find(',') == std::string::npos) {
        std::string decimal = t;
        decimal[decimal.find('.')] = ',';
        // The comma just put in stops this loop, so zeros of the whole part survive: "10.000"
        // becomes "10,000", then "10,", and the next step leaves "10".
        while (decimal.back() == '0')
            decimal.pop_back();
        if (decimal.back() == ',') decimal.pop_back();
        advice += " oppure " + decimal;
    }
    return "Numero ambiguo: \"" + t + "\" (" + std::string(field) + "): scrivere " + advice + ".";
}

std::string cellNumberRefusal(const TextGrid& grid, int col, int row, std::string_view field, double& value) {
    const std::string& text = grid.cell(col, row);
    // Must come before the parse, which would accept "1.200" as 1.2 without a word.
    if (grid.typed(col, row) && isAmbiguousNumber(text)) return ambiguityText(field, text);
    if (!parseTypedNumber(text, value)) return refusalText(field, text);
    return {};
}

std::string rangeRefusal(std::string_view field, std::string_view text, double value,
                         const ValueRange& range) {
    std::string limit;
    // The comparisons are negated so that a NaN, for which every comparison is false, is refused
    // instead of slipping through.
    if (range.zeroAllowed ? !(value >= range.above) : !(value > range.above))
        limit = (range.zeroAllowed ? "almeno " : "maggiore di ") + formatLimit(range.above);
    else if (!(value <= range.most))
        limit = "al massimo " + formatLimit(range.most);
    else if (range.leastButZero > 0 && value != 0 && value < range.leastButZero)
        limit = "0 (nessun valore) oppure almeno " + formatLimit(range.leastButZero);
    if (limit.empty()) return {};
    return W("Valore non ammesso: \"") + trim(text) + "\" (" + std::string(field) + "): deve essere " +
           limit + ".";
}

std::string textRefusal(std::string_view field, std::string_view text, std::size_t most,
                        std::string_view separators) {
    // Length is tested first, so a text that is both too long and holds a separator gets only this
    // message.
    if (text.size() > most)
        return "Testo troppo lungo (" + std::string(field) + "): " + std::to_string(text.size()) +
               " caratteri, al massimo " + std::to_string(most) + ".";
    if (const std::size_t at = text.find_first_of(separators); at != std::string_view::npos)
        return W("Carattere non ammesso \"") + text[at] + "\" (" + std::string(field) +
               W("): nel file separa i campi. Testo: \"") + std::string(text) + "\"";
    return {};
}

std::string refusalText(std::string_view field, std::string_view text) {
    return "Valore non numerico: \"" + trim(text) + "\" (" + std::string(field) + ")";
}

std::string formatExact(double value, int width, int decimals) {
    if (!std::isfinite(value)) return formatReal(value, width, decimals);
    for (int d = std::max(decimals, 0); d <= kMostDecimals; ++d) {
        std::string text = formatReal(value, width, d);
        double back;
        // Exact equality is intended: 120.5 with decimals 0 fails at d = 0, where the half is
        // lost, and returns at d = 1.
        if (parseNumber(text, back) && back == value) return text;
    }
    return formatReal(value, width, decimals);
}

} // namespace pdc

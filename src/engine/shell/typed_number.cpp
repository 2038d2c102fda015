#include "engine/shell/typed_number.h"

#include <algorithm>
#include <cmath>

#include "engine/shell/text.h"

namespace pdc {

namespace {
constexpr int kMostDecimals = 9;
}

bool parseTypedNumber(std::string_view text, double& value) {
    std::string t = trim(text);
    const auto commas = std::count(t.begin(), t.end(), ',');
    const auto points = std::count(t.begin(), t.end(), '.');
    // One decimal separator, either; a thousands separator would make the number ambiguous.
    if (commas + points > 1) return false;
    double v;
    if (!parseNumber(commasToPoints(t), v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

std::string refusalText(std::string_view field, std::string_view text) {
    return "Valore non numerico: \"" + trim(text) + "\" (" + std::string(field) + ")";
}

std::string formatExact(double value, int width, int decimals) {
    if (!std::isfinite(value)) return formatReal(value, width, decimals);
    for (int d = std::max(decimals, 0); d <= kMostDecimals; ++d) {
        std::string text = formatReal(value, width, d);
        double back;
        if (parseNumber(text, back) && back == value) return text;
    }
    return formatReal(value, width, decimals);
}

} // namespace pdc

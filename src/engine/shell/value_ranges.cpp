/*
 * Checks a number against the bounds of its field and words the error. checkRange asks
 * FieldRange::holds and, on a refusal, throws the sentence built by outOfRangeText, whose numbers
 * go through rangeValueText.
 */
#include "engine/shell/value_ranges.h"

#include <cmath>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc {

std::string rangeValueText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinito" : "-infinito";
    if (std::fabs(v) >= 1e9) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        return buffer;
    }
    // 12.5 goes from "12.5000" to "12.5", and 3 from "3.0000" through "3." to "3".
    std::string text = trim(formatReal(v, 0, 4));
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0", so the sign is
    // dropped here.
    return text == "-0" ? "0" : text;
}

std::string outOfRangeText(double v, const FieldRange& range, std::string_view field) {
    std::string text = W(std::string(field)) + W(" vale ") + rangeValueText(v) +
                       (range.lowExcluded ? W(", deve essere maggiore di ") + rangeValueText(range.low) +
                                                W(" e al massimo ") + rangeValueText(range.high)
                                          : W(", fuori dall'intervallo da ") + rangeValueText(range.low) +
                                                " a " + rangeValueText(range.high));
    if (*range.unit != '\0') text += " " + W(range.unit);
    if (range.zeroMeansNone) text += W(" (o 0, nessun valore)");
    return text;
}

void checkRange(double v, const FieldRange& range, std::string_view path, long lineNo,
                std::string_view field) {
    // A NaN fails the comparisons in holds, so it is refused too.
    if (!range.holds(v)) throw DataError(lineErrorText(path, lineNo, outOfRangeText(v, range, field)));
}

} // namespace pdc

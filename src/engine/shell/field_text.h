#pragma once
#include <string>
#include <string_view>

#include "engine/shell/text.h"

namespace pdc {

// The fields of the reference files, read in place: the readers take each line as a view, and these look at
// its fields without copying them.

// The text without the blanks at its two ends, as trim gives it.
inline std::string_view trimmedView(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// The text without the blanks at its end, as trimRight gives it.
inline std::string_view trimmedRightView(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// True when the text holds nothing but blanks.
inline bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// parseNumber of the text with every decimal comma read as a point, as parseNumber(commasToPoints(text)).
inline bool parseNumberCommas(std::string_view text, double& value) {
    if (text.find(',') == std::string_view::npos) return parseNumber(text, value);
    return parseNumber(commasToPoints(text), value);
}

} // namespace pdc

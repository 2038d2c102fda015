#include "shell/text.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

namespace pdc {

std::string toUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string padCut(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string cut(std::string_view text, std::size_t width) { return std::string(text.substr(0, width)); }

namespace {
// The magnitude of value with the given decimals, rounded half away from zero on the number as written
// with 15 significant digits (so 2.675 becomes 2.68, as a user expects, not 2.67 as its binary form would).
std::string roundedMagnitude(double value, int decimals, bool& nonZero) {
    char e[64];
    std::snprintf(e, sizeof e, "%.14e", std::fabs(value));
    std::string digits;
    digits += e[0];
    digits.append(e + 2, 14);
    int exponent = std::atoi(std::strchr(e, 'e') + 1);
    int intDigits = exponent + 1; // digits before the point
    int keep = intDigits + decimals;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0)
                ++digits[i];
            else {
                digits.insert(0, "1");
                ++intDigits;
            }
        }
    }
    // digits now holds the kept digits starting at 10^(intDigits-1); pad to a full fixed text.
    int have = static_cast<int>(digits.size());
    int need = intDigits + decimals;
    if (have < need) digits.append(need - have, '0');
    std::string intPart, fracPart;
    if (intDigits > 0) {
        intPart = digits.substr(0, intDigits);
        fracPart = digits.substr(intDigits, decimals);
    } else {
        intPart = "0";
        fracPart = std::string(-intDigits, '0') + digits;
        fracPart = fracPart.substr(0, decimals);
        if (static_cast<int>(fracPart.size()) < decimals) fracPart.append(decimals - fracPart.size(), '0');
    }
    std::size_t lead = intPart.find_first_not_of('0');
    intPart = lead == std::string::npos ? "0" : intPart.substr(lead);
    nonZero = intPart != "0" || fracPart.find_first_not_of('0') != std::string::npos;
    return decimals > 0 ? intPart + "." + fracPart : intPart;
}
} // namespace

std::string formatReal(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string out;
    if (!std::isfinite(value)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        out = buf;
    } else {
        bool nonZero = false;
        out = roundedMagnitude(value, decimals, nonZero);
        // The sign of a number that rounds to nothing is dropped ("0.0", not "-0.0").
        if (value < 0 && nonZero) out.insert(0, "-");
    }
    if (static_cast<int>(out.size()) < width) out.insert(0, width - out.size(), ' ');
    return out;
}

std::string formatInt(long long value, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*lld", width, value);
    return buf;
}

bool parseNumber(std::string_view text, double& value) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ') ++i;
    std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    std::string number(text.substr(start, i - start));
    value = std::strtod(number.c_str(), nullptr);
    return true;
}

double numberOr0(std::string_view text) {
    double v = 0;
    return parseNumber(text, v) ? v : 0.0;
}

std::string commasToPoints(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == ',') c = '.';
    return out;
}

std::string trimRight(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string trim(std::string_view text) {
    std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return trimRight(text.substr(begin));
}

bool endsWithUpper(std::string_view text, std::string_view suffixUpper) {
    if (text.size() < suffixUpper.size()) return false;
    return toUpperAscii(text.substr(text.size() - suffixUpper.size())) == toUpperAscii(suffixUpper);
}

} // namespace pdc

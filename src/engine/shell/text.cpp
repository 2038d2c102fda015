#include "shell/text.h"

#include <cstdio>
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

std::string formatReal(double value, int width, int decimals) {
    char buf[400];
    if (decimals < 0) decimals = 0;
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    std::string out(buf);
    // A rounded negative zero shows as "-0.0": the sign of nothing is dropped.
    std::size_t firstDigit = out.find_first_of("0123456789");
    if (firstDigit != std::string::npos && out.find_first_of("123456789") == std::string::npos) {
        std::size_t minus = out.find('-');
        if (minus != std::string::npos) {
            out.erase(minus, 1);
            if (static_cast<int>(out.size()) < width) out.insert(0, " ");
        }
    }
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

#include "engine/shell/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

std::string cut(std::string_view text, std::size_t width) {
    return std::string(text.substr(0, width));
}

std::string fitName(std::string_view name, std::size_t width) {
    if (name.size() <= width || width < 3) return padCut(name, width);
    const std::size_t head = width / 2, tail = width - 1 - head;
    return std::string(name.substr(0, head)) + '\x85' + std::string(name.substr(name.size() - tail));
}

namespace {

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL,
                                    10000000000000000ULL,
                                    100000000000000000ULL,
                                    1000000000000000000ULL};

// The 15 significant digits of a positive finite v in the common range 1e-8 <= v < 2^53, correctly rounded
// (a tie to the even digit), and the decimal exponent of the first, worked out exactly in integers; false
// outside that range.
bool significantDigitsExact(double v, char digits[15], int& exponent) {
    if (!(v >= 1e-8 && v < 9007199254740992.0)) return false;
    int binaryExponent = 0;
    double fraction = std::frexp(v, &binaryExponent); // v = fraction x 2^binaryExponent, fraction in [0.5, 1)
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53)); // exact: v = mantissa x 2^(e - 53)
    int shift = 53 - binaryExponent;                                      // v = mantissa / 2^shift
    if (shift < 0 || shift > 120) return false;
    __extension__ typedef unsigned __int128 U; // a GCC and Clang type, exact to 128 bits
    // q = v x 10^(14 - e10), rounded; e10 is the decimal exponent, first guessed and then corrected. v lies
    // in [2^(b - 1), 2^b), so its decimal exponent is floor((b - 1) log10 2) or one more.
    int e10 = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        int k = 14 - e10;
        if (k < 0 || k > 22) return false;
        U scaled = static_cast<U>(mantissa) * (k <= 18 ? kPow10[k] : kPow10[18]);
        if (k > 18) scaled *= kPow10[k - 18];
        U whole = shift == 0 ? scaled : scaled >> shift;
        if (whole >= kPow10[15]) {
            ++e10;
            continue;
        }
        if (whole < kPow10[14]) {
            --e10;
            continue;
        }
        U rest = shift == 0 ? 0 : scaled - (whole << shift);
        U half = shift == 0 ? 0 : U(1) << (shift - 1);
        auto q = static_cast<std::uint64_t>(whole);
        if (shift != 0 && (rest > half || (rest == half && (q & 1) != 0))) ++q;
        if (q == kPow10[15]) {
            q = kPow10[14];
            ++e10;
        }
        // Two digits at a time, from the last.
        static constexpr char kPairs[] =
            "0001020304050607080910111213141516171819202122232425262728293031323334"
            "3536373839404142434445464748495051525354555657585960616263646566676869"
            "707172737475767778798081828384858687888990919293949596979899";
        for (int i = 13; i >= 1; i -= 2) {
            const auto pair = static_cast<std::size_t>(q % 100) * 2;
            q /= 100;
            digits[i] = kPairs[pair];
            digits[i + 1] = kPairs[pair + 1];
        }
        digits[0] = static_cast<char>('0' + q);
        exponent = e10;
        return true;
    }
    return false;
}

// The 15 significant digits of v >= 0, correctly rounded, and the decimal exponent of the first, as
// printf's "%.14e" writes them ("0" digits and exponent 0 for 0).
void significantDigits(double v, char digits[15], int& exponent) {
    if (v == 0) {
        std::memset(digits, '0', 15);
        exponent = 0;
        return;
    }
    if (significantDigitsExact(v, digits, exponent)) return;
    char e[48];
    char* end = std::to_chars(e, e + sizeof e, v, std::chars_format::scientific, 14).ptr;
    digits[0] = e[0];
    std::memcpy(digits + 1, e + 2, 14);
    const char* x = e + 17; // after the 'e'
    bool negative = *x == '-';
    exponent = 0;
    for (++x; x < end; ++x)
        exponent = exponent * 10 + (*x - '0');
    if (negative) exponent = -exponent;
}

// The magnitude of value with the given decimals, rounded half away from zero on the number as written
// with 15 significant digits (so 2.675 becomes 2.68, as a user expects, not 2.67 as its binary form would).
// Appends the text to out and tells whether it shows a digit other than 0.
bool appendRoundedMagnitude(std::string& out, double value, int decimals) {
    char digits[15];
    int exponent = 0;
    significantDigits(std::fabs(value), digits, exponent);

    int intDigits = exponent + 1; // digits before the point
    int keep = intDigits + decimals;
    int have = 15;     // digits kept; the ones after them are 0
    bool lead = false; // rounding carried into a new leading 1
    if (keep < 0) {
        have = 0;
    } else if (keep < 15) {
        bool up = digits[keep] >= '5';
        have = keep;
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0)
                ++digits[i];
            else
                lead = true;
        }
    }
    if (lead) ++intDigits;
    // Digit k of the rounded number, counted from its first (10^(intDigits-1)).
    auto digit = [&](int k) -> char {
        if (lead) {
            if (k == 0) return '1';
            --k;
        }
        return k >= 0 && k < have ? digits[k] : '0';
    };

    bool nonZero = false;
    if (intDigits > 0) {
        int k = 0;
        while (k < intDigits - 1 && digit(k) == '0')
            ++k; // no leading zeros, but "0" for none
        for (; k < intDigits; ++k) {
            char c = digit(k);
            nonZero = nonZero || c != '0';
            out += c;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        for (int j = 0; j < decimals; ++j) {
            char c = digit(intDigits + j); // a position before the first digit is 0
            nonZero = nonZero || c != '0';
            out += c;
        }
    }
    return nonZero;
}

} // namespace

std::string formatReal(double value, int width, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string out;
    if (!std::isfinite(value)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        out = buf;
    } else if (value == 0) {
        // The commonest figure of a report's tables, without working out its digits.
        out.reserve(static_cast<std::size_t>(std::max(width, decimals + 2)));
        out += '0';
        if (decimals > 0) {
            out += '.';
            out.append(static_cast<std::size_t>(decimals), '0');
        }
    } else if (decimals == 0 && std::fabs(value) < 1e15 && value == std::trunc(value)) {
        // A whole number of up to 15 digits is its own rounding: its digits as they are.
        char buf[24];
        char* end = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr;
        out.assign(buf, end);
    } else {
        out.reserve(static_cast<std::size_t>(std::max(width, decimals + 8)));
        // The sign of a number that rounds to nothing is dropped ("0.0", not "-0.0").
        out += '-';
        bool nonZero = appendRoundedMagnitude(out, value, decimals);
        if (!(value < 0 && nonZero)) out.erase(0, 1);
    }
    if (static_cast<int>(out.size()) < width)
        out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

std::string formatInt(long long value, int width) {
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    auto n = static_cast<std::size_t>(end - buf);
    std::string out;
    // As printf's "%*lld": right-aligned in width, left-aligned in -width for a negative one.
    std::size_t w = width < 0 ? static_cast<std::size_t>(-static_cast<long long>(width))
                              : static_cast<std::size_t>(width);
    if (width > 0 && w > n) out.assign(w - n, ' ');
    out.append(buf, n);
    if (width < 0 && w > n) out.append(w - n, ' ');
    return out;
}

namespace {

// Roughly the decimal exponent of the number [first, last) (digits, an optional point, an optional exponent)
// that is not 0: above 0 for one that overflows a double, below for one that underflows; the exponent is
// counted up to a bound, so that any number of its digits is read.
long decimalMagnitude(const char* first, const char* last) {
    if (first < last && *first == '-') ++first;
    long position = 0; // where the first digit other than 0 stands, as a power of 10 (roughly)
    bool seen = false, afterPoint = false;
    const char* p = first;
    for (; p < last && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            afterPoint = true;
        } else if (seen) {
            if (!afterPoint && position < 100000) ++position;
        } else if (*p != '0') {
            seen = true;
        } else if (afterPoint && position > -100000) {
            --position;
        }
    }
    long exponent = 0;
    if (p < last) {
        ++p;
        const bool negative = p < last && *p == '-';
        if (p < last && (*p == '+' || *p == '-')) ++p;
        for (; p < last; ++p)
            if (exponent < 1000000) exponent = exponent * 10 + (*p - '0');
        if (negative) exponent = -exponent;
    }
    return position + exponent;
}

} // namespace

bool parseNumber(std::string_view text, double& value) {
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    std::size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    // The text is a number of the form above: from_chars reads it, correctly rounded as strtod does, without
    // copying it and whatever the C locale's decimal point (a comma in an Italian one).
    const char* first = text.data() + start;
    const char* const last = text.data() + i;
    if (*first == '+') ++first; // from_chars takes no '+'
    double parsed = 0;
    const auto [stop, error] = std::from_chars(first, last, parsed);
    if (error == std::errc::result_out_of_range) {
        // A number too large for a double (1e999) is no value anything could use; one too small (1e-999)
        // is 0 with its sign, as strtod gives it.
        if (decimalMagnitude(first, last) > 0) return false;
        parsed = *first == '-' ? -0.0 : 0.0;
    } else if (error != std::errc() || stop != last) {
        return false;
    }
    if (!std::isfinite(parsed)) return false;
    value = parsed;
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

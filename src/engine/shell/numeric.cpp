/*
 * Arithmetic helpers that define their results at the edges: powers through logarithms, and
 * integer conversions that throw RangeError where a plain cast would lose the value.
 */
#include "engine/shell/numeric.h"

#include <cmath>
#include <string>

#include "engine/shell/errors.h"

namespace pdc {

double log10(double x) {
    return std::log(x) / std::log(10.0);
}

double raisePower(double base, double exponent) {
    // Tested before the base, so 0 to the power 0 is 1. A negative base gives NaN from the
    // logarithm, even with a whole exponent.
    if (exponent == 0.0) return 1.0;
    if (base == 0.0) return 0.0;
    return std::exp(exponent * std::log(base));
}

namespace {
// The caller's lo and hi must be the limits of T, since the cast relies on them.
template <typename T> T checkedCast(long long value, long long lo, long long hi) {
    if (value < lo || value > hi)
        throw RangeError("Valore intero fuori dai limiti: " + std::to_string(value) + " (" +
                         std::to_string(lo) + ".." + std::to_string(hi) + ")");
    return static_cast<T>(value);
}
} // namespace

std::uint16_t toU16(long long value) {
    return checkedCast<std::uint16_t>(value, 0, 65535);
}
std::int16_t toI16(long long value) {
    return checkedCast<std::int16_t>(value, -32768, 32767);
}
std::int32_t toI32(long long value) {
    return checkedCast<std::int32_t>(value, -2147483648LL, 2147483647LL);
}

long long truncToInt(double value) {
    // Written as a negation so that NaN, which fails both comparisons, throws too. The bounds sit
    // just inside the 64-bit range (about 9.22e18), beyond which the cast is undefined.
    if (!(value > -9.2e18 && value < 9.2e18)) throw RangeError("Valore reale non convertibile in intero");
    return static_cast<long long>(value);
}

} // namespace pdc

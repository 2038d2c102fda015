#pragma once
#include <cstdint>

namespace pdc {

// Natural logarithm of x divided by that of 10.
double log10(double x);

// base^exponent as exp(exponent * ln base); 1 when exponent is 0, 0 when base is 0 and exponent is not.
double raisePower(double base, double exponent);

// Integer conversions that throw RangeError instead of wrapping.
std::uint16_t toU16(long long value);
std::int16_t toI16(long long value);
std::int32_t toI32(long long value);

// Truncates a real toward zero into a 64-bit integer; throws RangeError when it does not fit or is NaN.
long long truncToInt(double value);

} // namespace pdc

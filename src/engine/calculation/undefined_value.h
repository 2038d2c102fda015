#pragma once
#include <string>

namespace pdc {

// Text of a value that cannot be formed (a ratio whose divisor is 0): never a NaN or an infinity.
inline constexpr const char* kNotDefined = "n.d.";

// value right-aligned in width with the given decimals; "n.d." right-aligned in width instead when
// defined is false or the value is not a finite number.
std::string definedOrNd(double value, bool defined, int width, int decimals);

// numerator / denominator, as definedOrNd: "n.d." when the denominator is 0.
std::string ratioOrNd(double numerator, double denominator, int width, int decimals);

} // namespace pdc

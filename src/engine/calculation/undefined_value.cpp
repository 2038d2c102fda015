/*
 * Formats report figures that may not exist: ratioOrNd guards the divisor, and definedOrNd
 * replaces undefined or non-finite values with text.
 */
#include "engine/calculation/undefined_value.h"

#include <cmath>
#include <string_view>

#include "engine/shell/text.h"

namespace pdc {

std::string definedOrNd(double value, bool defined, int width, int decimals) {
    if (defined && std::isfinite(value)) return formatReal(value, width, decimals);
    std::string_view nd = kNotDefined;
    // A width below 4 gives no padding and the text stays whole; width 6 gives two blanks.
    int pad = width - static_cast<int>(nd.size());
    return std::string(pad > 0 ? static_cast<std::size_t>(pad) : 0, ' ') + std::string(nd);
}

std::string ratioOrNd(double numerator, double denominator, int width, int decimals) {
    if (denominator == 0) return definedOrNd(0, false, width, decimals);
    return definedOrNd(numerator / denominator, true, width, decimals);
}

} // namespace pdc

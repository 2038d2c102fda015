#pragma once
#include <string>

namespace pdc {

// The text of a report field whose value cannot be formed (a ratio whose divisor is 0): "n.d." right-aligned
// in width characters, so the columns after it keep their places.
inline std::string notDefined(int width) {
    const std::string text = "n.d.";
    return width > 4 ? std::string(static_cast<std::size_t>(width) - 4, ' ') + text : text;
}

} // namespace pdc

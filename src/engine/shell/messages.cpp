/*
 * Standard error sink; the inherited showError and ask also print through show.
 */
#include "engine/shell/messages.h"

#include <iostream>

#include "engine/shell/encoding.h"

namespace pdc {

void StderrMessages::show(std::string_view text) {
    std::cerr << toUtf8(text) << '\n';
}

} // namespace pdc

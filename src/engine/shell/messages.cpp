#include "shell/messages.h"

#include <iostream>

#include "shell/encoding.h"

namespace pdc {

void StderrMessages::show(std::string_view text) { std::cerr << toUtf8(text) << '\n'; }

} // namespace pdc

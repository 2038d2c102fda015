#pragma once
#include <string>

namespace pdc {

// Days of month m (1..12) in the 365-day year of the climate files.
int daysInMonth(int m);

// "Gennaio" .. "Dicembre" for m = 1..12.
const std::string& monthName(int m);

} // namespace pdc

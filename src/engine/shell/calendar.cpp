/*
 * Gives the length and the Italian name of a month numbered from 1 to 12. No year is taken, so
 * February has 28 days.
 */
#include "engine/shell/calendar.h"

#include <array>

#include "engine/shell/errors.h"

namespace pdc {

namespace {
// Runs before either table is indexed with m - 1, so 0 or 13 throws instead of reading outside the
// array.
void checkMonth(int m) {
    if (m < 1 || m > 12) throw RangeError("Mese fuori dai limiti: " + std::to_string(m));
}
} // namespace

int daysInMonth(int m) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    checkMonth(m);
    return days[m - 1];
}

const std::string& monthName(int m) {
    static const std::array<std::string, 12> names{"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                                   "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                                   "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    checkMonth(m);
    return names[m - 1];
}

} // namespace pdc

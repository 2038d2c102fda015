#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/state/calculation_store.h"

namespace pdc {

// Time-of-use bands of the Italian electricity tariffs: F1 peak hours (Monday to Friday 08-19), F2
// intermediate hours (Monday to Friday 07-08 and 19-23, Saturday 07-23), F3 off-peak hours (nights,
// Sundays and national holidays).
enum class TariffBand : std::uint8_t { F1 = 1, F2 = 2, F3 = 3 };

// Calendar year that gives the working year its weekdays and its Easter Monday when no other is chosen:
// the year of the prices, a common year like the 365 days of the climate files.
inline constexpr int kDefaultBandCalendarYear = 2026;

// A date of the Gregorian calendar.
struct CalendarDate {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    bool operator==(const CalendarDate&) const = default;
};

// Easter Sunday of a Gregorian year (1583 onwards), by the anonymous Gregorian computus.
CalendarDate easterSunday(int year);

// Day of the week of a Gregorian date: 1 Monday .. 7 Sunday.
int weekday(int year, int month, int day);

// The first calendar year whose holidays are known here: the year Legge 54/1977 set the list that the
// later laws amend.
inline constexpr int kFirstHolidayYear = 1977;

// True on the national holidays that count as off-peak days, by the law in force in the year: 1 January,
// 6 January (from 1986), Easter Monday, 25 April, 1 May, 2 June (from 2001; before, its first Sunday),
// 15 August, 4 October (San Francesco, from 2026), 1 November, 8, 25 and 26 December. A year before
// kFirstHolidayYear is a RangeError.
bool nationalHoliday(int year, int month, int day);

// The band of the hour that starts at hourOfDay:00 (0..23) on the given date.
TariffBand tariffBand(int year, int month, int day, int hourOfDay);

// The band of every hour of the 365-day working year (hour 1 = 1 January 00:00-01:00), the weekdays and
// holidays taken from calendarYear. A leap year keeps its weekdays; the working year has no 29 February.
std::vector<TariffBand> workingYearBands(int calendarYear);

// Energy (kWh) or money split over the three bands: [0] F1, [1] F2, [2] F3.
using BandSplit = std::array<double, 3>;

// Hourly values (kWh; index 0 = hour 1 of the working year) summed by band, over the hours
// fromHour..toHour (1-based, inclusive). Throws RangeError when the series is not one value per hour of
// the working year or the hours are out of 1..8760.
BandSplit splitByBand(const std::vector<double>& hourly, const std::vector<TariffBand>& bands,
                      int fromHour = 1, int toHour = static_cast<int>(kWorkingYearHours));

// The first and last hour (1-based) of month m (1..12) in the working year.
int firstHourOfMonth(int m);
int lastHourOfMonth(int m);

} // namespace pdc

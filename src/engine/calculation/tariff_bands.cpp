#include "engine/calculation/tariff_bands.h"

#include <string>

#include "engine/shell/calendar.h"
#include "engine/shell/errors.h"

namespace pdc {

namespace {

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1 March of year 0 (proleptic Gregorian), so that weekdays follow from a remainder.
long long dayNumber(int year, int month, int day) {
    long long y = month <= 2 ? year - 1 : year;
    long long m = month <= 2 ? month + 9 : month - 3; // March = 0
    return 365 * y + y / 4 - y / 100 + y / 400 + (153 * m + 2) / 5 + day - 1;
}

void checkDate(int year, int month, int day) {
    if (month < 1 || month > 12) throw RangeError("Mese fuori dai limiti: " + std::to_string(month));
    int last = daysInMonth(month) + (month == 2 && leapYear(year) ? 1 : 0);
    if (day < 1 || day > last) throw RangeError("Giorno fuori dai limiti: " + std::to_string(day));
}

} // namespace

CalendarDate easterSunday(int year) {
    int a = year % 19;
    int b = year / 100;
    int c = year % 100;
    int d = b / 4;
    int e = b % 4;
    int f = (b + 8) / 25;
    int g = (b - f + 1) / 3;
    int h = (19 * a + b - d - g + 15) % 30;
    int i = c / 4;
    int k = c % 4;
    int l = (32 + 2 * e + 2 * i - h - k) % 7;
    int m = (a + 11 * h + 22 * l) / 451;
    int month = (h + l - 7 * m + 114) / 31;
    int day = (h + l - 7 * m + 114) % 31 + 1;
    return {year, month, day};
}

int weekday(int year, int month, int day) {
    checkDate(year, month, day);
    // Day number 0 (1 March of year 0) was a Wednesday.
    long long n = dayNumber(year, month, day);
    return static_cast<int>(((n + 2) % 7 + 7) % 7) + 1;
}

bool nationalHoliday(int year, int month, int day) {
    if (year < kFirstHolidayYear)
        throw RangeError("Anno del calendario fuori dai limiti: " + std::to_string(year));
    // The days of the law in force in the year (Legge 260/1949 as amended by Legge 54/1977, D.P.R.
    // 792/1985, Legge 336/2000 and the law that makes 4 October a national holiday again from 2026): each
    // with the first and last year it is a holiday.
    struct Fixed {
        int day, month, from, to;
    };
    static constexpr Fixed kFixed[] = {
        {1, 1, 0, 9999},    {6, 1, 1986, 9999}, {25, 4, 0, 9999},    {1, 5, 0, 9999},
        {2, 6, 2001, 9999}, {15, 8, 0, 9999},   {4, 10, 2026, 9999}, {1, 11, 0, 9999},
        {8, 12, 0, 9999},   {25, 12, 0, 9999},  {26, 12, 0, 9999},
    };
    for (const auto& f : kFixed)
        if (f.day == day && f.month == month && year >= f.from && year <= f.to) return true;
    CalendarDate easter = easterSunday(year);
    // Easter Monday is the day after Easter Sunday, which falls between 22 March and 25 April.
    int mondayMonth = easter.month, mondayDay = easter.day + 1;
    if (mondayDay > daysInMonth(mondayMonth)) {
        mondayDay = 1;
        mondayMonth += 1;
    }
    return month == mondayMonth && day == mondayDay;
}

namespace {
// The band of an hour of a day of the week (1 Monday .. 7 Sunday) that is or is not a national holiday.
TariffBand bandOfHour(int weekdayNumber, bool holiday, int hourOfDay) {
    if (weekdayNumber == 7 || holiday) return TariffBand::F3;
    if (hourOfDay < 7 || hourOfDay >= 23) return TariffBand::F3;
    if (weekdayNumber == 6) return TariffBand::F2;
    if (hourOfDay >= 8 && hourOfDay < 19) return TariffBand::F1;
    return TariffBand::F2;
}
} // namespace

TariffBand tariffBand(int year, int month, int day, int hourOfDay) {
    if (hourOfDay < 0 || hourOfDay > 23)
        throw RangeError("Ora fuori dai limiti: " + std::to_string(hourOfDay));
    const int wd = weekday(year, month, day);
    return bandOfHour(wd, wd != 7 && nationalHoliday(year, month, day), hourOfDay);
}

std::vector<TariffBand> workingYearBands(int calendarYear) {
    std::vector<TariffBand> bands;
    bands.reserve(kWorkingYearHours);
    // The day of the week and the holiday are worked out once for the day's 24 hours.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1, days = daysInMonth(m); d <= days; ++d) {
            const int wd = weekday(calendarYear, m, d);
            const bool holiday = wd != 7 && nationalHoliday(calendarYear, m, d);
            for (int h = 0; h < 24; ++h)
                bands.push_back(bandOfHour(wd, holiday, h));
        }
    return bands;
}

BandSplit splitByBand(const std::vector<double>& hourly, const std::vector<TariffBand>& bands, int fromHour,
                      int toHour) {
    if (hourly.size() != kWorkingYearHours || bands.size() != kWorkingYearHours)
        throw RangeError("Serie oraria di " + std::to_string(hourly.size()) + " ore invece di 8760");
    if (fromHour < 1 || toHour > static_cast<int>(kWorkingYearHours) || fromHour > toHour + 1)
        throw RangeError("Ore fuori dai limiti: " + std::to_string(fromHour) + ".." + std::to_string(toHour));
    BandSplit split{};
    for (int h = fromHour; h <= toHour; ++h) {
        auto i = static_cast<std::size_t>(h - 1);
        split[static_cast<std::size_t>(bands[i]) - 1] += hourly[i];
    }
    return split;
}

int firstHourOfMonth(int m) {
    int hours = 0;
    for (int k = 1; k < m; ++k)
        hours += daysInMonth(k) * 24;
    daysInMonth(m); // range check
    return hours + 1;
}

int lastHourOfMonth(int m) {
    return firstHourOfMonth(m) + daysInMonth(m) * 24 - 1;
}

} // namespace pdc

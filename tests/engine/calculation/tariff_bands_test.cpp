#include <gtest/gtest.h>

#include <vector>

#include "engine/calculation/tariff_bands.h"
#include "engine/shell/errors.h"

namespace pdc {
namespace {

TEST(TariffBands, EasterSundayOfKnownYears) {
    struct Case {
        int year, month, day;
    } cases[] = {
        {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {2011, 4, 24}, {2019, 4, 21},
        {2038, 4, 25}, {2008, 3, 23}, {2000, 4, 23}, {1818, 3, 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(easterSunday(c.year), (CalendarDate{c.year, c.month, c.day})) << c.year;
}

TEST(TariffBands, WeekdaysOfKnownDates) {
    struct Case {
        int year, month, day, weekday; // 1 Monday .. 7 Sunday
    } cases[] = {
        {2026, 1, 1, 4},  {2026, 1, 4, 7}, {2026, 4, 6, 1}, {2026, 4, 25, 6}, {2026, 12, 31, 4},
        {2024, 2, 29, 4}, {2024, 3, 1, 5}, {2000, 1, 1, 6}, {1900, 3, 1, 4},  {2025, 12, 25, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(weekday(c.year, c.month, c.day), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_THROW(weekday(2026, 2, 29), RangeError);
    EXPECT_THROW(weekday(2026, 13, 1), RangeError);
}

TEST(TariffBands, HolidaysIncludeEasterMondayOfTheYear) {
    struct Case {
        int year, month, day;
        bool holiday;
    } cases[] = {
        {2026, 1, 1, true},
        {2026, 1, 6, true},
        {2026, 4, 6, true},
        {2026, 4, 5, false},
        {2026, 4, 25, true},
        {2026, 5, 1, true},
        {2026, 6, 2, true},
        {2026, 8, 15, true},
        {2026, 11, 1, true},
        {2026, 12, 8, true},
        {2026, 12, 25, true},
        {2026, 12, 26, true},
        {2026, 4, 7, false},
        {2026, 12, 24, false},
        {2026, 11, 4, false},
        {2024, 4, 1, true},
        {2024, 3, 31, false},
        {2025, 4, 21, true},
        {2026, 4, 21, false},
        // San Francesco, 4 October: a national holiday from 2026, a working day before.
        {2026, 10, 4, true},
        {2027, 10, 4, true},
        {2025, 10, 4, false},
        {2026, 10, 5, false},
        // Epiphany was not a holiday from 1977 to 1985, 2 June from 1977 to 2000.
        {1985, 1, 6, false},
        {1986, 1, 6, true},
        {2000, 6, 2, false},
        {2001, 6, 2, true},
        // Easter Monday on 25 April (2011) and in March (2016: 28 March).
        {2011, 4, 25, true},
        {2016, 3, 28, true},
        {2016, 4, 25, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nationalHoliday(c.year, c.month, c.day), c.holiday)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(TariffBands, BandOfAnHourByWeekdayAndTime) {
    struct Case {
        int month, day, hour;
        TariffBand band;
    } cases[] = {
        // Monday 12 January 2026, a working day.
        {1, 12, 0, TariffBand::F3},
        {1, 12, 6, TariffBand::F3},
        {1, 12, 7, TariffBand::F2},
        {1, 12, 8, TariffBand::F1},
        {1, 12, 18, TariffBand::F1},
        {1, 12, 19, TariffBand::F2},
        {1, 12, 22, TariffBand::F2},
        {1, 12, 23, TariffBand::F3},
        // Saturday 10 January 2026.
        {1, 10, 6, TariffBand::F3},
        {1, 10, 7, TariffBand::F2},
        {1, 10, 12, TariffBand::F2},
        {1, 10, 22, TariffBand::F2},
        {1, 10, 23, TariffBand::F3},
        // Sunday 11 January, Tuesday 6 January (Epiphany), Monday 6 April (Easter Monday), Saturday 25 April.
        {1, 11, 12, TariffBand::F3},
        {1, 6, 12, TariffBand::F3},
        {4, 6, 10, TariffBand::F3},
        {4, 25, 10, TariffBand::F3},
        {4, 7, 10, TariffBand::F1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tariffBand(2026, c.month, c.day, c.hour), c.band)
            << c.month << "/" << c.day << " h" << c.hour;
    EXPECT_THROW(tariffBand(2026, 1, 1, 24), RangeError);
    // Friday 2 October 2026 is a working day, Monday 5 October too; 4 October 2027 (a Monday) a holiday.
    EXPECT_EQ(tariffBand(2026, 10, 2, 10), TariffBand::F1);
    EXPECT_EQ(tariffBand(2027, 10, 4, 10), TariffBand::F3);
    EXPECT_EQ(tariffBand(2025, 10, 4 + 2, 10), TariffBand::F1);
    EXPECT_THROW(tariffBand(1976, 1, 2, 10), RangeError);
}

// One kWh in every hour: the split of a month is its count of hours in each band.
//  January 2026 starts on a Thursday: 22 weekdays, 5 Saturdays, 4 Sundays; 1 and 6 January are weekday
//  holidays, so 20 working weekdays: F1 20 x 11 = 220, F2 20 x 5 + 5 x 16 = 180, F3 744 - 400 = 344.
//  April 2026 starts on a Wednesday: 22 weekdays, 4 Saturdays, 4 Sundays; Easter Monday (6 April) is a
//  weekday holiday and 25 April a Saturday one: F1 21 x 11 = 231, F2 21 x 5 + 3 x 16 = 153, F3 336.
//  December 2026 starts on a Tuesday: 23 weekdays, 4 Saturdays, 4 Sundays; 8, 25 December (Tuesday,
//  Friday) are weekday holidays, 26 December a Saturday: F1 21 x 11 = 231, F2 21 x 5 + 3 x 16 = 153.
//  With 2025 as calendar year January starts on a Wednesday: 23 weekdays, 4 Saturdays, 4 Sundays; 1 and
//  6 January (Wednesday, Monday): F1 21 x 11 = 231, F2 21 x 5 + 4 x 16 = 169.
TEST(TariffBands, MonthSplitOfAConstantConsumption) {
    struct Case {
        int year, month;
        double f1, f2, f3;
    } cases[] = {
        {2026, 1, 220, 180, 344},
        {2026, 4, 231, 153, 336},
        {2026, 12, 231, 153, 360},
        {2025, 1, 231, 169, 344},
    };
    std::vector<double> ones(8760, 1.0);
    for (const auto& c : cases) {
        auto bands = workingYearBands(c.year);
        BandSplit s = splitByBand(ones, bands, firstHourOfMonth(c.month), lastHourOfMonth(c.month));
        EXPECT_DOUBLE_EQ(s[0], c.f1) << c.year << "/" << c.month;
        EXPECT_DOUBLE_EQ(s[1], c.f2) << c.year << "/" << c.month;
        EXPECT_DOUBLE_EQ(s[2], c.f3) << c.year << "/" << c.month;
    }
}

TEST(TariffBands, SplitFollowsTheHourlyValues) {
    // 2 kWh at 10:00 and 1 kWh at 20:00 of Monday 12 January 2026, 5 kWh at 10:00 on Sunday 11 January.
    auto bands = workingYearBands(2026);
    std::vector<double> v(8760, 0.0);
    auto hour = [](int day, int hourOfDay) { return static_cast<std::size_t>((day - 1) * 24 + hourOfDay); };
    v[hour(12, 10)] = 2;
    v[hour(12, 20)] = 1;
    v[hour(11, 10)] = 5;
    BandSplit whole = splitByBand(v, bands);
    EXPECT_DOUBLE_EQ(whole[0], 2);
    EXPECT_DOUBLE_EQ(whole[1], 1);
    EXPECT_DOUBLE_EQ(whole[2], 5);
    BandSplit february = splitByBand(v, bands, firstHourOfMonth(2), lastHourOfMonth(2));
    EXPECT_EQ(february, (BandSplit{0, 0, 0}));
}

TEST(TariffBands, WorkingYearHasNo29February) {
    // In 2024 (leap) 1 March is a Friday and keeps it: the hours of 1 March 10:00 are F1.
    auto bands = workingYearBands(2024);
    ASSERT_EQ(bands.size(), 8760u);
    int march1 = firstHourOfMonth(3);
    EXPECT_EQ(march1, (31 + 28) * 24 + 1);
    EXPECT_EQ(bands[static_cast<std::size_t>(march1 - 1 + 10)], TariffBand::F1);
    // 2 March 2024 is a Saturday.
    EXPECT_EQ(bands[static_cast<std::size_t>(march1 - 1 + 24 + 10)], TariffBand::F2);
    // A whole year: every hour in exactly one band.
    std::vector<double> ones(8760, 1.0);
    BandSplit y = splitByBand(ones, workingYearBands(2026));
    EXPECT_DOUBLE_EQ(y[0] + y[1] + y[2], 8760);
}

TEST(TariffBands, WrongSeriesOrHoursAreRefused) {
    auto bands = workingYearBands(2026);
    EXPECT_THROW(splitByBand(std::vector<double>(8759, 1.0), bands), RangeError);
    EXPECT_THROW(splitByBand(std::vector<double>(8760, 1.0), bands, 0, 10), RangeError);
    EXPECT_THROW(splitByBand(std::vector<double>(8760, 1.0), bands, 1, 8761), RangeError);
    EXPECT_EQ(lastHourOfMonth(12), 8760);
    EXPECT_THROW(firstHourOfMonth(13), RangeError);
}

} // namespace
} // namespace pdc

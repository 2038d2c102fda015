#include "engine/calculation/climate_analysis.h"

#include <gtest/gtest.h>

#include "engine/calculation/demand.h"
#include "engine/calculation/year_fixture.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"

namespace pdc {
namespace {

using test::YearFixture;

TEST(HourDate, DatesOfHoursAcrossTheYear) {
    struct Case {
        int hour;
        const char* date;
    } cases[] = {
        {1, " 1 Gennaio"},    {24, " 1 Gennaio"},    {25, " 2 Gennaio"}, {744, "31 Gennaio"},
        {745, " 1 Febbraio"}, {1416, "28 Febbraio"}, {1417, " 1 Marzo"}, {8760, "31 Dicembre"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hourDate(c.hour), c.date) << "hour " << c.hour;
    EXPECT_THROW(hourDate(0), RangeError);
    EXPECT_THROW(hourDate(8761), RangeError);
}

TEST(InHeatingPeriod, EndsOfThePeriodOfEachZone) {
    struct Case {
        const char* zone;
        int day, month;
        bool inside;
    } cases[] = {
        {"E", 15, 10, true},  {"E", 14, 10, false}, {"E", 15, 4, true},  {"E", 16, 4, false},
        {"E", 1, 1, true},    {"E", 1, 7, false},   {"E", 31, 12, true}, {"A", 1, 12, true},
        {"A", 30, 11, false}, {"A", 15, 3, true},   {"A", 16, 3, false}, {"C", 14, 11, false},
        {"C", 15, 11, true},  {"C", 31, 3, true},   {"C", 1, 4, false},  {"D", 1, 11, true},
        {"D", 31, 10, false}, {"F", 1, 1, true},    {"F", 15, 7, true},  {"F", 31, 12, true},
        {"Ex", 16, 4, false}, {"Ex", 1, 2, true}, // only the first letter counts
        {"", 1, 1, false},    {"X", 1, 1, false}, // no zone, no period
    };
    for (const Case& c : cases) {
        YearFixture f;
        f.app->project.climateZone = c.zone;
        EXPECT_EQ(inHeatingPeriod(*f.app, c.day, c.month), c.inside)
            << "zone " << c.zone << " " << c.day << "/" << c.month;
    }
}

TEST(TemperatureBands, BoundariesOfTheBands) {
    YearFixture f;
    f.app->project.climateZone = "F"; // every hour in the period
    // The first six hours of 1 January probe the band limits; every other hour is 25 °C (in no band).
    const double probes[6] = {19.0, 20.0, -15.0, -15.1, -10.0, 19.999};
    f.setWorkingYear([&](int m, int d, int h) { return (m == 1 && d == 1 && h < 6) ? probes[h] : 25.0; });
    temperatureBands(*f.app);
    const CalculationStore& c = f.app->calc;

    EXPECT_EQ(c.bandCount, 35);
    EXPECT_EQ(c.bandLower[1], -15.0);
    EXPECT_EQ(c.bandUpper[1], -14.0);
    EXPECT_EQ(c.bandLower[35], 19.0);
    EXPECT_EQ(c.bandUpper[35], 20.0);
    EXPECT_EQ(c.bandHours[35], 2); // 19.0 and 19.999; 20.0 in none
    EXPECT_EQ(c.bandHours[1], 1);  // -15.0; -15.1 in none
    EXPECT_EQ(c.bandHours[6], 1);  // -10.0 in [-10, -9)
    int banded = 0;
    for (int i = 1; i <= 35; ++i)
        banded += c.bandHours[i];
    EXPECT_EQ(banded, 4);
    EXPECT_EQ(c.heatingHoursTotal, 8760); // unbanded hours still count
    EXPECT_NEAR(c.seasonMeanTemp, (8754 * 25.0 + 19 + 20 - 15 - 15.1 - 10 + 19.999) / 8760, 1e-9);
    EXPECT_NEAR(c.bandFraction[35], 2.0 / 8760, 1e-12);
}

TEST(TemperatureBands, OnlyHeatingPeriodHoursOfZoneE) {
    YearFixture f;
    f.app->project.climateZone = "E";
    // 0 °C everywhere but July (10 °C) and four days at -5 °C on both sides of the period's ends.
    f.setWorkingYear([](int m, int d, int) {
        if (m == 7) return 10.0;
        if ((m == 10 && (d == 14 || d == 15)) || (m == 4 && (d == 15 || d == 16))) return -5.0;
        return 0.0;
    });
    temperatureBands(*f.app);
    const CalculationStore& c = f.app->calc;
    // 15 October to 15 April: 17 + 30 + 31 + 31 + 28 + 31 + 15 = 183 days.
    EXPECT_EQ(c.heatingHoursTotal, 183 * 24);
    EXPECT_EQ(c.bandHours[11], 48); // 15 October and 15 April at -5 °C
    EXPECT_EQ(c.bandHours[16], 183 * 24 - 48);
    EXPECT_EQ(c.bandHours[26], 0); // July is outside
    EXPECT_NEAR(c.seasonMeanTemp, -5.0 * 48 / (183 * 24), 1e-12);
}

// A zone-E year: January 10 °C, February 25 °C, the rest 15 °C; 30 November half at 19 and half at
// 20 °C (mean 19.5); 31 December half at 40 and half at 0 °C (mean 20).
double zoneEYear(int m, int d, int h) {
    if (m == 1) return 10.0;
    if (m == 2) return 25.0;
    if (m == 11 && d == 30) return h < 12 ? 19.0 : 20.0;
    if (m == 12 && d == 31) return h < 12 ? 40.0 : 0.0;
    return 15.0;
}

struct ZoneEFixture : YearFixture {
    ZoneEFixture() {
        app->project.climateZone = "E";
        app->project.floorArea = 100;
        app->project.specificDemand = 100; // annual demand 10 000 kWh
        setWorkingYear(zoneEYear);
    }
};

TEST(EffectiveDegreeDays, DailyMeansOverTheHeatingPeriod) {
    ZoneEFixture f;
    // Jan 31 x 10; Mar 31 x 5; Apr 15 x 5; Oct 17 x 5; Nov 29 x 5 + 0.5; Dec 30 x 5 + 0 (mean 20 adds none).
    EXPECT_EQ(effectiveDegreeDays(*f.app), 920u); // 920.5 truncated
    const auto& dd = f.app->project.monthlyDegreeDays;
    EXPECT_DOUBLE_EQ(dd[1], 310);
    EXPECT_DOUBLE_EQ(dd[2], 0);
    EXPECT_DOUBLE_EQ(dd[3], 155);
    EXPECT_DOUBLE_EQ(dd[4], 75);
    EXPECT_DOUBLE_EQ(dd[7], 0);
    EXPECT_DOUBLE_EQ(dd[10], 85);
    EXPECT_DOUBLE_EQ(dd[11], 145.5);
    EXPECT_DOUBLE_EQ(dd[12], 150);
}

TEST(MonthlyClimate, DegreeHoursMeansAndDemand) {
    ZoneEFixture f;
    monthlyClimate(*f.app, 0);
    const CalculationStore& c = f.app->calc;
    const ProjectRecord& p = f.app->project;

    // Degree-hours count each hour below 20 °C, unlike degree days: 31 December gives 12 x 20 = 240.
    const double expected[13] = {0, 7440, 0, 3720, 1800, 0, 0, 0, 0, 0, 2040, 3480 + 12, 3600 + 240};
    double s = 0;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NEAR(c.monthlyDegreeHours[m], expected[m], 1e-9) << "month " << m;
        s += expected[m];
    }
    ASSERT_DOUBLE_EQ(s, 22332);
    EXPECT_DOUBLE_EQ(c.monthHeatingMeanTemp[1], 10);
    EXPECT_DOUBLE_EQ(c.monthHeatingMeanTemp[2], 25);
    EXPECT_EQ(c.monthlyHeatingHours[4], 15 * 24);
    EXPECT_EQ(c.monthlyHeatingHours[10], 17 * 24);
    EXPECT_EQ(c.monthlyHeatingHours[7], 0);
    EXPECT_DOUBLE_EQ(c.monthMeanTemp[7], 15); // every hour of the month, period or not
    EXPECT_DOUBLE_EQ(c.monthMeanTemp[12], (30 * 24 * 15.0 + 12 * 40) / 744);

    EXPECT_DOUBLE_EQ(p.degreeDays, 920);
    EXPECT_NEAR(p.ks * s, 10000, 1e-9);
    EXPECT_NEAR(p.ks, 10000.0 / 22332, 1e-12);
    double total = 0;
    for (int m = 1; m <= 12; ++m)
        total += p.monthlyHeatingDemand[m];
    EXPECT_NEAR(total, 10000, 1e-9);
    EXPECT_NEAR(p.monthlyHeatingDemand[1], 10000.0 * 7440 / 22332, 1e-9);
    EXPECT_EQ(p.monthlyHeatingDemand[2], 0); // February is warm
    EXPECT_EQ(p.monthlyHeatingDemand[7], 0); // outside the period
    EXPECT_NEAR(hourlyDemand(*f.app, 0), 20 * 10000.0 / 22332, 1e-12);
    EXPECT_NEAR(hourlyDemand(*f.app, 25), -5 * 10000.0 / 22332, 1e-12);
}

TEST(MonthlyClimate, RecomputesFromScratchOnEachRun) {
    ZoneEFixture f;
    monthlyClimate(*f.app, 0);
    monthlyClimate(*f.app, 0);
    EXPECT_NEAR(f.app->calc.monthlyDegreeHours[1], 7440, 1e-9);
    EXPECT_EQ(f.app->calc.bandHours[31], 24 * (31 + 15 + 17 + 29 + 30)); // the 15 °C hours, once
}

TEST(DistributeDemand, DemandPerDegreeDayOverridesTheFloorArea) {
    ZoneEFixture f;
    monthlyClimate(*f.app, 3);
    EXPECT_NEAR(f.app->project.ks * 22332, 3 * 920, 1e-9);
}

TEST(AnnualMinimum, LastColdestHourAndFirstWarmest) {
    YearFixture f;
    f.setWorkingYear([](int, int, int) { return 5.0; });
    auto& year = f.app->climate.workingYear;
    year[100] = -7.3;
    year[5000] = -7.3; // day 209: 28 July
    year[200] = 31.2;
    year[6000] = 31.2;
    annualMinimumReport(*f.app, RunOptions{});
    EXPECT_EQ(f.app->calc.annualMinHour, 5000);
    EXPECT_DOUBLE_EQ(f.app->calc.annualMinTemp, -7.3);
    EXPECT_EQ(f.app->calc.annualMaxHour, 200);
    EXPECT_EQ(f.reportText(), "Temperatura minima annua :  -7.3 data:28 Luglio\n");

    YearFixture simplified;
    simplified.setWorkingYear([](int, int, int) { return 5.0; });
    annualMinimumReport(*simplified.app, RunOptions{.fullReport = false});
    EXPECT_EQ(simplified.app->calc.annualMinHour, 8760); // computed all the same
    EXPECT_EQ(simplified.reportText(), "");
}

TEST(ClimateAnalysisReport, BandLinesAndTotals) {
    YearFixture f;
    f.app->project.climateZone = "E";
    // Heating period: 48 hours at -5 °C (15 October, 15 April), 24 at 19.5 (1 January), the rest 0 °C,
    // and one hour at 22 °C (2 January 00:00) that is in no band.
    f.setWorkingYear([](int m, int d, int h) {
        if ((m == 10 && d == 15) || (m == 4 && d == 15)) return -5.0;
        if (m == 1 && d == 1) return 19.5;
        if (m == 1 && d == 2 && h == 0) return 22.0;
        return 0.0;
    });
    temperatureBands(*f.app);
    climateAnalysisReport(*f.app);
    std::string text = f.reportText();
    // Band 11 [-5, -4): 48 hours, 48 / 4392 = 1.09 %.
    EXPECT_NE(text.find("     -5.0     -4.0       48      1.1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("     19.0     20.0       24      0.5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("      0.0      1.0     4319     98.3\n"), std::string::npos) << text; // 4392-48-24-1
    // The hours in bands (4391) and the mean of every heating hour: (-240 + 468 + 22) / 4392 = 0.06.
    EXPECT_NE(text.find(W("ore totali:          4391 temperatura media:   0.1°C\n")), std::string::npos)
        << text;
    EXPECT_EQ(text.rfind(W("Analisi dei dati climatici\nSuddivisione delle temperature nelle fasce orarie\n"
                           "fra t[°C]..e t[°C]......ore....perc%\n    -15.0"),
                         0),
              0u);
    EXPECT_EQ(f.app->report.reportLineCount, 3 + 35 + 1);
}

TEST(ClimateAnalysisReport, NoHeatingHoursShowsNotDefined) {
    YearFixture f;
    f.app->project.climateZone = ""; // no heating period at all
    f.setWorkingYear([](int, int, int) { return 5.0; });
    monthlyClimate(*f.app, 0);
    climateAnalysisReport(*f.app);
    std::string text = f.reportText();
    EXPECT_NE(text.find("    -15.0    -14.0        0     n.d.\n"), std::string::npos) << text;
    EXPECT_NE(text.find(W("ore totali:             0 temperatura media:  n.d.°C\n")), std::string::npos)
        << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(f.app->project.ks, 0);
    EXPECT_TRUE(f.messages.texts.empty()); // the silent period lookup shows no message per hour
}

} // namespace
} // namespace pdc

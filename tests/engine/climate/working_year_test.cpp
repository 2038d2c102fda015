/*
 * Checks how the hourly working year is derived from a reference province's stored temperatures,
 * and how the degree-day report is then written from that result. Each test builds a fresh fixture
 * with a selected and a reference degree-day figure, runs buildWorkingYear on it, and reads
 * temperatures, totals and report text back from the shared application state. Equal figures leave
 * the year as it is; different ones lead to a scaling around 20 °C, or to a plain shift when the
 * check box is set. The tests of degreeDayReport run buildWorkingYear first, because the report
 * takes its figures from the state that call leaves behind.
 */
#include "engine/calculation/working_year.h"

#include <gtest/gtest.h>

#include "engine/calculation/year_fixture.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"

#include "expect_error.h"

using pdc::test::throwsNaming;

namespace pdc {
namespace {

using test::YearFixture;

// Province 2 of the database: 0 °C from October to April, 20 °C from May to September; province 1 holds
// 55.5 °C everywhere, so a wrong block shows at once. Zone E: 183 heating days at 0 °C, 3 660 degree days.
struct WorkingYearFixture : YearFixture {
    // Whether sel and ref are equal decides which path buildWorkingYear takes. ref is written both
    // to province 2 and to the project, so the two places agree. Both are narrowed to 16 bits, so
    // they must stay within 0 to 65535.
    WorkingYearFixture(int sel, int ref) {
        setProvince(1, "ALTRA             ", 100, 1, -3, 1500);
        setProvince(2, "UDINE             ", 113, 1, -5, static_cast<std::uint16_t>(ref));
        setDatabaseYear(1, [](int, int, int) { return 55.5; });
        setDatabaseYear(2, [](int m, int, int) { return (m >= 5 && m <= 9) ? 20.0 : 0.0; });
        app->project.climateZone = "E";
        app->project.selectedDegreeDays = static_cast<std::uint16_t>(sel);
        app->project.referenceDegreeDays = static_cast<std::uint16_t>(ref);
    }
    // Hours count from 1: h runs from 1 to 8760, not from 0.
    double hour(int h) const { return app->climate.workingYear[h]; }
};

constexpr int kJanuaryHour = 1; // 1 January 00:00
// 4500 = 187 x 24 + 12, so this is the twelfth hour of 7 July, well inside the 20 °C months.
constexpr int kJulyHour = 4500; // in July

// The scaling is T = 20 + ratio x (Tref - 20). With 2600/2000 = 1.3, 0 °C gives 20 - 26 = -6,
// which is also the constant term printed in the report, and 20 °C is the fixed point.
TEST(BuildWorkingYear, DegreeDayRatioScalesAroundTwentyDegrees) {
    WorkingYearFixture f(2600, 2000); // ratio 1.3
    buildWorkingYear(*f.app, 2, RunOptions{});
    EXPECT_NEAR(f.hour(kJanuaryHour), -6.0, 1e-12); // 0 °C becomes -6 °C
    EXPECT_NEAR(f.hour(kJulyHour), 20.0, 1e-12);    // 20 °C stays
    EXPECT_EQ(f.app->calc.databaseDegreeDays, 3660);
    EXPECT_EQ(f.app->project.degreeDays, 4758); // 3 660 x 1.3
    EXPECT_EQ(f.reportText(),
              W("gradi giorno  della località riferimento:2000\n"
                "gradi giorno della località selezionata :2600\n"
                "gradi giorno ricavati dal database della località di riferimento:3660\n"
                "rapporto gradi giorno località selezionata/gradi giorno località riferimento: 1.300\n"
                "Le temperature della località selezionata saranno ottenute a partire\n"
                "da quelle di riferimento con la trasformazione\n"
                "T selezionata=-6.000+1.300 X Triferimento\n"));
}

// fullReport shortens the text to three lines but must not touch the calculation: January is still
// -6 °C.
TEST(BuildWorkingYear, SimplifiedReportTransformsWithoutExplaining) {
    WorkingYearFixture f(2600, 2000);
    buildWorkingYear(*f.app, 2, RunOptions{.fullReport = false});
    EXPECT_NEAR(f.hour(kJanuaryHour), -6.0, 1e-12);
    EXPECT_EQ(f.app->report.reportLineCount, 3);
}

// The comparisons are exact, without a tolerance: the database values must come through without
// even a rounding error from a scaling by 1.
TEST(BuildWorkingYear, SameDegreeDaysKeepTheYear) {
    WorkingYearFixture f(2000, 2000);
    f.app->ui.temperatureShiftChecked = true; // the shift is not applied when the degree days agree
    f.app->project.temperatureShift = -2;
    buildWorkingYear(*f.app, 2, RunOptions{});
    EXPECT_EQ(f.hour(kJanuaryHour), 0.0);
    EXPECT_EQ(f.hour(kJulyHour), 20.0);
    EXPECT_EQ(f.app->project.degreeDays, 3660);
    EXPECT_EQ(f.reportText(), W("gradi giorno  della località riferimento=selezionata:2000\n"
                                "gradi giorno ricavati dal database della località di riferimento:3660\n"));
}

// A shift moves each hour by the same amount, summer included, so a heating day counts 20 - shift
// degrees: 22 for -2.0 and 18.5 for +1.5. 183 x 18.5 = 3385.5 is expected as 3385, cut and not
// rounded. The expected texts have the number four characters wide, with a plus sign in front just
// for the positive shift.
TEST(BuildWorkingYear, TemperatureShift) {
    struct Case {
        double shift;
        double january;
        int degreeDays;
        const char* line;
    } cases[] = {
        {-2.0, -2.0, 183 * 22, "T selezionata= Triferimento-2.0"},
        {1.5, 1.5, static_cast<int>(183 * 18.5), "T selezionata= Triferimento+ 1.5"},
        {0.0, 0.0, 3660, "T selezionata= Triferimento 0.0"},
    };
    for (const Case& c : cases) {
        WorkingYearFixture f(2600, 2000);
        f.app->ui.temperatureShiftChecked = true;
        f.app->project.temperatureShift = c.shift;
        buildWorkingYear(*f.app, 2, RunOptions{});
        EXPECT_DOUBLE_EQ(f.hour(kJanuaryHour), c.january);
        EXPECT_DOUBLE_EQ(f.hour(kJulyHour), 20.0 + c.shift);
        EXPECT_EQ(f.app->project.degreeDays, c.degreeDays);
        std::string text = f.reportText();
        EXPECT_NE(text.find(std::string(c.line) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("Gradi giorno calcolati in base alle nuove temperature:" +
                            std::to_string(c.degreeDays) + "\n"),
                  std::string::npos)
            << text;
        // The shift replaces the scaling although 2600 and 2000 differ, so the ratio must not be
        // mentioned.
        EXPECT_EQ(text.find("rapporto"), std::string::npos);
    }
}

// Day n of the year covers hours 24(n-1)+1 to 24n. The cases sit on both sides of a day or month
// change: 1416 = 59 x 24 closes 28 February and 1417 opens 1 March, so there is no leap day, and
// 8760 = 365 x 24 closes the year.
TEST(BuildWorkingYear, CalendarOfTheYear) {
    WorkingYearFixture f(2000, 2000);
    buildWorkingYear(*f.app, 2, RunOptions{});
    const CalculationStore& c = f.app->calc;
    struct Case {
        int hour, month, day;
    } cases[] = {{1, 1, 1},   {24, 1, 1},    {25, 1, 2},   {744, 1, 31},
                 {745, 2, 1}, {1416, 2, 28}, {1417, 3, 1}, {8760, 12, 31}};
    for (const Case& k : cases) {
        EXPECT_EQ(c.workingYearMonth[k.hour], k.month) << k.hour;
        EXPECT_EQ(c.workingYearDay[k.hour], k.day) << k.hour;
    }
}

TEST(BuildWorkingYear, ProvinceBeyondTheHourlyFileIsNamed) {
    WorkingYearFixture f(2000, 2000);
    // The province gets a name and its data but no setDatabaseYear call, so it can be named in the
    // error while its hours are absent.
    f.setProvince(3, "GORIZIA           ", 84, 1, -5, 2000);
    // Only provinces 1 and 2 have their year in the file.
    EXPECT_TRUE(throwsNaming<PdcError>([&] { buildWorkingYear(*f.app, 3, RunOptions{}); }, "GORIZIA"));
    // A partial block counts as missing too.
    f.app->climate.allHourlyTempsCount = 8760 + 8759;
    // Province 2 needs the values up to 2 x 8760 = 17520; with 17519 its last hour is missing.
    EXPECT_THROW(buildWorkingYear(*f.app, 2, RunOptions{}), PdcError);
    // Provinces count from 1, so 0 has no block and must be refused too.
    EXPECT_THROW(buildWorkingYear(*f.app, 0, RunOptions{}), PdcError);
}

// The percentages add up to about 130, not 100, because scaled degree days are divided by the
// unscaled total: January is 31 x 26 = 806, and 806/3660 = 22.0 %. April and October count 15 and
// 17 days, the parts of them inside the heating season.
TEST(DegreeDayReport, RatioBlockAndMonthlySplit) {
    WorkingYearFixture f(2600, 2000);
    buildWorkingYear(*f.app, 2, RunOptions{});
    // buildWorkingYear has already written its own lines to this report; without the clearing they
    // would precede the text compared below.
    reportClear(f.app->report);
    degreeDayReport(*f.app);
    // Transformed monthly degree days (26 a day) as percentages of the database total 3 660.
    EXPECT_EQ(f.reportText(), W("GRADI GIORNO  località selezionata: 2600\n"
                                "GRADI GIORNO località riferimento : 2000\n"
                                "Rapporto  2600/ 2000            :1.300\n"
                                "GRADI GIORNO EFFETTIVI località riferimento: 3660\n"
                                "(in base al database del software)\n"
                                "GRADI GIORNO ricalcolati in base al rapporto  2600/ 2000\n"
                                "della località selezionata         : 4758\n"
                                "ripartizione mensile dei gradi giorno\n"
                                "mese           GG.......%\n"
                                "Gennaio          806    22.0\n"
                                "Febbraio         728    19.9\n"
                                "Marzo            806    22.0\n"
                                "Aprile           390    10.7\n"
                                "Maggio             0     0.0\n"
                                "Giugno             0     0.0\n"
                                "Luglio             0     0.0\n"
                                "Agosto             0     0.0\n"
                                "Settembre          0     0.0\n"
                                "Ottobre          442    12.1\n"
                                "Novembre         780    21.3\n"
                                "Dicembre         806    22.0\n"
                                "TOTALE:         4758\n"));
    // The column widths are held apart from the text, so the comparison above would not notice a
    // change in them.
    EXPECT_EQ(f.app->report.reportColumnWidths[1], 15);
    EXPECT_EQ(f.app->report.reportColumnWidths[2], 9);
    EXPECT_EQ(f.app->report.reportColumnWidths[3], 9);
}

// The heading depends on the case: equal figures give one combined line and no ratio, while the
// shift option drops the heading and starts at the monthly split.
TEST(DegreeDayReport, SameDegreeDaysAndShiftOption) {
    WorkingYearFixture same(2000, 2000);
    buildWorkingYear(*same.app, 2, RunOptions{});
    reportClear(same.app->report);
    degreeDayReport(*same.app);
    std::string text = same.reportText();
    EXPECT_EQ(text.substr(0, text.find("ripartizione")),
              W("GRADI GIORNO  località selezionata=riferimento: 2000\n"
                "GRADI GIORNO EFFETTIVI località riferimento: 3660\n"
                "(in base al database del software)\n"));

    WorkingYearFixture shifted(2600, 2000);
    shifted.app->ui.temperatureShiftChecked = true;
    buildWorkingYear(*shifted.app, 2, RunOptions{});
    reportClear(shifted.app->report);
    degreeDayReport(*shifted.app);
    // rfind with start position 0 can match just at the beginning, so a result of 0 means the text
    // starts with this line.
    EXPECT_EQ(shifted.reportText().rfind("ripartizione mensile dei gradi giorno\n", 0), 0u);
}

// At 25 °C the scaled year is 20 + 1.3 x 5 = 26.5 °C, still above 20, so both the monthly figures
// and the database total are 0. The share would be 0/0, which must appear as "n.d." and not as a
// printed nan or inf.
TEST(DegreeDayReport, WarmDatabaseYearShowsNotDefined) {
    WorkingYearFixture f(2600, 2000);
    // This overwrites the fixture's year for province 2, so it has to come before buildWorkingYear
    // reads it.
    f.setDatabaseYear(2, [](int, int, int) { return 25.0; }); // no degree days at all
    buildWorkingYear(*f.app, 2, RunOptions{});
    reportClear(f.app->report);
    degreeDayReport(*f.app);
    std::string text = f.reportText();
    EXPECT_NE(text.find("Gennaio            0    n.d.\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

} // namespace
} // namespace pdc

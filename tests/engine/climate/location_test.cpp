/*
 * Checks how a location becomes the climate data of a project: degree days give a zone, the zone a
 * heating period, and the altitude difference from the reference province corrects the design
 * temperature. The tests put provinces and municipalities into the fixture's application state and
 * select one in the project. applyLocation() then writes the project record and returns the values
 * to show, which showLocation() copies into the window's state in a separate step. The last test
 * searches a full municipality list by name. The functions write into the state they read, so each
 * test, and each design temperature case, starts from a fresh fixture.
 */
#include "engine/climate/location.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "engine/calculation/year_fixture.h"
#include "engine/project/dati_generali.h"
#include "engine/shell/errors.h"

namespace pdc {
namespace {

using test::YearFixture;

// Each limit is tried on both sides. The first differs from the others: 600 already belongs to B,
// whereas 900, 1400, 2100 and 3000 still belong to the lower zone and the next number starts the
// new one. F reaches 9999.
TEST(ZoneFromDegreeDays, LimitsOfEachZone) {
    struct Case {
        long long degreeDays;
        const char* zone;
    } cases[] = {{0, "A"},    {599, "A"},  {600, "B"},  {900, "B"},  {901, "C"},  {1400, "C"}, {1401, "D"},
                 {2100, "D"}, {2101, "E"}, {2323, "E"}, {3000, "E"}, {3001, "F"}, {9999, "F"}, {10000, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(zoneFromDegreeDays(c.degreeDays), c.zone) << c.degreeDays;
}

// The days are a figure of the zone, not a count between the dates: 1 December to 31 March makes
// 121 days in a common year, yet zone B has 120. Neither value can be derived from the other.
TEST(HeatingPeriod, DatesAndDaysOfEachZone) {
    struct Case {
        const char* zone;
        int fromDay, fromMonth, toDay, toMonth, days;
    } cases[] = {{"A", 1, 12, 15, 3, 105}, {"B", 1, 12, 31, 3, 120},  {"C", 15, 11, 31, 3, 135},
                 {"D", 1, 11, 15, 4, 165}, {"E", 15, 10, 15, 4, 180}, {"F", 1, 1, 31, 12, 365}};
    for (const Case& c : cases) {
        HeatingPeriod p = heatingPeriodOfZone(c.zone);
        EXPECT_TRUE(p.valid);
        EXPECT_EQ(p.fromDay, c.fromDay) << c.zone;
        EXPECT_EQ(p.fromMonth, c.fromMonth) << c.zone;
        EXPECT_EQ(p.toDay, c.toDay) << c.zone;
        EXPECT_EQ(p.toMonth, c.toMonth) << c.zone;
        EXPECT_EQ(p.days, c.days) << c.zone;
    }
    // Asked directly, an unknown zone only gives an invalid period. heatingPeriod(), which takes
    // the zone from the project, also leaves one message for the user.
    EXPECT_FALSE(heatingPeriodOfZone("G").valid);

    YearFixture f;
    f.app->project.climateZone = "";
    EXPECT_FALSE(heatingPeriod(*f.app).valid);
    ASSERT_EQ(f.messages.texts.size(), 1u);
    EXPECT_EQ(f.messages.texts[0], "stringa nulla");
}

// The correction is the province's altitude minus the municipality's, divided by the metres per
// degree of the gradient class. For class 2 at 290 m it is (90 - 290) / 200 = -1, so -5 becomes
// -6. Only the sum is rounded, to a whole degree.
TEST(MunicipalityDesignTemp, AltitudeCorrectionAndRoundingToEven) {
    struct Case {
        // Belongs to the province, not to the municipality, and selects how many metres count for
        // one degree.
        int gradientClass;
        int municipalityAltitude; // province at 90 m, design temperature provinceTemp
        double provinceTemp;
        double correction;
        double designTemp;
    } cases[] = {
        {2, 290, -5.0, -1.0, -6},                           // 200 m per °C
        {1, 268, -5.0, -1.0, -6},                           // 178 m above a class-1 province: 1 °C colder
        {3, 237, -5.0, -1.0, -6},                           // 147 m
        {4, 264, -5.0, -1.0, -6},                           // 174 m
        {2, 190, -5.0, -0.5, -6},                           // -5.5: halves to the even neighbour
        {2, 390, -5.0, -1.5, -6},                           // -6.5 to -6 as well
        {2, -10, -5.0, 0.5, -4},                            // below the province: warmer, -4.5 to -4
        {2, 90, -4.6, 0.0, -5},   {5, 1000, -5.0, 0.0, -5}, // no gradient for an unknown class
    };
    for (const Case& c : cases) {
        YearFixture f;
        f.setProvince(3, "PROVINCIA", 90, c.gradientClass, c.provinceTemp, 2000);
        f.setMunicipality(7, "COMUNE", c.municipalityAltitude, 3, 2100, "E");
        // The quotient is compared with a tolerance; the design temperature below is a whole
        // number after the rounding and can be compared exactly.
        EXPECT_NEAR(altitudeCorrection(*f.app, 7), c.correction, 1e-12) << c.municipalityAltitude;
        EXPECT_EQ(municipalityDesignTemp(*f.app, 7), c.designTemp) << c.municipalityAltitude;
        // The call does more than return the number: it stores it in the municipality's record and
        // in the project, so asking for it also changes the project's design temperature.
        EXPECT_EQ(f.app->climate.municipalities[7].designTemp, c.designTemp);
        EXPECT_EQ(f.app->project.designOutdoorTemp, c.designTemp);
    }
}

// -99 is the mark for "not available", both for index 0 and for a municipality whose reference
// province is 0. It must not be taken for a temperature.
TEST(MunicipalityDesignTemp, NoMunicipalityOrNoReferenceProvince) {
    YearFixture f;
    // A value with a fraction, which the rounded calculation could not produce, so any write would
    // show.
    f.app->project.designOutdoorTemp = 3.5;
    f.setMunicipality(7, "ORFANO", 300, 0, 2100, "E");
    EXPECT_EQ(altitudeCorrection(*f.app, 0), -99);
    EXPECT_EQ(altitudeCorrection(*f.app, 7), -99);
    EXPECT_EQ(municipalityDesignTemp(*f.app, 0), -99);
    EXPECT_EQ(municipalityDesignTemp(*f.app, 7), -99);
    EXPECT_EQ(f.app->project.designOutdoorTemp, 3.5); // nothing stored
}

TEST(ApplyLocation, MunicipalityWithItsReferenceProvince) {
    YearFixture f;
    f.setProvince(3, "UDINE             ", 113, 1, -5.0, 2323);
    f.setMunicipality(12, "TARCENTO", 291, 3, 2600, "E");
    // Only the municipality is selected; the reference province is left for applyLocation() to
    // take from the municipality's record.
    f.app->project.selectedMunicipality = 12;
    const AppliedLocation shown = applyLocation(*f.app);
    const ProjectRecord& p = f.app->project;
    EXPECT_EQ(p.referenceProvince, 3);
    EXPECT_EQ(p.selectedDegreeDays, 2600);
    EXPECT_EQ(p.referenceDegreeDays, 2323);
    // About 1.119. The decimal point in 2600.0 keeps the expected value from being an integer
    // division, which would give 1.
    EXPECT_DOUBLE_EQ(p.degreeDayRatio, 2600.0 / 2323);
    EXPECT_EQ(p.locationAltitude, 291);
    EXPECT_EQ(p.referenceAltitude, 113);
    EXPECT_EQ(p.climateZone, "E");
    EXPECT_EQ(p.designOutdoorTemp, -6); // 178 m above a class-1 province
    EXPECT_EQ(p.selectedLocationName, "TARCENTO");
    // The province name keeps its trailing blanks in the project and in the window, so comparisons
    // with it must include them.
    EXPECT_EQ(p.referenceLocationName, "UDINE             ");
    EXPECT_TRUE(shown.applied);
    EXPECT_EQ(shown.locationName, "TARCENTO");
    EXPECT_EQ(shown.referenceName, "UDINE             ");
    EXPECT_EQ(shown.designOutdoorTemp, -6);
    EXPECT_EQ(shown.altitude, 291);
    EXPECT_EQ(shown.degreeDays, 2600);
    EXPECT_EQ(shown.climateZone, "E");
    EXPECT_EQ(shown.heatingDays, 180);
    // The general-data window shows it in its edits, its label and the rows the location gives.
    UiState& ui = f.app->ui;
    showLocation(ui, shown);
    EXPECT_EQ(ui.locationEdit, "TARCENTO");
    EXPECT_EQ(ui.referenceEdit, "UDINE             ");
    EXPECT_EQ(ui.degreeDayLabel, "Gradi giorno=2600 zona climatica=E");
    // Numbers are right-aligned to a fixed width, four characters for the temperature and five for
    // the altitude, degree days and heating days. The leading blanks are part of the expected
    // text.
    EXPECT_EQ(ui.parameterGrid.cell(1, 1), "  -6");
    EXPECT_EQ(ui.parameterGrid.cell(1, 4), "  291");
    EXPECT_EQ(ui.parameterGrid.cell(1, 5), " 2600");
    EXPECT_EQ(ui.parameterGrid.cell(1, 6), "E");
    EXPECT_EQ(ui.parameterGrid.cell(1, 7), "  180");
    EXPECT_TRUE(f.messages.texts.empty());
}

// Without a municipality the province supplies both the selected and the reference values. There
// is no altitude difference to correct, so its design temperature passes through unchanged.
TEST(ApplyLocation, ProvinceAlone) {
    YearFixture f;
    f.setProvince(3, "UDINE             ", 113, 1, -5.4, 2323);
    f.app->project.referenceProvince = 3;
    f.app->project.degreeDayRatio = 0.77;
    const AppliedLocation shown = applyLocation(*f.app);
    const ProjectRecord& p = f.app->project;
    EXPECT_EQ(p.selectedDegreeDays, 2323);
    EXPECT_EQ(p.referenceDegreeDays, 2323);
    // Derived from the degree days, since no zone was given for the province: 2323 lies between
    // 2101 and 3000.
    EXPECT_EQ(p.climateZone, "E");
    EXPECT_EQ(p.degreeDayRatio, 0.77);    // left as it was
    EXPECT_EQ(p.designOutdoorTemp, -5.4); // not rounded
    EXPECT_EQ(p.selectedLocationName, "UDINE             ");
    EXPECT_EQ(p.referenceLocationName, "UDINE             ");
    EXPECT_TRUE(shown.applied);
    EXPECT_EQ(shown.altitude, 113);
    showLocation(f.app->ui, shown);
    EXPECT_EQ(f.app->ui.locationEdit, "UDINE             ");
    EXPECT_EQ(f.app->ui.referenceEdit, "UDINE             ");
    // The project keeps -5.4; the rounding to -5 happens only in the text of the grid.
    EXPECT_EQ(f.app->ui.parameterGrid.cell(1, 1), "  -5");
    EXPECT_EQ(f.app->ui.parameterGrid.cell(1, 4), "  113");
    EXPECT_EQ(f.app->ui.parameterGrid.cell(1, 7), "  180"); // 15 October to 15 April
}

// 599 is the last value of zone A, so this follows the whole chain from degree days to zone to the
// days shown in the grid.
TEST(ApplyLocation, ZoneAHas105HeatingDays) {
    YearFixture f;
    f.setProvince(1, "AGRIGENTO         ", 230, 1, 3.0, 599);
    f.app->project.referenceProvince = 1;
    const AppliedLocation shown = applyLocation(*f.app);
    EXPECT_EQ(f.app->project.climateZone, "A");
    EXPECT_EQ(shown.heatingDays, 105);
    showLocation(f.app->ui, shown);
    EXPECT_EQ(f.app->ui.parameterGrid.cell(1, 7), "  105");
}

TEST(ApplyLocation, MunicipalityWithoutReferenceChangesNothing) {
    YearFixture f;
    f.setMunicipality(12, "ORFANO", 291, 0, 2600, "E");
    f.app->project.selectedMunicipality = 12;
    // The old zone, degree days and grid cell are filled in beforehand, so that a partial update
    // before the refusal would be noticed.
    f.app->project.climateZone = "C";
    f.app->project.selectedDegreeDays = 1000;
    f.app->ui.parameterGrid.set(1, 1, "-7");
    const AppliedLocation shown = applyLocation(*f.app);
    EXPECT_FALSE(shown.applied);
    // showLocation() is called even though nothing was applied: it has to leave the window as it
    // was, not show empty values.
    showLocation(f.app->ui, shown);
    ASSERT_EQ(f.messages.texts.size(), 1u);
    EXPECT_EQ(f.messages.texts[0], "dati della provincia di riferimento non disponibili!");
    EXPECT_EQ(f.app->project.climateZone, "C");
    EXPECT_EQ(f.app->project.selectedDegreeDays, 1000);
    EXPECT_EQ(f.app->ui.degreeDayLabel, "");
    EXPECT_EQ(f.app->ui.parameterGrid.cell(1, 1), "-7");
}

// Cut to 16 bits, 70000 would become 4464 and point at an unrelated slot, so the index has to be
// refused and not converted.
TEST(ApplyLocation, ProvinceIndexBeyond16BitsIsAnError) {
    YearFixture f;
    f.setMunicipality(12, "ROTTO", 291, 70000, 2600, "E");
    f.app->project.selectedMunicipality = 12;
    EXPECT_THROW(applyLocation(*f.app), RangeError);
}

// 8 103 municipalities in alphabetical order: A0001.. before UDINE (slot 5000), Z.... after it,
// with a first and a last name of their own.
struct ListFixture : YearFixture {
    ListFixture() {
        char name[16];
        // The slots start at 1, which leaves 0 free to mean "not found" in the search.
        for (int j = 1; j <= 8103; ++j) {
            // The four padded digits make the text order equal to the number order, which a binary
            // search needs. Names run B0002 to B4999 below the middle entry and Z5001 to Z8102
            // above it.
            std::snprintf(name, sizeof name, "%c%04d", j < 5000 ? 'B' : 'Z', j);
            app->climate.municipalities[j].name = name;
        }
        // These three replace generated names and must keep the order: Abano before B0002, Udine
        // between the B and Z names, ZZZ ULTIMO after Z8102 since letters follow digits. The mixed
        // case makes the search depend on ignoring it.
        app->climate.municipalities[1].name = "Abano";
        app->climate.municipalities[5000].name = "Udine";
        app->climate.municipalities[8103].name = "ZZZ ULTIMO";
    }
};

// Case and trailing blanks do not matter, but the whole name has to match: "Udin" and "UDINESE"
// give 0. Slots 1, 2, 8102 and 8103 test both ends, where a wrong bound in the halving would miss
// an entry.
TEST(FindMunicipalityByName, BinarySearchOverTheList) {
    ListFixture f;
    struct Case {
        const char* name;
        int index;
    } cases[] = {
        {"Udine     ", 5000}, {"UDINE", 5000}, {"udine", 5000}, {"ABANO", 1},   {"zzz ultimo", 8103},
        {"B0002", 2},         {"Z8102", 8102}, {"Udin", 0},     {"UDINESE", 0}, {"NESSUNO", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(findMunicipalityByName(*f.app, c.name), c.index) << c.name;
}

} // namespace
} // namespace pdc

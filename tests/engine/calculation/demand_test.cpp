/*
 * Checks how the yearly heating demand is spread over the months in proportion to their
 * degree-hours below 20 °C, and how the result is printed. The fixture prepares a year of simple
 * temperatures; monthlyClimate then fills ks and the monthly demands in the project record, and
 * the report functions print them. That call has to come first, because the reports read what it
 * stored.
 */
#include "engine/calculation/demand.h"

#include <gtest/gtest.h>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/year_fixture.h"
#include "engine/shell/encoding.h"

namespace pdc {
namespace {

using test::YearFixture;

// Zone E: January 10 °C, February 25 °C, every other hour 15 °C; 100 m² at 100 kWh/m².
// Degree-hours: Jan 7440, Mar 3720, Apr 1800, Oct 2040, Nov 3600, Dec 3720; S = 22 320.
struct DemandFixture : YearFixture {
    // With the selected and the reference degree days equal, the yearly demand is simply area
    // times specific demand: 100 x 100 = 10 000 kWh. The hot water, 150 kWh a month, plays no part
    // in that split.
    DemandFixture() {
        app->project.climateZone = "E";
        app->project.floorArea = 100;
        app->project.specificDemand = 100;
        app->project.selectedDegreeDays = 2000;
        app->project.referenceDegreeDays = 2000;
        setWorkingYear([](int m, int, int) { return m == 1 ? 10.0 : m == 2 ? 25.0 : 15.0; });
        for (int m = 1; m <= 12; ++m)
            app->project.monthlyDhwDemand[m] = 150;
    }
};

TEST(DistributeDemand, KsTimesDegreeHoursIsTheAnnualDemand) {
    DemandFixture f;
    monthlyClimate(*f.app, 0);
    const ProjectRecord& p = f.app->project;
    EXPECT_NEAR(p.ks, 10000.0 / 22320, 1e-12);
    EXPECT_NEAR(p.monthlyHeatingDemand[1], 10000.0 * 7440 / 22320, 1e-9);
    // April counts only its 15 heating days: 360 h x 5 °C = 1 800 degree-hours.
    EXPECT_NEAR(p.monthlyHeatingDemand[4], 10000.0 * 1800 / 22320, 1e-9);
    // June is at 15 °C, below 20 °C, but lies outside the heating season, so its demand is exactly
    // 0.
    EXPECT_EQ(p.monthlyHeatingDemand[6], 0);
}

TEST(DistributeDemand, NegativeDemandFollowsItsSign) {
    DemandFixture f;
    // 100 m² x -10 = -1 000 kWh. The sign is kept, not clamped to 0, so ks comes out negative as
    // well.
    f.app->project.specificDemand = -10;
    monthlyClimate(*f.app, 0);
    EXPECT_NEAR(f.app->project.ks * 22320, -1000, 1e-9);
}

TEST(TemperatureDifferenceReport, MonthLinesTotalsAndKs) {
    DemandFixture f;
    monthlyClimate(*f.app, 0);
    temperatureDifferenceReport(*f.app);
    std::string text = f.reportText();
    const std::string expected =
        std::string(76, '-') + "\n" +
        "Differenze di temperature \n"
        "mese                 DT       DT       FT      \n" +
        W("                     °C       %        kwh     \n") +
        // 7440 / 22320 = 33.33 %, 3333.3 kWh
        "Gennaio             7440     33.3     3333\n"
        "Febbraio               0      0.0        0\n"
        "Marzo               3720     16.7     1667\n"
        "Aprile              1800      8.1      806\n"
        "Maggio                 0      0.0        0\n"
        "Giugno                 0      0.0        0\n"
        "Luglio                 0      0.0        0\n"
        "Agosto                 0      0.0        0\n"
        "Settembre              0      0.0        0\n"
        "Ottobre             2040      9.1      914\n"
        "Novembre            3600     16.1     1613\n"
        "Dicembre            3720     16.7     1667\n"
        "totale:            22320             10000\n"
        "KS=    0.448\n"
        "Calcola la somma estesa al mese delle differenze di temperature=20-Testerna\n";
    // Only the start of the report is compared as a block; what follows it is searched for piece
    // by piece below.
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_NE(text.find(W("il valore di KS è quello che soddisfa la uguaglianza\n")), std::string::npos);
    // The degree-day report follows its own separator.
    EXPECT_NE(text.find("permettendo il calcolo orario del fabbisogno orario FTh\n" + std::string(76, '-') +
                        W("\nGRADI GIORNO  località selezionata=riferimento: 2000\n")),
              std::string::npos)
        << text;
}

TEST(TemperatureDifferenceReport, NoDegreeHoursShowsNotDefined) {
    DemandFixture f;
    f.setWorkingYear([](int, int, int) { return 22.0; }); // a warm year: nothing below 20 °C
    monthlyClimate(*f.app, 0);
    // With no degree-hours there is nothing to divide the demand by, so ks and the monthly demands
    // are set to 0, while the report prints n.d. for the shares and for KS.
    EXPECT_EQ(f.app->project.ks, 0);
    EXPECT_EQ(f.app->project.monthlyHeatingDemand[1], 0);
    temperatureDifferenceReport(*f.app);
    std::string text = f.reportText();
    EXPECT_NE(text.find("Gennaio                0     n.d.        0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("totale:                0                 0\nKS=     n.d.\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    EXPECT_EQ(text.find("inf"), std::string::npos);
}

TEST(DesignDemandReport, HeatingAndHotWaterColumns) {
    DemandFixture f;
    monthlyClimate(*f.app, 0);
    designDemandReport(*f.app);
    std::string text = f.reportText();
    const std::string head = "Fabbisogni termici di progetto\n"
                             "mese           FT[kwh]   FT[kwh]   \n"
                             "               Risc      ACS       \n"
                             "Gennaio             3333      150\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // July has no heating, but its row must still carry the hot water.
    EXPECT_NE(text.find("Luglio                 0      150\n"), std::string::npos) << text;
    // 12 x 150 = 1 800 kWh of hot water beside the 10 000 of heating.
    EXPECT_NE(text.find("totali             10000     1800\n"), std::string::npos) << text;
    EXPECT_EQ(f.app->report.reportLineStyles[1], kStyleHeading);
}

} // namespace
} // namespace pdc

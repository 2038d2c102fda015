#include <gtest/gtest.h>

#include "engine/calculation/heatpump_report.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/shell/encoding.h"
#include "engine/state/report_writer.h"
#include "heatpump_test_support.h"

using namespace pdc;
using pdc::testing::TempFolder;
using pdc::testing::TestApp;

namespace {

struct PumpCatalogue : TestApp {
    PumpCatalogue() {
        readBaseCurves(*app);
        readHeatPumpArchive(*app, "semplificato_nuovo.csv");
        reportClear(app->report);
    }
    std::string line(std::size_t n) const { return app->report.reportLines[n]; }
};

const std::string kDashes(76, '-');

} // namespace

TEST(HeatPumpReport, TypeOneSection) {
    PumpCatalogue t;
    reportSelectedHeatPump(*t.app, 1);
    // Absorbed power = power / COP, e.g. 5.5 / 2.3 = 2.39, 5.0 / 1.933 = 2.59, 4.5 / 1.667 = 2.70 at -10 °C;
    // 9 / 4.1 = 2.20 at 7 °C; 10.8 / 5.0 = 2.16, 10.3 / 4.2 = 2.45, 9.8 / 3.42 = 2.87 at 16 °C.
    std::string expected = kDashes + "\n" +
                           "pompa di calore selezionata:Aria-Acqua UNI 6\n"
                           "potenza termica [kw]\n" +
                           W("                          T sorgente calda[°C]\n") +
                           "      Tsf     35.0     45.0     55.0\n"
                           "    -10.0     5.50     5.00     4.50\n"
                           "     -7.0     6.00     5.50     5.00\n"
                           "      2.0     7.50     7.00     6.50\n"
                           "      7.0     9.00     8.50     8.00\n"
                           "     12.0    10.00     9.50     9.00\n"
                           "     16.0    10.80    10.30     9.80\n" +
                           kDashes + "\n" + "COP \n" + W("                          T sorgente calda[°C]\n") +
                           "      Tsf     35.0     45.0     55.0\n"
                           "    -10.0     2.30     1.93     1.67\n"
                           "     -7.0     2.50     2.10     1.80\n"
                           "      2.0     3.10     2.60     2.20\n"
                           "      7.0     4.10     3.30     2.70\n"
                           "     12.0     4.60     3.80     3.10\n"
                           "     16.0     5.00     4.20     3.42\n" +
                           kDashes + "\n" + "WASS            [kw]\n" +
                           W("                          T sorgente calda[°C]\n") +
                           "      Tsf     35.0     45.0     55.0\n"
                           "    -10.0      2.4      2.6      2.7\n"
                           "     -7.0      2.4      2.6      2.8\n"
                           "      2.0      2.4      2.7      3.0\n"
                           "      7.0      2.2      2.6      3.0\n"
                           "     12.0      2.2      2.5      2.9\n"
                           "     16.0      2.2      2.5      2.9\n";
    EXPECT_EQ(reportText(t.app->report), expected);
    EXPECT_EQ(t.app->report.reportLineStyles[2], kStyleHeading);
    EXPECT_EQ(t.app->report.reportLineStyles[3], kStyleNormal);
}

TEST(HeatPumpReport, TypeTwoShowsItsRowsAtTheLabelledTemperatures) {
    PumpCatalogue t;
    reportSelectedHeatPump(*t.app, 2);
    EXPECT_EQ(t.line(2), "pompa di calore selezionata:Inverter 7 kW");
    // Power = (7, 6.5, 6) x basePower at -10, -7, 2, 7, 12, 16 °C (rows 1, 3, 9, 12, 15, 17 of the table).
    const char* rows[] = {
        "    -10.0     3.43     2.08     0.90", // 7 x 0.49, 6.5 x 0.32, 6 x 0.15
        "     -7.0     4.06     2.86     1.80", // 7 x 0.58, 6.5 x 0.44, 6 x 0.30
        "      2.0     5.95     5.20     4.50", // 7 x 0.85, 6.5 x 0.80, 6 x 0.75
        "      7.0     7.00     6.50     6.00",
        "     12.0     8.05     7.80     7.50", // 7 x 1.15, 6.5 x 1.20, 6 x 1.25
        "     16.0     8.89     8.84     8.70", // 7 x 1.27, 6.5 x 1.36, 6 x 1.45
    };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(t.line(6 + i), rows[i]) << i;
    // Line 19, the 7 °C row of the COP table (after a separator and three heading lines): the values at 7 °C.
    EXPECT_EQ(t.line(19), "      7.0     4.20     3.40     2.80");
}

TEST(HeatPumpReport, AbsorbedPowerCells) {
    PumpCatalogue t;
    HeatPumpRecord& p = t.app->heatPumps.heatPumpArchive[5];
    p.name = "prova";
    p.tableType = kTableUni;
    p.power[2][1] = 6.0; // -7 °C, 35 °C
    p.cop[2][1] = 2.5;
    p.power[2][2] = 5.0; // COP 0: seven blanks
    p.power[2][3] = 4.0;
    p.cop[2][3] = 3.3; // 4 / 3.3 = 1.21
    reportHeatPumpTable(*t.app, 5, 3);
    EXPECT_EQ(t.line(1), "WASS            [kw]");
    EXPECT_EQ(t.line(5), "     -7.0      2.4       " + std::string("      1.2"));
    reportHeatPumpTable(*t.app, 5, 1);
    EXPECT_EQ(t.line(9 + 5), "     -7.0     6.00     5.00     4.00");
    reportHeatPumpTable(*t.app, 5, 2);
    EXPECT_EQ(t.line(18 + 5), "     -7.0     2.50     0.00     3.30");
}

// Each line keeps the column widths in force when it was written: the spreadsheet form of the table cuts
// its heading and rows into columns.
TEST(HeatPumpReport, TableRowsGoToTheSpreadsheetInColumns) {
    PumpCatalogue t;
    reportHeatPumpTable(*t.app, 1, 1);
    const ReportBuffer& r = t.app->report;
    std::string csv;
    for (std::size_t i = 1; i <= r.reportLineCount; ++i)
        csv += reportFileLine(r.reportLines[i], r.reportLineColumns[i]) + "\r\n";
    // Title lines go whole; the heading and the rows are cut into four columns of 9 with decimal commas.
    EXPECT_NE(csv.find("potenza termica [kw]\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("      Tsf;     35,0;     45,0;     55,0;\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("     -7,0;     6,00;     5,50;     5,00;\r\n"), std::string::npos) << csv;
}

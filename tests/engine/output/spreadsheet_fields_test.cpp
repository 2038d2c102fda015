#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/shell/encoding.h"
#include "engine/shell/spreadsheet_fields.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

std::string row(std::string_view line) {
    return spreadsheetRow(lineFields(line));
}

TEST(SpreadsheetFields, EachLineGivesItsLabelsAndNumbers) {
    struct Case {
        const char* line;
        const char* cells;
    } cases[] = {
        // Label and value: the value is a number with a decimal comma.
        {"temperatura minima attivazione PDC                 :-10.0",
         "temperatura minima attivazione PDC:;-10,0"},
        {"KS=    0.159", "KS=;0,159"},
        {"Località scelta     :BOLOGNA              Gradi giorno:2259",
         "Località scelta:;BOLOGNA;Gradi giorno:;2259"},
        {"gradi giorno=  2000 maggiorazione % =  10.0", "gradi giorno=;2000;maggiorazione % =;10,0"},
        // The totals of the building sheet: labels ending in "=" and their numbers, no word cut.
        {"HT=  106.4 VOL= 270.0 mc  HV=  27.5 Ht+Hv= 133.9", "HT=;106,4;VOL=;270,0;mc;HV=;27,5;Ht+Hv=;133,9"},
        // A sentence stays one text.
        {"Temperatura minima annua :  -5.5 data:25 Gennaio",
         "Temperatura minima annua :;-5,5;data:;25;Gennaio"},
        {"Ripartisce il fabbisogno termico annuo nei mesi di riscaldamento",
         "Ripartisce il fabbisogno termico annuo nei mesi di riscaldamento"},
        // Points as fillers of a heading separate its titles.
        {"mese................TA.......FT.......WC", "mese;TA;FT;WC"},
        // A number with its unit in degrees.
        {"ore totali:          4373 temperatura media:   7.1°C",
         "ore totali:;4373;temperatura media:;7,1;°C"},
        // A text with a separator of the file is enclosed in quotes.
        {"nota; \"a\"", "\"nota; \"\"a\"\"\""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toUtf8(row(W(c.line))), c.cells) << c.line;
}

TEST(SpreadsheetFields, TableHeadingsAndTotalsStandInTheColumnsOfTheirNumbers) {
    std::vector<std::string> lines = {
        "----------------------------------------",
        "Differenze di temperature ",
        "mese                 DT       DT       FT      ",
        W("                     °C       %        kwh     "),
        "Gennaio            13879     24.6     2211",
        "Settembre              0      0.0        0",
        "totale:            56491              9000",
        "KS=    0.159",
        "Calcola la somma estesa al mese delle differenze di temperature=20-Testerna",
        "----------------------------------------",
        "  T1  T2      1      2 Totali",
        " -15 -14      0      0      0",
        "  -6  -5      3     12     15",
        "totali      744    672   1416",
    };
    std::vector<std::string> rows;
    for (const auto& r : spreadsheetCells(lines))
        rows.push_back(toUtf8(spreadsheetRow(r)));
    std::vector<std::string> expected = {
        "----------------------------------------",
        "Differenze di temperature",
        "mese;DT;DT;FT",
        ";°C;%;kwh",
        "Gennaio;13879;24,6;2211",
        "Settembre;0;0,0;0",
        "totale:;56491;;9000",
        "KS=;0,159",
        "Calcola la somma estesa al mese delle differenze di temperature=;20-Testerna",
        "----------------------------------------",
        "T1;T2;1;2;Totali",
        "-15;-14;0;0;0",
        "-6;-5;3;12;15",
        "totali;;744;672;1416",
    };
    EXPECT_EQ(rows, expected);
}

TEST(ReportSpreadsheetText, TheWholeReportIsCutIntoFields) {
    ReportBuffer r;
    reportClear(r);
    reportSetColumns(r, {9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0}); // the columns of file mode do not matter here
    reportLine(r, "      Tsf     35.0     45.0");
    reportLine(r, "    -10.0     4.76     4.73");
    reportLine(r, "     -7.0     5.09     5.10");
    EXPECT_EQ(reportSpreadsheetText(r), "Tsf;35,0;45,0\r\n-10,0;4,76;4,73\r\n-7,0;5,09;5,10\r\n");
}

// A spreadsheet copy with line fields: a line that does not follow the table's columns is written as the
// labels and numbers it holds instead of being cut by the widths.
TEST(ReportFileLine, LineFieldsModeWritesWhatTheLineHolds) {
    ReportBuffer r;
    reportSetColumns(r, {25, 5, 8, 6, 4, 5, 8, 8, 8, 0, 0});
    std::string csv = std::string(::testing::TempDir()) + "sheet_fields.csv";
    SpreadsheetCopy copy(csv);
    reportLine(r, &copy, "HT=  106.4 VOL= 270.0 mc  HV=  27.5 Ht+Hv= 133.9");
    copy.setLineFields(true);
    reportLine(r, &copy, "HT=  106.4 VOL= 270.0 mc  HV=  27.5 Ht+Hv= 133.9");
    copy.setLineFields(false);
    copy.save();
    std::FILE* f = std::fopen(csv.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[512] = {};
    std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    const std::string text(buf, n);
    const std::string second = text.substr(text.find("\r\n") + 2);
    EXPECT_EQ(second, "HT=;106,4;VOL=;270,0;mc;HV=;27,5;Ht+Hv=;133,9\r\n");
    // Cut by the widths, the first line splits words and numbers: why the totals use line fields.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "HT=  106.4 VOL= 270.0 mc ; HV= ; 27.5 Ht;+Hv= 1;33,9;;;;;");
}

} // namespace
} // namespace pdc

/*
 * Checks the heat pump archive from file to tables and back. A pump is a group of three lines: a
 * header with name and table type, a power line and a COP line. Type 1 lists twelve rated values,
 * from which the outer rows are extrapolated; type 2 lists three values at 7 °C, which are
 * multiplied by the base curves, so readBaseCurves has to run before readHeatPumpArchive. Saving
 * writes the rated values, not the derived ones, and the round-trip tests rely on the reader
 * deriving the same tables again. Pumps, rows and columns are counted from 1.
 */
#include <gtest/gtest.h>

#include "engine/heatpump/heatpump_archive.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"
#include "heatpump_test_support.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

using namespace pdc;
using pdc::testing::TempFolder;
using pdc::testing::TestApp;

namespace {

// One expected table value. The row stands for a cold-source temperature and the column for a flow
// temperature: 1 is 35 °C, 2 is 45 °C, 3 is 55 °C. The meaning of a row depends on the table type:
// 12 °C is row 5 in type 1, while 7 °C is row 12 in type 2.
struct Cell {
    int pump;
    PerformanceTable table;
    int row, column;
    double expected;
};

// n is the slot number, and the first pump of a file is in slot 1. The reference points into app,
// so a later read changes what it shows.
const HeatPumpRecord& pumpOf(const AppState& app, int n) {
    return app.heatPumps.heatPumpArchive[n];
}

double cellOf(const AppState& app, const Cell& c) {
    const HeatPumpRecord& p = pumpOf(app, c.pump);
    return (c.table == PerformanceTable::power ? p.power : p.cop)[c.row][c.column];
}

// The full fixture: base curves, then the three heat pumps.
void readFixture(AppState& app) {
    // The curves come first because the type-2 tables are computed while the archive is read; in
    // the other order they would be computed from curves not yet loaded.
    readBaseCurves(app);
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
}

constexpr auto P = PerformanceTable::power;
constexpr auto C = PerformanceTable::cop;

} // namespace

// The type is the character after the last comma, so "Pompa,X,1" keeps its first comma in the
// name. Without a comma the type is 1. A name is cut to 40 characters, but the type is found
// before the cut: the 43-character name still yields 2.
TEST(HeatPumpArchive, HeadersGiveNameAndType) {
    struct Case {
        const char* line;
        const char* name;
        int type;
    } cases[] = {
        {"Pompa X,2", "Pompa X", 2},
        {"Pompa X", "Pompa X", 1},
        {"Pompa,X,1", "Pompa,X", 1},
        {"Pompa X,2  ", "Pompa X", 2}, // blanks after the digit do not hide the type
        {"Pompa X,a", "Pompa X", 0},   // not a digit: a record without tables
        {"1234567890123456789012345678901234567890ABC,2", "1234567890123456789012345678901234567890", 2},
    };
    for (const auto& c : cases) {
        HeatPumpHeader h = parseHeatPumpHeader(c.line);
        EXPECT_EQ(h.name, c.name) << c.line;
        EXPECT_EQ(h.tableType, c.type) << c.line;
    }
}

// This splitter is lenient: it returns exactly n numbers whatever the line holds. Runs of
// separators count as one, so ";;;" has no fields at all. With n = 3, "1;2;3;4;5" puts 3, then 4,
// then 5 in the last place and ends as 1, 2, 5. A decimal comma works with an exponent: "-2,5e1"
// is -25. The archive reader is stricter and refuses a line with a wrong count or a word in it.
TEST(HeatPumpArchive, SplitterReadsFieldsWhateverTheSeparators) {
    struct Case {
        const char* line;
        std::size_t n;
        std::vector<double> expected;
    } cases[] = {
        {"1;2,5;3", 3, {1, 2.5, 3}},
        {";1 ; 2.5  3", 3, {1, 2.5, 3}},                // leading ";", blanks around ";", a run of blanks
        {"1;2", 4, {1, 2, 0, 0}},                       // missing fields read as 0
        {"1;2;3;4;5", 3, {1, 2, 5}},                    // surplus fields replace the last one
        {"1;abc;-2,5e1;1.2.3;+", 5, {1, 0, -25, 0, 0}}, // not a number reads as 0
        {"", 2, {0, 0}},
        {";;;", 2, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitNumericFields(c.line, c.n), c.expected) << c.line;

    // Only the first 130 characters count: a field starting after them is not read.
    std::string longLine = std::string(126, ' ') + "1;2 7";
    EXPECT_EQ(splitNumericFields(longLine, 3), (std::vector<double>{1, 2, 0}));
}

// Each curve of the fixture has its own slope, so a swapped index or table shows up as a wrong
// number. For h = 1 and r = 1 the temperature is -10 °C: power is 1 + 0.03 * (-17) = 0.49 and COP
// is 1 + 0.02 * (-17) = 0.66. At r = 12 the temperature is 7 °C and the factor is 1.
TEST(HeatPumpArchive, BaseCurvesFollowTheFileOrder) {
    TestApp t;
    readBaseCurves(*t.app);
    const BaseCurves& b = t.app->heatPumps.baseCurves;
    // The fixture holds basePower[h][r] = 1 + (0.02 + 0.01 h)(T_r - 7) and
    // baseCop[h][r] = 1 + 0.01 (h + 1)(T_r - 7), T_r the r-th type-2 cold-source temperature.
    struct Case {
        // true looks in basePower, false in baseCop. The curves are indexed [h][r], flow
        // temperature first, the reverse of the [row][column] order in a pump's tables.
        bool power;
        int h, r;
        double expected;
    } cases[] = {
        {true, 1, 1, 0.49},   {true, 2, 1, 0.32},   {true, 3, 1, 0.15},  {true, 1, 12, 1.0},
        {true, 2, 2, 0.40},   {true, 3, 17, 1.45},  {false, 1, 1, 0.66}, {false, 3, 1, 0.32},
        {false, 2, 16, 1.21}, {false, 3, 17, 1.36},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ((c.power ? b.basePower : b.baseCop)[c.h][c.r], c.expected) << c.power << c.h << c.r;
    EXPECT_TRUE(t.messages.texts.empty());
}

// Reads the whole fixture and checks values given in the file as well as values derived from them.
// Row 1 of pump 1 is 6 - (7.5 - 6) / 3 = 5.5 and row 6 is 10 + (10 - 9) * 4 / 5 = 10.8. For pump
// 2, power in row 17, column 2 is 6.5 * 1.36, the curve value for 45 °C flow at the 17th
// temperature.
TEST(HeatPumpArchive, ReadsBothTableTypes) {
    TestApp t;
    readFixture(*t.app);
    const AppState& app = *t.app;
    EXPECT_EQ(app.heatPumps.heatPumpCount, 3);
    EXPECT_EQ(pumpOf(app, 1).name, "Aria-Acqua UNI 6");
    EXPECT_EQ(pumpOf(app, 1).tableType, 1);
    EXPECT_EQ(pumpOf(app, 2).name, "Inverter 7 kW");
    EXPECT_EQ(pumpOf(app, 2).tableType, 2);
    // The blank lines at the end of the file form a group without header: pump 3 keeps name and tables.
    EXPECT_EQ(pumpOf(app, 3).name, "Pompa,X");
    EXPECT_EQ(pumpOf(app, 3).tableType, 1);
    // Slot 4 is past the last pump; type 0 marks a slot without tables.
    EXPECT_EQ(pumpOf(app, 4).tableType, 0);
    EXPECT_EQ(pumpOf(app, 4).name, "");

    Cell cells[] = {
        // Pump 1, rated rows from a power line mixing ";", blanks and decimal commas.
        {1, P, 2, 1, 6},
        {1, P, 2, 2, 5.5},
        {1, P, 2, 3, 5},
        {1, P, 3, 1, 7.5},
        {1, P, 4, 2, 8.5},
        {1, P, 5, 3, 9},
        // Row 1 = row 2 - (row 3 - row 2) / 3; row 6 = row 5 + (row 5 - row 4) * 4 / 5.
        {1, P, 1, 1, 5.5},
        {1, P, 1, 2, 5.0},
        {1, P, 1, 3, 4.5},
        {1, P, 6, 1, 10.8},
        {1, P, 6, 2, 10.3},
        {1, P, 6, 3, 9.8},
        {1, C, 2, 1, 2.5},
        {1, C, 5, 3, 3.1},
        {1, C, 1, 1, 2.3},
        {1, C, 1, 2, 2.1 - 0.5 / 3},
        {1, C, 1, 3, 1.8 - 0.4 / 3},
        {1, C, 4, 1, 4.1},
        {1, C, 6, 1, 5.0},
        {1, C, 6, 2, 4.2},
        {1, C, 6, 3, 3.42},
        // Pump 2: value at 7 °C times the base curve of its column.
        {2, P, 1, 1, 7 * 0.49},
        {2, P, 1, 2, 6.5 * 0.32},
        {2, P, 1, 3, 6 * 0.15},
        {2, P, 12, 1, 7},
        {2, P, 12, 2, 6.5},
        {2, P, 12, 3, 6},
        {2, P, 17, 1, 7 * 1.27},
        {2, P, 17, 2, 6.5 * 1.36},
        {2, P, 17, 3, 6 * 1.45},
        {2, C, 1, 1, 4.2 * 0.66},
        {2, C, 1, 3, 2.8 * 0.32},
        {2, C, 17, 2, 3.4 * 1.27},
        // Pump 3.
        {3, P, 4, 1, 11},
        {3, P, 1, 1, 8 - 1.0 / 3},
        {3, P, 6, 3, 11 + 0.8},
        {3, C, 5, 3, 4.0},
        {3, C, 6, 1, 5.5 + 0.4},
    };
    // A tolerance is needed because thirds and decimal fractions have no exact binary form, so the
    // expected expressions may differ from the reader's in the last bits.
    for (const auto& c : cells)
        EXPECT_NEAR(cellOf(app, c), c.expected, 1e-12)
            << "pump " << c.pump << (c.table == P ? " power" : " cop") << " row " << c.row << " col "
            << c.column;
    // The three values from the file are kept apart from the derived table. The writer needs them,
    // since a type-2 record is saved as these values and not as its 17 rows.
    EXPECT_DOUBLE_EQ(pumpOf(app, 2).nominalPower[2], 6.5);
    EXPECT_DOUBLE_EQ(pumpOf(app, 2).nominalCop[3], 2.8);
    // A type-1 record uses rows 1..6 only.
    EXPECT_EQ(pumpOf(app, 1).power[7][1], 0);
}

// Calls the two steps directly on hand-made records, without files. Curve [3][17] serves table
// cell [17][3], so COP is 4 * 1.25 = 5; a curve entry left at 0 gives a table value of 0. The
// extrapolation gives 6 - (7.5 - 6) / 3 = 5.5 for row 1 and 10 + (10 - 9) * 0.8 = 10.8 for row 6.
TEST(HeatPumpArchive, DerivationAndExtrapolationByThemselves) {
    BaseCurves curves;
    curves.basePower[1][1] = 0.6;
    curves.baseCop[3][17] = 1.25;
    HeatPumpRecord pump;
    pump.tableType = kTableNominal;
    pump.nominalPower[1] = 10;
    pump.nominalCop[3] = 4;
    deriveFromNominal(pump, P, curves);
    deriveFromNominal(pump, C, curves);
    EXPECT_DOUBLE_EQ(pump.power[1][1], 6);
    EXPECT_DOUBLE_EQ(pump.cop[17][3], 5);
    EXPECT_EQ(pump.power[2][1], 0);

    HeatPumpRecord uni;
    uni.cop[2][2] = 6;
    uni.cop[3][2] = 7.5;
    uni.cop[4][2] = 9;
    uni.cop[5][2] = 10;
    extrapolateUniRows(uni, C);
    EXPECT_DOUBLE_EQ(uni.cop[1][2], 5.5);
    EXPECT_NEAR(uni.cop[6][2], 10.8, 1e-12);
    EXPECT_EQ(uni.power[1][2], 0); // the other table is left alone
}

// A missing file is reported through a message, not an exception, and what was loaded before
// stays. The pump named "kept" is planted to prove it. The messages come in the order of the two
// calls.
TEST(HeatPumpArchive, MissingFilesLeaveTheTablesAndSayWhich) {
    TempFolder dir;
    TestApp t(dir.archives());
    t.app->heatPumps.heatPumpArchive[1].name = "kept";
    t.app->heatPumps.heatPumpArchive[1].tableType = 1;
    t.app->heatPumps.heatPumpCount = 1;
    readBaseCurves(*t.app);
    readHeatPumpArchive(*t.app, "semplificato_nuovo.csv");
    ASSERT_EQ(t.messages.texts.size(), 2u);
    EXPECT_EQ(t.messages.texts[0], " IL FILE:" + dir.archives() + "valori_base3.csv NON ESISTE!");
    EXPECT_EQ(t.messages.texts[1], " IL FILE:" + dir.archives() + "semplificato_nuovo.csv NON ESISTE!");
    EXPECT_EQ(t.app->heatPumps.heatPumpArchive[1].name, "kept");
    EXPECT_EQ(t.app->heatPumps.heatPumpCount, 1);
}

// The rated values are read even when there are no curves to apply them to. The products are then
// 7 * 0 = 0, checked in the first row, the 7 °C row and the last one.
TEST(HeatPumpArchive, TypeTwoWithoutBaseCurvesIsZero) {
    TempFolder dir;
    dir.write("a.csv", "Solo 7,2\r\n7;6.5;6\r\n4;3;2\r\n");
    TestApp t(dir.archives());
    readBaseCurves(*t.app); // missing: curves stay 0
    readHeatPumpArchive(*t.app, "a.csv");
    const HeatPumpRecord& p = t.app->heatPumps.heatPumpArchive[1];
    EXPECT_DOUBLE_EQ(p.nominalPower[1], 7);
    for (int r : {1, 12, 17})
        for (int h : {1, 2, 3}) {
            EXPECT_EQ(p.power[r][h], 0);
            EXPECT_EQ(p.cop[r][h], 0);
        }
}

// Files with odd but acceptable layout: they must load without a message. In the skipped groups
// the 99s do not even have the right number of values, so reading them as tables would raise an
// error. A skipped group takes no slot: B, which follows one, becomes pump 2. B also has no type
// in its header and is read as type 1.
TEST(HeatPumpArchive, UnusualFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        int count;
        const char* lastName;
        // The first number of the power line. The twelve values fill rows 2 to 5 with three
        // columns each, so value 1 lands in [2][1] and value 12 in [5][3]. Checking both ends
        // shows that the line was read whole.
        double row2col1Power; // of the last pump
        double row5col3Cop;
    } cases[] = {
        // An empty header in the middle: its group is skipped, the pump above keeps its tables.
        {"empty header group",
         "A,1\n1 2 3 4 5 6 7 8 9 10 11 12\n1 2 3 4 5 6 7 8 9 10 11 12\n\n99 99\n99 99 99\n", 1, "A", 1, 12},
        // A line of blanks counts as empty too.
        {"blank header group",
         "A,1\n1 1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 1 4\n   \n99\n99 99 99 99 99 99 99 99 99 99 99 "
         "99\n"
         "B\n5 5 5 5 5 5 5 5 5 5 5 5\n6 6 6 6 6 6 6 6 6 6 6 0\n",
         2, "B", 5, 0},
        // A byte-order mark, LF endings, no ending on the last line.
        {"LF endings",
         "\xEF\xBB\xBF"
         "B,1\n4;4;4;4;4;4;4;4;4;4;4;4\n1;1;1;1;1;1;1;1;1;1;1;2",
         1, "B", 4, 2},
        // A byte-order mark left before the first name (a file joined from two an editor marked) is no
        // part of it.
        {"second byte-order mark",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "C,1\n4;4;4;4;4;4;4;4;4;4;4;4\n1;1;1;1;1;1;1;1;1;1;1;2\n",
         1, "C", 4, 2},
        // A data line longer than 130 characters is read whole (values with every decimal a save writes).
        {"long data line",
         "D,1\n0.123456789 0.123456789 0.123456789 0.123456789 0.123456789 0.123456789 0.123456789 "
         "0.123456789 0.123456789 0.123456789 0.123456789 0.123456789\n1 1 1 1 1 1 1 1 1 1 1 1.000000007\n",
         1, "D", 0.123456789, 1.000000007},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.write("a.csv", c.bytes);
        TestApp t(dir.archives());
        readHeatPumpArchive(*t.app, "a.csv");
        // The test must stop on a wrong count, because the count is the index of the record
        // checked below.
        ASSERT_EQ(t.app->heatPumps.heatPumpCount, c.count) << c.what;
        EXPECT_TRUE(t.messages.texts.empty()) << c.what;
        const HeatPumpRecord& p = t.app->heatPumps.heatPumpArchive[c.count];
        EXPECT_EQ(p.name, c.lastName) << c.what;
        EXPECT_DOUBLE_EQ(p.power[2][1], c.row2col1Power) << c.what;
        EXPECT_DOUBLE_EQ(p.cop[5][3], c.row5col3Cop) << c.what;
    }
}

TEST(HeatPumpArchive, ADamagedFileIsRefusedNamingTheLine) {
    const std::string pumpA = "A,1\n1 2 3 4 5 6 7 8 9 10 11 12\n1 2 3 4 5 6 7 8 9 10 11 12\n";
    struct Case {
        // A std::string, because some cases contain zero bytes. Built from a plain literal it
        // would end at the first of them, so those cases pass the length explicitly. One of them
        // has zero bytes in the name and also type 6: the type is what gets reported.
        std::string bytes;
        // Line, value and character positions in the text count from 1: the tab in "Pompa\tX" is
        // at position 6.
        std::string message; // after the file's path
    } cases[] = {
        {"", ": nessuna pompa di calore (il file è vuoto)"},
        {"\r\n\r\n\r\n\r\n", ": nessuna pompa di calore (il file è vuoto)"},
        {pumpA + "B,1\n3;x;3 3 3 3 3 3 3 3 3 3\n2\n", " alla riga 5: il valore 2 non è un numero: «x»"},
        {pumpA + "B,1\n1 2 3 4 5 6 7 8 9 10 11\n", " alla riga 5: attesi 12 valori, trovati 11"},
        {pumpA + "B,1\n1 2 3 4 5 6 7 8 9 10 11 12 13\n", " alla riga 5: attesi 12 valori, trovati 13"},
        {pumpA + "B,2\n7;6.5\n", " alla riga 5: attesi 3 valori, trovati 2"},
        {pumpA + "B,2\n7;6.5;6\n4,20;3,40;2..80\n", " alla riga 6: il valore 3 non è un numero: «2..80»"},
        // The file ends after a header: its tables are missing.
        {pumpA + "B,1", " alla riga 5: attesi 12 valori, trovati 0"},
        // Values no heat pump can have.
        {pumpA + "B,1\n1 2 3 4 5 6 7 8 9 10 11 1e308\n",
         " alla riga 5: la potenza (valore 12, sorgente fredda 12 °C, mandata 55 °C) vale 1e+308, fuori "
         "dall'intervallo da 0 a 1000 kW"},
        {pumpA + "B,2\n-7;6.5;6\n",
         " alla riga 5: la potenza (valore 1, sorgente fredda 7 °C, mandata 35 °C) "
         "vale -7, fuori dall'intervallo da 0 a 1000 kW"},
        {pumpA + "B,2\n7;6.5;6\n4,20;-3,40;2,80\n", " alla riga 6: il COP (valore 2, sorgente fredda 7 °C, "
                                                    "mandata 45 °C) vale -3.4, fuori dall'intervallo da "
                                                    "0.5 a 15 (o 0, nessun valore)"},
        {pumpA + "B,2\n7;6.5;6\n4,20;0;16\n", " alla riga 6: il COP (valore 3, sorgente fredda 7 °C, mandata "
                                              "55 °C) vale 16, fuori dall'intervallo da "
                                              "0.5 a 15 (o 0, nessun valore)"},
        // A table type other than 1 or 2 would give a heat pump without tables, dropped by the next save.
        {pumpA + "Z,7\n1 2 3\nx\n",
         " alla riga 4: il tipo di tabella «7» non è 1 (valori UNI) né 2 (valori a 7 °C)"},
        {pumpA + "Z,0\n1 2 3\n1 2 3\n",
         " alla riga 4: il tipo di tabella «0» non è 1 (valori UNI) né 2 (valori a 7 °C)"},
        {"Pompa X,a  \n1 2 3\n1 2 3\n",
         " alla riga 1: il tipo di tabella «a» non è 1 (valori UNI) né 2 (valori a 7 °C)"},
        {std::string("A\x8E\x9B"
                     "a)-Acqua UAria-Acqqua \0\0\0NI ,6\r\n;N+6;",
                     41),
         " alla riga 1: il tipo di tabella «6» non è 1 (valori UNI) né 2 (valori a 7 °C)"},
        // A name is text for the lists and the reports: a control character in it is a damaged file.
        {pumpA + std::string("B\0X,1\n", 6) + "1 2 3 4 5 6 7 8 9 10 11 12\n1 2 3 4 5 6 7 8 9 10 11 12\n",
         " alla riga 4: il nome contiene un carattere di controllo (codice 0) alla posizione 2"},
        {"Pompa\tX,2\n1 2 3\n1 2 3\n",
         " alla riga 1: il nome contiene un carattere di controllo (codice 9) alla posizione 6"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.write("a.csv", c.bytes);
        TestApp t(dir.archives());
        // The full text is compared, with the path of the temporary folder put together at run
        // time.
        EXPECT_EQ(thrownText<DataError>([&] { readHeatPumpArchive(*t.app, "a.csv"); }),
                  W("ERRORE nel file ") + dir.archives() + W("a.csv") + W(c.message));
    }
}

// The file has one coefficient per line: 2 tables * 3 flow temperatures * 17 cold-source
// temperatures = 102 lines. Power comes first, beginning with [1][1], and COP ends the file with
// [3][17].
TEST(BaseCurves, ALineThatIsNotANumberOrAShortFileIsRefused) {
    std::string good;
    for (int k = 1; k <= 102; ++k)
        good += "0,5\r\n";
    // Each line of `good` is 5 bytes, "0,5" plus the line ending, so the first 50 * 5 bytes are 50
    // whole lines.
    struct Case {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"", ": attese 102 righe di coefficienti, il file ne ha 0"},
        {good.substr(0, 50 * 5), ": attese 102 righe di coefficienti, il file ne ha 50"},
        {"0.5\r\nmezzo\r\n" + good, " alla riga 2: il coefficiente non è un numero: «mezzo»"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.write("valori_base3.csv", c.bytes);
        TestApp t(dir.archives());
        t.app->heatPumps.baseCurves.basePower[1][1] = 7;
        EXPECT_EQ(thrownText<DataError>([&] { readBaseCurves(*t.app); }),
                  W("ERRORE nel file ") + dir.archives() + W("valori_base3.csv") + W(c.message));
        EXPECT_DOUBLE_EQ(t.app->heatPumps.baseCurves.basePower[1][1], 7) << "the curves are kept";
    }
    // A byte-order mark and blanks around the number are accepted.
    TempFolder dir;
    // substr(5) drops the first line of `good`, and the new one takes its place, so the count
    // stays at 102.
    dir.write("valori_base3.csv", "\xEF\xBB\xBF 0,25 \r\n" + good.substr(5));
    TestApp t(dir.archives());
    readBaseCurves(*t.app);
    EXPECT_DOUBLE_EQ(t.app->heatPumps.baseCurves.basePower[1][1], 0.25);
    // The last line of the file goes to the last cell, so no line was lost or shifted.
    EXPECT_DOUBLE_EQ(t.app->heatPumps.baseCurves.baseCop[3][17], 0.5);
}

// The second file has one pump and the first had two. Slot 2 must be emptied as well, or pump B
// would remain behind the new count and could be written by a later save.
TEST(HeatPumpArchive, ReadingAgainReplacesTheWholeArchive) {
    TempFolder dir;
    // Eleven ones and a line ending; the digit put in front of it completes the twelve values.
    const std::string twelve = " 1 1 1 1 1 1 1 1 1 1 1\n";
    dir.write("a.csv", "A,1\n1" + twelve + "1" + twelve + "B,1\n2" + twelve + "2" + twelve);
    dir.write("b.csv", "C,1\n3" + twelve + "3" + twelve);
    TestApp t(dir.archives());
    readHeatPumpArchive(*t.app, "a.csv");
    readHeatPumpArchive(*t.app, "b.csv");
    EXPECT_EQ(t.app->heatPumps.heatPumpCount, 1);
    EXPECT_EQ(t.app->heatPumps.heatPumpArchive[1].name, "C");
    EXPECT_EQ(t.app->heatPumps.heatPumpArchive[2].tableType, 0);
}

TEST(HeatPumpArchive, MoreThanAHundredPumpsIsARangeError) {
    TempFolder dir;
    std::string bytes;
    const std::string eleven = " 1 1 1 1 1 1 1 1 1 1 1";
    // Each pump's number is also its first power value, which lets the check below tell P100 from
    // its neighbours. 101 is still within the permitted kW range.
    for (int i = 1; i <= 101; ++i)
        bytes += "P" + std::to_string(i) + ",1\r\n" + std::to_string(i) + eleven + "\r\n1" + eleven + "\r\n";
    dir.write("many.csv", bytes);
    TestApp t(dir.archives());
    EXPECT_TRUE(throwsNaming<RangeError>([&] { readHeatPumpArchive(*t.app, "many.csv"); },
                                         dir.archives() + "many.csv", "riga 301"));
    EXPECT_EQ(t.app->heatPumps.heatPumpCount, 100);
    EXPECT_EQ(t.app->heatPumps.heatPumpArchive[100].name, "P100");
    EXPECT_DOUBLE_EQ(t.app->heatPumps.heatPumpArchive[100].power[2][1], 100);

    // Exactly a hundred is fine.
    bytes.resize(bytes.find("P101,1"));
    // The text now ends just before the 101st header, which leaves exactly 100 groups.
    dir.write("hundred.csv", bytes);
    TestApp u(dir.archives());
    readHeatPumpArchive(*u.app, "hundred.csv");
    EXPECT_EQ(u.app->heatPumps.heatPumpCount, 100);
}

// A save writes the same lines to the report and to the archive file. Type 1 gives the rated rows
// 2 to 5 on one line, separated by blanks; type 2 gives its three values in fields six characters
// wide, separated by ";". The extrapolated rows 1 and 6 do not appear.
TEST(HeatPumpArchive, WritesTheFileFormatToTheReport) {
    TestApp t;
    readFixture(*t.app);
    reportClear(t.app->report);
    writeHeatPumpArchive(*t.app);
    EXPECT_EQ(reportText(t.app->report),
              "Aria-Acqua UNI 6,1\n"
              "6.00 5.50 5.00 7.50 7.00 6.50 9.00 8.50 8.00 10.00 9.50 9.00 \n"
              "2.50 2.10 1.80 3.10 2.60 2.20 4.10 3.30 2.70 4.60 3.80 3.10 \n"
              "Inverter 7 kW,2\n"
              "  7.00;  6.50;  6.00\n"
              "  4.20;  3.40;  2.80\n"
              "Pompa,X,1\n"
              "8.00 7.50 7.00 9.00 8.50 8.00 11.00 10.50 10.00 12.00 11.50 11.00 \n"
              "3.50 3.00 2.50 4.00 3.50 3.00 5.00 4.20 3.60 5.50 4.80 4.00 \n");
    ASSERT_EQ(t.messages.texts.size(), 1u);
    std::string path = t.app->folders.archivesFolder + "semplificato_nuovo.csv";
    EXPECT_EQ(t.messages.texts[0], "Aggiornamento del file:" + path);
    // The archive file now holds the same lines, and the start-up reader reads them back to the same pumps.
    std::string report = reportText(t.app->report), file = readFileBytes(path);
    // The file has CR LF line endings and the report LF alone, so the carriage returns are dropped
    // before the two are compared.
    std::string fileAsReport;
    for (char c : file)
        if (c != '\r') fileAsReport += c;
    EXPECT_EQ(fileAsReport, report);
    TestApp back(t.app->folders.archivesFolder);
    readBaseCurves(*back.app);
    readHeatPumpArchive(*back.app, "semplificato_nuovo.csv");
    EXPECT_EQ(back.app->heatPumps.heatPumpCount, t.app->heatPumps.heatPumpCount);
    EXPECT_EQ(back.app->heatPumps.heatPumpArchive[3].name, "Pompa,X");
    EXPECT_DOUBLE_EQ(back.app->heatPumps.heatPumpArchive[2].nominalCop[3], 2.8);
}

// The folder is changed after the fixture has been read, so it is the save alone that fails. The
// message about the updated file must not appear when the file could not be written.
TEST(HeatPumpArchive, UnwritableArchiveFileIsAnIoErrorAfterTheReport) {
    TestApp t;
    readFixture(*t.app);
    t.app->folders.archivesFolder = "/nonexistent-folder/";
    reportClear(t.app->report);
    EXPECT_THROW(writeHeatPumpArchive(*t.app), IoError);
    EXPECT_TRUE(t.messages.texts.empty());
}

// Whether a slot is written depends on its table type: 1 and 2 are saved, while the empty slot 1
// and the type 5 in slot 4 leave no lines. The test does not set heatPumpCount. Of the power
// values, [2][1] and [5][3] are given, so they come out first and twelfth with 0.00 between them.
TEST(HeatPumpArchive, SmallValuesAndEmptySlotsWhenWriting) {
    TestApp t;
    auto& a = t.app->heatPumps.heatPumpArchive;
    a[2].tableType = 1; // slot 1 empty: skipped
    a[2].name = "U";
    a[2].power[2][1] = 0.5;
    a[2].power[5][3] = 10;
    a[3].tableType = 2;
    a[3].name = "N";
    a[3].nominalPower[1] = 5.1;
    a[3].nominalPower[2] = 6.2;
    a[3].nominalPower[3] = 7;
    a[4].tableType = 5; // neither type: skipped
    std::vector<std::string> lines = heatPumpArchiveLines(t.app->heatPumps);
    std::vector<std::string> expected = {
        "U,1",
        "0.50 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 10.00 ",
        "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 ",
        "N,2",
        "  5.10;  6.20;  7.00",
        "  0.00;  0.00;  0.00",
    };
    EXPECT_EQ(lines, expected);
}

// The values are compared exactly, without a tolerance: the saved text gives the same numbers, and
// the same calculation on them gives the same tables. The curves are copied beside the archive
// because the tables of pump 2 are derived from them again.
TEST(HeatPumpArchive, WrittenLinesReadBackToTheSameArchive) {
    TestApp first;
    readFixture(*first.app);
    TempFolder dir;
    dir.write("valori_base3.csv", readFileBytes(pdc::testing::fixtureArchives() + "valori_base3.csv"));
    dir.write("copia.csv", joinCrLf(heatPumpArchiveLines(first.app->heatPumps)));
    TestApp second(dir.archives());
    readBaseCurves(*second.app);
    readHeatPumpArchive(*second.app, "copia.csv");

    ASSERT_EQ(second.app->heatPumps.heatPumpCount, first.app->heatPumps.heatPumpCount);
    for (int i = 1; i <= 3; ++i) {
        const HeatPumpRecord& a = pumpOf(*first.app, i);
        const HeatPumpRecord& b = pumpOf(*second.app, i);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.tableType, b.tableType);
        for (int h = 1; h <= 3; ++h) {
            EXPECT_EQ(a.nominalPower[h], b.nominalPower[h]);
            EXPECT_EQ(a.nominalCop[h], b.nominalCop[h]);
            // 17 rows cover type 2 in full; for type 1 they also compare the rows it does not use.
            for (int r = 1; r <= 17; ++r) {
                EXPECT_EQ(a.power[r][h], b.power[r][h]) << i << " " << r << " " << h;
                EXPECT_EQ(a.cop[r][h], b.cop[r][h]) << i << " " << r << " " << h;
            }
        }
    }
}

// What loads must survive a save without change. Each case is read, turned into lines, read from
// those lines and turned into lines again, and both sets of lines must match. The tiny values show
// that a power of 7e-9 is not rounded to 0.00. In the last case "9abc" is longer than one
// character, so it is part of the name and not a type; the cut at 40 leaves 38 digits, the comma
// and the 9.
TEST(HeatPumpArchive, AnArchiveThatReadsIsSavedAndReadAgainTheSame) {
    std::string nineDecimals, nineDecimalCops;
    // Powers run from 10.123456789 to 120.123456789 and fill 159 characters. For the COP, k % 9 +
    // 1 keeps the whole part from 1 to 9, inside the accepted range.
    for (int k = 1; k <= 12; ++k) {
        nineDecimals += std::to_string(k) + "0.123456789;";
        nineDecimalCops += std::to_string(k % 9 + 1) + ".123456789;";
    }
    // Serves as a power line and as a COP line, since 1 to 12 is within both ranges.
    const std::string twelve = "1 2 3 4 5 6 7 8 9 10 11 12\n";
    struct Case {
        const char* what;
        std::string bytes;
        const char* name; // of the last heat pump
        double lastValue; // its power at 12 °C and 55 °C (type 1) or at 7 °C and 55 °C (type 2)
    } cases[] = {
        // Every decimal is saved: the line grows past 130 characters and must not be cut when read again.
        {"nine decimals", "U,1\n" + nineDecimals + "\n" + nineDecimalCops + "\n", "U", 120.123456789},
        {"tiny values", "U,1\n1e-9 1e-9 1e-9 1e-9 1e-9 1e-9 1e-9 1e-9 1e-9 1e-9 1e-9 7e-9\n" + twelve, "U",
         7e-9},
        // A name that begins with the bytes of a byte-order mark, saved first, would lose them to the next
        // reading, which skips a mark at the start of the file.
        {"name after marks",
         "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBF"
         "B,2\n1;2;3\n4;5;6\n",
         "B", 3},
        // An accented letter of the 8-bit file, a comma in a name, a name cut to 40 characters ending in a
        // comma and a digit.
        {"names",
         "Pompa \xE0 gas,2\n1;2;3\n4;5;6\nA,B,1\n" + twelve + twelve +
             "12345678901234567890123456789012345678,9abc\n" + twelve + twelve,
         "12345678901234567890123456789012345678,9", 12},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.write("valori_base3.csv", readFileBytes(pdc::testing::fixtureArchives() + "valori_base3.csv"));
        dir.write("a.csv", c.bytes);
        TestApp t(dir.archives());
        readBaseCurves(*t.app);
        readHeatPumpArchive(*t.app, "a.csv");
        // Taken before the second read, which replaces the archive of this same app.
        const std::vector<std::string> saved = heatPumpArchiveLines(t.app->heatPumps);
        const int count = t.app->heatPumps.heatPumpCount;

        dir.write("b.csv", joinCrLf(saved));
        readHeatPumpArchive(*t.app, "b.csv");
        EXPECT_EQ(t.app->heatPumps.heatPumpCount, count) << c.what;
        EXPECT_EQ(heatPumpArchiveLines(t.app->heatPumps), saved) << c.what;
        const HeatPumpRecord& last = pumpOf(*t.app, count);
        EXPECT_EQ(last.name, c.name) << c.what;
        // Type 1 has no separate rated values to look at: its twelfth value is in power[5][3].
        // Type 2 keeps its third value in nominalPower[3].
        EXPECT_EQ(last.tableType == 1 ? last.power[5][3] : last.nominalPower[3], c.lastValue) << c.what;
    }
}

// Prepares a name for the file so that the reader will accept it unchanged. Each control character
// becomes a blank instead of being removed, so the tab and the \x01 give two blanks and the length
// stays the same. Names longer than 40 characters are cut, the same limit that the header parser
// applies.
TEST(HeatPumpArchive, ATypedNameKeepsNoControlCharacter) {
    EXPECT_EQ(archiveName("Pompa\tX\x01"), "Pompa X ");
    EXPECT_EQ(archiveName(std::string(50, 'n')), std::string(40, 'n'));
}

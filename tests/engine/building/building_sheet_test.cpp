/*
 * Checks the building heat-loss sheet through its public calls: computing the rows, printing the
 * report with its spreadsheet copy, loading and saving the ".sup" file, and passing the result on
 * to the project. The tests type text into the sheet grid, run a call, then compare the computed
 * rows, the stored project figures, the grid cells and the bytes written. A compute puts its
 * totals into the project fields and its Ht texts into grid column 7. Loading starts from the
 * project name in the edit field, while saving starts from the project file name. Tests that touch
 * files use a fixture folder; pure calculations use a bare AppState with recorded messages.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "building_test_util.h"
#include "engine/building/building_sheet.h"
#include "engine/building/walls_file.h"
#include "engine/shell/encoding.h"

#include "expect_error.h"
#include "test_system.h"

using pdc::test::throwsNaming;

using namespace pdc;
using pdc::test::BuildingFixture;

namespace {

// One sheet row as the user would type it. The figures are text, so that commas, blanks and words
// can be tried; code is the number of an archive element, and 0 means that the row names none.
struct SheetRow {
    const char* description;
    std::uint16_t code;
    const char* k;
    const char* orientation;
    const char* dt;
    const char* sup;
};

// Fills columns 1 to 6 of grid row r and leaves column 7, the Ht result, alone. The element code
// goes both into the grid and into the row's wallCode, so the two agree; a code of 0 becomes an
// empty cell, not the text "0".
void setRow(AppState& app, int r, const SheetRow& row) {
    TextGrid& g = app.building.sheetGrid;
    g.set(1, r, row.description);
    g.set(2, r, row.code ? std::to_string(row.code) : "");
    g.set(3, r, row.k);
    g.set(4, r, row.orientation);
    g.set(5, r, row.dt);
    g.set(6, r, row.sup);
    app.building.buildingSheetRows[r].wallCode = row.code;
}

// Three elements: 1 a vertical opaque wall, 2 a floor (lower horizontal), 3 a roof (upper horizontal),
// 4 a window.
void smallArchive(AppState& app) {
    // Archive entries are numbered from 1, hence the i - 1 into the two plain arrays. wallCount
    // must cover the last entry, because a code above it names no element.
    auto& b = app.building;
    b.wallCount = 4;
    const std::uint16_t positions[] = {1, 2, 3, 1};
    const std::uint16_t types[] = {1, 1, 1, 2};
    for (std::uint16_t i = 1; i <= 4; ++i) {
        b.wallArchive[i].name = "E" + std::to_string(i);
        b.wallArchive[i].position = positions[i - 1];
        b.wallArchive[i].wallType = types[i - 1];
    }
}

// The figures of the worked example: Ht 100 W/K from one row, volume 500, degree days 2000, 10 % increase,
// floor area 100.
void workedExample(AppState& app) {
    // K 1 times 100 m² facing S, whose factor is 1, gives exactly Ht 100, so any change in a later
    // total comes from the rows or project data that a test adds.
    setRow(app, 1, {"MURO", 0, "1", "S", "", "100"});
    app.project.heatedVolume = 500;
    app.project.degreeDays = 2000;
    app.project.demandIncreasePct = 10;
    app.project.floorArea = 100;
    app.project.designOutdoorTemp = -5;
}

// Copies out the report lines in use. They are numbered from 1 and the last valid index is
// reportLineCount itself, so the loop includes it.
std::vector<std::string> lines(const ReportBuffer& r) {
    std::vector<std::string> out;
    for (std::size_t i = 1; i <= r.reportLineCount; ++i)
        out.push_back(r.reportLines[i]);
    return out;
}

} // namespace

// Runs one row at a time through the compute. Ht is K × surface × orientation factor, and where a
// DT is typed also × DT / (20 - outdoor temperature). For 0.35 × 20 facing N with DT 10 at -5 °C:
// 7 × 1.2 × 10 / 25 = 3.36.
TEST(BuildingSheet, RowFigures) {
    struct Case {
        const char* what;
        SheetRow row;
        double designTemp;
        const char* letter;
        double ht;
        const char* htCell;
    };
    // The expected values fix the factors: N 1.2, E 1.15, W and O 1.1, S and letters without a
    // factor 1. The east row shows them best: 0.35 × 10 × 1.15 = 4.025. With commas, 0.35 × 20 ×
    // 12.5 / 20 = 4.375. Floors and roofs ignore the letter typed.
    const Case cases[] = {
        {"north, no DT", {"A", 0, "0.35", "N", "", "20"}, -5, "N", 8.4, "    8.4"},
        {"north, DT 10 at -5", {"A", 0, "0.35", "N", "10", "20"}, -5, "N", 3.36, "    3.4"},
        {"floor: '-' and factor 1", {"A", 2, "0.35", "N", "", "20"}, -5, "-", 7.0, "    7.0"},
        {"roof: '-' and factor 1", {"A", 3, "0.35", "E", "", "20"}, -5, "-", 7.0, "    7.0"},
        {"lower-case o", {"A", 0, "0.35", "o", "", "20"}, -5, "O", 7.7, "    7.7"},
        {"west", {"A", 1, "0.35", "W", "", "20"}, -5, "W", 7.7, "    7.7"},
        {"east", {"A", 0, "0.35", "e", "", "10"}, -5, "E", 4.025, "    4.0"},
        {"letter without factor", {"A", 0, "0.35", "x", "", "20"}, -5, "X", 7.0, "    7.0"},
        {"'-' on a wall becomes S", {"A", 1, "0.35", "-", "", "20"}, -5, "S", 7.0, "    7.0"},
        {"empty orientation is S", {"A", 0, "0.35", "", "", "20"}, -5, "S", 7.0, "    7.0"},
        {"DT '-' or text is factor 1", {"A", 0, "0.35", "S", "-", "20"}, -5, "S", 7.0, "    7.0"},
        {"decimal commas typed", {"A", 0, "0,35", "S", "12,5", "20"}, 0, "S", 4.375, "    4.4"},
        {"text K reads as 0", {"A", 0, "abc", "N", "", "20"}, -5, "N", 0.0, "    0.0"},
    };
    // A new AppState for each case, so no orientation, element code or total carries over from the
    // case before.
    for (const auto& c : cases) {
        RecordingMessages m;
        AppState app(m);
        smallArchive(app);
        app.project.designOutdoorTemp = c.designTemp;
        setRow(app, 1, c.row);
        buildingSheetCompute(app);
        const BuildingSheetRow& row = app.building.buildingSheetRows[1];
        // The normalized letter must reach both the computed row and the grid cell, since the
        // compute rewrites what the user typed. Ht is kept at full precision and only its cell is
        // rounded to one decimal: 4.025 is stored, "    4.0" is shown.
        EXPECT_EQ(row.orientation, c.letter) << c.what;
        EXPECT_EQ(app.building.sheetGrid.cell(4, 1), c.letter) << c.what;
        EXPECT_NEAR(row.ht, c.ht, 1e-9) << c.what;
        EXPECT_EQ(app.building.sheetGrid.cell(7, 1), c.htCell) << c.what;
        EXPECT_NEAR(app.project.sheetHt, c.ht, 1e-9) << c.what;
    }
}

// The orientation factor applies only to vertical elements, so a row without a code needs a
// position from somewhere. It follows the nearest row above that names an element, looking past
// empty rows; the letter N shows the outcome, as it becomes "-" when the row counts as horizontal.
TEST(BuildingSheet, RowWithoutElementTakesThePositionOfTheNearestElementAbove) {
    RecordingMessages m;
    AppState app(m);
    smallArchive(app);
    setRow(app, 1, {"SOLAIO", 2, "1", "N", "", "10"});  // floor
    setRow(app, 2, {"SEGUE", 0, "1", "N", "", "10"});   // below the floor: horizontal too
    setRow(app, 4, {"PARETE", 1, "1", "N", "", "10"});  // row 3 empty, skipped
    setRow(app, 5, {"SEGUE 2", 0, "1", "N", "", "10"}); // below the wall: vertical
    // Code 9 is above wallCount 4, so the row behaves like one without a code and takes the
    // vertical position that came down from row 4: 10 × 1.2 = 12.
    setRow(app, 6, {"IGNOTO", 9, "1", "N", "", "10"});  // a code beyond the archive names no element
    buildingSheetCompute(app);
    const auto& rows = app.building.buildingSheetRows;
    EXPECT_EQ(rows[1].orientation, "-");
    EXPECT_EQ(rows[2].orientation, "-");
    EXPECT_EQ(rows[3].description, "");
    EXPECT_EQ(rows[4].orientation, "N");
    EXPECT_EQ(rows[5].orientation, "N");
    EXPECT_EQ(rows[6].orientation, "N");
    // 10 + 10 + 12 + 12 + 12
    EXPECT_NEAR(app.project.sheetHt, 56, 1e-9);
}

// Follows one sheet from Ht to the specific demand. The volume of 500 gives Hv 51, so Ht + Hv is
// 151; 2000 × 0.024 × 151 × 1.1 = 7972.8, and over 100 m² that is 79.728. The totals are returned
// and also stored in the project.
TEST(BuildingSheet, WorkedExampleFigures) {
    RecordingMessages m;
    AppState app(m);
    workedExample(app);
    BuildingSheetTotals t = buildingSheetCompute(app);
    EXPECT_NEAR(t.ht, 100, 1e-9);
    EXPECT_NEAR(t.hv, 51, 1e-9);
    // The formula and the plain number are both checked, so a slip in the expected formula would
    // show as well as one in the engine.
    EXPECT_NEAR(t.consumption, 2000 * 0.024 * 151 * 1.1, 1e-9);
    EXPECT_NEAR(t.consumption, 7972.8, 1e-9);
    EXPECT_NEAR(app.project.sheetHt, 100, 1e-9);
    EXPECT_NEAR(app.project.sheetHv, 51, 1e-9);
    EXPECT_NEAR(app.project.sheetSpecificDemand, 79.728, 1e-9);
    EXPECT_TRUE(t.defined());
}

TEST(BuildingSheet, ReportLinesAndSpreadsheetBytes) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    smallArchive(app);
    workedExample(app);
    // Code 4 is the archive's window, which gives the "Trasp" and "Vert" texts; the MURO row has
    // no element and prints dashes and blanks there. A row with surface 0 is still listed.
    setRow(app, 2, {"FINESTRA", 4, "2.8", "N", "", "0"}); // an element row, 0 m²: ht 0
    reportClear(app.report);
    buildingSheetReport(app);
    const std::string dash(50, '-');
    // Column widths matter here, not just the words: the spreadsheet copy is cut from these lines
    // by character position, so a shifted column would also shift its fields. W() wraps the texts
    // that hold non-ASCII characters such as "°" and "²"-like signs.
    const std::vector<std::string> expected = {
        "parete.....................cod..K.......SUP...OR.FDT...Tipo....O/T.....HT",
        W("................................W/mq°C..mq........°C...................W/°C"),
        "MURO" + std::string(21, ' ') + " --  " + "   1.000" + " 100.0" + "   S" + "  1.0" + "  --    " +
            std::string(8, ' ') + "   100.0",
        "FINESTRA" + std::string(17, ' ') + "    4" + "   2.800" + "   0.0" + "   N" + "  1.0" + "  Trasp " +
            "  Vert  " + "     0.0",
        dash,
        "HT= 100.0 VOL= 500.0 mc  HV=  51.0 Ht+Hv= 151.0",
        "gradi giorno=  2000 maggiorazione % =  10.0",
        "Consumo[kwh]=  7973 Sup[mq]=   100  Consumo specifico[kwh/mq]=    80",
        dash,
    };
    EXPECT_EQ(lines(app.report), expected);

    // The spreadsheet copy: the table's lines cut at 25, 5, 8, 6, 4, 5, 8, 8, 8 characters, each field
    // followed by ";", numbers with a decimal comma; the totals, which are not in those columns, as their
    // labels and numbers (worked out by hand from the lines above).
    const std::string expectedFile =
        "parete...................;..cod;..K.....;..SUP.;..OR;.FDT.;..Tipo..;..O/T...;..HT;\r\n" +
        W(".........................;.....;..W/mq°C;..mq..;....;..°C.;........;........;..W/°C;\r\n") +
        "MURO                     ; --  ;   1,000; 100,0;   S;  1,0;  --    ;        ;   100,0;\r\n"
        "FINESTRA                 ;    4;   2,800;   0,0;   N;  1,0;  Trasp ;  Vert  ;     0,0;\r\n"
        "-------------------------;-----;--------;------;----;--;;;;\r\n"
        "HT=;100,0;VOL=;500,0;mc;HV=;51,0;Ht+Hv=;151,0\r\n"
        "gradi giorno=;2000;maggiorazione % =;10,0\r\n"
        "Consumo[kwh]=;7973;Sup[mq]=;100;Consumo specifico[kwh/mq]=;80\r\n"
        "-------------------------;-----;--------;------;----;--;;;;\r\n";
    // Compared byte for byte, with CRLF line ends. The 50 dashes go through the same cutting as
    // the table: 25 + 5 + 8 + 6 + 4 use up 48, the sixth field gets the last 2, and the remaining
    // three fields are empty but keep their ";".
    EXPECT_EQ(fx.read("filepareticsv.csv"), expectedFile);
}

// Muting stops only the report lines. The compute still runs and the spreadsheet copy is still
// written, so the copy cannot depend on lines read back from the report buffer.
TEST(BuildingSheet, MutedReportStillWritesTheSpreadsheet) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    workedExample(app);
    reportClear(app.report);
    reportMute(app.report, true);
    buildingSheetReport(app);
    EXPECT_EQ(app.report.reportLineCount, 0);
    EXPECT_NE(fx.read("filepareticsv.csv").find("MURO"), std::string::npos);
    EXPECT_NEAR(app.project.sheetSpecificDemand, 79.728, 1e-9);
}

// The spreadsheet copy goes where the user writes: beside the project, into a folder the caller names, or
// nowhere; a folder that cannot take it is told and the sheet's report is still whole.
TEST(BuildingSheet, SpreadsheetCopyGoesBesideTheProjectOrNowhere) {
    struct Case {
        const char* what;
        std::string projectFile; // relative to the fixture folder, "" for none
        // The names given end in "/", and the message checked below joins the file name straight
        // onto them.
        std::string folder;      // sheetSpreadsheetFolder, relative; "" for none
        bool off;
        std::string expected; // where the copy is, relative; "" for nowhere
        bool error;
    } cases[] = {
        {"beside the project", "progetti/villa.gen", "", false, "progetti/filepareticsv.csv", false},
        {"no project file", "", "", false, "filepareticsv.csv", false}, // the projects folder
        {"folder given", "progetti/villa.gen", "uscita/", false, "uscita/filepareticsv.csv", false},
        {"switched off", "progetti/villa.gen", "", true, "", false},
        {"folder missing", "progetti/villa.gen", "manca/", false, "", true},
        {"read-only folder", "chiusa/villa.gen", "", false, "", true},
    };
    for (const auto& c : cases) {
        // Where the system does not enforce a read-only folder for the current user, the write
        // would succeed and the expected error would not come, so the case is left out.
        if (std::string(c.what) == "read-only folder" && !pdc::test::foldersCanBeReadOnly()) continue;
        BuildingFixture fx;
        AppState& app = *fx.app;
        for (const char* d : {"progetti", "uscita", "chiusa"})
            std::filesystem::create_directories(fx.dir / d);
        // Only writing is taken away. Read and execute must stay, or the recursive directory walk
        // further down could not enter the folder.
        std::filesystem::permissions(fx.dir / "chiusa",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        workedExample(app);
        app.project.projectFileName = c.projectFile.empty() ? "" : fx.path(c.projectFile);
        app.building.sheetSpreadsheetFolder = c.folder.empty() ? "" : fx.path(c.folder);
        app.building.sheetSpreadsheetOff = c.off;
        reportClear(app.report);
        buildingSheetReport(app);
        // Two headings, one row and five closing lines make 8, also in the cases where the copy
        // fails or is switched off.
        EXPECT_EQ(app.report.reportLineCount, 8) << c.what; // the sheet's whole section
        if (!c.expected.empty()) {
            EXPECT_NE(fx.read(c.expected).find("MURO"), std::string::npos) << c.what;
        }
        std::size_t copies = 0;
        // Counts the copies in the whole fixture tree, so a second copy in some other folder fails
        // the test even when the expected one is in place.
        for (const auto& e : std::filesystem::recursive_directory_iterator(fx.dir))
            copies += e.path().filename() == "filepareticsv.csv";
        EXPECT_EQ(copies, c.expected.empty() ? 0u : 1u) << c.what;
        EXPECT_EQ(fx.messages.texts.size(), c.error ? 1u : 0u) << c.what;
        if (c.error && !fx.messages.texts.empty()) {
            // rfind with position 0 tests for a prefix. The text after "impossibile salvare, " is
            // left open, as the reason may differ between systems. With no folder given, the path
            // named is the project's own folder, "chiusa/".
            EXPECT_EQ(fx.messages.texts[0].rfind("ERRORE DI I/O su disco! " +
                                                     fx.path(c.folder.empty() ? "chiusa/" : c.folder) +
                                                     "filepareticsv.csv: impossibile salvare, ",
                                                 0),
                      0u)
                << fx.messages.texts[0];
        }
        // Gives the owner write access again, so that no read-only folder is left behind in the
        // fixture directory.
        std::filesystem::permissions(fx.dir / "chiusa", std::filesystem::perms::owner_all);
    }
}

// A figure that would need a division by zero is printed as "n.d." and stored as 0, and it makes
// undefined only the figures that depend on it. With floor area 0 the consumption still stands, 48
// × 161 × 1.1 = 8500.8, printed as 8501; only the demand per m² is lost.
TEST(BuildingSheet, UndefinedFiguresShowNd) {
    struct Case {
        const char* what;
        double floorArea;
        double designTemp;
        std::vector<std::string> tail; // the last four report lines before the closing dashes
        double storedHt;
    };
    const Case cases[] = {
        {"floor area 0",
         0,
         20, // no row has a DT: the design temperature does not matter
         {"HT= 110.0 VOL= 500.0 mc  HV=  51.0 Ht+Hv= 161.0", "gradi giorno=  2000 maggiorazione % =  10.0",
          "Consumo[kwh]=  8501 Sup[mq]=     0  Consumo specifico[kwh/mq]=  n.d."},
         110},
    };
    for (const auto& c : cases) {
        BuildingFixture fx;
        AppState& app = *fx.app;
        workedExample(app);
        setRow(app, 2, {"SECONDA", 0, "1", "S", "", "10"});
        app.project.floorArea = c.floorArea;
        app.project.designOutdoorTemp = c.designTemp;
        // A leftover value from an earlier compute. Without it the check for 0 at the end could
        // pass although nothing had been written.
        app.project.sheetSpecificDemand = 55;
        reportClear(app.report);
        buildingSheetReport(app);
        auto got = lines(app.report);
        ASSERT_GE(got.size(), 4u) << c.what;
        // Stops one short of the end, because the last report line is the row of dashes. The size
        // check before it keeps the iterator arithmetic inside the vector.
        std::vector<std::string> tail(got.end() - 4, got.end() - 1);
        EXPECT_EQ(tail, c.tail) << c.what;
        EXPECT_DOUBLE_EQ(app.project.sheetHt, c.storedHt) << c.what;
        EXPECT_DOUBLE_EQ(app.project.sheetSpecificDemand, 0) << c.what;
    }

    // A DT typed with a design outdoor temperature of 20 °C: that row, Ht and everything after are "n.d.".
    BuildingFixture fx;
    AppState& app = *fx.app;
    workedExample(app);
    // 20 - 20 leaves a zero divisor for the DT factor. Row 1 has no DT and keeps its 100.0,
    // whereas row 2 becomes undefined and takes Ht, Ht + Hv and the consumption with it; Hv, the
    // volume and the floor area are still printed.
    app.project.designOutdoorTemp = 20;
    setRow(app, 2, {"SU LOCALE", 0, "1", "S", "10", "10"});
    reportClear(app.report);
    buildingSheetReport(app);
    EXPECT_EQ(app.building.sheetGrid.cell(7, 1), "  100.0");
    EXPECT_EQ(app.building.sheetGrid.cell(7, 2), "   n.d.");
    auto got = lines(app.report);
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[3], "SU LOCALE" + std::string(16, ' ') + " --  " + "   1.000" + "  10.0" + "   S" +
                          " n.d." + "  --    " + std::string(8, ' ') + "    n.d.");
    EXPECT_EQ(got[5], "HT=  n.d. VOL= 500.0 mc  HV=  51.0 Ht+Hv=  n.d.");
    EXPECT_EQ(got[7], "Consumo[kwh]=  n.d. Sup[mq]=   100  Consumo specifico[kwh/mq]=  n.d.");
    EXPECT_DOUBLE_EQ(app.project.sheetHt, 0);
    EXPECT_DOUBLE_EQ(app.project.sheetSpecificDemand, 0);
    std::string file = fx.read("filepareticsv.csv");
    // Formatting an undefined double directly would print "nan" or "inf", so neither text may turn
    // up in a report line.
    for (const auto& l : got) {
        EXPECT_EQ(l.find("nan"), std::string::npos) << l;
        EXPECT_EQ(l.find("inf"), std::string::npos) << l;
    }
    EXPECT_EQ(file.find("nan"), std::string::npos);
}

// A gap in the sheet must be skipped alike by the compute, the report and the save: 100 + 10 + 1 =
// 111. The file has no line for the gap, so after loading QUATTRO stands in row 3 instead of row
// 4, and the Ht is unchanged.
TEST(BuildingSheet, RowsOneTwoAndFourComputeReportAndSaveThree) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    workedExample(app);
    setRow(app, 2, {"DUE", 0, "1", "S", "", "10"});
    setRow(app, 4, {"QUATTRO", 0, "1", "S", "", "1"});
    // Both names are set because loading reads the edit field and saving uses the project file
    // name; each replaces the extension with ".sup".
    app.ui.projectFileEdit = fx.path("villa.gen");
    app.project.projectFileName = fx.path("villa.gen");
    reportClear(app.report);
    buildingSheetReport(app);
    EXPECT_NEAR(app.project.sheetHt, 111, 1e-9);
    auto got = lines(app.report);
    ASSERT_EQ(got.size(), 10u); // 2 headings, 3 rows, 5 closing lines
    EXPECT_EQ(got[4].substr(0, 7), "QUATTRO");
    ASSERT_TRUE(buildingSheetSave(app));
    EXPECT_EQ(fx.read("villa.sup"), "MURO; 0;1;S;-;100;  100.0\r\n"
                                    "DUE; 0;1;S;-;10;   10.0\r\n"
                                    "QUATTRO; 0;1;S;-;1;    1.0\r\n");
    // Read back, the sheet gives the Ht it was saved with.
    buildingSheetLoad(app);
    EXPECT_EQ(app.building.sheetGrid.cell(1, 3), "QUATTRO");
    EXPECT_EQ(app.building.sheetGrid.cell(1, 4), "");
    buildingSheetCompute(app);
    EXPECT_NEAR(app.project.sheetHt, 111, 1e-9);
}

// Round trip through the file. An empty cell is written as one space and an empty DT as "-", so
// every field keeps its place between the semicolons. The comma in "Vetro, doppio" needs no
// special care, as it is not the separator.
TEST(BuildingSheet, SupWrittenThenReadBack) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    smallArchive(app);
    setRow(app, 1, {"Parete nord", 1, " 1.370", "N", "", "20.0"});
    setRow(app, 2, {"Vetro, doppio", 4, "2.800", "", "10", ""}); // empty cells keep their places
    setRow(app, 3, {"Solaio", 2, "", "-", "-", "100"});
    // Loading writes the codes right-aligned in three characters. Typing them in that form here
    // lets the cell-by-cell comparison below hold for column 2 as well.
    app.building.sheetGrid.set(2, 1, "  1");
    app.building.sheetGrid.set(2, 2, "  4");
    app.building.sheetGrid.set(2, 3, "  2");
    // Set by hand because no compute runs in this test: saving writes the Ht cell as it stands,
    // and the rows without one get a blank last field.
    app.building.sheetGrid.set(7, 1, "   32.9");
    app.project.projectFileName = fx.path("Villa.GEN");
    ASSERT_TRUE(buildingSheetSave(app));
    EXPECT_EQ(fx.read("Villa.sup"), "Parete nord; 1; 1.370;N;-;20.0;   32.9\r\n"
                                    "Vetro, doppio; 4;2.800; ;10; ; \r\n"
                                    "Solaio; 2; ;-;-;100; \r\n");

    RecordingMessages m2;
    AppState again(m2);
    smallArchive(again);
    again.ui.projectFileEdit = fx.path("Villa.GEN");
    buildingSheetLoad(again);
    EXPECT_EQ(again.project.projectFileName, fx.path("Villa.GEN"));
    // Row 4 was never filled, so the comparison also proves that loading adds nothing after the
    // last line of the file.
    for (int r = 1; r <= 4; ++r) {
        for (int c = 1; c <= 7; ++c) {
            std::string want = app.building.sheetGrid.cell(c, r);
            if (c == 5 && want == "-") want = ""; // "-" is how an empty DT is written
            EXPECT_EQ(again.building.sheetGrid.cell(c, r), want) << "row " << r << " col " << c;
        }
        EXPECT_EQ(again.building.buildingSheetRows[r].wallCode, app.building.buildingSheetRows[r].wallCode);
    }
    EXPECT_DOUBLE_EQ(again.building.buildingSheetRows[1].K, 1.37);
    EXPECT_DOUBLE_EQ(again.building.buildingSheetRows[3].supOrLength, 100);
    EXPECT_EQ(again.building.buildingSheetRows[2].description, "Vetro, doppio");
}

TEST(BuildingSheet, LoadingFixtureProjectSheet) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    fx.copyFixture("paretip.csv");
    // The archive is read first, because the compute looks up each element's position by its code;
    // without it the floor in the sheet would get an orientation factor.
    readWallArchive(app, fx.path("paretip.csv"));
    const std::string project = std::string(PDC_FIXTURES_DIR) + "/archivi_pdc/progetto_1.gen";
    app.ui.projectFileEdit = project;
    // A different name beforehand, to show that loading replaces the project file name with the
    // one in the edit field.
    app.project.projectFileName = "altro.gen";
    buildingSheetLoad(app);
    EXPECT_EQ(app.project.projectFileName, project);
    const auto& rows = app.building.buildingSheetRows;
    EXPECT_EQ(rows[1].wallCode, 3);
    EXPECT_EQ(rows[3].wallCode, 4);
    EXPECT_EQ(app.building.sheetGrid.cell(2, 1), "  3");
    EXPECT_EQ(app.building.sheetGrid.cell(5, 1), ""); // "-" is an empty DT
    EXPECT_EQ(app.building.sheetGrid.cell(5, 4), "10");
    EXPECT_EQ(app.building.sheetGrid.cell(1, 5), "");

    app.project.designOutdoorTemp = -5;
    buildingSheetCompute(app);
    // 1.37 × 20 × 1.2 + 2.8 × 4 × 1.2 + 0.8 × 100 (a floor: factor 1) + 0.15 × 12 × 1.15 × 10 / 25
    EXPECT_NEAR(app.project.sheetHt, 32.88 + 13.44 + 80 + 0.828, 1e-9);
    EXPECT_EQ(app.building.sheetGrid.cell(7, 4), "    0.8");
}

// The steps build on each other, as the result depends on which project was loaded before. An
// existing ".sup" replaces the whole sheet. When there is none, the sheet is emptied on a change
// of project but kept when the same project is loaded again, so a draft not yet saved survives.
TEST(BuildingSheet, LoadingKeepsOrDropsTheRowsBeyondTheFile) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    fx.write("a.sup", "A1; 0;1;S;-;1;1\r\n");
    fx.write("b.sup", "B1; 0;1;S;-;1;1\r\nB2; 0;1;S;-;1;1\r\n");
    app.ui.projectFileEdit = fx.path("b.gen");
    buildingSheetLoad(app);
    setRow(app, 3, {"NUOVA", 0, "1", "S", "", "1"}); // not saved yet

    buildingSheetLoad(app); // the window opened again: the saved sheet, without the unsaved row
    EXPECT_EQ(app.building.sheetGrid.cell(1, 2), "B2");
    EXPECT_EQ(app.building.sheetGrid.cell(1, 3), "");

    app.ui.projectFileEdit = fx.path("a.gen"); // another project: nothing of b's sheet remains
    buildingSheetLoad(app);
    EXPECT_EQ(app.building.sheetGrid.cell(1, 1), "A1");
    EXPECT_EQ(app.building.sheetGrid.cell(1, 2), "");
    EXPECT_EQ(app.building.sheetGrid.cell(1, 3), "");
    app.project.heatedVolume = 0;
    buildingSheetCompute(app);
    EXPECT_NEAR(app.project.sheetHt, 1, 1e-9);

    app.ui.projectFileEdit = fx.path("senza.gen"); // no ".sup": an empty sheet, nothing told
    buildingSheetLoad(app);
    EXPECT_EQ(app.building.sheetGrid.cell(1, 1), "");
    EXPECT_TRUE(fx.messages.texts.empty());
    setRow(app, 1, {"BOZZA", 0, "1", "S", "", "1"});
    buildingSheetLoad(app); // still no ".sup" for this project: the grid stays as it was
    EXPECT_EQ(app.building.sheetGrid.cell(1, 1), "BOZZA");
}

// Covers files that cannot be taken as they are: too many rows, short lines and damaged fields.
// The first and the last are thrown as errors that name the file and the line; a short line is
// accepted.
TEST(BuildingSheet, BadSupFiles) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    std::string text;
    for (int i = 1; i <= 200; ++i)
        text += "R" + std::to_string(i) + "; 0;1;S;-;1;1\r\n";
    fx.write("lungo.sup", text);
    app.ui.projectFileEdit = fx.path("lungo.gen");
    EXPECT_TRUE(throwsNaming<RangeError>([&] { buildingSheetLoad(app); }, fx.path("lungo.sup"), "riga 200"));
    EXPECT_EQ(app.building.sheetGrid.cell(1, 199), "R199");

    // A short line fills the cells it has.
    fx.write("corto.sup", "SOLO NOME\r\nNORD; 2;2;N;-;5;10\r\n");
    app.ui.projectFileEdit = fx.path("corto.gen");
    buildingSheetLoad(app);
    EXPECT_EQ(app.building.sheetGrid.cell(1, 1), "SOLO NOME");
    EXPECT_EQ(app.building.sheetGrid.cell(3, 1), "");
    EXPECT_EQ(app.building.buildingSheetRows[1].wallCode, 0);
    app.project.heatedVolume = 0;
    buildingSheetCompute(app);
    // This test fills no archive, so code 2 names no floor here and N keeps its factor: 2 × 5 ×
    // 1.2 = 12. The Ht of 10 saved in field 7 plays no part, and the row with only a name adds 0.
    EXPECT_NEAR(app.project.sheetHt, 2 * 5 * 1.2, 1e-9);

    // A damaged row is refused naming the file, the line, the field and what it holds: no element code,
    // K, temperature difference or surface a building can have is read as 0 or as another number.
    struct Case {
        // The damaged line, and below it the start of its message without the common head. Fields
        // are counted from 1, and the offending text is quoted as it stands in the file, leading
        // space included: « 2.5».
        std::string line;
        const char* message;
    } cases[] = {
        {"CODICE; 75;1;N;-;5;10",
         "il codice della parete (campo 2) vale 75, fuori dall'intervallo da 0 a 60"},
        {"NEGATIVO; -3;2;N;-;5;10",
         "il codice della parete (campo 2) vale -3, fuori dall'intervallo da 0 a 60"},
        {"MEZZO; 2.5;2;N;-;5;10", "il codice della parete (campo 2) non è un numero intero: « 2.5»"},
        {"TESTO; 2;xyz;N;-;5;10", "K (campo 3) non è un numero: «xyz»"},
        {"AREA; 2;2;N;-;4x5;10", "la superficie (campo 6) non è un numero: «4x5»"},
        {"ZERO; 2;2;N;-;0;10",
         "la superficie (campo 6) vale 0, deve essere maggiore di 0 e al massimo 1000000 m²"},
        {"ENORME; 2;1e308;N;-;5;10", "K (campo 3) vale 1e+308, fuori dall'intervallo da 0 a 100 W/m²K"},
        {"NAN; 2;2;N;nan;5;10", "la differenza di temperatura (campo 5)"},
        {"LUNGA; 2;2;N;-;5;10" + std::string(120, ' '), "la riga è lunga"},
    };
    for (const auto& c : cases) {
        fx.write("rotto.sup", "BUONA; 2;2;N;-;5;10\r\n" + c.line + "\r\n");
        app.ui.projectFileEdit = fx.path("rotto.gen");
        const auto m = pdc::test::thrownText<DataError>([&] { buildingSheetLoad(app); });
        ASSERT_TRUE(m.has_value()) << c.line;
        const std::string head = W("ERRORE nel file ") + fx.path("rotto.sup") + W(" alla riga 2: ");
        // Compares the beginning only, so a case may give just the first words of its message, as
        // the "nan" and the overlong line do.
        EXPECT_EQ(m->rfind(head + W(c.message), 0), 0u) << *m;
    }
}

// Two different failures: without a project name the save returns false after one message, while a
// folder that does not exist raises IoError. Callers have to deal with both.
TEST(BuildingSheet, SaveWithoutProjectFileIsRefused) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    setRow(app, 1, {"MURO", 0, "1", "S", "", "100"});
    app.project.projectFileName = "";
    EXPECT_FALSE(buildingSheetSave(app));
    ASSERT_EQ(fx.messages.texts.size(), 1u);
    // Swapping the extension of an empty name would give a bare ".sup" in the working directory;
    // none may appear.
    EXPECT_FALSE(std::filesystem::exists(".sup"));

    app.project.projectFileName = fx.path("non_esiste") + "/p.gen"; // a folder that is not there
    EXPECT_THROW(buildingSheetSave(app), IoError);
}

// Ticking computes the sheet and overwrites the project's specific demand, here 120 becoming
// 79.728, and shows it in row 12 of the parameter grid. Unticking only clears the flag; the
// earlier 120 does not come back.
TEST(BuildingSheet, CheckBoxPutsTheSheetDemandIntoTheProject) {
    RecordingMessages m;
    AppState app(m);
    workedExample(app);
    app.project.specificDemand = 120;
    app.ui.parameterGrid.set(1, 11, "   120");
    buildingSheetCheckClick(app, true);
    EXPECT_TRUE(app.ui.buildingSheetChecked);
    EXPECT_NEAR(app.project.specificDemand, 79.728, 1e-9);
    EXPECT_EQ(app.ui.parameterGrid.cell(1, 12), " 79.73");
    EXPECT_EQ(app.ui.parameterGrid.cell(1, 11), "   120"); // the floor area's row is left alone
    // With 50 m² a new compute would give 7972.8 / 50 = 159.456, so an unchanged 79.728 proves
    // that unticking did not run one.
    app.project.floorArea = 50;                            // unticking computes nothing and keeps the value
    buildingSheetCheckClick(app, false);
    EXPECT_FALSE(app.ui.buildingSheetChecked);
    EXPECT_NEAR(app.project.specificDemand, 79.728, 1e-9);
    EXPECT_EQ(app.ui.parameterGrid.cell(1, 12), " 79.73");
}

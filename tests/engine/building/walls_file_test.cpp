/*
 * Checks the wall archive in paretip.csv and the thermal computation behind the wall editor. The
 * WallsFile tests read, save and print the archive, covering its limits and the errors for
 * malformed lines. The WallK tests fill a WallEditor grid, let the engine compute from it and look
 * at both the grid and the stored record. Computing writes into both, so the order of calls
 * matters: the archive is read first, wallEditorIndex then selects the wall, and loading or
 * storing follows. Walls, layers and grid rows are counted from 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "building_test_util.h"
#include "engine/building/wall_k.h"
#include "engine/building/walls_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

using namespace pdc;
using pdc::test::BuildingFixture;

namespace {

// Index 0 is not a wall: the first one is at 1 and the last at wallCount.
const WallRecord& wall(const AppState& app, std::size_t i) {
    return app.building.wallArchive[i];
}

// The arguments are not interchangeable: a is the wall before saving and b the one read back.
// Saving turns names into upper case, so a is converted before the comparison.
void expectSameWall(const WallRecord& a, const WallRecord& b) {
    EXPECT_EQ(toUpperAscii(a.name), b.name);
    EXPECT_DOUBLE_EQ(a.K, b.K);
    EXPECT_EQ(a.position, b.position);
    EXPECT_EQ(a.wallType, b.wallType);
    // Goes through all layer places, used or not, so a layer that turned up in an empty place
    // would be noticed.
    for (std::size_t n = 1; n <= kWallLayers; ++n) {
        EXPECT_EQ(toUpperAscii(a.layerName[n]), b.layerName[n]) << n;
        EXPECT_DOUBLE_EQ(a.layerLamCon[n], b.layerLamCon[n]) << n;
        EXPECT_DOUBLE_EQ(a.layerThickness[n], b.layerThickness[n]) << n;
        EXPECT_DOUBLE_EQ(a.layerR[n], b.layerR[n]) << n;
    }
}

// The fixture archive written back: names in upper case, numbers with 3 decimals in at least 6 characters.
const char* const kFixtureWritten = "#ANGOLO\r\n 0.150\r\n1\r\n3\r\n"
                                    "PONTE TERMICO ANGOLO; 0.150; 0.000; 6.667\r\n"
                                    "#FINESTRA DOPPIO VETRO\r\n 2.800\r\n1\r\n2\r\n"
                                    "VETROCAMERA; 2.800; 0.000; 0.357\r\n"
                                    "#PARETE ESTERNA\r\n 1.370\r\n1\r\n1\r\n"
                                    "MATTONE PIENO; 0.500;300.000; 0.600\r\n"
                                    "#SOLAIO SU CANTINA\r\n 1.100\r\n2\r\n1\r\n"
                                    "SOLETTA LATEROCEMENTO; 0.720;250.000; 0.347\r\n"
                                    "INTONACO DI CALCE; 0.700;14.000; 0.020\r\n";

} // namespace

TEST(WallsFile, ReadsElementsAndLayersSorted) {
    BuildingFixture fx;
    fx.copyFixture("paretip.csv");
    readWallArchive(*fx.app, fx.path("paretip.csv"));
    const AppState& app = *fx.app;
    ASSERT_EQ(app.building.wallCount, 4);
    EXPECT_EQ(wall(app, 1).name, "ANGOLO");
    // Sorted between ANGOLO and PARETE although in lower case, so the order ignores case as it
    // does for materials.
    EXPECT_EQ(wall(app, 2).name, "finestra doppio vetro"); // read as written
    EXPECT_EQ(wall(app, 3).name, "PARETE ESTERNA");
    EXPECT_EQ(wall(app, 4).name, "SOLAIO SU CANTINA");
    EXPECT_EQ(wall(app, 1).wallType, 3);
    EXPECT_EQ(wall(app, 2).wallType, 2);
    EXPECT_EQ(wall(app, 4).position, 2);
    EXPECT_DOUBLE_EQ(wall(app, 4).K, 1.1);
    // "SOLETTA LATEROCEMENTO;0,72;250;0,347"
    EXPECT_EQ(wall(app, 4).layerName[1], "SOLETTA LATEROCEMENTO");
    EXPECT_DOUBLE_EQ(wall(app, 4).layerLamCon[1], 0.72);
    EXPECT_DOUBLE_EQ(wall(app, 4).layerThickness[1], 250);
    EXPECT_DOUBLE_EQ(wall(app, 4).layerR[1], 0.347);
    EXPECT_EQ(wall(app, 4).layerName[2], "INTONACO DI CALCE");
    // The wall has two layers; the places after them have an empty name.
    EXPECT_EQ(wall(app, 4).layerName[3], "");
    EXPECT_TRUE(fx.messages.texts.empty());
}

TEST(WallsFile, WrittenThenReadBackGivesTheSameArchive) {
    BuildingFixture fx;
    fx.copyFixture("paretip.csv");
    readWallArchive(*fx.app, fx.path("paretip.csv"));
    // Holds copies taken before the save, so the comparison at the end does not depend on what
    // saving does to the records in memory.
    std::vector<WallRecord> before;
    for (std::size_t i = 1; i <= 4; ++i)
        before.push_back(wall(*fx.app, i));
    // Overwrites the copied fixture in the temporary folder. Numbers are rounded to three decimals
    // on the way out, so the round trip is exact because the fixture has no finer values.
    saveWallArchive(*fx.app);
    EXPECT_EQ(fx.read("paretip.csv"), kFixtureWritten);
    ASSERT_EQ(fx.messages.texts.size(), 1u);
    EXPECT_EQ(fx.messages.texts[0], "Salvato su disco il file:" + fx.path("paretip.csv"));

    // A second, empty state does the reading back, so nothing left in the first can hide a value
    // missing from the file.
    RecordingMessages m2;
    AppState again(m2);
    readWallArchive(again, fx.path("paretip.csv"));
    ASSERT_EQ(again.building.wallCount, 4);
    for (std::size_t i = 1; i <= 4; ++i)
        expectSameWall(before[i - 1], wall(again, i));
}

TEST(WallsFile, BadInput) {
    struct Case {
        const char* what;
        std::string text;
        const char* lineText; // the line named by the error
        int wallsKept;
    };
    std::string sixtyOne;
    for (int i = 1; i <= 61; ++i)
        sixtyOne += "#P" + std::to_string(i) + "\r\n1\r\n1\r\n1\r\n";
    std::string nineLayers = "#P\r\n1\r\n1\r\n1\r\n";
    for (int i = 1; i <= 9; ++i)
        nineLayers += "STRATO;1;1;1\r\n";
    const Case cases[] = {
        {"61 elements", sixtyOne, "riga 241", 60},
        {"9 layers", nineLayers, "riga 13", 1},
        {"layer before the first #", "\r\nSTRATO;1;1;1\r\n#P\r\n1\r\n1\r\n1\r\n", "riga 2", 0},
    };
    for (const auto& c : cases) {
        BuildingFixture fx;
        fx.write("paretip.csv", c.text);
        EXPECT_TRUE(throwsNaming<RangeError>([&] { readWallArchive(*fx.app, fx.path("paretip.csv")); },
                                             fx.path("paretip.csv"), c.lineText))
            << c.what;
        // What was read before the bad line stays: 60 walls in the first case, and in the second
        // the wall whose ninth layer was refused. In the third no wall had begun, so the count is
        // 0.
        EXPECT_EQ(fx.app->building.wallCount, c.wallsKept) << c.what;
    }
}

TEST(WallsFile, MissingFileNonNumbersAndOddCodes) {
    BuildingFixture fx;
    // A missing file gives a message and no exception, and the archive stays empty.
    readWallArchive(*fx.app, fx.path("paretip.csv"));
    ASSERT_EQ(fx.messages.texts.size(), 1u);
    EXPECT_EQ(fx.messages.texts[0], " IL FILE:" + fx.path("paretip.csv") + " NON ESISTE!");
    EXPECT_EQ(fx.app->building.wallCount, 0);

    // Position 7 and type -2, which no window can set, read as 1; a field of blanks is an empty cell (0);
    // 2.9 truncates to 2.
    fx.write("paretip.csv", "#A\r\n 0.5 \r\n7\r\n-2\r\nSTRATO; ;20;0,1\r\n#B\r\n1,5\r\n2.9\r\n3\r\n\r\n");
    readWallArchive(*fx.app, fx.path("paretip.csv"));
    // Position and type out of range are corrected silently, unlike text that is no number, which
    // the cases further down expect to be refused.
    ASSERT_EQ(fx.app->building.wallCount, 2);
    EXPECT_DOUBLE_EQ(wall(*fx.app, 1).K, 0.5);
    EXPECT_EQ(wall(*fx.app, 1).position, 1);
    EXPECT_EQ(wall(*fx.app, 1).wallType, 1);
    EXPECT_DOUBLE_EQ(wall(*fx.app, 1).layerLamCon[1], 0);
    EXPECT_DOUBLE_EQ(wall(*fx.app, 1).layerThickness[1], 20);
    EXPECT_DOUBLE_EQ(wall(*fx.app, 1).layerR[1], 0.1);
    EXPECT_DOUBLE_EQ(wall(*fx.app, 2).K, 1.5);
    EXPECT_EQ(wall(*fx.app, 2).position, 2);
    EXPECT_EQ(wall(*fx.app, 2).wallType, 3);

    // A number that is not one, or a layer line cut short, is refused naming the line.
    struct Case {
        // The first three lines after the name are checked one by one, then a layer's fields. A
        // cut layer line is reported by its number of fields, 3 instead of 4, before any question
        // of their values.
        std::string bytes;
        std::string message; // after the file's path
    } cases[] = {
        {"#A\r\nn.d.\r\n1\r\n1\r\n", " alla riga 2: K non è un numero: «n.d.»"},
        {"#A\r\n1\r\nuno\r\n1\r\n", " alla riga 3: la posizione non è un numero: «uno»"},
        {"#A\r\n1\r\n1\r\n1\r\nSTRATO;x;20;1\r\n",
         " alla riga 5: lambda/conduttanza (campo 2) non è un numero: «x»"},
        {"#A\r\n1\r\n1\r\n1\r\nSTRATO;0,5;20\r\n",
         " alla riga 5: attesi 4 campi separati da \";\", trovati 3"},
    };
    for (const auto& c : cases) {
        // A new folder and state for each case, so that walls read above cannot affect the result.
        BuildingFixture bad;
        bad.write("paretip.csv", c.bytes);
        EXPECT_EQ(thrownText<DataError>([&] { readWallArchive(*bad.app, bad.path("paretip.csv")); }),
                  W("ERRORE nel file ") + bad.path("paretip.csv") + W(c.message));
    }
}

TEST(WallK, ComputationFromTheGrid) {
    struct Layer {
        const char* description;
        // Read together with the thickness. With one, 0.5 and 300 mm give 0.3 / 0.5 = 0.6; without
        // one, the value is taken as a conductance and 2.8 gives 1 / 2.8 = 0.357.
        const char* lamCon;
        const char* s;
        // A typed resistance counts when there is no lambda to compute it from, as for the air gap
        // of 0.18.
        const char* r;
    };
    struct Case {
        const char* what;
        std::vector<Layer> rows; // grid rows 1.., an empty description is an empty row
        // Type 1, opaque, adds a surface resistance. The cases with types 2 and 3 expect none, and
        // the surface cell stays empty.
        std::uint16_t wallType;
        // Selects the surface resistance of an opaque wall: 0.13 for 1, 0.10 for 2 and 0.11 for 3.
        std::uint16_t position;
        // The sum of the layers alone, without the surface resistance.
        double sumR;
        // The reciprocal of the layer sum plus any surface resistance. With no layers it is 0, not
        // 1 / 0.13, and its place in the result text stays blank.
        double K;
        const char* row10;
        const char* surface; // row 9, column 4
    };
    // For the upper wall, 0.1 / 0.5 = 0.2 plus the typed 0.18 gives 0.38, and with 0.11 for the
    // surface K is 1 / 0.49 = 2.041. In the case with an empty row, A and B give 1 + 2 = 3 and D
    // is never reached; with it the sum would be 7.
    const Case cases[] = {
        {"opaque vertical",
         {{"MATTONE", "0.5", "300", ""}},
         1,
         1,
         0.6,
         1 / 0.73,
         "R= 0.600  K= 1.370",
         "0.13"},
        {"conductance, transparent",
         {{"VETRO", "2.8", "", ""}},
         2,
         1,
         1 / 2.8,
         2.8,
         "R= 0.357  K= 2.800",
         ""},
        {"typed air gap, upper",
         {{"MATTONE", "0.5", "100", ""}, {"ARIA", "", "", "0.18"}},
         1,
         3,
         0.38,
         1 / 0.49,
         "R= 0.380  K= 2.041",
         "0.11"},
        {"thickness without lambda adds nothing",
         {{"MATTONE", "0.5", "300", ""}, {"CARTA", "", "50", ""}},
         1,
         2,
         0.6,
         1 / 0.7,
         "R= 0.600  K= 1.429",
         "0.10"},
        {"no layers", {}, 1, 1, 0, 0, "R= 0.000  K=", "0.13"},
        {"stops at the first empty row",
         {{"A", "1", "", ""}, {"B", "0.5", "", ""}, {"", "", "", ""}, {"D", "0.25", "", ""}},
         2,
         1,
         3,
         1 / 3.0,
         "R= 3.000  K= 0.333",
         ""},
        {"number as description counts", {{"12", "0.5", "100", ""}}, 3, 1, 0.2, 5, "R= 0.200  K= 5.000", ""},
        {"decimal comma typed",
         {{"MATTONE", "0,5", "300", ""}},
         2,
         1,
         0.6,
         1 / 0.6,
         "R= 0.600  K= 1.667",
         ""},
    };
    for (const auto& c : cases) {
        RecordingMessages m;
        AppState app(m);
        WallEditor ed;
        ed.wallType = c.wallType;
        ed.position = c.position;
        ed.nameEdit = "prova";
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // Grid rows start at 1 and the vector at 0.
            int r = static_cast<int>(i) + 1;
            ed.grid.set(1, r, c.rows[i].description);
            ed.grid.set(2, r, c.rows[i].lamCon);
            ed.grid.set(3, r, c.rows[i].s);
            ed.grid.set(4, r, c.rows[i].r);
        }
        WallK k = computeWallK(app, ed);
        // The tight tolerance shows that the returned numbers are not the ones rounded to three
        // decimals for the grid.
        EXPECT_NEAR(k.sumR, c.sumR, 1e-12) << c.what;
        EXPECT_NEAR(k.K, c.K, 1e-12) << c.what;
        EXPECT_EQ(ed.grid.cell(1, kResultRow), c.row10) << c.what;
        EXPECT_EQ(ed.grid.cell(4, kSurfaceRow), c.surface) << c.what;
        // No wall was selected, so the result lands in wall 1 of the fresh state. Computing stores
        // the name and K there as well as filling the grid.
        EXPECT_NEAR(wall(app, 1).K, c.K, 1e-12) << c.what;
        EXPECT_EQ(wall(app, 1).name, "prova") << c.what;
    }
}

TEST(WallK, ResistancesAreWrittenBackIntoColumn4) {
    RecordingMessages m;
    AppState app(m);
    // Type and position are left at their defaults, which count as opaque: the surface label is
    // expected in its row at the end.
    WallEditor ed;
    ed.nameEdit = "P";
    ed.grid.set(1, 1, "MATTONE");
    ed.grid.set(2, 1, "0.5");
    ed.grid.set(3, 1, "300");
    ed.grid.set(4, 1, "9.999"); // an old figure is replaced
    ed.grid.set(1, 2, "ARIA");
    ed.grid.set(4, 2, "0.18");
    ed.grid.set(1, 4, "DOPO UN VUOTO");
    ed.grid.set(4, 4, "7");
    // Row 1 has a lambda, so 0.3 / 0.5 = 0.600 replaces the typed figure. Row 2 has none and keeps
    // its 0.18, rewritten with three decimals. Row 3 is empty and ends the computation.
    computeWallK(app, ed);
    EXPECT_EQ(ed.grid.cell(4, 1), " 0.600");
    EXPECT_EQ(ed.grid.cell(4, 2), " 0.180");
    EXPECT_EQ(ed.grid.cell(4, 4), "7"); // not reached
    EXPECT_EQ(ed.grid.cell(1, kSurfaceRow), "res limin");
}

TEST(WallK, StoringKeepsRowsAtTheirNumberAndSkipsNumberDescriptions) {
    BuildingFixture fx;
    AppState& app = *fx.app;
    WallEditor ed;
    ed.nameEdit = "prova";
    ed.position = 1;
    ed.wallType = 1;
    const char* rows[][4] = {{"MATTONE", "0.5", "300", "9.999"},
                             {"12", "0.5", "100", ""},
                             {"", "", "", ""},
                             {"INTONACO", "0.7", "14", ""}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            ed.grid.set(c, r, rows[r - 1][c - 1]);
    // Computes first and then copies the rows, which is how wall 1 gets 0.6 and not the figure
    // typed in column 4.
    storeEditorIntoWall(app, ed);
    const WallRecord& w = wall(app, 1);
    EXPECT_EQ(w.name, "prova");
    EXPECT_EQ(w.layerName[1], "MATTONE");
    EXPECT_DOUBLE_EQ(w.layerR[1], 0.6); // the resistance just computed, not the stale 9.999
    EXPECT_EQ(w.layerName[2], "");      // a number is no description
    EXPECT_EQ(w.layerName[3], "");
    // Storing goes on past the empty row 3 although the computation stops there, so the user's
    // layer is kept at its own row number.
    EXPECT_EQ(w.layerName[4], "INTONACO");
    EXPECT_DOUBLE_EQ(w.layerThickness[4], 14);
    // Row 2 is not stored as a layer, yet its 0.1 / 0.5 = 0.2 still counts: 0.6 + 0.2 = 0.8. With
    // 0.13 for the surface, K becomes 1 / 0.93 = 1.075.
    EXPECT_DOUBLE_EQ(w.sumR, 0.8); // rows 1 and 2 only
    EXPECT_NEAR(w.K, 1 / 0.93, 1e-12);

    // Set by hand so that the save has one wall to write.
    app.building.wallCount = 1;
    saveWallArchive(app);
    // Layers without a name are left out, so INTONACO follows MATTONE directly. Its resistance is
    // 0.000, not 0.014 / 0.7 = 0.020, because the computation never reached row 4.
    EXPECT_EQ(fx.read("paretip.csv"), "#PROVA\r\n 1.075\r\n1\r\n1\r\n"
                                      "MATTONE; 0.500;300.000; 0.600\r\n"
                                      "INTONACO; 0.700;14.000; 0.000\r\n");
}

TEST(WallK, LoadingAnElementIntoTheEditor) {
    BuildingFixture fx;
    fx.copyFixture("paretip.csv");
    AppState& app = *fx.app;
    readWallArchive(app, fx.path("paretip.csv"));
    WallEditor ed;
    // Text left over from an earlier wall, in a row this wall does not use. Loading has to clear
    // it.
    ed.grid.set(1, 5, "RESTO");
    app.building.wallArchive[4].layerThickness[2] = 12.5;
    // Selects the wall to load and must be set before the call.
    app.building.wallEditorIndex = 4; // SOLAIO SU CANTINA, lower horizontal, opaque
    loadWallIntoEditor(app, ed);
    EXPECT_EQ(ed.nameEdit, "SOLAIO SU CANTINA");
    EXPECT_EQ(ed.position, 2);
    EXPECT_EQ(ed.wallType, 1);
    EXPECT_EQ(ed.grid.cell(1, 1), "SOLETTA LATEROCEMENTO");
    EXPECT_EQ(ed.grid.cell(2, 1), " 0.720");
    // A whole thickness is shown without decimals, padded to six characters.
    EXPECT_EQ(ed.grid.cell(3, 1), "   250");
    EXPECT_EQ(ed.grid.cell(4, 1), " 0.347");
    EXPECT_EQ(ed.grid.cell(3, 2), "12.500"); // a fractional thickness keeps its decimals
    EXPECT_EQ(ed.grid.cell(1, 5), "");
    EXPECT_EQ(ed.grid.cell(4, kSurfaceRow), "0.10");
    // 0.25 / 0.72 + 0.0125 / 0.7 + 0.10
    double sum = 0.25 / 0.72 + 0.0125 / 0.7;
    // Loading recomputes K from the layers: 0.347 + 0.018 + 0.10 gives about 2.150, which replaces
    // the 1.1 read from the file.
    EXPECT_NEAR(wall(app, 4).K, 1 / (sum + 0.10), 1e-12);

    app.building.wallEditorIndex = 2; // transparent: row 9 emptied
    loadWallIntoEditor(app, ed);
    EXPECT_EQ(ed.grid.cell(1, kSurfaceRow), "");
    EXPECT_EQ(ed.grid.cell(4, kSurfaceRow), "");
    // The wall loaded before had two layers and this one has one, so row 2 must be emptied.
    EXPECT_EQ(ed.grid.cell(1, 2), "");
    EXPECT_EQ(ed.grid.cell(3, 1), ""); // thickness 0 stays empty
}

TEST(WallsFile, ArchiveReport) {
    BuildingFixture fx;
    fx.copyFixture("paretip.csv");
    readWallArchive(*fx.app, fx.path("paretip.csv"));
    wallArchiveReport(*fx.app);
    const std::string dash(56, '-');
    const std::string head = "prog.descrizione...........lam/con........s.....R";
    // Descriptions are cut or padded to 20 characters, so SOLETTA LATEROCEMENTO loses its last
    // letter. The surface line appears under opaque walls alone. K is printed as the archive holds
    // it: 1.100 for SOLAIO SU CANTINA, although its layers would give about 2.14.
    const std::vector<std::string> expected = {
        "Archivio pareti",
        dash,
        "Parete:ANGOLO                      ",
        " K= 0.150  posizione:Verticale    tipo:ponte termico ",
        head,
        "1    PONTE TERMICO ANGOLO" + std::string("    0.150") + "      0.0" + "    6.667",
        dash,
        "Parete:finestra doppio vetro       ",
        " K= 2.800  posizione:Verticale    tipo:Trasparente   ",
        head,
        "1    VETROCAMERA" + std::string(9, ' ') + "    2.800" + "      0.0" + "    0.357",
        dash,
        "Parete:PARETE ESTERNA              ",
        " K= 1.370  posizione:Verticale    tipo:Opaca         ",
        head,
        "1    MATTONE PIENO" + std::string(7, ' ') + "    0.500" + "    300.0" + "    0.600",
        "resistenze liminari:" + std::string(27, ' ') + "0.13",
        dash,
        "Parete:SOLAIO SU CANTINA           ",
        " K= 1.100  posizione:Orizzontale  tipo:Opaca         ",
        head,
        "1    SOLETTA LATEROCEMENT" + std::string("    0.720") + "    250.0" + "    0.347",
        "2    INTONACO DI CALCE" + std::string(3, ' ') + "    0.700" + "     14.0" + "    0.020",
        "resistenze liminari:" + std::string(27, ' ') + "0.10",
        dash,
    };
    const ReportBuffer& r = fx.app->report;
    // Stops on a wrong count, so the loop does not compare lines that were never written.
    ASSERT_EQ(r.reportLineCount, expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(r.reportLines[i + 1], expected[i]) << i + 1;
    EXPECT_EQ(r.reportLineStyles[1], kStyleTitle);
    EXPECT_EQ(r.reportLineStyles[3], kStyleSubheading);
    EXPECT_EQ(r.reportLineStyles[4], kStyleNormal);
}

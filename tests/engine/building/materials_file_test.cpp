/*
 * Checks how the materials catalogue travels between materiali.csv, the sorted records in memory,
 * the editing grid and the printed listing. Most tests write a small file into a fixture's folder,
 * call readMaterialsCatalogue and look at the records, the messages or the error raised. The save
 * tests go the other way, from a grid to the file and back into the catalogue. Records, grid rows
 * and report lines are all counted from 1.
 */
#include <gtest/gtest.h>

#include "building_test_util.h"
#include "engine/building/archive_text.h"
#include "engine/building/materials_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

using namespace pdc;
using pdc::test::BuildingFixture;

namespace {
// Index 0 is not a material: the first one is at 1 and the last at materialCount.
const MaterialRecord& material(const AppState& app, std::size_t i) {
    return app.building.materialsCatalogue[i];
}
} // namespace

TEST(MaterialsFile, ReadsFieldsAndSortsByNameIgnoringCase) {
    BuildingFixture fx;
    fx.copyFixture("materiali.csv");
    readMaterialsCatalogue(*fx.app);
    const AppState& app = *fx.app;
    // Stops the test here on a wrong count, since the checks below rely on the position of each
    // material.
    ASSERT_EQ(app.building.materialCount, 4);
    EXPECT_EQ(material(app, 1).name, "ARIA");
    EXPECT_EQ(material(app, 2).name, "BLOCCO CALCESTRUZZO"); // leading ";" and ";;" skipped
    EXPECT_EQ(material(app, 3).name, "intonaco di calce");   // read as written, sorted as upper case
    EXPECT_EQ(material(app, 4).name, "MATTONE PIENO");
    // "MATTONE PIENO;0,72;1800.9;840": decimal comma; the density keeps its decimal, so that a save
    // without edits writes it back unchanged.
    EXPECT_DOUBLE_EQ(material(app, 4).lambda, 0.72);
    EXPECT_DOUBLE_EQ(material(app, 4).density, 1800.9);
    EXPECT_DOUBLE_EQ(material(app, 4).specificHeat, 840.0);
    EXPECT_DOUBLE_EQ(material(app, 2).lambda, 0.5);
    EXPECT_DOUBLE_EQ(material(app, 2).density, 1200.0);
    EXPECT_DOUBLE_EQ(material(app, 2).specificHeat, 880.0);
    // A good read is silent: a message is expected when the file is missing, not on success.
    EXPECT_TRUE(fx.messages.texts.empty());
}

TEST(MaterialsFile, NameOrder) {
    struct Case {
        const char* a;
        const char* b;
        bool aAfterB;
    } cases[] = {
        {"b", "A", true}, // case ignored for a..z
        {"A", "b", false},
        {"MATTONE", "MATTONE PIENO", false}, // a prefix comes first
        {"MATTONE PIENO", "MATTONE", true},
        {"Z", "\xC8", false},   // accented letters by their code, after Z
        {"\xE8", "\xC8", true}, // and are not upper-cased
        {"abc", "ABC", false},
    };
    // The comparison is strict, so names equal but for case, such as "abc" and "ABC", give false.
    // A sort needs this: two equal names must not each claim to come after the other.
    for (const auto& c : cases)
        EXPECT_EQ(nameAfter(c.a, c.b), c.aAfterB) << c.a << " / " << c.b;
}

TEST(MaterialsFile, LowerCaseBThenUpperCaseAListsAFirst) {
    BuildingFixture fx;
    // The file lists b first, so the read has to swap the two. Lambda 4 must arrive with A, which
    // shows that the whole record moves and not just its name.
    fx.write("materiali.csv", "b;1;2;3\r\nA;4;5;6\r\n");
    readMaterialsCatalogue(*fx.app);
    ASSERT_EQ(fx.app->building.materialCount, 2);
    EXPECT_EQ(material(*fx.app, 1).name, "A");
    EXPECT_DOUBLE_EQ(material(*fx.app, 1).lambda, 4);
    EXPECT_EQ(material(*fx.app, 2).name, "b");
}

TEST(MaterialsFile, BlankLinesEmptyCellsAndLongLines) {
    BuildingFixture fx;
    // Blank lines are no material, a field of blanks is an empty cell (0), blanks around a number are
    // allowed, a fifth field is ignored, names are cut to 50 characters.
    fx.write("materiali.csv",
             "TUFO; ;1500;12 \r\n\r\nARGILLA; 0,3 ;1;2\r\n" + std::string(60, 'X') + ";1;2;3;4;5\n");
    // The last line ends in a bare line feed and is still read. After sorting, ARGILLA, TUFO and
    // the row of X take places 1 to 3.
    readMaterialsCatalogue(*fx.app);
    const AppState& app = *fx.app;
    ASSERT_EQ(app.building.materialCount, 3);
    EXPECT_EQ(material(app, 1).name, "ARGILLA");
    EXPECT_DOUBLE_EQ(material(app, 1).lambda, 0.3);
    EXPECT_EQ(material(app, 2).name, "TUFO");
    EXPECT_DOUBLE_EQ(material(app, 2).lambda, 0);
    EXPECT_DOUBLE_EQ(material(app, 2).density, 1500);
    EXPECT_DOUBLE_EQ(material(app, 2).specificHeat, 12);
    EXPECT_EQ(material(app, 3).name, std::string(50, 'X'));
    EXPECT_DOUBLE_EQ(material(app, 3).specificHeat, 3);
}

TEST(MaterialsFile, ADamagedLineIsRefusedNamingFileAndLine) {
    struct Case {
        std::string bytes;
        std::string message; // after the file's path
    } cases[] = {
        {"TUFO;abc;1500;12\r\n", " alla riga 1: lambda (campo 2) non è un numero: «abc»"},
        {"TUFO;0,3;1500;12\r\n\r\nSOLO NOME\r\n",
         " alla riga 3: attesi 4 campi separati da \";\", trovati 1"},
        {"TUFO;0,3;15OO;12\r\n", " alla riga 1: la densità (campo 3) non è un numero: «15OO»"},
        {"TUFO;0,3;1500;1e999\r\n", " alla riga 1: il calore specifico (campo 4) non è un numero: «1e999»"},
    };
    for (const auto& c : cases) {
        BuildingFixture fx;
        fx.write("materiali.csv", c.bytes);
        // The whole text is compared, so a change of wording, field number or path format in the
        // reader breaks this test.
        EXPECT_EQ(thrownText<DataError>([&] { readMaterialsCatalogue(*fx.app); }),
                  W("ERRORE nel file ") + fx.path("materiali.csv") + W(c.message));
    }
}

TEST(MaterialsFile, MissingFileIsToldAndLeavesTheCatalogue) {
    BuildingFixture fx;
    // A record set by hand beforehand lets the test tell a catalogue left alone from one that was
    // emptied.
    fx.app->building.materialCount = 1;
    fx.app->building.materialsCatalogue[1].name = "RESTA";
    readMaterialsCatalogue(*fx.app);
    ASSERT_EQ(fx.messages.texts.size(), 1u);
    EXPECT_EQ(fx.messages.texts[0], " IL FILE:" + fx.path("materiali.csv") + " NON ESISTE!");
    EXPECT_EQ(fx.app->building.materialCount, 1);
    EXPECT_EQ(material(*fx.app, 1).name, "RESTA");
}

TEST(MaterialsFile, MoreThan200MaterialsStopsAtLine201) {
    BuildingFixture fx;
    std::string text;
    for (int i = 201; i >= 1; --i)
        text += "M" + std::to_string(1000 + i) + ";1;1;1\r\n";
    fx.write("materiali.csv", text);
    // The error comes after the first 200 records are in place: the reader raises it and still
    // leaves them usable. M1001, on the line too many, is the one missing below.
    EXPECT_TRUE(throwsNaming<RangeError>([&] { readMaterialsCatalogue(*fx.app); }, fx.path("materiali.csv"),
                                         "riga 201"));
    ASSERT_EQ(fx.app->building.materialCount, 200);
    // The first 200 lines (M1201 down to M1002) are kept, sorted.
    EXPECT_EQ(material(*fx.app, 1).name, "M1002");
    EXPECT_EQ(material(*fx.app, 200).name, "M1201");
}

TEST(MaterialsFile, SaveWritesCellsAsTheyStandAndLeavesOutEmptiedRows) {
    BuildingFixture fx;
    // Cells are addressed column first, then row: columns 1 to 4 hold name, lambda, density and
    // specific heat.
    TextGrid grid(5, 200);
    auto row = [&](int r, const char* d, const char* l, const char* ro, const char* cs) {
        grid.set(1, r, d);
        grid.set(2, r, l);
        grid.set(3, r, ro);
        grid.set(4, r, cs);
    };
    row(1, "sughero", "0,045", " 120.0", " 1670.0");
    row(2, "ARGILLA ESPANSA", "", "350", "920");
    row(3, "", "0.5", "1", "1");            // a removed material: left out
    row(4, "Dopo il vuoto", "1", "2", "3"); // still saved, the rows below a removed one are not lost
    // The result counts the rows written, so the emptied row 3 is not in it.
    EXPECT_EQ(saveMaterialsCatalogue(*fx.app, grid), 3);
    // Names go out in upper case, but number cells keep their text, comma and leading blank
    // included. The empty lambda becomes a single blank because the reader skips doubled
    // semicolons: without it the line would come back with three fields instead of four.
    EXPECT_EQ(fx.read("materiali.csv"),
              "SUGHERO;0,045; 120.0; 1670.0\r\nARGILLA ESPANSA; ;350;920\r\nDOPO IL VUOTO;1;2;3\r\n");
    // The catalogue is the file read back: sorted, upper case, and the empty lambda cell kept its place.
    const AppState& app = *fx.app;
    ASSERT_EQ(app.building.materialCount, 3);
    EXPECT_EQ(material(app, 2).name, "DOPO IL VUOTO");
    EXPECT_EQ(material(app, 1).name, "ARGILLA ESPANSA");
    EXPECT_DOUBLE_EQ(material(app, 1).lambda, 0);
    EXPECT_DOUBLE_EQ(material(app, 1).density, 350);
    EXPECT_DOUBLE_EQ(material(app, 1).specificHeat, 920);
    EXPECT_EQ(material(app, 3).name, "SUGHERO");
    EXPECT_DOUBLE_EQ(material(app, 3).lambda, 0.045);
}

TEST(MaterialsFile, FailedSaveLeavesCatalogueAndRaises) {
    BuildingFixture fx;
    fx.copyFixture("materiali.csv");
    readMaterialsCatalogue(*fx.app);
    // The folder does not exist, so the file cannot be written there and the save has to fail.
    fx.app->folders.archivesFolder = fx.path("non_esiste") + "/";
    TextGrid grid(5, 200);
    grid.set(1, 1, "NUOVO");
    EXPECT_THROW(saveMaterialsCatalogue(*fx.app, grid), IoError);
    // The grid held one material and the catalogue still has four, so a failed write must not have
    // touched the records in memory.
    EXPECT_EQ(fx.app->building.materialCount, 4);
    EXPECT_EQ(material(*fx.app, 1).name, "ARIA");
}

TEST(MaterialsFile, ListingFromTheCatalogue) {
    BuildingFixture fx;
    fx.copyFixture("materiali.csv");
    readMaterialsCatalogue(*fx.app);
    materialsCatalogueReport(*fx.app);
    const ReportBuffer& r = fx.app->report;
    // One heading, four materials and a closing rule make six lines.
    ASSERT_EQ(r.reportLineCount, 6);
    EXPECT_EQ(r.reportLines[1], "Materiale...............................lambda....ro........cs........");
    EXPECT_EQ(r.reportLines[2], "ARIA" + std::string(36, ' ') + " 0.026    " + "     1    " + "1005.0    ");
    // The name is padded to 40 characters (13 + 27), followed by three columns of 10. The density
    // 1800.9 prints as 1801: the listing rounds, while the record keeps its decimal.
    EXPECT_EQ(r.reportLines[5],
              "MATTONE PIENO" + std::string(27, ' ') + " 0.720    " + "  1801    " + " 840.0    ");
    EXPECT_EQ(r.reportLines[6], std::string(56, '-'));
}

/*
 * Exercises the part-load classes end to end: reading them from a file, turning a load ratio into
 * a COP factor, and writing them back. Each test works on a fresh TestApp, whose archives folder
 * is either a private copy of the fixtures or a TempFolder that the test fills. Reading fills
 * heatPumps.partLoadClasses, partLoadFactor looks a class up there by number, and writing saves
 * the same array as onoffinverter.csv. Files and points hold percentages, while the ratio passed
 * in and the factor returned are fractions. Classes and their points count from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/heatpump/part_load.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "heatpump_test_support.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

using namespace pdc;
using pdc::testing::TempFolder;
using pdc::testing::TestApp;

namespace {

// Fills points from index 1 and leaves those past the list as they were. On a fresh class they
// stay (0, 0), just as after a line with few real points.
void setPoints(PartLoadClass& c, std::initializer_list<std::pair<double, double>> points) {
    std::size_t i = 1;
    for (auto [load, factor] : points) {
        c.load[i] = load;
        c.factor[i] = factor;
        ++i;
    }
}

} // namespace

TEST(PartLoad, ReadsTheClassesOfTheFile) {
    TestApp t;
    readPartLoadClasses(*t.app, "onoffinverter.csv");
    // A missing file is told through messages and not thrown, so an empty list shows that the file
    // was found.
    EXPECT_TRUE(t.messages.texts.empty());
    const auto& c = t.app->heatPumps.partLoadClasses;
    EXPECT_EQ(c[1].name, "ON-OFF");
    EXPECT_EQ(c[2].name, "INVERTER");
    EXPECT_EQ(c[3].name, "");
    // The heading line before the first "#" belongs to no class; the blank line after class 1 does not
    // wipe its points.
    double load1[] = {0, 20, 40, 60, 80, 100}, factor1[] = {80, 85, 90, 95, 98, 100};
    double load2[] = {10, 25, 50, 75, 90, 100}, factor2[] = {90.5, 97, 100, 100, 98, 96};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(c[1].load[i], load1[i - 1]) << i;
        EXPECT_EQ(c[1].factor[i], factor1[i - 1]) << i;
        EXPECT_EQ(c[2].load[i], load2[i - 1]) << i;
        EXPECT_EQ(c[2].factor[i], factor2[i - 1]) << i;
    }
    // A data line carries six points; the slots of the array after them stay 0.
    EXPECT_EQ(c[1].load[7], 0);
}

TEST(PartLoad, FactorBetweenAndBeyondThePoints) {
    TestApp t;
    readPartLoadClasses(*t.app, "onoffinverter.csv");
    auto& classes = t.app->heatPumps.partLoadClasses;
    classes[3].name = "CORTA"; // a short data line: points 4..6 read as (0, 0)
    setPoints(classes[3], {{0, 80}, {50, 90}, {100, 100}});
    classes[4].name = "NIENTE"; // no points at all
    // The ratio is compared with the loads as a percentage: 0.5 looks up 50. Class 5 is filled
    // neither by the fixture nor here, so it stands for an untouched slot.
    struct Case {
        int cls;
        double ratio, expected;
    } cases[] = {
        {1, 0.5, 0.925}, // (50 - 40) * (95 - 90) / (60 - 40) + 90 = 92.5 %
        {1, 1.0, 1.0},    {1, 0.4, 0.9},   {1, 0.0, 0.8},
        {1, 0.1, 0.825},  // 80 + 10 * 5 / 20
        {1, 0.7, 0.965},  // 95 + 10 * 3 / 20
        {2, 0.05, 0.905}, // below the first point: its factor
        {2, 0.0, 0.905},  {2, 0.1, 0.905}, {2, 0.2, (90.5 + 10 * 6.5 / 15) / 100},
        {2, 0.6, 1.0},    {2, 0.95, 0.97}, // 98 + 5 * (96 - 98) / 10
        {2, 1.0, 0.96},   {2, 1.3, 0.96},  // above the last point: its factor
        {3, 0.75, 0.95},                   // 90 + 25 * 10 / 50
        {3, 1.0, 1.0},                     // the zero pairs after the last point are no points
        {3, 1.2, 1.0},    {4, 0.0, 1.0},   // a class without points leaves the COP unchanged
        {4, 0.5, 1.0},    {5, 0.5, 1.0},
    };
    for (const auto& c : cases) {
        double f = partLoadFactor(*t.app, c.cls, c.ratio);
        // Classes 4 and 5 hold only (0, 0) pairs, and interpolating between two equal loads would
        // be 0 / 0. This check tells such a result apart from a merely wrong factor.
        EXPECT_FALSE(std::isnan(f)) << c.cls << " " << c.ratio;
        EXPECT_NEAR(f, c.expected, 1e-12) << "class " << c.cls << " ratio " << c.ratio;
    }
    // Valid numbers run from 1 to 10; 11 and 0 are the nearest ones outside.
    EXPECT_THROW(partLoadFactor(*t.app, 11, 0.5), RangeError);
    EXPECT_THROW(partLoadFactor(*t.app, 0, 0.5), RangeError);
}

TEST(PartLoad, FieldSyntaxVariantsReadAlike) {
    // Semicolons and blanks both separate, alone or together, and a leading semicolon makes no
    // empty field. The comma is a decimal mark: were "80,0" split in two, all later loads and
    // factors would shift.
    const char* lines[] = {
        "0;80;20;85;40;90;60;95;80;98;100;100", "0 80 20 85 40 90 60 95 80 98 100 100",
        ";0,0 ; 80,0;20;85 40;90,0  60;95;80;98;100;100",
        "0;80;20;85;40;90;60;95;80;98;100;100;55", // a 13th field is read and not used
    };
    for (const char* line : lines) {
        TempFolder dir;
        // The "#A" line is needed, since points before the first "#" belong to no class.
        dir.write("p.csv", std::string("#A\r\n") + line + "\r\n");
        TestApp t(dir.archives());
        readPartLoadClasses(*t.app, "p.csv");
        const PartLoadClass& c = t.app->heatPumps.partLoadClasses[1];
        double load[] = {0, 20, 40, 60, 80, 100}, factor[] = {80, 85, 90, 95, 98, 100};
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(c.load[i], load[i - 1]) << line;
            EXPECT_EQ(c.factor[i], factor[i - 1]) << line;
        }
    }
}

TEST(PartLoad, UnusualFiles) {
    TempFolder dir;
    // A later data line replaces the points; a "#" alone opens a class without name; fields after the twelfth
    // are surplus; a byte-order mark does not hide the first class.
    dir.write("p.csv", "\xEF\xBB\xBF#A\n1 2 3 4 5 6 7 8 9 10 11 12\n20 30 3 4 5 6 7 8 9 10 11 12\n#\n"
                       "5 6 7 8 9 10 11 12 13 14 15 16 17 18\n");
    TestApp t(dir.archives());
    readPartLoadClasses(*t.app, "p.csv");
    const auto& c = t.app->heatPumps.partLoadClasses;
    EXPECT_EQ(c[1].name, "A");
    // The first data line would give 1 and 2 here; 20 and 30 come from the second.
    EXPECT_EQ(c[1].load[1], 20);
    EXPECT_EQ(c[1].factor[1], 30);
    EXPECT_EQ(c[1].load[2], 3);
    // Fields alternate load and factor, so field 2i is factor i: factor 6 is field 12.
    EXPECT_EQ(c[1].factor[6], 12);
    EXPECT_EQ(c[2].name, "");
    EXPECT_EQ(c[2].load[1], 5);
    EXPECT_EQ(c[2].factor[6], 16);

    // A name is cut to 40 characters.
    dir.write("n.csv", "#" + std::string(45, 'N') + "\n0;80;20;85;40;90;60;95;80;98;100;100\n");
    // A second read into the same state replaces class 1; c is a reference, so it shows the new
    // name.
    readPartLoadClasses(*t.app, "n.csv");
    EXPECT_EQ(c[1].name, std::string(40, 'N'));
}

TEST(PartLoad, ADamagedFileIsRefusedNamingTheLine) {
    struct Case {
        std::string bytes;
        std::string message; // after the file's path
    } cases[] = {
        {"", ": nessuna classe di parzializzazione (nessuna riga che inizia con \"#\")"},
        {"carico;fattore\r\n0;80;20;85\r\n",
         ": nessuna classe di parzializzazione (nessuna riga che inizia con \"#\")"},
        {"#A\n1 2 3 4 5 6 7 8 9 10 11 12\n#B\n20 30\n", " alla riga 4: attesi almeno 12 valori, trovati 2"},
        {"#A\n5 x 7 8 9 10 11 12 13 14 15 16\n", " alla riga 2: il valore 2 non è un numero: «x»"},
        // A class whose line of points is missing (the file cut after its name), values no curve can have.
        {"#A\n1 2 3 4 5 6 7 8 9 10 11 12\n#B\n",
         " alla riga 3: la classe «B» non ha la riga dei suoi punti (carico e fattore)"},
        {"#A\n#B\n1 2 3 4 5 6 7 8 9 10 11 12\n",
         " alla riga 1: la classe «A» non ha la riga dei suoi punti (carico e fattore)"},
        {"#A\n0;80;20;85;40;90;60;95;80;98;100;1e308\n",
         " alla riga 2: il fattore 6 vale 1e+308, fuori dall'intervallo da 0 a 200 %"},
        {"#A\n0;-80;20;85;40;90;60;95;80;98;100;100\n",
         " alla riga 2: il fattore 1 vale -80, fuori dall'intervallo da 0 a 200 %"},
        {"#A\n0;80;20;85;40;90;60;95;80;98;120;100\n",
         " alla riga 2: il carico 6 vale 120, fuori dall'intervallo da 0 a 100 %"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        dir.write("p.csv", c.bytes);
        TestApp t(dir.archives());
        EXPECT_EQ(thrownText<DataError>([&] { readPartLoadClasses(*t.app, "p.csv"); }),
                  W("ERRORE nel file ") + dir.archives() + W("p.csv") + W(c.message));
    }
}

TEST(PartLoad, MissingFileLeavesTheClasses) {
    TempFolder dir;
    TestApp t(dir.archives());
    // A marker: it would be lost if the classes were cleared before the file is found to be
    // missing.
    t.app->heatPumps.partLoadClasses[1].name = "kept";
    readPartLoadClasses(*t.app, "onoffinverter.csv");
    // Stops the test here when there is no message, as the next line indexes the first one.
    ASSERT_EQ(t.messages.texts.size(), 1u);
    EXPECT_EQ(t.messages.texts[0], " IL FILE:" + dir.archives() + "onoffinverter.csv NON ESISTE!");
    EXPECT_EQ(t.app->heatPumps.partLoadClasses[1].name, "kept");
}

TEST(PartLoad, MoreThanTenClassesIsARangeError) {
    TempFolder dir;
    std::string bytes;
    for (int i = 1; i <= 11; ++i)
        bytes += "#C" + std::to_string(i) + "\r\n" + std::to_string(i) + ";100;0;0;0;0;0;0;0;0;0;0\r\n";
    dir.write("p.csv", bytes);
    TestApp t(dir.archives());
    EXPECT_TRUE(throwsNaming<RangeError>([&] { readPartLoadClasses(*t.app, "p.csv"); },
                                         dir.archives() + "p.csv", "riga 21"));
    // The ten classes read before the error stay filled; the load equals the class number, which
    // shows that each went to its own slot.
    EXPECT_EQ(t.app->heatPumps.partLoadClasses[10].name, "C10");
    EXPECT_EQ(t.app->heatPumps.partLoadClasses[10].load[1], 10);
}

TEST(PartLoad, WritesEveryNamedClassWithEveryDecimalIntoTheFileReadAtStart) {
    TempFolder dir;
    TestApp t(dir.archives());
    auto& c = t.app->heatPumps.partLoadClasses;
    c[1].name = "ON-OFF";
    setPoints(c[1], {{0, 80}, {20, 85}, {40, 90}, {60, 95}, {80, 98}, {100, 100}});
    setPoints(c[2], {{5, 5}}); // no name: keeps its place, so that INV stays class 3
    c[3].name = "INV";
    setPoints(c[3], {{5, 9.96}, {10, 95}, {25, 97.26}, {50, 100}, {75, 100}, {100, 96}});
    c[6].name = "SESTA"; // beyond the five the window edits: kept in the file all the same, at number 6
    dir.write("onoffinverter.csv", std::string(500, 'x')); // an older, longer file is replaced whole
    writePartLoadClasses(*t.app);
    // Classes are written up to the last named one, so 7 to 10 are absent while the unnamed 2, 4
    // and 5 hold their places. Values get one decimal, or more when needed: 9.96 would otherwise
    // become 10.0.
    EXPECT_EQ(dir.read("onoffinverter.csv"),
              "#ON-OFF\r\n"
              " 0.0; 80.0; 20.0; 85.0; 40.0; 90.0; 60.0; 95.0; 80.0; 98.0;100.0;100.0\r\n"
              "#\r\n"
              " 5.0; 5.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0\r\n"
              "#INV\r\n"
              " 5.0;9.96; 10.0; 95.0; 25.0;97.26; 50.0;100.0; 75.0;100.0;100.0; 96.0\r\n"
              "#\r\n"
              " 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0\r\n"
              "#\r\n"
              " 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0\r\n"
              "#SESTA\r\n"
              " 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0; 0.0\r\n");
    EXPECT_EQ(dir.read("onoffinverter.csv.bak"), std::string(500, 'x')); // the file replaced, kept beside it
    EXPECT_FALSE(std::filesystem::exists(dir.path / "onoffinverter.csv.tmp~"));
}

TEST(PartLoad, WrittenClassesReadBackTheSame) {
    TestApp first;
    readPartLoadClasses(*first.app, "onoffinverter.csv");
    TempFolder dir;
    // The folder is switched only after reading, so the classes come from the fixture copy and go
    // to an empty folder.
    first.app->folders.archivesFolder = dir.archives();
    writePartLoadClasses(*first.app);
    TestApp second(dir.archives());
    readPartLoadClasses(*second.app, "onoffinverter.csv");
    // Covers all ten classes and ten points, so slots that the file does not fill must match too.
    for (int n = 1; n <= 10; ++n) {
        const PartLoadClass& a = first.app->heatPumps.partLoadClasses[n];
        const PartLoadClass& b = second.app->heatPumps.partLoadClasses[n];
        EXPECT_EQ(a.name, b.name) << n;
        for (int i = 1; i <= 10; ++i) {
            EXPECT_EQ(a.load[i], b.load[i]) << n << " " << i;
            EXPECT_EQ(a.factor[i], b.factor[i]) << n << " " << i;
        }
    }
}

// Classes without a name: the one before a named class reads back at its number; with none named nothing
// is written, as the next start would find no class.
TEST(PartLoad, UnnamedClassesKeepTheNumbersOfTheOthers) {
    TempFolder dir;
    TestApp t(dir.archives());
    auto& c = t.app->heatPumps.partLoadClasses;
    setPoints(c[1], {{0, 90}, {100, 100}});
    c[2].name = "DUE";
    setPoints(c[2], {{0, 70}, {100, 100}});
    writePartLoadClasses(*t.app);
    TestApp back(dir.archives());
    readPartLoadClasses(*back.app, "onoffinverter.csv");
    EXPECT_EQ(back.app->heatPumps.partLoadClasses[2].name, "DUE");
    // Ratio 0 falls on the first point, so the result is its factor: 70 % gives 0.70 for class 2,
    // and 90 % gives 0.90 for the unnamed class 1, which still works by number.
    EXPECT_DOUBLE_EQ(partLoadFactor(*back.app, 2, 0), 0.70);
    EXPECT_DOUBLE_EQ(partLoadFactor(*back.app, 1, 0), 0.90);

    // Now no class has a name, though both still have their points.
    c[2].name.clear();
    const std::string before = dir.read("onoffinverter.csv");
    const auto told = test::thrownText<IoError>([&] { writePartLoadClasses(*t.app); });
    ASSERT_TRUE(told.has_value());
    EXPECT_NE(told->find("nessuna classe di parzializzazione ha un nome"), std::string::npos) << *told;
    // The refusal must come before the file is touched, so the earlier contents remain.
    EXPECT_EQ(dir.read("onoffinverter.csv"), before);
}

TEST(PartLoad, WriteIntoAMissingFolderIsAnIoError) {
    TempFolder dir;
    TestApp t(dir.archives() + "nowhere/");
    // Without a named class the write would fail with IoError for that reason, and the missing
    // folder would not be tested.
    t.app->heatPumps.partLoadClasses[1].name = "A";
    EXPECT_THROW(writePartLoadClasses(*t.app), IoError);
}

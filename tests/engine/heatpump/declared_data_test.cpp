/*
 * Checks how declared EN 14825 data gets from dati_en14825.csv into the heat pumps and back to the
 * file. The data file refers to pumps by name, so the tests read the archive first and call
 * readDeclaredData second; slots 1 to 3 of declaredData then run parallel to heatPumpArchive.
 * Inside a slot, application[0] takes the rows beginning with 35 and application[1] those
 * beginning with 55. The round trips write, read again and compare, while the last test fills the
 * same structure from named columns without a file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/shell/encoding.h"
#include "heatpump_test_support.h"

namespace pdc {
namespace {

using testing::TestApp;

// The fixture archive holds "Aria-Acqua UNI 6", "Inverter 7 kW" and "Pompa,X".
const char* const kFile = "# commento\r\n"
                          "Inverter 7 kW\r\n"
                          "35;7.65;4.75;187;-7;-10;6.78;3.05;0.9;4.05;4.64;0.9;2.65;6.37;0.9;2.97;6.96;0.965;"
                          "6.78;3.05;6.12;2.91;\r\n"
                          "55;7,5;3.81;150;-7;-10;6.58;2.29;0.9;4;3.81;0.9;2.57;4.98;0.9;2.89;5.93;0.969;6."
                          "58;2.29;6.03;2.12;0.9\r\n"
                          "Pompa sconosciuta\r\n"
                          "35;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1\r\n"
                          "Pompa,X\r\n"
                          "35;8;4.1;;-7;-10;7.2;abc;0.9\r\n";

// Rows belong to the name line above them. "Pompa sconosciuta" matches no archive name, and its
// row of ones must not fall to the pump before it: the inverter's 35 row still gives 7.65, not 1.
TEST(DeclaredData, FileIsReadIntoThePumpsOfTheSameName) {
    TestApp t;
    AppState& app = *t.app;
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
    t.own.write("dati_en14825.csv", kFile);
    readDeclaredData(app);

    EXPECT_TRUE(app.heatPumps.declaredData[1].empty()); // "Aria-Acqua UNI 6": no lines
    const DeclaredSeasonalData& inverter = app.heatPumps.declaredData[2];
    const DeclaredApplication& low = inverter.application[0];
    EXPECT_EQ(low.value[kDeclPrated], 7.65);
    EXPECT_EQ(low.value[kDeclEtas], 187);
    EXPECT_EQ(low.value[kDeclCdhP12], 0.965);
    EXPECT_FALSE(low.value[kDeclCdhTol].has_value()); // the last field left empty
    EXPECT_EQ(checkDeclared(low).status, DeclaredStatus::ok);
    EXPECT_EQ(inverter.application[1].value[kDeclPrated], 7.5); // decimal comma
    EXPECT_EQ(inverter.application[1].value[kDeclCdhTol], 0.9);

    // A field that is not a number marks that application, naming the field, the file and the line.
    const DeclaredApplication& x = app.heatPumps.declaredData[3].application[0];
    // 7.2 stands just before the bad field and is still stored. The problem is kept beside the
    // values, and checkDeclared then rejects the application as a whole.
    EXPECT_EQ(x.value[kDeclPdhM7], 7.2);
    DeclaredCheck check = checkDeclared(x);
    EXPECT_EQ(check.status, DeclaredStatus::invalid);
    // The line number counts from 1 and includes the leading "#" line: comment 1, inverter 2 to 4,
    // unknown pump 5 and 6, "Pompa,X" 7, its row 8.
    EXPECT_EQ(check.reason,
              W("dati EN 14825 non validi: COP -7 °C non è un numero: \"abc\" (dati_en14825.csv, riga 8)"));
    EXPECT_TRUE(app.heatPumps.declaredData[3].application[1].empty());
}

// A missing file still has an effect: the slots are cleared, so the value planted in slot 2 must
// not survive the read. Unlike a missing archive file, it sends no message.
TEST(DeclaredData, MissingFileMeansNoDataAndNoMessage) {
    TestApp t;
    readHeatPumpArchive(*t.app, "semplificato_nuovo.csv");
    t.app->heatPumps.declaredData[2].application[0].value[kDeclScop] = 4; // left from before
    readDeclaredData(*t.app);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_TRUE(t.app->heatPumps.declaredData[i].empty()) << i;
    EXPECT_TRUE(t.messages.texts.empty());
}

TEST(DeclaredData, WrittenLinesReadBackTheSameData) {
    TestApp t;
    AppState& app = *t.app;
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
    t.own.write("dati_en14825.csv", kFile);
    readDeclaredData(app);
    app.heatPumps.declaredData[3] = {}; // drop the pump with the bad field
    // A copy, because the read further down replaces the data in app.
    auto before = app.heatPumps.declaredData;

    std::vector<std::string> lines = declaredDataLines(app.heatPumps);
    for (const auto& line : lines)
        EXPECT_LE(line.size(), 130u) << line;
    // The row comes out exactly as kFile has it. The empty last field is written as the closing
    // semicolon, so reading it leaves kDeclCdhTol unset again.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "35;7.65;4.75;187;-7;-10;6.78;3.05;0.9;4.05;4.64;0.9;2.65;6.37;0.9;2.97;6.96;0.965;6."
                        "78;3.05;6.12;2.91;"),
              lines.end());
    writeDeclaredData(app);
    readDeclaredData(app);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(app.heatPumps.declaredData[i], before[i]) << i;
}

// The category line after a name is optional: a file without it (as every file written before it
// existed) reads with the category not declared, so the default from the 55 °C data counts.
TEST(DeclaredData, TheCategoryLineIsReadWrittenAndOptional) {
    // `declared` is what the line said, `low` the answer that results. The first and last cases
    // both give low = false, but nullopt leaves the decision to the 55 °C data while false was
    // stated in the file. The byte \xEC is "ì" in Latin-1, so "sì" counts like "si".
    struct Case {
        const char* line; // after "Inverter 7 kW"
        std::optional<bool> declared;
        bool low;
    } cases[] = {{"", std::nullopt, false},
                 {"bassa temperatura;si\r\n", true, true},
                 {"bassa temperatura;s\xEC\r\n", true, true},
                 {"bassa temperatura;no\r\n", false, false}};
    for (const auto& c : cases) {
        TestApp t;
        AppState& app = *t.app;
        readHeatPumpArchive(app, "semplificato_nuovo.csv");
        std::string file = kFile;
        // find returns the first match, the inverter's 35 row, so the line lands between the name
        // and its data.
        file.insert(file.find("35;7.65"), c.line);
        t.own.write("dati_en14825.csv", file);
        readDeclaredData(app);
        const DeclaredSeasonalData& inverter = app.heatPumps.declaredData[2];
        EXPECT_EQ(inverter.lowTemperature, c.declared) << c.line;
        EXPECT_EQ(inverter.isLowTemperature(), c.low) << c.line;
        EXPECT_EQ(inverter.application[0].value[kDeclPrated], 7.65) << c.line; // the data still read
        EXPECT_EQ(inverter.application[1].value[kDeclPrated], 7.5) << c.line;

        app.heatPumps.declaredData[3] = {};
        auto before = app.heatPumps.declaredData;
        writeDeclaredData(app);
        readDeclaredData(app);
        EXPECT_EQ(app.heatPumps.declaredData[2], before[2]) << c.line;
    }
    // Without 55 °C data and without the line, the pump is a low-temperature one.
    DeclaredSeasonalData only35;
    only35.application[0].value[kDeclPrated] = 5;
    EXPECT_TRUE(only35.isLowTemperature());
}

// Declared data is tied to a pump by name, so saving the archive has to store it under the new
// name as well. Otherwise the data file would still say "Inverter 7 kW" and the renamed pump would
// read back empty.
TEST(DeclaredData, SavingTheArchiveKeepsTheDataOfARenamedPump) {
    TestApp t;
    AppState& app = *t.app;
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
    t.own.write("dati_en14825.csv", kFile);
    readDeclaredData(app);
    auto inverter = app.heatPumps.declaredData[2];
    app.heatPumps.heatPumpArchive[2].name = "Inverter 7 kW nuova";
    writeHeatPumpArchive(app);

    // A second app on the same folder shares no memory with the first, so what it finds came from
    // the saved files.
    TestApp fresh(t.own.archives());
    readHeatPumpArchive(*fresh.app, "semplificato_nuovo.csv");
    readDeclaredData(*fresh.app);
    EXPECT_EQ(fresh.app->heatPumps.heatPumpArchive[2].name, "Inverter 7 kW nuova");
    EXPECT_EQ(fresh.app->heatPumps.declaredData[2], inverter);
}

TEST(DeclaredData, ASaveKeepsTheFileItReplacesAndItsStamp) {
    TestApp t;
    AppState& app = *t.app;
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
    t.own.write("dati_en14825.csv", kFile);
    readDeclaredData(app);
    const std::string path = t.own.archives() + "dati_en14825.csv";
    // Reading remembers the state of the file; this is the baseline for the later checks.
    EXPECT_FALSE(app.disk.changedSinceRemembered(path));

    app.heatPumps.declaredData[3] = {};
    app.heatPumps.declaredData[2].application[0].value[kDeclScop] = 4.5;
    writeDeclaredData(app);
    // The file replaced is kept, byte for byte, beside the new one; the new one is this copy's own.
    std::ifstream bak(path + ".bak", std::ios::binary);
    // The extra parentheses around the first argument keep the line from being parsed as a
    // function declaration.
    std::string kept((std::istreambuf_iterator<char>(bak)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, kFile);
    // The save has to refresh the remembered state too, or the program's own write would look like
    // a change made by another copy.
    EXPECT_FALSE(app.disk.changedSinceRemembered(path));
    readDeclaredData(app);
    EXPECT_EQ(app.heatPumps.declaredData[2].application[0].value[kDeclScop], 4.5);

    // Another copy of the program writing the file is seen.
    t.own.write("dati_en14825.csv", "Inverter 7 kW\r\n35;8\r\n");
    EXPECT_TRUE(app.disk.changedSinceRemembered(path));
}

TEST(DeclaredData, KeymarkColumnsOfARow) {
    std::map<std::string, std::string> row{
        {"en14825avg_low35_prated_kW", "7.65"}, {"en14825avg_low35_scop", "4.75"},
        {"en14825avg_low35_cdh_tol", ""},       {"en14825avg_med55_prated_kW", "7.50"},
        {"en14825avg_med55_scop", "n/a"},
    };
    // An absent column and an empty cell both come back as an empty string, so both mean "not
    // declared" and neither is a problem.
    auto cell = [&](std::string_view column) {
        auto it = row.find(std::string(column));
        return it == row.end() ? std::string() : it->second;
    };
    DeclaredApplication low = declaredFromKeymark(0, cell);
    EXPECT_EQ(low.value[kDeclPrated], 7.65);
    EXPECT_EQ(low.value[kDeclScop], 4.75);
    EXPECT_FALSE(low.value[kDeclCdhTol].has_value());
    EXPECT_TRUE(low.problem.empty());
    DeclaredApplication medium = declaredFromKeymark(1, cell);
    EXPECT_EQ(medium.value[kDeclPrated], 7.5);
    EXPECT_FALSE(medium.value[kDeclScop].has_value());
    // There is no file or line to name here, so the text holds just the field and the content that
    // could not be read.
    EXPECT_EQ(medium.problem, W("SCOP non è un numero: \"n/a\""));
    EXPECT_EQ(keymarkColumn(1, kDeclPdhBiv), "en14825avg_med55_pdh_tbiv_kW");
}

} // namespace
} // namespace pdc

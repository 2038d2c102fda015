/*
 * Exercises saving and loading a project as a pair of files: the fixed 928-byte record and a text
 * file beside it with two tick boxes and the notes. Round trips go through saveProject and
 * loadProject, while damaged input is built from recordBytes and writeText, so the loader meets
 * bytes that a normal save would not produce. The failure tests take a snapshot of the open
 * project or of the files first and compare it afterwards, because a refused load or save must
 * leave them as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "test_support.h"
#include "test_system.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

using namespace pdc;
using pdc::test::fileText;
using pdc::test::recordBytes;
using pdc::test::TempDir;
using pdc::test::TestApp;
using pdc::test::writeText;

// The new extension replaces the last 4 characters without looking for a dot: "casa" is exactly 4
// long, so nothing of it remains. A name shorter than that, such as "abc", also leaves just the
// extension.
TEST(ProjectFile, CompanionNames) {
    struct Case {
        const char* project;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"villa.GEN", ".opz", "villa.opz"},
        {"villa.GEN", ".sup", "villa.sup"},
        {"C:\\progetti_pdc\\casa.gen", ".opz", "C:\\progetti_pdc\\casa.opz"},
        {"casa.dat", ".opz", "casa.opz"},
        {"casa", ".opz", ".opz"}, // the last 4 characters go, whatever they are
        {"abc", ".sup", ".sup"},
        {"", ".opz", ".opz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(companionPath(c.project, c.extension), c.expected) << c.project;
}

TEST(ProjectFile, SaveWritesRecordAndOptionsNamedAfterThePath) {
    TestApp app;
    setProjectDefaults(*app);
    app->ui.buildingSheetChecked = true;
    app->ui.notes = {"riga uno"};
    TempDir dir;
    struct Case {
        const char* file;
        const char* options;
    } cases[] = {{"villa.GEN", "villa.opz"}, {"casa.dat", "casa.opz"}, {"x.gen", "x.opz"}};
    // The same project is saved under three names in turn, so a save that kept its path in the
    // application would show up in the checks after the loop.
    for (const auto& c : cases) {
        saveProject(*app, dir.file(c.file));
        EXPECT_EQ(fileText(dir.file(c.file)).size(), 928u) << c.file;
        EXPECT_EQ(fileText(dir.file(c.options)), "1\r\n0\r\nriga uno\r\n") << c.file;
    }
    // Saving changes neither the record's file name nor the edit.
    EXPECT_EQ(app->project.projectFileName, "");
    EXPECT_EQ(app->ui.projectFileEdit, "");
}

// The options are compared as bytes before they are loaded again, so a writer and a reader that
// share the same mistake cannot pass. An empty note in the middle or at the end has to survive as
// a line of its own, and accented letters take one byte each: ì is EC, ù is F9.
TEST(ProjectFile, FlagsAndNotesRoundTrip) {
    struct Case {
        bool sheet;
        bool shift;
        std::vector<std::string> notes;
        const char* optionsBytes;
    } cases[] = {
        {false, false, {}, "0\r\n0\r\n"},
        {true, false, {"nota"}, "1\r\n0\r\nnota\r\n"},
        {false, true, {"prima", "", "terza"}, "0\r\n1\r\nprima\r\n\r\nterza\r\n"},
        {true, true, {"ultima vuota", ""}, "1\r\n1\r\nultima vuota\r\n\r\n"},
        {true, true, {W("Forlì: più isolamento")}, "1\r\n1\r\nForl\xEC: pi\xF9 isolamento\r\n"},
    };
    // Shared by all cases, so each save after the first goes over the p.gen and p.opz of the case
    // before and must replace their whole content.
    TempDir dir;
    for (const auto& c : cases) {
        TestApp app;
        setProjectDefaults(*app);
        app->project.floorArea = 87.5;
        app->project.temperatureShift = -1.5;
        app->project.selectedLocationName = W("Forlì");
        app->ui.buildingSheetChecked = c.sheet;
        app->ui.temperatureShiftChecked = c.shift;
        app->ui.notes = c.notes;
        std::string path = dir.file("p.gen");
        saveProject(*app, path);
        EXPECT_EQ(fileText(dir.file("p.opz")), c.optionsBytes);

        TestApp back;
        // Both boxes start opposite to what is expected, so a load that leaves them alone fails.
        back->ui.buildingSheetChecked = !c.sheet;
        back->ui.temperatureShiftChecked = !c.shift;
        loadProject(*back, path);
        EXPECT_EQ(back->ui.buildingSheetChecked, c.sheet);
        EXPECT_EQ(back->ui.temperatureShiftChecked, c.shift);
        EXPECT_EQ(back->ui.notes, c.notes);
        EXPECT_EQ(back->project.floorArea, 87.5);
        EXPECT_EQ(back->project.temperatureShift, -1.5);
        EXPECT_EQ(back->project.selectedLocationName, "Forl\xEC");
    }
}

// loadProject adds to ui.notes and does not clear it. A caller that wants just the notes of the
// file has to empty the list first.
TEST(ProjectFile, LoadAppendsNotesToThoseAlreadyShown) {
    TempDir dir;
    TestApp app;
    setProjectDefaults(*app);
    app->ui.notes = {"b"};
    saveProject(*app, dir.file("p.gen"));
    app->ui.notes = {"a"};
    loadProject(*app, dir.file("p.gen"));
    EXPECT_EQ(app->ui.notes, (std::vector<std::string>{"a", "b"}));
}

// The two lines are judged separately, and a line that is there but is not exactly "1" unticks its
// box. A line that is missing leaves its box alone: with the content "1" the sheet gets ticked,
// while the shift keeps the true it had before.
TEST(ProjectFile, OptionLinesTickOnlyOnExactlyOne) {
    struct Case {
        const char* options; // nullptr = no options file
        bool sheetBefore, shiftBefore;
        bool sheet, shift;
        std::vector<std::string> notes;
    } cases[] = {
        {"1 \r\n1\r\n", true, false, false, true, {}},    // "1 " is not "1"
        {"1\n0\nLF\n", false, true, true, false, {"LF"}}, // LF endings too
        {"1", false, true, true, true, {}},               // no line 2: that box stays
        {"", true, true, true, true, {}},                 // empty file: nothing changes
        {nullptr, true, false, true, false, {"kept"}},    // no file: boxes and notes as they were
        {"x\r\n\r\n", true, true, false, false, {}},
    };
    TempDir dir;
    TestApp maker;
    setProjectDefaults(*maker);
    for (const auto& c : cases) {
        std::string path = dir.file("o.gen");
        saveProject(*maker, path);
        // The save just above wrote an o.opz of its own. Without removing it, the case with no
        // options file would read that one.
        std::filesystem::remove(dir.file("o.opz"));
        if (c.options) writeText(dir.file("o.opz"), c.options);
        TestApp app;
        app->ui.buildingSheetChecked = c.sheetBefore;
        app->ui.temperatureShiftChecked = c.shiftBefore;
        // Needed just for the case with no options file. In the others the list starts empty,
        // since loading appends and an earlier note would end up in the result.
        if (!c.options) app->ui.notes = {"kept"};
        loadProject(*app, path);
        EXPECT_EQ(app->ui.buildingSheetChecked, c.sheet) << (c.options ? c.options : "(none)");
        EXPECT_EQ(app->ui.temperatureShiftChecked, c.shift) << (c.options ? c.options : "(none)");
        EXPECT_EQ(app->ui.notes, c.notes) << (c.options ? c.options : "(none)");
    }
}

// The name inside the record can be out of date once a file has been moved or copied, so after
// loading the path actually read wins, in the record and in the edit alike.
TEST(ProjectFile, LoadedProjectNamesTheFileItWasReadFrom) {
    TempDir dir;
    TestApp app;
    setProjectDefaults(*app);
    app->project.projectFileName = "C:\\progetti_pdc\\vecchio.gen";
    saveProject(*app, dir.file("spostato.gen"));
    std::string onDisk = fileText(dir.file("spostato.gen"));
    // Byte 0 is the length, so the text starts at 1; the old path is 27 characters long. This
    // proves the stale name really is on disk before the load replaces it.
    EXPECT_EQ(onDisk.substr(1, 27), "C:\\progetti_pdc\\vecchio.gen");

    TestApp back;
    loadProject(*back, dir.file("spostato.gen"));
    EXPECT_EQ(back->ui.projectFileEdit, dir.file("spostato.gen"));
    EXPECT_EQ(back->project.projectFileName, dir.file("spostato.gen"));
}

// Only the first 928 bytes count, so a longer file is accepted. No options file is written here
// either, and the load still succeeds.
TEST(ProjectFile, BytesAfterTheRecordAreIgnored) {
    TempDir dir;
    TestApp app;
    setProjectDefaults(*app);
    app->project.flowTemp = 45;
    auto bytes = recordBytes(app->project);
    writeText(dir.file("lungo.gen"), bytes + std::string(100, '\x7F'));
    TestApp back;
    loadProject(*back, dir.file("lungo.gen"));
    EXPECT_EQ(back->project.flowTemp, 45);
}

// A file that cannot give a whole record is refused before anything of the open project changes.
TEST(ProjectFile, UnreadableProjectLeavesTheOpenProjectUntouched) {
    TempDir dir;
    TestApp maker;
    setProjectDefaults(*maker);
    maker->project.floorArea = 300;
    std::string full = recordBytes(maker->project);

    // The sizes cover one byte short of a record, an empty file, half a record and no file at all.
    struct Case {
        const char* name;
        std::size_t size; // bytes written; npos = no file
    } cases[] = {
        {"corto.gen", 927}, {"vuoto.gen", 0}, {"mezzo.gen", 464}, {"assente.gen", std::string::npos}};
    for (const auto& c : cases) {
        std::string path = dir.file(c.name);
        if (c.size != std::string::npos) {
            writeText(path, full.substr(0, c.size));
            // A valid options file with both boxes ticked and a note. If the loader read it before
            // it had the whole record, the checks on notes and boxes below would fail.
            writeText(companionPath(path, ".opz"), "1\r\n1\r\nnota del file rotto\r\n");
        }

        TestApp app;
        setProjectDefaults(*app);
        app->project.projectFileName = "aperto.gen";
        app->ui.projectFileEdit = "aperto.gen";
        app->ui.notes = {"mie note"};
        app->ui.buildingSheetChecked = false;
        app->ui.temperatureShiftChecked = false;
        // Comparing the record as bytes covers every field at once, including ones added later.
        std::string before = recordBytes(app->project);

        EXPECT_TRUE(throwsNaming<IoError>([&] { loadProject(*app, path); }, path));
        EXPECT_EQ(recordBytes(app->project), before) << c.name;
        EXPECT_EQ(app->ui.projectFileEdit, "aperto.gen") << c.name;
        EXPECT_EQ(app->ui.notes, std::vector<std::string>{"mie note"}) << c.name;
        EXPECT_FALSE(app->ui.buildingSheetChecked) << c.name;
        EXPECT_FALSE(app->ui.temperatureShiftChecked) << c.name;
    }
}

// A record whose numbers are not numbers, or whose indices point beyond their tables, is no project: it is
// refused naming the file and each field, and the open project stays as it was.
TEST(ProjectFile, AGarbledRecordIsRefusedNamingFileAndField) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The index cases show inclusive upper limits: 101 is the first value refused where 100 is
    // allowed, and 11 where 10 is. 51373 and 65535 do not fit a signed 16-bit number, so the
    // message also proves that indices are read as unsigned; otherwise 65535 would be reported as
    // -1. Element 3 of monthlyDhwDemand is March, so months count from 1.
    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, which is why NaN and
        // infinity are passed in as arguments.
        void (*spoil)(ProjectRecord&, double, double);
        const char* message; // after "ERRORE nel file progetto PATH: "
    } cases[] = {
        {"NaN flow", [](ProjectRecord& r, double n, double) { r.flowTemp = n; },
         "il campo «temperatura mandata riscaldamento» vale NaN"},
        {"infinite price", [](ProjectRecord& r, double, double i) { r.electricityPrice = i; },
         "il campo «costo energia elettrica[Euro/kwh]» vale infinito"},
        {"NaN month", [](ProjectRecord& r, double n, double) { r.monthlyDhwDemand[3] = n; },
         "il campo «fabbisogno ACS Marzo» vale NaN"},
        {"two faults",
         [](ProjectRecord& r, double n, double i) {
             // Set in the opposite order to the message, which names dhwTemp first: faults are
             // listed in the loader's own field order, and all of them are reported, not just the
             // first.
             r.floorArea = -i;
             r.dhwTemp = n;
         },
         "il campo «temperatura ingresso ACS» vale NaN; il campo «superficie appartamento[mq]» vale "
         "-infinito"},
        {"municipality", [](ProjectRecord& r, double, double) { r.selectedMunicipality = 51373; },
         "il campo «comune scelto» vale 51373: deve essere da 0 a 8200"},
        {"heat pump", [](ProjectRecord& r, double, double) { r.selectedHeatPump = 101; },
         "il campo «pompa di calore scelta» vale 101: deve essere da 0 a 100"},
        {"class", [](ProjectRecord& r, double, double) { r.selectedPartLoadClass = 11; },
         "il campo «parzializzazione scelta» vale 11: deve essere da 0 a 10"},
        {"province", [](ProjectRecord& r, double, double) { r.referenceProvince = 65535; },
         "il campo «provincia di riferimento» vale 65535: deve essere da 0 a 110"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        TestApp maker;
        setProjectDefaults(*maker);
        c.spoil(maker->project, nan, inf);
        const std::string path = dir.file("guasto.gen");
        // Written directly from the record bytes, so the test does not depend on how saveProject
        // treats such values.
        writeText(path, recordBytes(maker->project));

        TestApp app;
        setProjectDefaults(*app);
        app->ui.projectFileEdit = "aperto.gen";
        const std::string before = recordBytes(app->project);
        // The whole text is compared, so a change to the wording, the limits or the order of the
        // faults has to be made here as well.
        EXPECT_EQ(thrownText<DataError>([&] { loadProject(*app, path); }),
                  W("ERRORE nel file progetto ") + path + ": " + W(c.message))
            << c.what;
        EXPECT_EQ(recordBytes(app->project), before) << c.what;
        EXPECT_EQ(app->ui.projectFileEdit, "aperto.gen") << c.what;
    }
}

TEST(ProjectFile, FailedSaveKeepsThePreviousFileAndIsReported) {
    // Where a folder cannot be made read-only the save would succeed and the test would mean
    // nothing, so it is skipped.
    if (!pdc::test::foldersCanBeReadOnly()) GTEST_SKIP() << "this system has no read-only folders";
    TempDir dir;
    TestApp app;
    setProjectDefaults(*app);
    app->project.floorArea = 111;
    app->ui.notes = {"vecchie note"};
    std::string path = dir.file("casa.gen");
    saveProject(*app, path);
    std::string oldProject = fileText(path);
    std::string oldOptions = fileText(dir.file("casa.opz"));

    // The folder has been made read-only since.
    std::filesystem::permissions(
        dir.file(""), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    // Both the record and the notes differ from what is on disk, so a write to either file would
    // show in the comparisons below.
    app->project.floorArea = 222;
    app->ui.notes = {"nuove note"};
    EXPECT_EQ(thrownText<IoError>([&] { saveProject(*app, path); }),
              "ERRORE DI I/O su disco! " + path + W(": impossibile salvare, cartella di sola lettura"));
    // Write permission has to come back before the temporary folder can be emptied. The check
    // above is an EXPECT, so this line is reached even when that check fails.
    std::filesystem::permissions(dir.file(""), std::filesystem::perms::owner_all);
    EXPECT_EQ(fileText(path), oldProject);
    EXPECT_EQ(fileText(dir.file("casa.opz")), oldOptions);
    // Beyond equal bytes, the old project must still load, with 111 and not the 222 left in
    // memory.
    TestApp back;
    loadProject(*back, path);
    EXPECT_EQ(back->project.floorArea, 111);
}

// The folder "manca" is never created by the test. Saving must report the failure with an IoError
// and leave no project file at that path.
TEST(ProjectFile, SaveIntoAMissingFolderIsReported) {
    TempDir dir;
    TestApp app;
    setProjectDefaults(*app);
    std::string path = dir.file("manca/casa.gen");
    EXPECT_THROW(saveProject(*app, path), IoError);
    EXPECT_FALSE(fileExists(path));
}

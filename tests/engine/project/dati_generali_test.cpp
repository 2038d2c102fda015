/*
 * Drives the model of the general-data window without a real window: a test application holds the
 * state, a fake host answers the dialogs and logs what is opened, and a replaceable callable
 * mostly takes the place of the calculation. Text put in the parameter grid reaches the project
 * record through readParameterGrid, which the save, chooser, exit and "Calcola" handlers rely on.
 * "Calcola" then checks the values, asks about unsaved changes, runs the calculation and opens the
 * report. Most tests must call showProjectInWindow before editing a cell, since that call fills
 * every row. The last tests follow values through to the saved file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/calculation/run.h"
#include "engine/project/dati_generali.h"
#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/typed_number.h"
#include "engine/state/report_writer.h"
#include "test_support.h"

#include "expect_error.h"

using pdc::test::thrownText;
using pdc::test::throwsNaming;

using namespace pdc;
using pdc::test::fileText;
using pdc::test::TempDir;
using pdc::test::TestApp;

namespace {

// Records what the window was asked to open and answers the file dialogs.
struct FakeHost : DatiGeneraliHost {
    // One log in call order for windows and file dialogs alike, so comparing the whole vector also
    // proves that nothing else was opened.
    std::vector<std::string> opened;
    // Left empty, the dialog counts as cancelled; a test sets a path to play the user choosing a
    // file. The save answer works the same way.
    std::optional<std::string> openAnswer;
    std::optional<std::string> saveAnswer;
    std::string proposed;
    std::string folder;
    std::string filter;
    // Runs while the chooser would be on screen. A test uses it to look at the state at that
    // moment, or to change the selection as a user would, before the handler gets control back.
    std::function<void()> onChooser;

    void open(WindowId window) override {
        switch (window) {
        case WindowId::Chooser:
            opened.push_back("chooser");
            // Calling an empty std::function throws std::bad_function_call, so tests that set no
            // callback need this check.
            if (onChooser) onChooser();
            break;
        case WindowId::BuildingSheet:
            opened.push_back("sheet");
            break;
        case WindowId::Documentation:
            opened.push_back("doc");
            break;
        case WindowId::Report:
            opened.push_back("report");
            break;
        case WindowId::EconomicParameters:
            opened.push_back("economic");
            break;
        case WindowId::Ranking:
            opened.push_back("ranking");
            break;
        default:
            // A window the tests do not expect still leaves an entry, so an exact comparison of
            // the log fails instead of missing it.
            opened.push_back("other window");
        }
    }
    std::optional<std::string> chooseProjectToOpen(std::string_view f, std::string_view flt) override {
        opened.push_back("open");
        // Folder and filter are overwritten by both dialogs, so they hold the arguments of the
        // latest one only.
        folder = f;
        filter = flt;
        return openAnswer;
    }
    std::optional<std::string> chooseProjectToSave(std::string_view f, std::string_view flt,
                                                   std::string_view p) override {
        opened.push_back("save");
        folder = f;
        filter = flt;
        proposed = p;
        return saveAnswer;
    }
};

// A stored project with a recognisable floor area and one note.
void writeStored(const std::string& path, double floorArea, const std::string& note) {
    // The project is made in an application of its own, so writing the file leaves no trace in the
    // state under test: whatever appears there later must have come from the file.
    TestApp maker;
    setProjectDefaults(*maker);
    maker->project.floorArea = floorArea;
    maker->ui.notes = {note};
    saveProject(*maker, path);
}

struct Window {
    // The application has to be declared before the model: members are constructed in this order,
    // and the model is built on a reference to the application's state.
    TestApp app;
    DatiGeneraliModel model{*app};
    Window() {
        setProjectDefaults(*app);
        // The heat pump and the reference province the default project names, so that "Calcola" finds them.
        app->heatPumps.heatPumpArchive[1].tableType = 1;
        app->heatPumps.heatPumpCount = 1;
        // The refusal tests rely on these counts: with one heat pump and three provinces, pump 2
        // and province 4 are the first numbers outside the archives.
        app->climate.provinceCount = 3;
    }
    // Column 1 holds the values and column 0 the captions. The result refers to the text inside
    // the grid, so it is good for comparing at once, not for keeping across a call that rewrites
    // the row.
    const std::string& cell(int row) { return app->ui.parameterGrid.cell(1, row); }
};

} // namespace

TEST(DatiGenerali, ShowProjectWritesEveryRowInItsFormat) {
    Window w;
    // Both values carry more digits than their rows show: 0.2344 appears as 0.234 with three
    // decimals, and 99.6 as 100 with none. Values that fit the format would not reveal which
    // precision was used.
    w.app->project.electricityPrice = 0.2344;
    w.app->project.floorArea = 99.6;
    showProjectInWindow(*w.app);
    struct Case {
        int row;
        const char* value;
        const char* caption;
    } cases[] = {
        {1, "  -5.0", "* temperatura esterna progetto"},
        {2, " -10.0", "temperatura minima attivazione PDC"},
        {3, "  16.0", "temperatura massima attivazione impianto"},
        {4, "   111", "* altezza slm"},
        {5, "  2323", "* gradi giorno"},
        {6, "E", "* zona climatica"},
        {7, "   180", "* giorni riscaldamento"},
        {8, "    35", "temperatura mandata riscaldamento"},
        {9, "    55", "temperatura ingresso ACS"},
        {10, " 0.234", "costo energia elettrica[Euro/kwh]"}, // the row's format, not the digits behind
        {11, "   100", "superficie appartamento[mq]"}, // the window spells it right, the report as printed
        {12, "   100", "Fabbisogno termico climatizzazione [kwh/mq]"},
        {13, "   500", "volume riscaldato edificio [mc]"},
        {14, "    20", "maggiorazione fabbisogno termico %"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(w.cell(c.row), c.value) << "row " << c.row;
        EXPECT_EQ(w.app->ui.parameterGrid.cell(0, c.row), c.caption) << "row " << c.row;
    }
}

TEST(DatiGenerali, ReadParameterGridTakesEditedCells) {
    struct Case {
        int row;
        const char* cell;
        // A pointer to member lets each table row name the record field it checks, so a single
        // loop serves all the numeric rows.
        double ProjectRecord::*field;
        double expected;
    } cases[] = {
        {1, "  -7.5", &ProjectRecord::designOutdoorTemp, -7.5},
        {8, "45", &ProjectRecord::flowTemp, 45},
        {10, " 0.31 ", &ProjectRecord::electricityPrice, 0.31}, // blanks typed after the number
        {11, "1e2", &ProjectRecord::floorArea, 100},
        {12, "abc", &ProjectRecord::specificDemand, 100}, // not a number: refused, the value stays
        {13, "", &ProjectRecord::heatedVolume, 500},
        {14, "0,5", &ProjectRecord::demandIncreasePct, 0.5}, // a decimal comma, as users type it
        {4, "250", &ProjectRecord::altitude, 250},
        {7, "165", &ProjectRecord::heatingDays, 165},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh window, so a value accepted for one row cannot hide a failure in
        // the next.
        Window w;
        showProjectInWindow(*w.app);
        w.app.messages.texts.clear(); // (no climate data here: the location is told to be missing)
        w.app->ui.parameterGrid.set(1, c.row, c.cell);
        double number;
        // The expected outcome comes from the same parser the grid reading is compared with. An
        // accepted cell makes readParameterGrid return 0, a refused one the number of its row:
        // "abc" in row 12 gives 12, and the empty cell in row 13 gives 13.
        const bool refused = !parseTypedNumber(c.cell, number);
        EXPECT_EQ(readParameterGrid(*w.app), refused ? c.row : 0) << c.cell;
        EXPECT_EQ(w.app->project.*c.field, c.expected) << "row " << c.row << " cell '" << c.cell << "'";
        // Reading goes through the whole grid, not just the edited cell. Row 2 still shows "
        // -10.0" and must come back as -10, also when another row is refused.
        EXPECT_EQ(w.app->project.minHeatPumpTemp, -10.0); // untouched rows read back their own value
        if (refused) {
            EXPECT_EQ(w.app.messages.texts,
                      std::vector<std::string>{"Valore non numerico: \"" + std::string(c.cell) + "\" (" +
                                               w.app->ui.parameterCaptions[c.row] + ")"});
        }
    }
}

TEST(DatiGenerali, ReadParameterGridCutsTheZoneToFiveCharacters) {
    struct Case {
        const char* cell;
        const char* zone;
    } cases[] = {{"F", "F"}, {"EEEEEEE", "EEEEE"}, {"", ""}, {" D", " D"}};
    // The zone is text, so the rules for numbers do not apply: an empty cell is accepted and
    // empties the field, a leading blank is kept, and seven letters are cut to the first five.
    for (const auto& c : cases) {
        Window w;
        showProjectInWindow(*w.app);
        w.app->ui.parameterGrid.set(1, 6, c.cell);
        readParameterGrid(*w.app);
        EXPECT_EQ(w.app->project.climateZone, c.zone);
    }
}

TEST(DatiGenerali, MonthlyTable) {
    Window w;
    // Row 0 has the headings, rows 1 to 12 the months and row 13 the totals. Months are written
    // five characters wide and totals seven, which is why the blanks in front differ.
    showMonthlyTable(*w.app, w.model.stringGrid2);
    const TextGrid& t = w.model.stringGrid2;
    EXPECT_EQ(t.cell(0, 0), "mese");
    EXPECT_EQ(t.cell(1, 0), "Fabb risc[kwh]");
    EXPECT_EQ(t.cell(2, 0), "Fabb ACS[kwh]");
    EXPECT_EQ(t.cell(0, 1), "Gennaio");
    EXPECT_EQ(t.cell(1, 1), " 2140");
    EXPECT_EQ(t.cell(2, 1), "  400");
    EXPECT_EQ(t.cell(1, 6), "    0");
    EXPECT_EQ(t.cell(0, 12), "Dicembre");
    EXPECT_EQ(t.cell(0, 13), "TOTALE");
    EXPECT_EQ(t.cell(1, 13), "   9990"); // 2140+1770+1580+590+410+1520+1980
    // Twelve times the 400 kWh shown for January.
    EXPECT_EQ(t.cell(2, 13), "   4800");
}

TEST(DatiGenerali, ActivationShowsStoredProjectOne) {
    TempDir dir;
    writeStored(dir.file("progetto_1.gen"), 95, "nota uno");
    Window w;
    // Activation looks for progetto_1.gen in this folder, so it must be set before inizia is
    // called.
    w.app->folders.archivesFolder = dir.folder();
    w.app->ui.notes = {"vecchia"};
    w.app->ui.simplifiedReportChecked = true;
    w.model.inizia();
    EXPECT_EQ(w.model.caption, "Dati generali");
    EXPECT_TRUE(w.model.checkBox1Checked);
    EXPECT_EQ(w.model.listBox1.size(), 8u);
    EXPECT_EQ(w.model.listBox1[3], "esempio 4 Agrigento");
    // The window's texts are single-byte: 0xE0 is the letter à in Windows-1252. A UTF-8 literal
    // would hold two bytes there and the comparison would fail.
    EXPECT_EQ(w.model.label3, "localit\xE0 riferimento:");
    EXPECT_EQ(w.model.label8, "*= dati derivanti dalla  Localit\xE0");
    EXPECT_EQ(w.model.bitBtnCaption[11], "Calcola");
    EXPECT_FALSE(w.model.bitBtnVisible[2]);
    EXPECT_FALSE(w.model.bitBtnVisible[5]);
    EXPECT_EQ(w.cell(11), "    95");
    // Loading replaces the notes instead of adding to them: "vecchia" must be gone, leaving just
    // the note in the file.
    EXPECT_EQ(w.app->ui.notes, std::vector<std::string>{"nota uno"});
    EXPECT_EQ(w.app->ui.projectFileEdit, dir.file("progetto_1.gen"));
    EXPECT_EQ(w.model.stringGrid2.cell(0, 13), "TOTALE");
}

TEST(DatiGenerali, ActivationWithoutStoredProjectKeepsItsFirstValues) {
    TempDir dir;
    Window w;
    w.app->folders.archivesFolder = dir.folder();
    w.app->ui.notes = {"vecchia"};
    w.app->ui.buildingSheetChecked = true;
    // With the building sheet ticked, activation takes the specific demand from the sheet. The
    // 72.5 goes into the project and appears in row 12 as " 72.50".
    w.app->project.sheetSpecificDemand = 72.5;
    // The folder is empty, so reading project 1 fails. The error leaves inizia after the first
    // values have been written to the grid, and the checks below describe the state it leaves
    // behind.
    EXPECT_THROW(w.model.inizia(), IoError);
    EXPECT_FALSE(w.model.checkBox1Checked);
    // Rows written before the stored project is read, in the activation's own formats.
    struct Case {
        int row;
        const char* value;
    } cases[] = {{2, " -10.0"},  {3, "  16.0"},  {8, "  35.0"}, {10, "  0.20"},
                 {12, " 72.50"}, {13, "500.00"}, {14, "    20"}};
    // The formats tell the two writers apart: row 8 reads "  35.0" here but "    35" once
    // showProjectInWindow has written it, and row 10 has two decimals instead of three.
    for (const auto& c : cases)
        EXPECT_EQ(w.cell(c.row), c.value) << "row " << c.row;
    EXPECT_EQ(w.app->project.specificDemand, 72.5);
    EXPECT_EQ(w.app->ui.notes, std::vector<std::string>{"vecchia"});
}

TEST(DatiGenerali, StoredProjectListLoadsThatProject) {
    TempDir dir;
    // Floor areas 101 to 108 make every file recognisable: an area of 104 can only come from
    // progetto_4.gen.
    for (int k = 1; k <= 8; ++k)
        writeStored(dir.file("progetto_" + std::to_string(k) + ".gen"), 100 + k,
                    "esempio " + std::to_string(k));
    Window w;
    w.app->folders.archivesFolder = dir.folder();
    // The order jumps about and ends on the lowest number, so a load that did nothing, or that
    // just moved on to the next project, would show the wrong area.
    for (int k : {4, 8, 1}) {
        w.app->ui.notes = {"da togliere"};
        w.app.messages.answers = {"Non salvare"}; // the note typed is a change: given up when asked
        w.model.carica_esempio(k);
        EXPECT_EQ(w.app->project.floorArea, 100 + k);
        EXPECT_EQ(w.cell(11), "   10" + std::to_string(k));
        EXPECT_EQ(w.app->ui.notes, std::vector<std::string>{"esempio " + std::to_string(k)});
        EXPECT_EQ(w.app->ui.projectFileEdit, dir.file("progetto_" + std::to_string(k) + ".gen"));
    }
    // The list has eight entries. Number 9 is refused as out of range with a RangeError, not
    // reported as a missing file with an IoError.
    EXPECT_THROW(w.model.carica_esempio(9), RangeError);
}

TEST(DatiGenerali, MissingStoredProjectKeepsTheWindow) {
    TempDir dir;
    Window w;
    w.app->folders.archivesFolder = dir.folder();
    showProjectInWindow(*w.app);
    w.app->ui.notes = {"mie"};
    w.app->ui.projectFileEdit = "mio.gen";
    // The failed load must leave everything as it was: notes, file name and grid still show what
    // was there before, including the default floor area of 120.
    EXPECT_THROW(w.model.carica_esempio(3), IoError);
    EXPECT_EQ(w.app->ui.notes, std::vector<std::string>{"mie"});
    EXPECT_EQ(w.app->ui.projectFileEdit, "mio.gen");
    EXPECT_EQ(w.cell(11), "   120");
}

TEST(DatiGenerali, OpenDialogLoadsTheChosenFile) {
    TempDir dir;
    writeStored(dir.file("scelto.gen"), 77, "scelto");
    Window w;
    w.app->folders.projectsFolder = "progetti/";
    FakeHost host;
    // The host has no answer yet, so the handler must return without touching the project, which
    // keeps its default area of 120.
    w.model.BitBtn7Click(host); // cancelled
    EXPECT_EQ(w.app->project.floorArea, 120);
    host.openAnswer = dir.file("scelto.gen");
    w.model.BitBtn7Click(host);
    EXPECT_EQ(host.folder, "progetti/");
    EXPECT_EQ(host.filter, "dati generali (*.gen)|*.gen|dati generali (*.gen)|*.gen");
    EXPECT_EQ(w.app->project.floorArea, 77);
    EXPECT_EQ(w.cell(11), "    77");
}

TEST(DatiGenerali, SaveNameProposal) {
    struct Case {
        const char* edit5;
        const char* proposed;
        const char* edit5After;
    } cases[] = {
        {"C:\\progetti_pdc\\villa.gen", "C:\\progetti_pdc\\villa.gen", "C:\\progetti_pdc\\villa"},
        {"villa.GEN", "villa.gen", "villa"},
        {"villa.GeN", "villa.gen", "villa"},
        {"", ".gen", ""},
        {"villa.dat", "villa.dat.gen", "villa.dat"},
        {"villa", "villa.gen", "villa"},
        {"x.g\xC9N", "x.g\xC9N.gen", "x.g\xC9N"}, // only a..z are upper-cased
    };
    for (const auto& c : cases) {
        Window w;
        w.app->ui.projectFileEdit = c.edit5;
        // The call has two effects, so it comes before the check of the edit. It returns the name
        // with a lower-case ".gen" and leaves the edit without the extension: "villa.GEN" proposes
        // "villa.gen" and leaves "villa". Another extension belongs to the name, so "villa.dat"
        // proposes "villa.dat.gen".
        EXPECT_EQ(w.model.proposeSaveName(), c.proposed) << c.edit5;
        EXPECT_EQ(w.app->ui.projectFileEdit, c.edit5After) << c.edit5;
    }
}

// A stored example read from the program's data folder (the user's copy or the shipped one) is saved as a
// project of the user's: only its name is proposed, so the dialog opens in the projects folder; a project
// of the user's keeps its own folder.
TEST(DatiGenerali, SaveNameOfAStoredExampleGoesToTheProjectsFolder) {
    struct Case {
        const char* edit5;
        const char* proposed;
    } cases[] = {
        {"/home/u/.local/share/brenvik/archivi_pdc/progetto_1.gen", "progetto_1.gen"},
        {"/usr/share/brenvik/archivi_pdc/progetto_4.GEN", "progetto_4.gen"},
        {"/home/u/Documenti/brenvik/villa.gen", "/home/u/Documenti/brenvik/villa.gen"},
        {"/home/u/.local/share/brenvik/archivi_pdc/vecchi/villa.gen",
         "/home/u/.local/share/brenvik/archivi_pdc/vecchi/villa.gen"},
    };
    // Only files directly inside one of the two archive folders lose their path. The last case
    // lies in a subfolder of the user's archives and keeps its full path.
    for (const auto& c : cases) {
        Window w;
        w.app->folders.archivesFolder = "/home/u/.local/share/brenvik/archivi_pdc/";
        w.app->folders.shippedArchivesFolder = "/usr/share/brenvik/archivi_pdc/";
        w.app->folders.projectsFolder = "/home/u/Documenti/brenvik/";
        w.app->ui.projectFileEdit = c.edit5;
        EXPECT_EQ(w.model.proposeSaveName(), c.proposed) << c.edit5;
    }
}

TEST(DatiGenerali, SaveNameChosenBecomesTheFile) {
    TempDir dir;
    struct Case {
        // The model returns the name it really used. A missing extension is added as ".GEN" in
        // capitals, while one already there keeps its spelling, as in "Casa2.gEn". The options
        // file takes the same name with ".opz" in place of the extension.
        std::string chosen;
        std::string saved;
        std::string options;
    } cases[] = {
        {"casa", "casa.GEN", "casa.opz"},
        {"casa.gen", "casa.gen", "casa.opz"},
        {"Casa2.gEn", "Casa2.gEn", "Casa2.opz"},
        {"casa.dat", "casa.dat.GEN", "casa.dat.opz"},
    };
    for (const auto& c : cases) {
        Window w;
        showProjectInWindow(*w.app);
        w.app->ui.parameterGrid.set(1, 11, "88");
        std::string final = w.model.saveChosenName(dir.file(c.chosen));
        EXPECT_EQ(final, dir.file(c.saved));
        EXPECT_EQ(fileText(dir.file(c.saved)).size(), 928u) << c.chosen;
        EXPECT_TRUE(std::filesystem::exists(dir.file(c.options))) << c.chosen;
        EXPECT_EQ(w.app->project.floorArea, 88); // the grid was read before saving
        // Reading the file into a second application shows that 88 was written to disk, not just
        // set in the first one's memory.
        TestApp back;
        loadProject(*back, dir.file(c.saved));
        EXPECT_EQ(back->project.floorArea, 88);
        // The open project now names the file just saved.
        EXPECT_EQ(w.app->project.projectFileName, dir.file(c.saved));
        EXPECT_EQ(w.app->ui.projectFileEdit, dir.file(c.saved));
    }
}

TEST(DatiGenerali, SaveNameIsCutTo130BeforeTheExtension) {
    Window w;
    showProjectInWindow(*w.app);
    // The limit applies to the whole path, not to the last part of it. "nessuna_cartella/" takes
    // 17 characters, so 113 of the 140 letters remain; ".GEN" is added after the cut and the name
    // tried has 134 characters.
    std::string chosen(140, 'a');
    // Saving fails (no such folder), but the name it tried is in the error.
    EXPECT_TRUE(throwsNaming<IoError>([&] { w.model.saveChosenName("nessuna_cartella/" + chosen); },
                                      ("nessuna_cartella/" + chosen).substr(0, 130) + ".GEN"));
    EXPECT_EQ(w.app->project.projectFileName, ""); // a failed save does not rename the project
}

TEST(DatiGenerali, SaveButtonProposesThenSaves) {
    TempDir dir;
    Window w;
    w.app->folders.projectsFolder = dir.folder();
    w.app->ui.projectFileEdit = dir.file("vecchio.GEN");
    showProjectInWindow(*w.app);
    w.app->ui.parameterGrid.set(1, 8, "45");
    FakeHost host;
    // The proposal is made before the dialog opens, so the host has recorded it even though the
    // user cancels.
    w.model.BitBtn8Click(host); // cancelled: nothing written
    EXPECT_EQ(host.proposed, dir.file("vecchio.gen"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("vecchio.GEN")));
    // The answer has no extension, so the project is saved as nuovo.GEN. The 45 typed in row 8
    // reaches the file because the grid is read before saving.
    host.saveAnswer = dir.file("nuovo");
    w.model.BitBtn8Click(host);
    EXPECT_EQ(host.folder, dir.folder());
    TestApp back;
    loadProject(*back, dir.file("nuovo.GEN"));
    EXPECT_EQ(back->project.flowTemp, 45);
}

// The box chooses the report "Calcola" asks of the calculation, which always stores the charts.
TEST(DatiGenerali, SimplifiedReportCheckBox) {
    struct Case {
        bool ticked;
        bool fullReport;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        TempDir dir;
        Window w;
        w.app->folders.archivesFolder = dir.folder();
        showProjectInWindow(*w.app);
        // Starts from the opposite of the wanted state, so the check passes only if vai_completo
        // really changes it.
        w.app->ui.simplifiedReportChecked = !c.ticked;
        w.model.vai_completo(c.ticked);
        EXPECT_EQ(w.app->ui.simplifiedReportChecked, c.ticked);
        EXPECT_EQ(w.model.checkBox1Checked, c.ticked);
        // Stays empty unless the calculation is called, which tells a run that never happened from
        // one given default options.
        std::optional<RunOptions> asked;
        ASSERT_TRUE(calcolaSequence(*w.app, [&](AppState&, const RunOptions& o) {
            asked = o;
            return AppliedLocation{};
        }));
        ASSERT_TRUE(asked) << c.ticked;
        EXPECT_EQ(asked->fullReport, c.fullReport) << c.ticked;
        EXPECT_TRUE(asked->storeCharts) << c.ticked;
    }
}

TEST(DatiGenerali, ChartsButtonNeedsAStoredChart) {
    Window w;
    FakeHost host;
    w.app->ui.chooserMode = 1;
    w.model.BitBtn12Click(host);
    EXPECT_EQ(w.app.messages.texts, std::vector<std::string>{"nessun grafico in memoria!"});
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(w.app->ui.chooserMode, 1);

    // A title in the first slot is enough to count as a stored chart. Before this the list has no
    // title, so the click just shows the message and leaves the chooser mode at 1.
    w.app->charts.graphList[1].title = "distribuzione temperature ";
    w.model.BitBtn12Click(host);
    EXPECT_EQ(host.opened, std::vector<std::string>{"chooser"});
    EXPECT_EQ(w.app->ui.chooserMode, 3);
    EXPECT_EQ(w.app.messages.texts.size(), 1u);
}

TEST(DatiGenerali, ChooserButtonsSetTheModeAndReadTheGrid) {
    struct Case {
        void (DatiGeneraliModel::*handler)(DatiGeneraliHost&);
        int mode;
        bool readsGrid;
    } cases[] = {
        {&DatiGeneraliModel::scelgoloc, 1, true},
        {&DatiGeneraliModel::BitBtn6Click, 2, true},
        {&DatiGeneraliModel::scelgo_parz, 4, false},
    };
    for (const auto& c : cases) {
        Window w;
        showProjectInWindow(*w.app);
        w.app->ui.chooserMode = 3;
        w.app->ui.parameterGrid.set(1, 9, "60");
        // Both values are taken inside the chooser callback, because the chooser depends on them
        // while it is open. Checking after the handler returns would not show whether the mode was
        // set and the grid read before opening.
        int modeSeen = 0;
        double dhwSeen = 0;
        FakeHost host;
        host.onChooser = [&] {
            modeSeen = w.app->ui.chooserMode;
            dhwSeen = w.app->project.dhwTemp;
        };
        (w.model.*c.handler)(host);
        EXPECT_EQ(modeSeen, c.mode);
        // The 60 typed in row 9 is in the project by then for the first two handlers. The third
        // does not read the grid first, so the record still has the default of 55.
        EXPECT_EQ(dhwSeen, c.readsGrid ? 60 : 55);
    }
}

TEST(DatiGenerali, EachButtonOpensItsWindow) {
    struct Case {
        void (DatiGeneraliModel::*handler)(DatiGeneraliHost&);
        const char* opened;
    } cases[] = {
        {&DatiGeneraliModel::BitBtn3Click, "sheet"},
        {&DatiGeneraliModel::vai_help, "doc"},
        {&DatiGeneraliModel::parametriEconomici, "economic"},
        {&DatiGeneraliModel::classificaClick, "ranking"},
    };
    for (const auto& c : cases) {
        Window w;
        showProjectInWindow(*w.app);
        FakeHost host;
        (w.model.*c.handler)(host);
        EXPECT_EQ(host.opened, std::vector<std::string>{c.opened}) << c.opened;
    }
}

TEST(DatiGenerali, BuildingButtonShowsTheSheetDemand) {
    struct Case {
        bool ticked;
        const char* row12;
    } cases[] = {{true, "    63"}, {false, "   100"}};
    for (const auto& c : cases) {
        Window w;
        showProjectInWindow(*w.app);
        // Row 12 has no decimals, so 62.7 is shown as 63. With the sheet not ticked the project's
        // own 100 stays, whatever the sheet holds.
        w.app->project.sheetSpecificDemand = 62.7;
        w.app->ui.buildingSheetChecked = c.ticked;
        FakeHost host;
        w.model.BitBtn3Click(host);
        EXPECT_EQ(host.opened, std::vector<std::string>{"sheet"});
        EXPECT_EQ(w.cell(12), c.row12);
    }
}

TEST(DatiGenerali, SheetCompanionForTheReport) {
    struct Case {
        const char* project;
        const char* sheet;
    } cases[] = {
        {"villa.gen", "villa.sup"}, {"villa.GEN", "villa.sup"}, {"villa.dat", ""}, {"", ""}, {".gen", ".sup"},
    };
    // Only the ending decides: ".gen" in small or capital letters becomes ".sup", and a name with
    // another ending, or none, gives an empty text.
    for (const auto& c : cases)
        EXPECT_EQ(sheetCompanionForReport(c.project), c.sheet) << c.project;
}

TEST(DatiGenerali, CalcolaRunsInOrderThenShowsTheReport) {
    TempDir dir;
    Window w;
    w.app->folders.archivesFolder = dir.folder(); // no stored projects: the summary shows n.d.
    showProjectInWindow(*w.app);
    w.app->ui.parameterGrid.set(1, 11, "150");
    // An old line and a muted report stand for what an earlier run may leave behind. The sequence
    // must clear both before calculating: otherwise the old line would stay on top, and the muted
    // report would drop the line "calcolo".
    reportLine(w.app->report, "vecchio tabulato");
    reportMute(w.app->report, true);

    bool storeChartsDuringRun = false;
    double floorAreaDuringRun = 0;
    // Starts at -1, a count no report can have, so the later check for 0 proves that the
    // calculation ran and found the report empty.
    int linesBeforeRun = -1;
    w.model.calculation = [&](AppState& app, const RunOptions& options) {
        storeChartsDuringRun = options.storeCharts;
        floorAreaDuringRun = app.project.floorArea;
        linesBeforeRun = app.report.reportLineCount;
        reportLine(app.report, "calcolo");
        return AppliedLocation{};
    };
    FakeHost host;
    w.model.BitBtn11Click(host);

    EXPECT_TRUE(storeChartsDuringRun);
    EXPECT_EQ(floorAreaDuringRun, 150);
    EXPECT_EQ(linesBeforeRun, 0);
    EXPECT_EQ(w.app->ui.mainCaption, "tabulato calcolo");
    // The calculation, the stored-projects summary, the check of the chosen heat pump, then the comparison
    // with the gas boiler to the end.
    ASSERT_GT(w.app->report.reportLineCount, 39);
    EXPECT_EQ(w.app->report.reportLines[1], "calcolo");
    EXPECT_EQ(w.app->report.reportLines[2], "      Dati files");
    EXPECT_EQ(w.app->report.reportLines[3].substr(0, 25), "          progetto_1     ");
    EXPECT_EQ(w.app->report.reportLines[4].substr(10, 15), "n.d.           ");
    EXPECT_EQ(w.app->report.reportLines[11], "Verifica scelta PDC");
    EXPECT_EQ(w.app->report.reportLines[14], "dati EN 14825 non disponibili"); // a pump without a name
    // A pump with no power: no bivalent point, and the peak is the household's base load alone; then the
    // comparison, in this order.
    std::size_t at = 14;
    for (const char* line : {"potenza elettrica massima [kW]              :    1.50",
                             "esito: fornitura sufficiente", "Confronto economico e ambientale"}) {
        // Each search begins after the previous match, so the three lines must appear in this
        // order. When a line is missing, the loop stops one past the last line and the assertion
        // below fails with its text.
        std::size_t found = at + 1;
        while (found <= w.app->report.reportLineCount && w.app->report.reportLines[found] != line)
            ++found;
        ASSERT_LE(found, w.app->report.reportLineCount) << line;
        at = found;
    }
    // Lines are counted from 1, so the count is also the index of the last line. The comparison
    // closes with a rule of 76 dashes.
    EXPECT_EQ(w.app->report.reportLines[w.app->report.reportLineCount], std::string(76, '-'));
    EXPECT_EQ(host.opened, std::vector<std::string>{"report"});
}

// Values no building or plant can have are refused by "Calcola" before anything is computed, naming each
// field as the grid calls it and the value typed.
TEST(DatiGenerali, CalcolaRefusesValuesOutsideTheirRangeNamingFieldAndValue) {
    struct Case {
        int row; // grid row typed into, 0 for none
        const char* typed;
        // Changes the project directly, for values that these cases cannot type in the grid. The
        // lambdas in the table capture nothing, so they convert to a plain function pointer.
        void (*spoil)(AppState&);
        const char* message; // after "Il progetto non può essere calcolato: "
    } cases[] = {
        {8, "0", nullptr, "il campo «temperatura mandata riscaldamento» vale 0: deve essere da 20 a 90 °C"},
        {8, "95", nullptr, "il campo «temperatura mandata riscaldamento» vale 95: deve essere da 20 a 90 °C"},
        {9, "12", nullptr, "il campo «temperatura ingresso ACS» vale 12: deve essere da 20 a 90 °C"},
        {11, "-120", nullptr, "il campo «superficie appartamento[mq]» vale -120: deve essere maggiore di 0"},
        {11, "0", nullptr, "il campo «superficie appartamento[mq]» vale 0: deve essere maggiore di 0"},
        {13, "-1", nullptr, "il campo «volume riscaldato edificio [mc]» vale -1: non può essere negativo"},
        {12, "-5", nullptr,
         "il campo «Fabbisogno termico climatizzazione [kwh/mq]» vale -5: non può essere negativo"},
        {10, "-0.2", nullptr,
         "il campo «costo energia elettrica[Euro/kwh]» vale -0.2: non può essere negativo"},
        {14, "-150", nullptr,
         "il campo «maggiorazione fabbisogno termico %» vale -150: deve essere almeno -100"},
        {0, "", [](AppState& a) { a.project.selectedHeatPump = 2; },
         "la pompa di calore scelta (n. 2) non è nell'archivio, che ne ha 1"},
        {0, "", [](AppState& a) { a.project.selectedPartLoadClass = 0; },
         "la parzializzazione scelta (n. 0) deve essere da 1 a 10"},
        {0, "",
         [](AppState& a) {
             a.project.referenceProvince = 4;
             a.project.selectedMunicipality = 0;
         },
         "la provincia di riferimento (n. 4) non è nell'archivio delle province, che ne ha 3"},
        {0, "", [](AppState& a) { a.project.temperatureShift = std::numeric_limits<double>::infinity(); },
         "il campo «spostamento temperature» vale infinito"},
    };
    for (const auto& c : cases) {
        Window w;
        showProjectInWindow(*w.app);
        // The edit comes after showProjectInWindow, which would overwrite the cell. The click then
        // reads the grid and checks the project.
        if (c.row != 0) w.app->ui.parameterGrid.set(1, c.row, c.typed);
        if (c.spoil) c.spoil(*w.app);
        bool ran = false;
        w.model.calculation = [&](AppState&, const RunOptions&) {
            ran = true;
            return AppliedLocation{};
        };
        FakeHost host;
        // A value out of range leaves the handler as a DataError, unlike text that is not a
        // number, which is shown as a message. In both cases nothing is calculated; here no window
        // may open either.
        EXPECT_EQ(thrownText<DataError>([&] { w.model.BitBtn11Click(host); }),
                  W("Il progetto non può essere calcolato: ") + W(c.message));
        EXPECT_FALSE(ran) << c.message;
        EXPECT_TRUE(host.opened.empty()) << c.message;
    }
    // The project's file is named when it has one.
    Window w;
    w.app->project.projectFileName = "/progetti/villa.gen";
    w.app->project.flowTemp = 0;
    showProjectInWindow(*w.app);
    w.model.calculation = [](AppState&, const RunOptions&) { return AppliedLocation{}; };
    FakeHost host;
    std::optional<std::string> refusal =
        thrownText<DataError>([&] { calcolaSequence(*w.app, w.model.calculation); });
    ASSERT_TRUE(refusal) << "calculated";
    // rfind with start position 0 can match only at the beginning, so this tests that the message
    // starts with the text naming the file. What follows names the field at fault.
    EXPECT_EQ(refusal->rfind(W("Il progetto /progetti/villa.gen non può essere calcolato: "), 0), 0u)
        << *refusal;
}

TEST(DatiGenerali, CalcolaStoppedByAnErrorShowsNoReport) {
    Window w;
    showProjectInWindow(*w.app);
    // The return type has to be written out. A lambda that only throws would be deduced as
    // returning void, which does not fit a calculation that returns an AppliedLocation.
    w.model.calculation = [](AppState&, const RunOptions&) -> AppliedLocation {
        throw IoError("ERRORE DI I/O su disco! x.gen");
    };
    FakeHost host;
    // The handler lets the error through to its caller. It must not open the report window on the
    // way out, and the report is left without lines.
    EXPECT_THROW(w.model.BitBtn11Click(host), IoError);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(w.app->report.reportLineCount, 0);
}

TEST(DatiGenerali, HelpAndExit) {
    Window w;
    FakeHost host;
    w.model.vai_help(host);
    EXPECT_EQ(w.app->ui.helpTopic, 7);
    EXPECT_EQ(host.opened, std::vector<std::string>{"doc"});
    showProjectInWindow(*w.app);
    w.app->ui.parameterGrid.set(1, 3, "18.5");
    EXPECT_TRUE(w.model.BitBtn1Click(host)); // a window never opened has nothing saved to compare with
    // Leaving the window reads the grid too, so the last value typed is in the project even when
    // no other button was pressed.
    EXPECT_EQ(w.app->project.maxPlantTemp, 18.5);
}

TEST(DatiGenerali, ChosenPumpAndClassNamesAreShown) {
    Window w;
    w.app->heatPumps.heatPumpArchive[2].name = "POMPA DUE";
    w.app->heatPumps.partLoadClasses[3].name = "INVERTER";
    w.app->project.selectedHeatPump = 2;
    w.app->project.selectedPartLoadClass = 3;
    showProjectInWindow(*w.app);
    EXPECT_EQ(w.app->ui.heatPumpEdit, "POMPA DUE");
    EXPECT_EQ(w.app->ui.partLoadEdit, "INVERTER");

    // After the choosers the edits follow the new choice; 0 (nothing chosen) leaves them.
    w.app->heatPumps.heatPumpArchive[5].name = "POMPA CINQUE";
    FakeHost host;
    // The selection changes while the chooser is open, so the name has to be looked up after the
    // host returns. Taken earlier, it would still be "POMPA DUE".
    host.onChooser = [&] { w.app->project.selectedHeatPump = 5; };
    w.model.BitBtn6Click(host);
    EXPECT_EQ(w.app->ui.heatPumpEdit, "POMPA CINQUE");
    host.onChooser = [&] { w.app->project.selectedPartLoadClass = 0; };
    w.model.scelgo_parz(host);
    EXPECT_EQ(w.app->ui.partLoadEdit, "INVERTER");
}

// "Calcola" shows what the calculation applied: the rows the location gives go back to the location's
// values, whatever was typed in them, and the edits and the label name it.
TEST(DatiGenerali, CalcolaShowsTheLocationTheCalculationApplied) {
    TestApp app;
    loadReferenceData(*app, std::string(PDC_FIXTURES_DIR) + "/");
    DatiGeneraliModel model(*app);
    model.inizia();
    app->project.projectFileName.clear(); // nothing is written beside the fixtures
    app->building.sheetSpreadsheetOff = true;
    TextGrid& g = app->ui.parameterGrid;
    const struct {
        int row;
        const char* typed;
        const char* shown;
    } rows[] = {
        {1, "-9", "  -5"}, {4, "700", "  113"}, {5, "3000", " 2323"}, {6, "F", "E"}, {7, "365", "  180"}};
    for (const auto& r : rows)
        g.set(1, r.row, r.typed);
    // The three texts are emptied after activation has filled them, so what is found afterwards
    // must have been written by "Calcola".
    app->ui.locationEdit.clear();
    app->ui.referenceEdit.clear();
    app->ui.degreeDayLabel.clear();
    // This runs the real calculation on the fixture data instead of a replacement, because the
    // subject is the location it returns. The altitude typed as 700, for example, must go back to
    // 113.
    ASSERT_TRUE(calcolaSequence(*app, calculateProject));
    for (const auto& r : rows)
        EXPECT_EQ(g.cell(1, r.row), r.shown) << r.row;
    EXPECT_EQ(app->ui.locationEdit, "UDINE");
    EXPECT_EQ(app->ui.referenceEdit, "UDINE             ");
    EXPECT_EQ(app->ui.degreeDayLabel, "Gradi giorno=2323 zona climatica=E");
}

// The window opened on the reference data and stored project 1 of the fixture archives folder.
TEST(DatiGenerali, OpeningOnTheFixtureArchives) {
    TestApp app;
    loadReferenceData(*app, std::string(PDC_FIXTURES_DIR) + "/");
    DatiGeneraliModel model(*app);
    model.inizia();
    const TextGrid& g = app->ui.parameterGrid;
    // Rows the location gives (UDINE, 113 m, 2323 degree days, zone E: 180 days) in its own widths.
    EXPECT_EQ(g.cell(1, 1), "  -5");
    EXPECT_EQ(g.cell(1, 4), "  113");
    EXPECT_EQ(g.cell(1, 5), " 2323");
    EXPECT_EQ(g.cell(1, 6), "E");
    EXPECT_EQ(g.cell(1, 7), "  180");
    // Rows of the stored project.
    EXPECT_EQ(g.cell(1, 8), "    40");
    EXPECT_EQ(g.cell(1, 10), " 0.250");
    EXPECT_EQ(g.cell(1, 11), "    95");
    EXPECT_EQ(app->ui.locationEdit, "UDINE");
    EXPECT_EQ(app->ui.referenceEdit, "UDINE             "); // the 18 characters of the province file
    EXPECT_EQ(app->ui.degreeDayLabel, "Gradi giorno=2323 zona climatica=E");
    EXPECT_EQ(app->ui.heatPumpEdit, app->heatPumps.heatPumpArchive[1].name);
    // Without this check the comparison above would also pass if both names were empty.
    EXPECT_FALSE(app->ui.heatPumpEdit.empty());
    EXPECT_EQ(app->ui.notes, (std::vector<std::string>{"villetta di prova", "riscaldamento a pavimento"}));
    EXPECT_EQ(app->ui.projectFileEdit, app->folders.archivesFolder + "progetto_1.gen");
}

// What the grid shows is what the project is: a project stored with digits the grid does not show is
// calculated and saved with the values shown, and showing it is no change to save.
TEST(DatiGenerali, CalcolaComputesAndSavesTheValuesTheGridShows) {
    TempDir dir;
    Window w;
    w.app->folders.archivesFolder = dir.folder();
    const std::string file = dir.file("frazioni.gen");
    // Each value is finer than its row can show, so the stored file and the grid differ from the
    // start: 198.84 is shown as 199, 129.4 as 129, 0.2344 as 0.234 and -7.25 as -7.3, the half
    // being rounded away from zero.
    w.app->project.floorArea = 198.84;
    w.app->project.specificDemand = 129.4;
    w.app->project.electricityPrice = 0.2344;
    w.app->project.minHeatPumpTemp = -7.25;
    saveProject(*w.app, file);
    w.model.loadChosenProject(file);
    EXPECT_EQ(w.cell(11), "   199");
    EXPECT_EQ(w.cell(12), "   129");
    EXPECT_EQ(w.cell(10), " 0.234");
    EXPECT_EQ(w.cell(2), "  -7.3");
    // Rounding for display is not an edit. If it counted as one, every project stored with finer
    // digits would ask to be saved as soon as it was opened.
    EXPECT_FALSE(w.model.hasUnsavedChanges());

    ProjectRecord seen;
    w.model.calculation = [&](AppState& app, const RunOptions&) {
        seen = app.project;
        saveProject(app, app.project.projectFileName); // as the calculation ends
        return AppliedLocation{};
    };
    // With no unsaved changes, "Calcola" must choose the callable that saves, without asking.
    // Reaching this one fails the test.
    w.model.calculationWithoutSaving = [&](AppState& app, const RunOptions&) {
        ADD_FAILURE() << "a project without changes is calculated and saved";
        (void)app;
        return AppliedLocation{};
    };
    FakeHost host;
    w.model.BitBtn11Click(host);
    EXPECT_EQ(seen.floorArea, 199);
    EXPECT_EQ(seen.specificDemand, 129);
    EXPECT_EQ(seen.electricityPrice, 0.234);
    EXPECT_EQ(seen.minHeatPumpTemp, -7.3);
    // The file's bytes are decoded directly, so the check sees the stored values without passing
    // through the window or its grid.
    const ProjectRecord saved = decodeProjectRecord(fileText(file));
    EXPECT_EQ(saved.floorArea, 199);
    EXPECT_EQ(saved.specificDemand, 129);
    EXPECT_EQ(saved.electricityPrice, 0.234);
}

// A number typed that reads two ways is refused where it is typed, saying how to write it; nothing is
// computed. The same text written by the program (a price of 1.2 shown as "1.200") is the program's own.
TEST(DatiGenerali, CalcolaRefusesAnAmbiguousNumberTyped) {
    // A point followed by exactly three digits can separate thousands or decimals: "1.200" may be
    // 1200 or 1.2. "0.250" is accepted, since no thousands group starts with a lone zero, and so
    // is "1.25", which has just two digits after the point.
    struct Case {
        int row;
        const char* typed;
        const char* message; // empty: accepted
    } cases[] = {
        {11, "1.200", "Numero ambiguo: \"1.200\" (superficie appartamento[mq]): scrivere 1200 oppure 1,2."},
        {11, "12.000", "Numero ambiguo: \"12.000\" (superficie appartamento[mq]): scrivere 12000 oppure 12."},
        {11, "1.234,5", "Numero ambiguo: \"1.234,5\" (superficie appartamento[mq]): scrivere 1234,5."},
        {10, "0.250", ""},
        {11, "1200", ""},
        {11, "1,2", ""},
        {11, "1.25", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Window w;
        showProjectInWindow(*w.app);
        w.app.messages.texts.clear(); // the location this state has no climate for
        // Uses type instead of set so that the text counts as entered by the user. The refusal
        // concerns only such text, not what the program writes in the cell.
        w.app->ui.parameterGrid.type(1, c.row, c.typed);
        bool ran = false;
        w.model.calculation = [&](AppState&, const RunOptions&) {
            ran = true;
            return AppliedLocation{};
        };
        FakeHost host;
        w.model.BitBtn11Click(host);
        EXPECT_EQ(ran, std::string(c.message).empty());
        if (!std::string(c.message).empty()) {
            EXPECT_EQ(w.app.messages.texts, std::vector<std::string>{W(c.message)});
            // The row at fault is kept in the model beside the message. No exception is thrown, so
            // the click returns normally without calculating.
            EXPECT_EQ(w.model.refusedRow, c.row);
        }
    }
    Window w;
    w.app->project.electricityPrice = 1.2;
    showProjectInWindow(*w.app);
    ASSERT_EQ(w.cell(10), " 1.200");
    // The cell holds the same kind of text that is refused when typed, but the program wrote it.
    // Refusing it would block a project whose price is 1.2 without any edit by the user.
    EXPECT_EQ(readParameterGrid(*w.app), 0);
    EXPECT_EQ(w.app->project.electricityPrice, 1.2);
}

// "Calcola" saves the project it calculates: a value tried (unsaved) goes into the file only when the user
// says so.
TEST(DatiGenerali, CalcolaAsksBeforeSavingUnsavedChanges) {
    struct Case {
        const char* answer; // nullptr: the project has no unsaved change
        bool calculated;
        bool saved;
        bool stillUnsaved;
    } cases[] = {
        {nullptr, true, true, false},
        {"Salva e calcola", true, true, false},
        {"Calcola senza salvare", true, false, true},
        {"Annulla", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer ? c.answer : "no change");
        TempDir dir;
        Window w;
        w.app->folders.archivesFolder = dir.folder();
        const std::string file = dir.file("villa.gen");
        saveProject(*w.app, file);
        // Saving and then loading the same file gives the model a stored state to compare with. A
        // change is counted against it, and without it there would be nothing to ask about.
        w.model.loadChosenProject(file);
        w.app.messages.texts.clear(); // the location this state has no climate for
        const std::string before = fileText(file);
        if (c.answer) {
            // The default flow temperature is 35, so 55 is a real change and lies within the
            // accepted range of 20 to 90.
            w.app->ui.parameterGrid.set(1, 8, "55");
            w.app.messages.answers = {c.answer};
        }
        // The calculation as the window runs it, without the seasonal figures: the one that saves writes the
        // project into its file.
        std::string ran;
        w.model.calculation = [&](AppState& app, const RunOptions&) {
            ran = "saving";
            saveProject(app, app.project.projectFileName);
            return AppliedLocation{};
        };
        // Two callables leave different marks in the same string, so the test can tell which one
        // was chosen, or that neither was.
        w.model.calculationWithoutSaving = [&](AppState&, const RunOptions&) {
            ran = "not saving";
            return AppliedLocation{};
        };
        FakeHost host;
        w.model.BitBtn11Click(host);
        if (c.answer) {
            ASSERT_FALSE(w.app.messages.texts.empty());
            // The question must be the first message. Only the first one is compared, so others
            // shown later do not disturb the check.
            EXPECT_EQ(
                w.app.messages.texts.front(),
                W("Calcola salva il progetto con le modifiche\n\"villa.gen\"\n\nSalva e calcola: il file "
                  "prende i dati mostrati.\nCalcola senza salvare: il file resta com'è e le modifiche "
                  "restano da salvare."));
        } else {
            EXPECT_TRUE(w.app.messages.texts.empty());
        }
        // An empty string means that neither callable ran, as after "Annulla". Otherwise the text
        // must name the callable that fits the answer.
        EXPECT_EQ(ran, !c.calculated ? "" : c.saved ? "saving" : "not saving");
        if (!c.saved) {
            // Comparing all the bytes shows that the file was left alone after "Calcola senza
            // salvare" and "Annulla", not rewritten with other data.
            EXPECT_EQ(fileText(file), before);
        }
        if (c.saved && c.answer) {
            EXPECT_EQ(decodeProjectRecord(fileText(file)).flowTemp, 55);
        }
        // Calculating does not make a change saved: after "Calcola senza salvare" the 55 is still
        // pending, just as after "Annulla". The asterisk at the end of the title must agree with
        // this state.
        EXPECT_EQ(w.model.hasUnsavedChanges(), c.stillUnsaved);
        EXPECT_EQ(w.model.title().ends_with(" *"), c.stillUnsaved);
    }
}

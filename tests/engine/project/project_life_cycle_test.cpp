// The project's life cycle in the general-data window: new, open, save, recent projects, unsaved changes,
// numbers typed with a decimal comma, notes longer than a line, a file changed by another copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/project/dati_generali.h"
#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/project_parameters.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::fileText;
using pdc::test::TempDir;
using pdc::test::TestApp;
using pdc::test::writeText;

namespace {

using Texts = std::vector<std::string>;

// Answers the file dialogs and remembers what was opened.
struct Host : DatiGeneraliHost {
    std::optional<std::string> openAnswer, saveAnswer;
    int saveDialogs = 0;
    std::optional<std::string> chooseProjectToOpen(std::string_view, std::string_view) override {
        return openAnswer;
    }
    std::optional<std::string> chooseProjectToSave(std::string_view, std::string_view,
                                                   std::string_view) override {
        ++saveDialogs;
        return saveAnswer;
    }
};

// A project file with a recognisable floor area and one note.
void writeProject(const std::string& path, double floorArea, const std::string& note) {
    TestApp maker;
    setProjectDefaults(*maker);
    maker->project.floorArea = floorArea;
    maker->ui.notes = {note};
    saveProject(*maker, path);
}

double savedFloorArea(const std::string& path) {
    TestApp back;
    loadProject(*back, path);
    return back->project.floorArea;
}

// A general-data window on an archives folder with stored projects 1..8 (floor areas 101..108) and a
// projects folder with villa.gen (floor area 90).
struct Window {
    TempDir dir;
    TestApp app;
    DatiGeneraliModel model{*app};
    Host host;
    Window() {
        setProjectDefaults(*app);
        // The heat pump and the reference province the default project names, so that "Calcola" finds them.
        app->heatPumps.heatPumpArchive[1].tableType = 1;
        app->heatPumps.heatPumpCount = 1;
        app->climate.provinceCount = 3;
        app->folders.archivesFolder = dir.folder();
        app->folders.projectsFolder = dir.folder();
        for (int k = 1; k <= 8; ++k)
            writeProject(dir.file("progetto_" + std::to_string(k) + ".gen"), 100 + k,
                         "esempio " + std::to_string(k));
        writeProject(dir.file("villa.gen"), 90, "villa");
        model.calculation = [](AppState&, const RunOptions&) { return AppliedLocation{}; };
        model.inizia();
        app.messages.texts.clear(); // (no climate data here: the location is told to be missing)
    }
    std::string& cell(int row) { return app->ui.parameterGrid.cell(1, row); }
    std::string file(const std::string& name) const { return dir.file(name); }
    // What the user was told or asked; these projects have no climate data to place them, which
    // showing a project tells every time, so that message is left out.
    Texts messages() const {
        Texts told;
        for (const std::string& t : app.messages.texts)
            if (t != "dati della provincia di riferimento non disponibili!") told.push_back(t);
        return told;
    }
};

} // namespace

TEST(ProjectLifeCycle, FirstOpeningLoadsStoredProjectOneALaterOneKeepsTheOpenProject) {
    Window w;
    EXPECT_EQ(w.app->project.floorArea, 101);
    EXPECT_EQ(w.model.title(), "Dati generali - progetto_1.gen");
    w.host.openAnswer = w.file("villa.gen");
    w.model.BitBtn7Click(w.host);
    EXPECT_TRUE(w.model.BitBtn1Click(w.host)); // nothing to save: the window closes
    w.model.inizia();                          // opened again in the same session
    EXPECT_EQ(w.app->project.floorArea, 90);
    EXPECT_EQ(w.cell(11), "    90");
    EXPECT_EQ(w.app->ui.notes, Texts{"villa"});
    EXPECT_EQ(w.model.title(), "Dati generali - villa.gen");
}

TEST(ProjectLifeCycle, TypedNumbersTakeADecimalCommaOrPoint) {
    struct Case {
        int row;
        const char* typed;
        double ProjectRecord::*field;
        double value;
        const char* shownAgain; // as the window shows the project when it is opened again
    } cases[] = {
        {10, "0,30", &ProjectRecord::electricityPrice, 0.3, " 0.300"},
        {11, "120,5", &ProjectRecord::floorArea, 120.5, "   121"},
        {11, " 95.25 ", &ProjectRecord::floorArea, 95.25, "    95"},
        {2, "-12,5", &ProjectRecord::minHeatPumpTemp, -12.5, " -12.5"},
        {14, "7,5", &ProjectRecord::demandIncreasePct, 7.5, "     8"},
    };
    for (const auto& c : cases) {
        Window w;
        double seen = 0;
        w.model.calculation = [&](AppState& app, const RunOptions&) {
            seen = app.project.*c.field;
            saveProject(app, app.project.projectFileName); // as the program's calculation does
            return AppliedLocation{};
        };
        w.cell(c.row) = c.typed;
        w.app.messages.answers = {"Salva e calcola"};
        w.model.BitBtn11Click(w.host);
        EXPECT_EQ(seen, c.value) << c.typed;           // the calculation uses the value shown
        EXPECT_EQ(w.messages().size(), 1u) << c.typed; // "Calcola salva il progetto con le modifiche"
        w.model.inizia();
        EXPECT_EQ(w.cell(c.row), c.shownAgain) << c.typed;
        EXPECT_EQ(savedFloorArea(w.file("progetto_1.gen")), c.row == 11 ? c.value : 101) << c.typed;
    }
}

TEST(ProjectLifeCycle, ACellThatIsNotANumberIsRefusedAndNothingIsDone) {
    struct Case {
        const char* handler;
        std::function<void(Window&)> press;
    } cases[] = {
        {"Calcola", [](Window& w) { w.model.BitBtn11Click(w.host); }},
        {"Esci", [](Window& w) { EXPECT_FALSE(w.model.BitBtn1Click(w.host)); }},
        {"Salva", [](Window& w) { EXPECT_FALSE(w.model.salva(w.host)); }},
        {"scelta PDC", [](Window& w) { w.model.BitBtn6Click(w.host); }},
        {"Edificio", [](Window& w) { w.model.BitBtn3Click(w.host); }},
    };
    for (const auto& c : cases) {
        Window w;
        bool calculated = false;
        w.model.calculation = [&](AppState&, const RunOptions&) {
            calculated = true;
            return AppliedLocation{};
        };
        w.cell(8) = "45"; // a good cell before the bad one is not taken either
        w.cell(11) = "12 m";
        c.press(w);
        EXPECT_EQ(w.messages(), Texts{"Valore non numerico: \"12 m\" (superficie appartamento[mq])"})
            << c.handler;
        EXPECT_EQ(w.model.refusedRow, 11) << c.handler;
        EXPECT_FALSE(calculated) << c.handler;
        EXPECT_EQ(w.app->project.floorArea, 101) << c.handler;
        EXPECT_EQ(w.app->project.flowTemp, 35) << c.handler;
        EXPECT_EQ(savedFloorArea(w.file("progetto_1.gen")), 101) << c.handler;
    }
}

TEST(ProjectLifeCycle, UnsavedChangesShowInTheTitle) {
    struct Case {
        const char* what;
        std::function<void(Window&)> change;
    } cases[] = {
        {"a cell typed", [](Window& w) { w.cell(11) = "150"; }},
        {"a note", [](Window& w) { w.app->ui.notes.push_back("nuova nota"); }},
        {"the sheet ticked", [](Window& w) { w.app->ui.buildingSheetChecked = true; }},
        {"a heat pump chosen", [](Window& w) { w.app->project.selectedHeatPump = 3; }},
        {"a text in a cell", [](Window& w) { w.cell(13) = "molto"; }},
    };
    for (const auto& c : cases) {
        Window w;
        EXPECT_FALSE(w.model.hasUnsavedChanges()) << c.what;
        c.change(w);
        EXPECT_TRUE(w.model.hasUnsavedChanges()) << c.what;
        EXPECT_EQ(w.model.title(), "Dati generali - progetto_1.gen *") << c.what;
    }
    // The same value typed otherwise is no change.
    Window w;
    w.cell(11) = "101,0";
    EXPECT_FALSE(w.model.hasUnsavedChanges());
}

// Every way of leaving the open project asks first, and each answer does what it says.
TEST(ProjectLifeCycle, LeavingAProjectWithChangesAsks) {
    struct Action {
        const char* name;
        std::function<void(Window&)> run;
        double afterSave;    // floor area of the project open once the action went through after Salva
        double afterDiscard; // ... after Non salvare
    } actions[] = {
        {"stored project 4", [](Window& w) { w.model.carica_esempio(4, w.host); }, 104, 104},
        {"Apri",
         [](Window& w) {
             w.host.openAnswer = w.file("villa.gen");
             w.model.BitBtn7Click(w.host);
         },
         90, 90},
        {"Nuovo progetto", [](Window& w) { w.model.nuovoProgetto(w.host); }, 120, 120},
        {"recent project",
         [](Window& w) {
             w.model.recent.add(w.file("villa.gen"));
             w.model.apriRecente(0, w.host);
         },
         90, 90},
        // Leaving the window without saving gives the edit up: the project is as saved.
        {"Esci", [](Window& w) { w.model.BitBtn1Click(w.host); }, 150, 101},
    };
    struct Answer {
        const char* button;
        double savedFloorArea; // of progetto_1.gen afterwards
    } answers[] = {{"Salva", 150}, {"Non salvare", 101}, {"Annulla", 101}};
    for (const auto& a : actions)
        for (const auto& answer : answers) {
            const std::string what = std::string(a.name) + " / " + answer.button;
            Window w;
            w.cell(11) = "150";
            w.app.messages.answers = {answer.button};
            a.run(w);
            ASSERT_FALSE(w.messages().empty()) << what;
            EXPECT_EQ(w.messages()[0], "Salvare le modifiche a \"progetto_1.gen\"?") << what;
            EXPECT_EQ(savedFloorArea(w.file("progetto_1.gen")), answer.savedFloorArea) << what;
            if (answer.button == std::string("Annulla")) {
                EXPECT_EQ(w.cell(11), "150") << what; // the edit is still there, still unsaved
                EXPECT_TRUE(w.model.hasUnsavedChanges()) << what;
                continue;
            }
            const bool saved = answer.button == std::string("Salva");
            EXPECT_EQ(w.app->project.floorArea, saved ? a.afterSave : a.afterDiscard) << what;
            EXPECT_FALSE(w.model.hasUnsavedChanges()) << what;
        }
}

TEST(ProjectLifeCycle, QuittingWithChangesAsks) {
    struct Case {
        const char* answer;
        bool quits;
        double saved;
    } cases[] = {{"Salva", true, 150}, {"Non salvare", true, 101}, {"Annulla", false, 101}};
    for (const auto& c : cases) {
        Window w;
        w.cell(11) = "150";
        w.app.messages.answers = {c.answer};
        EXPECT_EQ(w.model.confermaUscita(w.host), c.quits) << c.answer;
        EXPECT_EQ(w.messages(), Texts{"Salvare le modifiche a \"progetto_1.gen\"?"}) << c.answer;
        EXPECT_EQ(savedFloorArea(w.file("progetto_1.gen")), c.saved) << c.answer;
    }
}

// The settings of "Parametri economici" belong to the project: a change counts as unsaved, and leaving
// without saving gives it up like any other edit.
TEST(ProjectLifeCycle, ASettingLeftWithoutSavingIsGivenUp) {
    Window w;
    const double efficiency = w.app->parameters.value(parameterKey::boilerEfficiency);
    w.app->parameters.set(parameterKey::boilerEfficiency, 0.75);
    EXPECT_EQ(w.model.title(), "Dati generali - progetto_1.gen *");
    w.app.messages.answers = {"Non salvare"};
    EXPECT_TRUE(w.model.BitBtn1Click(w.host));
    EXPECT_EQ(w.messages(), Texts{"Salvare le modifiche a \"progetto_1.gen\"?"});
    EXPECT_EQ(w.app->parameters.value(parameterKey::boilerEfficiency), efficiency);
    EXPECT_FALSE(w.model.hasUnsavedChanges());
    EXPECT_EQ(readParameterFile(w.file("progetto_1.par")).parameters.value(parameterKey::boilerEfficiency),
              efficiency);
}

TEST(ProjectLifeCycle, NothingIsAskedWithoutChanges) {
    Window w;
    w.model.carica_esempio(2, w.host);
    w.model.nuovoProgetto(w.host);
    EXPECT_TRUE(w.model.BitBtn1Click(w.host));
    EXPECT_TRUE(w.messages().empty());
}

TEST(ProjectLifeCycle, ANewProjectHasTheDefaultsAndNoFileUntilSaved) {
    Window w;
    // The project left behind has settings of its own (contract power 6 kW).
    writeText(w.file("villa.par"), "potenza_contrattuale=6\r\n");
    w.host.openAnswer = w.file("villa.gen");
    w.model.BitBtn7Click(w.host);
    ASSERT_EQ(w.app->parameters.value(parameterKey::contractPower), 6);
    w.model.nuovoProgetto(w.host);
    EXPECT_EQ(w.app->parameters, ProjectParameters{});
    EXPECT_EQ(w.app->project.floorArea, 120);
    EXPECT_EQ(w.app->project.electricityPrice, 0.2);
    EXPECT_EQ(w.app->project.projectFileName, "");
    EXPECT_EQ(w.app->ui.projectFileEdit, "");
    EXPECT_TRUE(w.app->ui.notes.empty());
    EXPECT_EQ(w.model.title(), "Dati generali - nuovo progetto");

    // Calcola saves nothing (there is no file), so the calculated project waits to be saved.
    w.model.calculation = [](AppState& app, const RunOptions&) {
        app.project.monthlyDhwDemand[1] = 333;
        return AppliedLocation{};
    };
    w.model.BitBtn11Click(w.host);
    EXPECT_TRUE(w.model.hasUnsavedChanges());
    EXPECT_EQ(savedFloorArea(w.file("progetto_1.gen")), 101);

    // Leaving asks; Salva on a project without file is "Salva con nome…".
    w.app.messages.answers = {"Salva"};
    w.host.saveAnswer = w.file("casa");
    EXPECT_TRUE(w.model.BitBtn1Click(w.host));
    EXPECT_EQ(w.messages(), Texts{"Salvare le modifiche a \"nuovo progetto\"?"});
    EXPECT_EQ(w.host.saveDialogs, 1);
    EXPECT_EQ(savedFloorArea(w.file("casa.GEN")), 120);
    EXPECT_EQ(w.model.title(), "Dati generali - casa.GEN");
    EXPECT_FALSE(w.model.hasUnsavedChanges());
}

TEST(ProjectLifeCycle, SalvaWritesTheOpenProjectsOwnFile) {
    Window w;
    w.host.openAnswer = w.file("villa.gen");
    w.model.BitBtn7Click(w.host);
    w.cell(11) = "91,5";
    w.app->ui.notes = {"villa rivista"};
    EXPECT_TRUE(w.model.salva(w.host));
    EXPECT_EQ(w.host.saveDialogs, 0);
    EXPECT_EQ(savedFloorArea(w.file("villa.gen")), 91.5);
    EXPECT_EQ(fileText(w.file("villa.opz")), "0\r\n0\r\nvilla rivista\r\n");
    EXPECT_FALSE(w.model.hasUnsavedChanges());
}

TEST(ProjectLifeCycle, ACalculationThatSavedLeavesNothingUnsaved) {
    Window w;
    // A calculation that changes the record and saves it, as the program's does.
    w.model.calculation = [](AppState& app, const RunOptions&) {
        app.project.monthlyDhwDemand[1] = 333;
        saveProject(app, app.project.projectFileName);
        return AppliedLocation{};
    };
    w.cell(11) = "150";
    w.app.messages.answers = {"Salva e calcola"};
    w.model.BitBtn11Click(w.host);
    EXPECT_FALSE(w.model.hasUnsavedChanges());
    EXPECT_EQ(savedFloorArea(w.file("progetto_1.gen")), 150);
}

TEST(ProjectLifeCycle, RecentProjectsKeepTheLastEightOpenedOrSaved) {
    Window w;
    for (int k = 1; k <= 9; ++k)
        writeProject(w.file("p" + std::to_string(k) + ".gen"), k, "");
    for (int k = 1; k <= 9; ++k) {
        w.host.openAnswer = w.file("p" + std::to_string(k) + ".gen");
        w.model.BitBtn7Click(w.host);
    }
    w.host.openAnswer = w.file("p5.gen"); // opened again: it moves to the front, once
    w.model.BitBtn7Click(w.host);
    const Texts& paths = w.model.recent.paths();
    ASSERT_EQ(paths.size(), 8u);
    EXPECT_EQ(paths[0], w.file("p5.gen"));
    EXPECT_EQ(paths[1], w.file("p9.gen"));
    EXPECT_EQ(paths[7], w.file("p2.gen"));
    EXPECT_EQ(w.model.recent.menuLines()[0],
              "1 p5.gen  (" + w.dir.folder().substr(0, w.dir.folder().size() - 1) + ")");

    // Saving under a new name adds that file; a recent file that is gone is told and leaves the list.
    w.host.saveAnswer = w.file("copia");
    w.model.BitBtn8Click(w.host);
    EXPECT_EQ(w.model.recent.paths()[0], w.file("copia.GEN"));
    std::filesystem::remove(w.file("p9.gen"));
    w.model.apriRecente(2, w.host);
    EXPECT_EQ(w.messages(), Texts{W("Il progetto non esiste più: ") + w.file("p9.gen")});
    EXPECT_EQ(w.model.recent.paths().size(), 7u);
    EXPECT_EQ(w.app->project.floorArea, 5);
}

TEST(ProjectLifeCycle, RecentListFromTheSettingsDropsRepeatsAndEmptyEntries) {
    RecentProjects recent;
    recent.setPaths({"a.gen", "", "b.gen", "a.gen", "c", "d", "e", "f", "g", "h", "i"});
    EXPECT_EQ(recent.paths(), (Texts{"a.gen", "b.gen", "c", "d", "e", "f", "g", "h"}));
}

TEST(ProjectLifeCycle, LongNoteLinesAreSavedAsLinesTheReaderTakesWhole) {
    const std::string words =
        "riscaldamento a pavimento con collettori al piano terra e radiatori al primo piano ";
    const std::string longLine = words + words + words + words; // 336 characters, blanks between words
    const std::string noBlanks(300, 'x');
    struct Case {
        std::string note;
        Texts saved;
    } cases[] = {
        {"breve", {"breve"}},
        {std::string(130, 'a'), {std::string(130, 'a')}},
        {noBlanks, {noBlanks.substr(0, 130), noBlanks.substr(130, 130), noBlanks.substr(260)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapNoteLines({c.note}), c.saved) << c.note.size();

    TempDir dir;
    TestApp app;
    setProjectDefaults(*app);
    app->ui.notes = {"prima", longLine, "ultima"};
    saveProject(*app, dir.file("note.gen"));
    TestApp back;
    loadProject(*back, dir.file("note.gen"));
    ASSERT_GE(back->ui.notes.size(), 5u);
    std::string joined;
    for (std::size_t i = 1; i + 1 < back->ui.notes.size(); ++i) {
        EXPECT_LE(back->ui.notes[i].size(), 130u);
        EXPECT_EQ(back->ui.notes[i].back(), i + 2 < back->ui.notes.size() ? ' ' : longLine.back());
        joined += back->ui.notes[i];
    }
    EXPECT_EQ(joined, longLine); // nothing cut, not even a blank
    EXPECT_EQ(back->ui.notes.front(), "prima");
    EXPECT_EQ(back->ui.notes.back(), "ultima");
    EXPECT_EQ(app->ui.notes, back->ui.notes); // the window shows the notes as saved
}

// Another copy of the program saved the project after this one read it.
TEST(ProjectLifeCycle, SavingOverAFileChangedOnDiskAsksFirst) {
    struct Case {
        const char* answer;
        double onDisk; // floor area in the file afterwards
        double open;   // floor area of the project open afterwards
        bool saved;
    } cases[] = {{"Sovrascrivi", 150, 150, true}, {"Ricarica", 77, 77, false}, {"Annulla", 77, 150, false}};
    for (const auto& c : cases) {
        Window w;
        w.host.openAnswer = w.file("villa.gen");
        w.model.BitBtn7Click(w.host);
        writeProject(w.file("villa.gen"), 77, "dall'altra copia"); // the other copy saves
        w.cell(11) = "150";
        w.app.messages.answers = {c.answer};
        EXPECT_EQ(w.model.salva(w.host), c.saved) << c.answer;
        ASSERT_EQ(w.messages().size(), 1u) << c.answer;
        EXPECT_NE(w.messages()[0].find("\"" + w.file("villa.gen") + "\""), std::string::npos) << c.answer;
        EXPECT_EQ(savedFloorArea(w.file("villa.gen")), c.onDisk) << c.answer;
        EXPECT_EQ(w.app->project.floorArea, c.open) << c.answer;
    }
}

TEST(ProjectLifeCycle, CalcolaDoesNotSaveOverAFileChangedOnDiskWithoutAsking) {
    Window w;
    bool calculated = false;
    w.model.calculation = [&](AppState&, const RunOptions&) {
        calculated = true;
        return AppliedLocation{};
    };
    writeProject(w.file("progetto_1.gen"), 55, "altra copia");
    w.app.messages.answers = {"Annulla"};
    w.model.BitBtn11Click(w.host);
    EXPECT_FALSE(calculated);
    EXPECT_EQ(savedFloorArea(w.file("progetto_1.gen")), 55);
    w.app.messages.answers = {"Ricarica"};
    w.model.BitBtn11Click(w.host);
    EXPECT_FALSE(calculated);
    EXPECT_EQ(w.app->project.floorArea, 55);
    EXPECT_EQ(w.app->ui.notes, Texts{"altra copia"});
    w.model.BitBtn11Click(w.host); // read again: nothing to ask
    EXPECT_TRUE(calculated);
    EXPECT_EQ(w.messages().size(), 2u);
}

TEST(ProjectLifeCycle, SaveAsTakesTheBuildingSheetAlong) {
    Window w;
    writeText(w.file("villa.sup"), "PARETE NORD; 0;0.35;N;-;20;8.4\r\n");
    w.host.openAnswer = w.file("villa.gen");
    w.model.BitBtn7Click(w.host);
    w.host.saveAnswer = w.file("villa_copia.gen");
    EXPECT_TRUE(w.model.BitBtn8Click(w.host));
    EXPECT_EQ(fileText(w.file("villa_copia.sup")), "PARETE NORD; 0;0.35;N;-;20;8.4\r\n");
}

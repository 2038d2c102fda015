// What the user sees of the rules that keep work: the title's unsaved mark, the question before a project
// with changes is left (and its box), numbers typed with a decimal comma, a refused cell keeping the
// cursor, the archive's view switch, and the notice of a second copy on the same data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/project/project_file.h"
#include "engine/shell/text_file.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/project/dati_generali.h"
#include "gui/shell/box_messages.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/instance_lock.h"
#include "gui/shell/qt_text.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

using Texts = std::vector<std::string>;

// Rows are counted from 1 here and from 0 in the table, and column 1 holds the values: cell(f, 11)
// reads item(10, 1).
QString cell(Tdatigenerali& f, int row) {
    return f.StringGrid3->item(row - 1, 1)->text();
}
// Sets the item's text without opening a cell editor. The table still emits its change signal, so
// the window reacts during this call. A test can check the title on the next line.
void type(Tdatigenerali& f, int row, const QString& text) {
    f.StringGrid3->item(row - 1, 1)->setText(text);
}

// Loads the file into a state of its own, so the number comes from the disk and the project open
// in the window is left untouched.
double savedFloorArea(const std::string& path) {
    RecordingMessages quiet;
    AppState back(quiet);
    loadProject(back, path);
    return back.project.floorArea;
}

// The general-data window on the fixture archives, stored project 1 (95 m²) open.
struct ProjectWorld {
    // The world stands before the form because members are destroyed in reverse order: the form,
    // built on *world.gui, has to go first.
    GuiWorld world;
    std::unique_ptr<Tdatigenerali> form;
    // The archives are in place before the window opens on them. Messages are cleared last, so a
    // test sees just those its own steps cause.
    ProjectWorld() {
        world.copyFixtureArchives();
        world.loadReference();
        form = std::make_unique<Tdatigenerali>(*world.gui);
        showWindow(*form);
        world.messages.texts.clear();
    }
    std::string stored(int k) const {
        return world.app->folders.archivesFolder + "progetto_" + std::to_string(k) + ".gen";
    }
};

} // namespace

TEST(WorkKept, TheTitleNamesTheFileAndMarksUnsavedChangesAsTheyAreTyped) {
    ProjectWorld w;
    Tdatigenerali& form = *w.form;
    EXPECT_EQ(form.windowTitle(), "Dati generali - progetto_1.gen");
    type(form, 11, "150");
    EXPECT_EQ(form.windowTitle(), "Dati generali - progetto_1.gen *");
    // The mark follows the value, not the text: "95,0" is the same number as the stored 95, so the
    // project counts as unchanged again.
    type(form, 11, "95,0");
    EXPECT_EQ(form.windowTitle(), "Dati generali - progetto_1.gen");
    // The notes count as project data too, so text added there brings the mark back although the
    // grid is as stored.
    form.Memo1->appendPlainText("una nota in più");
    EXPECT_EQ(form.windowTitle(), "Dati generali - progetto_1.gen *");

    // "Nuovo progetto" from the project menu, once the question is answered "Non salvare".
    EXPECT_EQ(form.menuProgetto->title(), "&Progetto");
    EXPECT_EQ(form.actionSalvaConNome->text(), QString::fromUtf8("Salva con nome…"));
    // The answer has to be waiting before the action runs, because the question is asked and
    // answered inside trigger().
    w.world.messages.answers = {"Non salvare"};
    form.actionNuovo->trigger();
    EXPECT_EQ(w.world.messages.texts, Texts{"Salvare le modifiche a \"progetto_1.gen\"?"});
    EXPECT_EQ(form.windowTitle(), "Dati generali - nuovo progetto");
    // The new project starts from its own floor area of 120, so neither the typed value nor the
    // stored 95 carries over.
    EXPECT_EQ(cell(form, 11), "120");
    EXPECT_EQ(form.Edit5->text(), "");
    EXPECT_EQ(form.Memo1->toPlainText(), "");
}

// The question box: its text, its three buttons in order, Esc for the one that changes nothing.
TEST(WorkKept, TheQuestionBoxHasTheThreeAnswers) {
    BoxMessages boxes;
    const std::vector<std::string> buttons{"Salva", "Non salvare", "Annulla"};
    for (std::size_t chosen = 0; chosen < 3; ++chosen) {
        QString text;
        QStringList captions;
        // Set up before ask(), which does not return until the box is closed. The callback reads
        // the text and captions first, since the click ends the box.
        whenModal([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            text = box->text();
            for (QAbstractButton* b : box->buttons())
                captions << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == toQString(buttons[chosen])) b->click();
        });
        // The result is the index of the pressed button in the list passed in: "Salva" gives 0,
        // "Non salvare" 1 and "Annulla" 2.
        EXPECT_EQ(boxes.ask("Salvare le modifiche a \"villa.gen\"?", buttons), chosen);
        EXPECT_EQ(text, "Salvare le modifiche a \"villa.gen\"?");
        EXPECT_EQ(captions.size(), 3);
        EXPECT_TRUE(captions.contains("Non salvare"));
    }
    whenModal([&] {
        if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
    });
    // Esc gives the index of "Annulla", so closing the box from the keyboard neither saves nor
    // discards.
    EXPECT_EQ(boxes.ask("Salvare le modifiche a \"villa.gen\"?", buttons), 2u);
}

// The floor area goes from 95 to 150 in project 1, then project 2 is clicked. "Salva" writes 150
// to the first file and shows the second project's 95. "Non salvare" leaves 95 in the file and
// still moves on. "Annulla" stays on project 1 with the typed 150 in its cell.
TEST(WorkKept, AStoredProjectClickedAfterAnEditAsksFirst) {
    struct Case {
        const char* answer;
        double saved;
        QString shown;
    } cases[] = {{"Salva", 150, "95"}, {"Non salvare", 95, "95"}, {"Annulla", 95, "150"}};
    for (const auto& c : cases) {
        ProjectWorld w;
        // Copied before the edit, so project 2 holds 95 and a shown 95 after "Salva" can come from
        // that file alone, the first one holding 150 by then.
        std::filesystem::copy_file(w.stored(1), w.stored(2));
        type(*w.form, 11, "150");
        w.world.messages.answers = {c.answer};
        // The signal is emitted directly in place of a mouse click. List items count from 0, so
        // item 1 is the second stored project.
        emit w.form->ListBox1->itemClicked(w.form->ListBox1->item(1));
        EXPECT_EQ(w.world.messages.texts, Texts{"Salvare le modifiche a \"progetto_1.gen\"?"}) << c.answer;
        EXPECT_EQ(savedFloorArea(w.stored(1)), c.saved) << c.answer;
        EXPECT_EQ(cell(*w.form, 11), c.shown) << c.answer;
    }
}

TEST(WorkKept, ADecimalCommaIsTheNumberSavedAndShownAgain) {
    ProjectWorld w;
    type(*w.form, 11, "120,5");
    type(*w.form, 10, "0,30");
    w.form->actionSalva->trigger();
    EXPECT_TRUE(w.world.messages.texts.empty());
    // The exact value is checked in the file because the cell cannot show it: this row has no
    // decimals.
    EXPECT_EQ(savedFloorArea(w.stored(1)), 120.5);
    EXPECT_EQ(w.world.app->project.electricityPrice, 0.3);
    EXPECT_EQ(w.form->windowTitle(), "Dati generali - progetto_1.gen");
    w.form->hide();
    showWindow(*w.form); // opened again in the same session: the project open, in the row's format
    // 120.5 is shown rounded up to 121, while the price typed as "0,30" comes back with three
    // decimals and a point.
    EXPECT_EQ(cell(*w.form, 11), "121");
    EXPECT_EQ(cell(*w.form, 10), "0.300");
}

TEST(WorkKept, ACellThatIsNotANumberIsRefusedAndKeepsTheCursor) {
    ProjectWorld w;
    // The cursor starts in another row, so finding it in row 10 afterwards shows that the refusal
    // moved it there.
    w.form->StringGrid3->setCurrentCell(0, 1);
    type(*w.form, 11, "12 m");
    w.form->actionSalva->trigger();
    EXPECT_EQ(w.world.messages.texts, Texts{"Valore non numerico: \"12 m\" (superficie appartamento[mq])"});
    // Row 10 counted from 0 is the row 11 typed into above.
    EXPECT_EQ(w.form->StringGrid3->currentRow(), 10);
    EXPECT_EQ(w.form->StringGrid3->currentColumn(), 1);
    // One refused cell stops the whole save: the file keeps its 95.
    EXPECT_EQ(savedFloorArea(w.stored(1)), 95);
    EXPECT_EQ(cell(*w.form, 11), "12 m"); // the text stays to be mended
}

TEST(WorkKept, ClosingTheMainWindowWithUnsavedChangesAsks) {
    GuiWorld world;
    world.copyFixtureArchives();
    auto main = createWindows(*world.gui);
    showWindow(*main);
    // The form is the one createWindows registered, not a separate one as in ProjectWorld, so
    // closing the main window finds its unsaved changes.
    Tdatigenerali& form = *world.gui->windows.datigenerali;
    showWindow(form);
    world.messages.texts.clear();
    type(form, 11, "150");
    world.messages.answers = {"Annulla"};
    main->close();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(world.messages.texts, Texts{"Salvare le modifiche a \"progetto_1.gen\"?"});
    // "Annulla" left the edit unsaved, so the second close asks again. This time the answer writes
    // 150 and lets the window go.
    world.messages.answers = {"Salva"};
    main->close();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(savedFloorArea(world.app->folders.archivesFolder + "progetto_1.gen"), 150);
}

// A pump with values at 7 °C looked at in the UNI view and left: nothing changed, nothing asked.
TEST(WorkKept, TheArchiveViewSwitchLeavesThePumpAsItWas) {
    GuiWorld world;
    world.setFolders();
    for (const char* name : {"semplificato_nuovo.csv", "valori_base3.csv", "onoffinverter.csv"})
        std::filesystem::copy_file(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc" / name,
                                   world.exeDir() / "archivi_pdc" / name);
    readBaseCurves(*world.app);
    readHeatPumpArchive(*world.app, "semplificato_nuovo.csv");
    world.messages.texts.clear();
    const std::string file = world.app->folders.archivesFolder + "semplificato_nuovo.csv";
    // The bytes are taken before the window opens and compared at the end, so even a rewrite with
    // equal values in another format would be noticed.
    const std::string before = readFileBytes(file);
    world.app->ui.archiveWindowMode = 1;
    TForm4 form(*world.gui);
    showWindow(form);
    form.BitBtn4->click(); // pump 2, values at 7 °C
    EXPECT_EQ(form.StringGrid1->rowCount(), 18);
    EXPECT_FALSE(form.StringGrid1->item(12, 1)->flags() & Qt::ItemIsEditable); // derived from the 7 °C values
    // Switches to the UNI view, which has 7 rows in place of 18. The checks below make sure that
    // the pump's figures land under their own temperatures.
    form.RadioItem[0]->click();
    EXPECT_EQ(form.StringGrid1->rowCount(), 7);
    EXPECT_EQ(form.StringGrid1->item(4, 0)->text(), "7");
    EXPECT_EQ(form.StringGrid1->item(4, 1)->text(), "7.000"); // its own 7 °C capacity, under 7 °C
    EXPECT_EQ(form.StringGrid1->item(1, 1)->text(), "3.430"); // and its -10 °C one
    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(world.messages.texts.empty());
    const HeatPumpRecord& pump = world.app->heatPumps.heatPumpArchive[2];
    EXPECT_EQ(pump.tableType, 2);
    EXPECT_EQ(pump.power[12][1], 7.0);
    // Compares the archive in memory with one read afresh from the same file, both as the lines
    // they would be saved as. A field altered by the view switch would show here even if the
    // window never wrote it out.
    EXPECT_EQ(heatPumpArchiveLines(world.app->heatPumps), [&] {
        RecordingMessages quiet;
        AppState fresh(quiet);
        fresh.folders = world.app->folders;
        readBaseCurves(fresh);
        readHeatPumpArchive(fresh, "semplificato_nuovo.csv");
        return heatPumpArchiveLines(fresh.heatPumps);
    }());
    EXPECT_EQ(readFileBytes(file), before);
}

TEST(WorkKept, ASecondCopyOnTheSameDataFolderIsToldAtStart) {
    GuiWorld first;
    first.setFolders();
    // The first Gui holds the lock from here on and has to stay alive while the second one makes
    // its claim.
    claimDataFolder(*first.gui);
    EXPECT_TRUE(first.messages.texts.empty());

    // A second copy is imitated in the same process, with its own state and messages. It gets the
    // first one's folders before the claim, since the folder is what the two compete for.
    RecordingMessages secondMessages;
    AppState secondState(secondMessages);
    Gui second(secondState, first.dialogs);
    secondState.folders = first.app->folders;
    claimDataFolder(second);
    ASSERT_EQ(secondMessages.texts.size(), 1u);
    EXPECT_NE(secondMessages.texts[0].find("Un'altra copia del programma"), std::string::npos)
        << secondMessages.texts[0];
    EXPECT_NE(secondMessages.texts[0].find(first.app->folders.archivesFolder), std::string::npos);

    // Once the first copy ends, the next one starts without a word.
    first.gui->dataFolderLock.reset();
    // The second Gui is still alive here, so the silence also shows that a copy which got the
    // notice does not hold the folder itself.
    RecordingMessages thirdMessages;
    AppState thirdState(thirdMessages);
    Gui third(thirdState, first.dialogs);
    thirdState.folders = first.app->folders;
    claimDataFolder(third);
    EXPECT_TRUE(thirdMessages.texts.empty());
}

// "Ripristina esempi" from the project menu: the stored project 1 the user changed and saved comes back as
// shipped, and the window shows it when it is the open one; "Annulla" leaves everything as it was.
TEST(WorkKept, RestoringTheExamplesPutsBackTheOpenStoredProject) {
    // By the time of the dialog the file holds 150 and the cell an unsaved 160. Restoring brings
    // both back to 95, while "Annulla" leaves 150 on disk and 160 on screen.
    struct Case {
        const char* button;
        bool tickAll;
        double saved;
        QString shown;
        Texts told;
    } cases[] = {
        {"Ripristina", false, 95, "95", {"Esempi ripristinati come forniti con il programma: progetto_1"}},
        {"Ripristina",
         true,
         95,
         "95",
         {"Esempi ripristinati come forniti con il programma: progetto_1, progetto_2, progetto_3, "
          "progetto_4, "
          "progetto_5, progetto_6, progetto_7, progetto_8"}},
        {"Annulla", false, 150, "160", {}},
    };
    for (const auto& c : cases) {
        ProjectWorld w;
        // The shipped copies, apart from the user's archives, as installed.
        const std::filesystem::path shipped = w.world.exeDir() / "spediti";
        std::filesystem::create_directories(shipped);
        // All eight shipped projects are copies of the same fixture, so the restored project 1 has
        // a floor area of 95.
        for (int k = 1; k <= 8; ++k)
            for (const char* ext : {".gen", ".opz"})
                std::filesystem::copy_file(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc" /
                                               (std::string("progetto_1") + ext),
                                           shipped / ("progetto_" + std::to_string(k) + ext));
        // Folder strings end in a slash, as names are appended to them directly.
        w.world.app->folders.shippedArchivesFolder = shipped.string() + "/";
        // Two different values are typed and just the first is saved, so that the file and the
        // cell can be told apart afterwards.
        type(*w.form, 11, "150");
        w.form->actionSalva->trigger();
        type(*w.form, 11, "160");
        w.world.messages.texts.clear();

        QStringList boxes;
        // Has to be set up before trigger(), which runs the dialog. With another modal window in
        // front it returns at once, the list of boxes stays empty and the size check below fails.
        whenModal([&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != "ripristinaEsempi") return;
            for (QCheckBox* b : dialog->findChildren<QCheckBox*>())
                boxes << b->text();
            if (c.tickAll) {
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->text() == "Tutti") b->click();
            } else {
                // Ticks the first example alone, so the message names progetto_1 and none of the
                // others.
                dialog->findChildren<QCheckBox*>().first()->setChecked(true);
            }
            for (QPushButton* b : dialog->findChildren<QPushButton*>())
                if (b->text() == c.button) b->click();
        });
        w.form->findChild<QAction*>("actionRipristinaEsempi")->trigger();
        // An ASSERT, because first() on an empty list would be invalid.
        ASSERT_EQ(boxes.size(), 8) << c.button;
        EXPECT_EQ(boxes.first(), "esempio 1 Bologna");
        EXPECT_EQ(w.world.messages.texts, c.told) << c.button;
        EXPECT_EQ(savedFloorArea(w.stored(1)), c.saved) << c.button;
        EXPECT_EQ(cell(*w.form, 11), c.shown) << c.button;
    }
}

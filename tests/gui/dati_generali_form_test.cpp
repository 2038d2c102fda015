/*
 * Drives the general data window as a user would: it types into the grid and the notes, clicks the
 * numbered buttons and lets the dialogs answer. What comes out is checked in the window, in the
 * engine's project state, in the recorded messages and in files read back. Each test has its own
 * GuiWorld, and the archives are copied before loadReference or createWindows and before the
 * window is shown. Answers to questions and dialogs, and the actions for modal windows, are
 * prepared before the click that needs them, because the click returns only when all that is over.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <filesystem>

#include "engine/project/project_file.h"
#include "engine/shell/encoding.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/dati_generali.h"
#include "gui/project/lista_scelgo.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/qt_text.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// Rows count from 1 here and from 0 in the grid, so cell(form, 11) reads item(10, 1), the floor
// area that other tests write directly. The item is dereferenced unchecked: the row must exist and
// be filled.
QString cell(Tdatigenerali& f, int row) {
    return f.StringGrid3->item(row - 1, 1)->text();
}
// Same 1-based rows as cell, but column 0, where the grid keeps the parameter's description.
QString caption(Tdatigenerali& f, int row) {
    return f.StringGrid3->item(row - 1, 0)->text();
}

// The whole text must be equal, not a part of it. It suits tests where other messages may be
// recorded as well; the others compare the complete list.
bool hasMessage(const RecordingMessages& m, const std::string& text) {
    for (const auto& t : m.texts)
        if (t == text) return true;
    return false;
}

} // namespace

// Opening on the fixture archives: stored project 1 (Udine, 95 m², flow 40 °C, price 0.25, two notes).
TEST(GeneralDataWindow, OpensOnStoredProjectOne) {
    // A new world and a new window for each screen size, so nothing laid out for the first size
    // carries over to the second.
    for (QSize screen : {QSize(1280, 800), QSize(1920, 1080)}) {
        GuiWorld world(screen);
        world.copyFixtureArchives();
        world.loadReference();
        Tdatigenerali form(*world.gui);
        showWindow(form);
        EXPECT_EQ(form.windowTitle(), "Dati generali - progetto_1.gen");
        EXPECT_EQ(form.Edit2->text(), "UDINE");
        EXPECT_TRUE(form.Edit3->text().startsWith("UDINE"));
        EXPECT_EQ(form.Label4->text(), "Gradi giorno=2323 zona climatica=E");
        EXPECT_EQ(form.Label2->text(), "Comune..............:");
        EXPECT_EQ(form.Label8->text(), QString::fromUtf8("*= dati derivanti dalla  Località"));
        EXPECT_EQ(caption(form, 1), "* temperatura esterna progetto");
        EXPECT_EQ(caption(form, 2), "temperatura minima attivazione PDC");
        EXPECT_EQ(cell(form, 1), "-5");
        EXPECT_EQ(cell(form, 6), "E");
        EXPECT_EQ(cell(form, 8), "40");
        // The stored 0.25 is shown with three decimals, while the floor area just below has none.
        EXPECT_EQ(cell(form, 10), "0.250");
        EXPECT_EQ(cell(form, 11), "95");
        EXPECT_EQ(form.Memo1->toPlainText(), "villetta di prova\nriscaldamento a pavimento");
        // Stops here if the count differs, since item(3) on a shorter list would be null and the
        // next line dereferences it.
        ASSERT_EQ(form.ListBox1->count(), 8);
        EXPECT_EQ(form.ListBox1->item(3)->text(), "esempio 4 Agrigento");
        EXPECT_TRUE(form.Edit5->text().endsWith("archivi_pdc/progetto_1.gen"));
        // Compared with the archive's own entry instead of a literal, so the check follows the
        // fixture's content.
        EXPECT_EQ(form.Edit1->text(), toQString(world.app->heatPumps.heatPumpArchive[1].name));
        EXPECT_FALSE(form.BitBtn[2]->isVisible());
        EXPECT_FALSE(form.BitBtn[5]->isVisible());
        EXPECT_EQ(form.BitBtn[11]->text(), "Calcola");
        EXPECT_EQ(form.Label4->palette().color(QPalette::WindowText), QColor(Qt::blue));
        EXPECT_EQ(form.Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_TRUE(QFontInfo(form.Edit2->font()).fixedPitch());
        // ADD_FAILURE does not stop the loop: all the problems of a layout are listed, each with
        // its screen size.
        for (const auto& p : layoutProblems(form))
            ADD_FAILURE() << screen.width() << "x" << screen.height() << ": " << p;
    }
}

TEST(GeneralDataWindow, EditedCellsReachTheProject) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    Tdatigenerali form(*world.gui);
    showWindow(form);
    // Row 2 typed and left open in its editor, row 3 set: "&Esci" takes both.
    form.StringGrid3->item(2, 1)->setText("18.5");
    // Grid row 1 is the minimum heat pump temperature, read back below as minHeatPumpTemp.
    QTableWidgetItem* row2 = form.StringGrid3->item(1, 1);
    form.StringGrid3->setCurrentItem(row2);
    form.StringGrid3->editItem(row2);
    // The cell's editor has no name of its own, so it is found through the focus, which editItem
    // passes to it. With no focused line edit the cast gives null and the test stops.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // Only the editor changes: the item keeps its old text until the editor is committed. A
    // click() made from code does not move the focus, so the window itself has to take in the open
    // editor.
    editor->setText("-7.0");
    world.messages.texts.clear();
    world.messages.answers = {"Salva"};
    form.BitBtn[1]->click();
    // Comparing the whole list proves that exactly one question was asked and nothing else was
    // told.
    EXPECT_EQ(world.messages.texts, std::vector<std::string>{"Salvare le modifiche a \"progetto_1.gen\"?"});
    EXPECT_EQ(world.app->project.minHeatPumpTemp, -7.0);
    EXPECT_EQ(world.app->project.maxPlantTemp, 18.5);
    EXPECT_FALSE(form.isVisible());
    // A second, independent state reads the file back, so the last two checks speak of what was
    // written to disk and not of what the window left in memory.
    pdc::RecordingMessages quiet;
    pdc::AppState saved(quiet);
    pdc::loadProject(saved, world.app->folders.archivesFolder + "progetto_1.gen");
    EXPECT_EQ(saved.project.minHeatPumpTemp, -7.0);
    EXPECT_EQ(saved.project.maxPlantTemp, 18.5);
}

// With the Italian locale the program runs with, the window shows its numbers with a decimal comma and
// reads what the user types with a comma or a point; the report keeps its own formats.
TEST(GeneralDataWindow, NumbersWithTheUsersDecimalSeparator) {
    // Declared first, so it is in force before the window fills its cells and is destroyed after
    // the window and the world.
    ItalianLocale italian;
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    Tdatigenerali form(*world.gui);
    showWindow(form);
    EXPECT_EQ(cell(form, 10), "0,250");
    EXPECT_EQ(cell(form, 1), "-5");
    EXPECT_EQ(cell(form, 6), "E");
    // Shown with commas is no change: leaving asks nothing.
    world.messages.texts.clear();
    form.BitBtn[1]->click();
    EXPECT_EQ(world.messages.texts, std::vector<std::string>{});
    EXPECT_FALSE(form.isVisible());
    showWindow(form);
    // These rows count from 0, unlike those of cell: row 9 here is cell(form, 10), the price, and
    // row 1 is cell(form, 2).
    struct Typed {
        int row; // grid row of the parameter, 0-based
        const char* text;
    } typed[] = {{1, "-7,5"}, {2, "18.5"}, {9, "0,31"}};
    // One value has a point and two have a comma, so a single save covers both ways of typing.
    for (const Typed& t : typed)
        form.StringGrid3->item(t.row, 1)->setText(t.text);
    world.messages.answers = {"Salva"};
    form.BitBtn[1]->click();
    EXPECT_EQ(world.messages.texts, std::vector<std::string>{"Salvare le modifiche a \"progetto_1.gen\"?"});
    EXPECT_EQ(world.app->project.minHeatPumpTemp, -7.5);
    EXPECT_EQ(world.app->project.maxPlantTemp, 18.5);
    // 0.31 has no exact binary form; the equality holds only if the typed text becomes the same
    // double as the literal.
    EXPECT_EQ(world.app->project.electricityPrice, 0.31);
    // Opened again, the window shows the saved values with commas.
    showWindow(form);
    // Typed as "0,31", it comes back with the price's three decimals: the cell is written anew
    // from the number, not kept as typed.
    EXPECT_EQ(cell(form, 10), "0,310");
    EXPECT_EQ(cell(form, 2), "-7,5");
}

TEST(GeneralDataWindow, SimplifiedReportAndNoChart) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    Tdatigenerali form(*world.gui);
    showWindow(form);
    world.messages.texts.clear();
    form.CheckBox1->click();
    // The flag follows the click at once, with no save or exit in between; the second click must
    // bring it back.
    EXPECT_TRUE(world.app->ui.simplifiedReportChecked);
    form.CheckBox1->click();
    EXPECT_FALSE(world.app->ui.simplifiedReportChecked);
    // Nothing has been calculated in this world, so there is no chart to show and the button
    // answers with a message.
    form.BitBtn[12]->click();
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0], "nessun grafico in memoria!");
}

TEST(GeneralDataWindow, MissingStoredProjectIsToldAndTheWindowStays) {
    GuiWorld world;
    world.loadReference(); // empty archives: no reference data, no stored project
    Tdatigenerali form(*world.gui);
    showWindow(form);
    // The path is built from the world's own folder because it differs with the place where the
    // test runs.
    EXPECT_TRUE(hasMessage(world.messages,
                           "ERRORE DI I/O su disco! " + world.app->folders.archivesFolder +
                               "progetto_1.gen: impossibile leggere, il file o la sua cartella non esiste"));
    EXPECT_TRUE(form.isVisible());
    // With nothing loaded the title falls back to a new project, and the grid still has its
    // descriptions: the failed read leaves a usable window.
    EXPECT_EQ(form.windowTitle(), "Dati generali - nuovo progetto");
    EXPECT_EQ(caption(form, 2), "temperatura minima attivazione PDC");
}

TEST(GeneralDataWindow, SaveAndLoadThroughTheDialogs) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    Tdatigenerali form(*world.gui);
    showWindow(form);
    form.Memo1->setPlainText(QString::fromUtf8("nota più lunga"));
    form.StringGrid3->item(10, 1)->setText("140"); // floor area
    // No extension on purpose: the window adds ".GEN", in capitals, and writes a ".opz" beside it.
    // On a case-sensitive file system the later opening must use the same spelling.
    const std::string base = (world.exeDir() / "progetti_pdc" / "villa").string();
    world.dialogs.saveAnswer = QString::fromStdString(base);
    form.BitBtn[8]->click();
    // Stored project 1 is the program's: its copy is proposed in the projects folder.
    EXPECT_EQ(world.dialogs.lastProposed, "progetto_1.gen");
    EXPECT_EQ(world.dialogs.lastFolder, toQString(world.app->folders.projectsFolder));
    EXPECT_EQ(world.dialogs.lastFilter, "dati generali (*.gen)");
    EXPECT_EQ(std::filesystem::file_size(base + ".GEN"), 928u);
    EXPECT_TRUE(std::filesystem::exists(base + ".opz"));
    EXPECT_EQ(form.Edit5->text(), QString::fromStdString(base + ".GEN"));

    // Another stored project shown, then the saved one read back through the open dialog.
    form.Memo1->clear();
    // Both the notes and the area now differ from the saved file, so 140 and the old note can come
    // only from reading it back. The difference also brings up the question about saving.
    form.StringGrid3->item(10, 1)->setText("60");
    world.dialogs.openAnswer = QString::fromStdString(base + ".GEN");
    world.messages.answers = {"Non salvare"};
    form.BitBtn[7]->click();
    EXPECT_EQ(world.app->project.floorArea, 140.0);
    EXPECT_EQ(cell(form, 11).trimmed(), "140");
    EXPECT_EQ(form.Memo1->toPlainText(), QString::fromUtf8("nota più lunga"));
    // The messages are never cleared in this test, so opening the window, saving and loading have
    // told nothing besides this question. It names villa.GEN because the save made that file the
    // current one.
    EXPECT_EQ(world.messages.texts, std::vector<std::string>{"Salvare le modifiche a \"villa.GEN\"?"});
}

// "Calcola" runs the sequence and opens the report window on the report; the main window says so.
TEST(GeneralDataWindow, CalcolaOpensTheReportWindow) {
    GuiWorld world;
    world.copyFixtureArchives();
    auto archives = world.exeDir() / "archivi_pdc";
    // The calculation goes through several stored projects and the fixture's first one is copied
    // for numbers 2 to 6. copy_file throws if the target exists, so the fixture must not hold
    // those names already.
    for (int n = 2; n <= 6; ++n)
        std::filesystem::copy_file(archives / "progetto_1.gen",
                                   archives / ("progetto_" + std::to_string(n) + ".gen"));
    auto main = createWindows(*world.gui);
    showWindow(*main);
    // The window comes from the set made by createWindows, not from a local object, because the
    // report window is reached through the same set.
    Tdatigenerali& form = *world.gui->windows.datigenerali;
    showWindow(form);
    world.messages.texts.clear();
    QString report;
    bool modal = false;
    // Must be armed before the click: the modal window holds the click until it is closed. The
    // action copies out what the checks need and then closes the window, or the test would never
    // go on.
    whenModal([&] {
        TForm_stampa* r = world.gui->windows.Form_stampa;
        modal = r->isVisible() && QApplication::activeModalWidget() == r;
        report = r->RichEdit1->toPlainText();
        r->close();
    });
    form.BitBtn[11]->click();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(report.contains("      Dati files")) << report.toStdString();
    EXPECT_TRUE(report.contains("progetto_6")) << report.toStdString();
    EXPECT_EQ(main->windowTitle(), "tabulato calcolo");
    // The text after << is evaluated only when the check fails, so texts[0] is not read on an
    // empty list.
    EXPECT_TRUE(world.messages.texts.empty()) << world.messages.texts[0];
}

// "scelta &Localita" opens the chooser in location mode; the place chosen there shows in the window.
TEST(GeneralDataWindow, LocationChooserWritesTheLocation) {
    GuiWorld world;
    world.copyFixtureArchives();
    auto main = createWindows(*world.gui);
    showWindow(*main);
    Tdatigenerali& form = *world.gui->windows.datigenerali;
    showWindow(form);
    QString title;
    whenModal([&] {
        TForm3* chooser = world.gui->windows.Form3;
        title = chooser->windowTitle();
        // Making the row current also scrolls it into view, which the mouse click below needs.
        // Rows count from 0 and the stored municipality from 1: row 4838 becomes
        // selectedMunicipality 4839.
        chooser->ListBox2->setCurrentRow(4838);
        QListWidgetItem* tolmezzo = chooser->ListBox2->item(4838); // line 4839
        // The rectangle is in the viewport's coordinates, so the click goes to the viewport and
        // not to the list itself.
        QRect r = chooser->ListBox2->visualItemRect(tolmezzo);
        QTest::mouseClick(chooser->ListBox2->viewport(), Qt::LeftButton, {}, r.center());
        chooser->BitBtn1->click();
    });
    form.BitBtn[4]->click();
    EXPECT_EQ(title, QString::fromUtf8("località  "));
    EXPECT_EQ(world.app->project.selectedMunicipality, 4839);
    EXPECT_EQ(form.Edit2->text(), "TOLMEZZO");
    // 210 m above its class-1 province (178 m per °C): -5 - 1.18, rounded, -6.
    EXPECT_EQ(cell(form, 1), "-6");
    // The climatic zone changes with the place: the same project opens on Udine with E.
    EXPECT_EQ(cell(form, 6), "F");
}

// The notes are the user's words, shown and saved as written; a number typed that reads two ways is
// refused with how to write it, while the same digits with the Italian comma are read; a character the
// files cannot hold is taken back and told, never saved as "?".
TEST(GeneralDataWindow, NotesAndNumbersAreReadAsTheUserWroteThem) {
    ItalianLocale italian;
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    const std::string project = world.app->folders.archivesFolder + "progetto_1.gen";
    {
        // The stored project is rewritten through a separate state before the window opens. The
        // notes hold "10.000", "2.5" and "3.0", which would be altered if they were treated as
        // numbers under the Italian locale.
        pdc::RecordingMessages quiet;
        pdc::AppState maker(quiet);
        pdc::loadProject(maker, project);
        maker.ui.notes = {"nota 10.000 euro e 2.5 kW", "Conto Termico 3.0"};
        pdc::saveProject(maker, project);
    }
    Tdatigenerali form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.Memo1->toPlainText(), "nota 10.000 euro e 2.5 kW\nConto Termico 3.0");

    // An edit of the notes saves them as written.
    form.Memo1->appendPlainText(QString::fromUtf8("più"));
    world.messages.texts.clear();
    world.messages.answers = {"Salva"};
    form.BitBtn[1]->click();
    {
        // Read back from disk: the two old lines must be unchanged and the new one, with its
        // accent, must follow them.
        pdc::RecordingMessages quiet;
        pdc::AppState saved(quiet);
        pdc::loadProject(saved, project);
        EXPECT_EQ(saved.ui.notes,
                  (std::vector<std::string>{"nota 10.000 euro e 2.5 kW", "Conto Termico 3.0", W("più")}));
    }

    showWindow(form);
    world.messages.texts.clear();
    form.Memo1->appendPlainText(QString::fromUtf8("caldo \xF0\x9F\x94\xA5"));
    // The whole appended line is gone, "caldo" included, not just the character that cannot be
    // stored; the earlier lines stay.
    EXPECT_EQ(form.Memo1->toPlainText(),
              QString::fromUtf8("nota 10.000 euro e 2.5 kW\nConto Termico 3.0\npiù"));
    EXPECT_EQ(
        world.messages.texts,
        std::vector<std::string>{W("Il carattere U+1F525 non si può salvare: i file del programma usano la "
                                   "codifica Windows-1252 (lettere accentate ed € sì, emoji e simboli rari "
                                   "no).")});

    world.messages.texts.clear();
    // With a decimal comma in use, the point may separate thousands (1200) or decimals (1.2). The
    // message names the row's parameter and both ways of writing it.
    form.StringGrid3->item(10, 1)->setText("1.200");
    form.BitBtn[11]->click();
    EXPECT_EQ(
        world.messages.texts,
        std::vector<std::string>{"Numero ambiguo: \"1.200\" (superficie appartamento[mq]): scrivere 1200 "
                                 "oppure 1,2."});
    // The refused text leaves the project at its stored 95.
    EXPECT_EQ(world.app->project.floorArea, 95);

    // The same digits with the comma have one reading here, 1.2, and no longer 1200.
    form.StringGrid3->item(10, 1)->setText("1,200");
    form.BitBtn[1]->click(); // taken, and asked about on leaving
    EXPECT_EQ(world.app->project.floorArea, 1.2);
}

/*
 * Drives the archive window TForm4 through its own controls and compares what it shows with what
 * reaches the application state and the files. Each test builds its own GuiWorld, sets
 * archiveWindowMode (1 for the heat pumps, 3 for the part-load classes) and then constructs and
 * shows the form. Typed text goes into grid items, a button click makes the window store or save
 * it, and the checks read the archive arrays, the report buffer, the recorded messages or the
 * written file. Question boxes are answered from a list filled before the click that raises them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <filesystem>

#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/shell/qt_text.h"
#include "gui/viewers/browser_unit.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// The fixture catalogue (three heat pumps: UNI, values at 7 °C, UNI; classes ON-OFF and INVERTER) in the
// world's archives folder, read as start-up reads it.
void loadFixtureCatalogue(GuiWorld& world) {
    // The folders are set before the copy because the files go under the world's exeDir().
    // copy_file throws if its target already exists, so call this once per world.
    world.setFolders();
    for (const char* name : {"semplificato_nuovo.csv", "valori_base3.csv", "onoffinverter.csv"})
        std::filesystem::copy_file(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc" / name,
                                   world.exeDir() / "archivi_pdc" / name);
    readBaseCurves(*world.app);
    readHeatPumpArchive(*world.app, "semplificato_nuovo.csv");
    readPartLoadClasses(*world.app, "onoffinverter.csv");
    // Messages from loading are dropped so that tests can check the exact count and text of what
    // the window itself says.
    world.messages.texts.clear();
}

// The cell must already hold an item: QTableWidget::item returns null for one never filled, and
// that would be dereferenced here.
QString cell(QTableWidget* grid, int row, int col) {
    return grid->item(row, col)->text();
}

} // namespace

TEST(ArchiveWindow, LaidOutFromTheScreenWithoutOverlaps) {
    for (QSize screen : {QSize(1280, 800), QSize(1920, 1080), QSize(1024, 768)}) {
        GuiWorld world(screen);
        loadFixtureCatalogue(world);
        world.app->ui.archiveWindowMode = 1;
        TForm4 form(*world.gui);
        showWindow(form);
        form.avanti(); // heat pump 2, values at 7 °C: the most controls shown
        // The row height of index 17 is read below, so the test stops here unless rows 0 to 17
        // exist.
        ASSERT_EQ(form.StringGrid1->rowCount(), 18);
        // Integer division, as whole pixels are compared: 800 / 30 gives 26, 1080 / 30 gives 36
        // and 768 / 30 gives 25.
        const int rowH = screen.height() / 30;
        // The window (its frame, where a window manager draws one) at the top left, its inside the screen's
        // size.
        EXPECT_EQ(form.pos(), QPoint(0, 0));
        EXPECT_EQ(form.size(), screen);
        EXPECT_EQ(form.StringGrid1->rowHeight(17), rowH);
        EXPECT_EQ(form.StringGrid2->rowHeight(0), rowH);
        // The cast truncates: 1080 * 0.86 = 928.8 gives 928, and 768 * 0.86 = 660.48 gives 660.
        EXPECT_EQ(form.BitBtn4->geometry().top(), static_cast<int>(screen.height() * 0.86));

        // Every control shown lies inside the screen and apart from the others; the grids show every row.
        QList<QWidget*> shown;
        // Direct children share the form's coordinates, so their rectangles can be compared.
        // Nested widgets are measured from their own parent and naturally lie over it.
        for (QWidget* w : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) shown << w;
        // A lower bound keeps the loops below from passing merely because few controls were
        // visible.
        EXPECT_GE(shown.size(), 19);
        for (QWidget* a : shown) {
            EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(a->geometry()))
                << a->objectName().toStdString() << " at " << screen.width();
            for (QWidget* b : shown) {
                if (a == b) continue;
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " over " << b->objectName().toStdString() << " at "
                    << screen.width();
            }
        }
        // The viewport leaves out headers and scroll bars, so its height is what the rows really
        // have: 18 rows of 26 pixels need 468 on the 800-pixel screen.
        for (QTableWidget* g : {form.StringGrid1, form.StringGrid2, form.StringGrid3, form.StringGrid4})
            EXPECT_GE(g->viewport()->height(), g->rowCount() * rowH) << g->objectName().toStdString();
    }
}

// A window manager keeps the archive window's title bar on the screen, its inside starting below it; the
// window stays there when a chart it opened closes and it is laid out again.
TEST(ArchiveWindow, StaysWhereItStandsAfterAChartCloses) {
    GuiWorld world({1280, 800});
    loadFixtureCatalogue(world);
    world.app->ui.archiveWindowMode = 1;
    TForm4 form(*world.gui);
    showWindow(form);
    // Stands in for a window manager that pushes the inside down by a 30-pixel title bar. A new
    // layout that moved the form back to (0, 0) would fail the position check.
    form.move(0, 30);
    int charts = 0;
    // The comparison adds 1 for a Graph request and 0 for another window. The opener returns at
    // once, which to the form is like a chart already closed.
    WindowOpenerFunction graphWindow([&](WindowId window) { charts += window == WindowId::Graph; });
    world.app->charts.windows = &graphWindow;
    form.BitBtn3->click();
    EXPECT_EQ(charts, 1);
    EXPECT_EQ(form.pos(), QPoint(0, 30));
    EXPECT_EQ(form.size(), QSize(1280, 800));
}

// One continuous session: each step starts from the element, view and stored values the previous
// one left, so the steps can't be reordered.
TEST(ArchiveWindow, EditingSteppingAndTheTypeSwitchReachTheArchive) {
    GuiWorld world;
    loadFixtureCatalogue(world);
    world.app->ui.archiveWindowMode = 1;
    TForm4 form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "Archivio pompe di calore");
    EXPECT_EQ(form.Label4->text(), "elemento: 1 di: 3");
    EXPECT_EQ(form.Edit1->text(), "Aria-Acqua UNI 6");
    EXPECT_EQ(cell(form.StringGrid1, 0, 0), "TA/TW");
    EXPECT_EQ(cell(form.StringGrid1, 4, 1), "9.000");
    EXPECT_FALSE(form.StringGrid1->item(4, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(form.StringGrid1->item(4, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(form.RadioItem[0]->isChecked());
    EXPECT_EQ(form.RadioItem[0]->text(), QString::fromUtf8("valori UNI(da -7°C a 12°C)"));
    EXPECT_FALSE(form.BitBtn5->isVisible());
    EXPECT_FALSE(form.StringGrid3->isVisible());

    // Typed with a decimal comma, stored as 9.5, and shown as "9.500" when the pump is displayed
    // again.
    form.StringGrid1->item(4, 1)->setText("9,5");
    form.Edit1->setText(QString::fromUtf8("Pompa più nuova"));
    // Moving on stores the edits of the element being left before showing the next one.
    form.BitBtn4->click();
    // The array is indexed like the label, element 1 at index 1. The reference stays bound to that
    // record, so the checks at the end of the test see it after the changes are given up.
    const HeatPumpRecord& first = world.app->heatPumps.heatPumpArchive[1];
    EXPECT_EQ(first.power[4][1], 9.5);
    EXPECT_EQ(first.name, W("Pompa più nuova"));
    EXPECT_EQ(form.Label4->text(), "elemento: 2 di: 3");
    EXPECT_EQ(form.StringGrid1->rowCount(), 18);
    EXPECT_TRUE(form.StringGrid3->isVisible());
    EXPECT_TRUE(form.BitBtn8->isVisible());
    EXPECT_TRUE(form.RadioItem[1]->isChecked());

    form.StringGrid3->item(1, 1)->setText("10");
    form.BitBtn8->click(); // Calcola: 0.49 x 10 at -10 °C / 35 °C
    EXPECT_EQ(cell(form.StringGrid1, 1, 1), "4.900");

    // The switch is a view: the value typed at 7 °C is stored first, the pump keeps its type, and the UNI
    // view shows its own rows (-10 °C at 35 °C: 0.49 x 10).
    form.RadioItem[0]->click();
    EXPECT_EQ(world.app->heatPumps.heatPumpArchive[2].tableType, 2);
    EXPECT_EQ(world.app->heatPumps.heatPumpArchive[2].nominalPower[1], 10.0);
    EXPECT_EQ(form.StringGrid1->rowCount(), 7);
    EXPECT_EQ(cell(form.StringGrid1, 1, 1), "4.900");
    EXPECT_EQ(cell(form.StringGrid1, 4, 0), "7");
    EXPECT_FALSE(form.StringGrid1->item(1, 1)->flags() & Qt::ItemIsEditable); // -10 °C follows the others
    EXPECT_TRUE(form.StringGrid1->item(2, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(form.StringGrid3->isVisible());
    EXPECT_TRUE(form.RadioItem[0]->isChecked());

    // Going back shows the first pump from the archive, which proves that its name and power were
    // stored and not just left in the controls.
    form.BitBtn5->click();
    EXPECT_EQ(form.Edit1->text(), QString::fromUtf8("Pompa più nuova"));
    EXPECT_EQ(cell(form.StringGrid1, 4, 1), "9.500");

    form.StringGrid2->setCurrentCell(3, 3);
    EXPECT_EQ(world.app->ui.archiveSelectedColumn, 3);

    // "Esci" with changes asks; "Non salvare" gives up the grid and every change stored since the window
    // opened.
    form.StringGrid1->item(4, 1)->setText("1");
    world.messages.texts.clear();
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is still running.
    world.messages.answers = {"Non salvare"};
    form.BitBtn1->click();
    EXPECT_EQ(world.messages.texts,
              std::vector<std::string>{"Salvare le modifiche a \"semplificato_nuovo.csv\"?"});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // The stored 9.5 returns to 9.0 and the typed "1" never arrives. The second pump's nominal
    // power also goes from 10 back to 7, so the undo covers elements other than the one on
    // display.
    EXPECT_EQ(first.power[4][1], 9.0);
    EXPECT_EQ(first.name, "Aria-Acqua UNI 6");
    EXPECT_EQ(world.app->heatPumps.heatPumpArchive[2].nominalPower[1], 7.0);
}

TEST(ArchiveWindow, ABadCellIsToldAndTheWindowStays) {
    GuiWorld world;
    loadFixtureCatalogue(world);
    world.app->ui.archiveWindowMode = 1;
    TForm4 form(*world.gui);
    showWindow(form);
    // Row 2, column 2 of the COP grid is TA -7, TW 45, the position the message must name.
    form.StringGrid2->item(2, 2)->setText("2.1x");
    form.BitBtn6->click();
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0], "Valore non numerico: \"2.1x\" (COP, TA -7, TW 45)");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(cell(form.StringGrid2, 2, 2), "2.1x");
    // An empty report buffer shows that the refusal came before any line of the file was prepared.
    EXPECT_EQ(world.app->report.reportLineCount, 0);

    form.StringGrid2->item(2, 2)->setText("2.15");
    form.BitBtn6->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The line lists the COP values row by row, three to a row, starting at grid row 2. The cell
    // in row 2, column 2 is therefore the second number, 2.15.
    EXPECT_EQ(world.app->report.reportLines[3],
              "2.50 2.15 1.80 3.10 2.60 2.20 4.10 3.30 2.70 4.60 3.80 3.10 ");
    EXPECT_EQ(world.messages.texts.back(),
              "Aggiornamento del file:" + world.app->folders.archivesFolder + "semplificato_nuovo.csv");
}

TEST(ArchiveWindow, PartLoadClassesAreSavedToTheFileReadAtStart) {
    GuiWorld world;
    loadFixtureCatalogue(world);
    world.app->ui.archiveWindowMode = 3;
    TForm4 form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "fattori di correzione COP");
    EXPECT_EQ(form.StringGrid1->columnCount(), 3);
    EXPECT_EQ(cell(form.StringGrid1, 0, 1), "carico%");
    EXPECT_TRUE(form.StringGrid1->item(1, 0)->flags() & Qt::ItemIsEditable); // no fixed column
    EXPECT_FALSE(form.StringGrid2->isVisible());
    EXPECT_FALSE(form.RadioGroup1->isVisible());
    EXPECT_FALSE(form.Label5->isVisible());

    // Row 3 is the 40% load, after 0% and 20%. The value must reach factor[3] and, in the file,
    // the number following 40.0.
    form.StringGrid1->item(3, 2)->setText("92.5");
    // Four steps lead from element 1 to 5, the last, where the forward button disappears. The
    // first of them stores the edited factor.
    for (int i = 0; i < 4; ++i)
        form.BitBtn4->click();
    EXPECT_EQ(form.Label4->text(), "elemento: 5 di: 5");
    EXPECT_FALSE(form.BitBtn4->isVisible());
    EXPECT_EQ(world.app->heatPumps.partLoadClasses[1].factor[3], 92.5);

    form.BitBtn6->click();
    EXPECT_FALSE(form.isVisible());
    std::string written = readFileBytes(world.app->folders.archivesFolder + "onoffinverter.csv");
    // Compares the first class alone, up to the next class name: load and factor pairs, numbers
    // padded to five characters, lines ended by CR LF.
    EXPECT_EQ(written.substr(0, written.find("#INVERTER")),
              "#ON-OFF\r\n 0.0; 80.0; 20.0; 85.0; 40.0; 92.5; 60.0; 95.0; 80.0; 98.0;100.0;100.0\r\n");
}

TEST(ArchiveWindow, DocumentationOpensAtTheTopicOfTheMode) {
    GuiWorld world;
    world.setFolders();
    // The documentation viewer is reached through gui->windows, so the program's windows are
    // created even though the form under test is built separately.
    auto mainWindow = createWindows(*world.gui);
    for (int mode : {1, 3}) {
        world.app->ui.archiveWindowMode = static_cast<std::uint8_t>(mode);
        TForm4 form(*world.gui, mainWindow.get());
        showWindow(form);
        QString title;
        // Must be set up before the click, which doesn't return while the modal viewer is open.
        // The callback reads the title and then closes the viewer to let the test go on.
        whenModal([&] {
            title = world.gui->windows.miobrowser->windowTitle();
            world.gui->windows.miobrowser->close();
        });
        form.BitBtn7->click();
        EXPECT_EQ(title, mode == 1 ? "Documentazione brenvik - Archivio delle pompe di calore"
                                   : "Documentazione brenvik - Classi di parzializzazione e grafici");
    }
}

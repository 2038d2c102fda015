/*
 * Drives the heat pump ranking window and the declared EN 14825 data window as a user would, by
 * clicks and typed cells, and checks both the cells shown and the values stored in the application
 * state. Most ranking tests open a fixture project and build the window directly; others reach the
 * windows through the buttons of the general data, chooser and archive windows. Those windows are
 * modal, so their steps are handed to whenModal before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>

#include "engine/shell/encoding.h"
#include "engine/state/project_parameters.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/heatpump/classifica_pdc.h"
#include "gui/heatpump/dati_en14825.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/project/dati_generali.h"
#include "gui/project/lista_scelgo.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/qt_text.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// The fixture archive (three heat pumps) read at start-up, with stored project 1 open.
void openFixtureProject(GuiWorld& world) {
    // The archives must be in place before loadReference reads them, and the reference data before
    // the project is loaded. A failed ASSERT leaves only this helper, not the test that called it.
    world.copyFixtureArchives();
    world.loadReference();
    ASSERT_TRUE(world.messages.texts.empty());
    pdc::DatiGeneraliModel model(*world.app);
    model.loadChosenProject(world.app->folders.archivesFolder + "progetto_1.gen");
    world.app->project.projectFileName.clear();
}

// The rows of the ranking table whose first cell starts with "* " (the project's heat pump).
std::vector<int> markedRows(const QTableWidget& t) {
    // Row 0 holds the headings, so the search starts at 1 and the rows returned are table rows:
    // the last of three heat pumps gives 3.
    std::vector<int> rows;
    for (int r = 1; r < t.rowCount(); ++r)
        if (t.item(r, 0)->text().startsWith("* ")) rows.push_back(r);
    return rows;
}

// visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
// table. The cell must have an item and be in view. Row 0 is an ordinary row, so a heading is
// clicked the same way.
void clickCell(QTableWidget& t, int row, int col) {
    QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, t.visualItemRect(t.item(row, col)).center());
}

} // namespace

TEST(RankingWindow, LaidOutWithoutOverlapsOnBothScreens) {
    for (QSize screen : {QSize(1280, 800), QSize(1920, 1080)}) {
        GuiWorld world(screen);
        openFixtureProject(world);
        TFormClassifica form(*world.gui);
        showWindow(form);
        EXPECT_EQ(form.size(), screen);
        EXPECT_EQ(layoutProblems(form), std::vector<std::string>{}) << screen.width();
        // The heading and the fixture's three heat pumps, which also give the chart its three
        // points.
        EXPECT_EQ(form.StringGrid2->rowCount(), 4);
        EXPECT_EQ(form.StringGrid1->rowCount(), 4); // heading and the three settings
        EXPECT_EQ(form.Chart->points().size(), 3u);
        EXPECT_TRUE(world.messages.texts.empty());
    }
}

// Every cell of the ranking is seen whole, the headings with their sort mark too: on a screen too narrow
// for all the columns the table scrolls sideways instead of cutting them.
TEST(RankingWindow, EveryCellIsSeenWholeAndTheTableScrollsSideways) {
    for (QSize screen : {QSize(1280, 800), QSize(1920, 1080)}) {
        GuiWorld world(screen);
        openFixtureProject(world);
        // Names as long as the archive keeps them (40 characters).
        world.app->heatPumps.heatPumpArchive[1].name = "ARIA-ACQUA MONOBLOCCO INVERTER 6kW R32 A";
        world.app->heatPumps.heatPumpArchive[2].name = "ARIA-ACQUA MONOBLOCCO ON-OFF 7kW R410A BB";
        TFormClassifica form(*world.gui);
        showWindow(form);
        QTableWidget& t = *form.StringGrid2;
        const QFontMetrics fm(t.font());
        // Qt's item delegate keeps the focus frame margin plus one pixel free on each side of the
        // text; a column only as wide as its text would still cut it.
        const int margin = 2 * (t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1);
        int total = 0;
        for (int c = 0; c < t.columnCount(); ++c) {
            total += t.columnWidth(c);
            for (int r = 0; r < t.rowCount(); ++r)
                EXPECT_LE(fm.horizontalAdvance(t.item(r, c)->text()) + margin, t.columnWidth(c))
                    << screen.width() << ": " << t.item(r, c)->text().toStdString();
        }
        // Compared in pixels: columns 1500 wide in a viewport of 1200 need a scroll range of at
        // least 300. Where all the columns fit, the right side is zero or less and the check
        // passes.
        EXPECT_GE(t.horizontalScrollBar()->maximum(), total - t.viewport()->width()) << screen.width();
        // The table stays within the window, above the buttons.
        EXPECT_EQ(layoutProblems(form), std::vector<std::string>{}) << screen.width();
    }
}

// With the Italian locale the program runs with, the ranking's figures and the line over it show decimal
// commas, a bivalent temperature below the range ("<-10.0") too.
TEST(RankingWindow, FiguresShowWithTheDecimalComma) {
    // Set before the world and the window are built, so that every figure is written under it, and
    // undone after they are gone.
    ItalianLocale italian;
    GuiWorld world;
    openFixtureProject(world);
    TFormClassifica form(*world.gui);
    showWindow(form);
    QTableWidget& t = *form.StringGrid2;
    QStringList bivalent;
    for (int r = 1; r < t.rowCount(); ++r)
        bivalent << t.item(r, kRankBivalent)->text();
    // Sorted as text so that the check does not depend on the ranking's order; "-" comes before
    // "<", which puts -6,4 first.
    bivalent.sort();
    EXPECT_EQ(bivalent, QStringList({"-6,4", "<-10,0", "<-10,0"}));
    EXPECT_TRUE(form.Label1->text().contains(QString::fromUtf8("carico di progetto 3,39 kW a -5,0 °C")))
        << form.Label1->text().toStdString();
}

TEST(RankingWindow, SortsByTheClickedColumnAndChoosesTheHighlightedPump) {
    GuiWorld world;
    openFixtureProject(world);
    // Chosen before the window is built, so the mark is expected at the first showing, in the row
    // the model reports.
    world.app->project.selectedHeatPump = 1;
    TFormClassifica form(*world.gui);
    showWindow(form);
    QTableWidget& t = *form.StringGrid2;
    ASSERT_EQ(markedRows(t), std::vector<int>{form.model().selectedRow});
    EXPECT_TRUE(t.item(0, kRankCost)->text().endsWith(QString::fromUtf8("▲")));

    // Ordered by cost: the cost column grows down the table; a second click reverses it.
    auto costs = [&] {
        std::vector<double> v;
        for (int r = 1; r < t.rowCount(); ++r)
            v.push_back(t.item(r, kRankCost)->text().toDouble());
        return v;
    };
    auto up = costs();
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    clickCell(t, 0, kRankCost);
    auto down = costs();
    // Read from the end, a falling column must rise; equal costs are allowed in both directions.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    EXPECT_TRUE(t.item(0, kRankCost)->text().endsWith(QString::fromUtf8("▼")));

    // Ordered by name, the heat pump "Pompa,X" is the last row; chosen, it becomes the project's.
    clickCell(t, 0, kRankName);
    ASSERT_EQ(t.item(3, 0)->text(), "Pompa,X");
    clickCell(t, 3, 2);
    form.BitBtn3->click();
    // The project keeps the heat pump's number in the archive, not its row. In name order the
    // fixture's pumps stand in rows of the same number, so row 3 is pump 3 here, while in cost
    // order the two may differ.
    EXPECT_EQ(world.app->project.selectedHeatPump, 3);
    // The mark changes the text shown but not the pump's place in the name order.
    EXPECT_EQ(markedRows(t), std::vector<int>{3});
    EXPECT_EQ(t.item(3, 0)->text(), "* Pompa,X");
}

TEST(RankingWindow, SettingsTypedAreCheckedAndKeptWithTheProject) {
    GuiWorld world;
    openFixtureProject(world);
    TFormClassifica form(*world.gui);
    showWindow(form);
    GridView& g = *form.StringGrid1;
    // The rows below are reached by fixed index, so the label is checked first: a setting added
    // above would otherwise make the test type into the wrong row.
    ASSERT_EQ(toEngineText(g.item(1, 0)->text()),
              W("potenza impegnata del contratto di fornitura elettrica"));
    EXPECT_EQ(g.item(1, 1)->text(), "3");
    g.item(1, 1)->setText("6,0");
    g.item(2, 1)->setText("tanto");
    // Each setting is judged by itself: "6,0" is stored as 6.0 although "tanto" in the next row is
    // refused, and the refused one keeps 1.5 and gives the only message.
    form.BitBtn2->click();
    EXPECT_EQ(world.app->parameters.value(parameterKey::contractPower), 6.0);
    EXPECT_EQ(world.app->parameters.value(parameterKey::baseLoad), 1.5);
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0],
              W("Valore non numerico: \"tanto\" (carico elettrico domestico di base (oltre alla PDC))"));
    EXPECT_EQ(g.item(2, 1)->text(), "1.5"); // the value kept is shown again
}

TEST(RankingWindow, OpenedFromTheGeneralDataWindowAndTheChooser) {
    GuiWorld world;
    world.copyFixtureArchives();
    // Builds the windows reached below through gui->windows; the main window returned is held to
    // the end of the test.
    auto main = createWindows(*world.gui);
    showWindow(*main);
    Tdatigenerali& form = *world.gui->windows.datigenerali;
    showWindow(form);
    EXPECT_EQ(form.BitBtnClassifica->text(), "Classifica PDC");
    EXPECT_EQ(layoutProblems(form), std::vector<std::string>{});
    // Starts at 0, so the check for 4 rows also fails if the steps below never ran.
    int rows = 0;
    // Handed over before the click, because the click does not return until the modal window
    // closes. The steps must therefore end by closing it, and a failed ASSERT inside them leaves
    // only the lambda.
    whenModal([&] {
        auto* ranking = qobject_cast<TFormClassifica*>(QApplication::activeModalWidget());
        ASSERT_NE(ranking, nullptr);
        rows = ranking->StringGrid2->rowCount();
        clickCell(*ranking->StringGrid2, 0, kRankName);
        clickCell(*ranking->StringGrid2, 2, 0); // "Inverter 7 kW"
        ranking->BitBtn3->click();
        ranking->BitBtn1->click();
    });
    form.BitBtnClassifica->click();
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(world.app->project.selectedHeatPump, 2);
    EXPECT_EQ(form.Edit1->text(), "Inverter 7 kW");

    // The chooser's heat-pump list offers the same window; the other lists do not.
    TForm3& chooser = *world.gui->windows.Form3;
    // Set before the chooser is shown, because the mode decides whether the ranking button is
    // visible; the same window is shown again below with mode 4 and must hide it.
    world.app->ui.chooserMode = 2;
    showWindow(chooser);
    EXPECT_TRUE(chooser.BitBtnClassifica->isVisible());
    EXPECT_EQ(layoutProblems(chooser), std::vector<std::string>{});
    whenModal([&] {
        auto* ranking = qobject_cast<TFormClassifica*>(QApplication::activeModalWidget());
        ASSERT_NE(ranking, nullptr);
        clickCell(*ranking->StringGrid2, 0, kRankName);
        clickCell(*ranking->StringGrid2, 1, 0); // "Aria-Acqua UNI 6"
        ranking->BitBtn3->click();
        ranking->close();
    });
    chooser.BitBtnClassifica->click();
    EXPECT_EQ(world.app->project.selectedHeatPump, 1);
    // The list counts from 0 and the archive from 1, so pump 1 is row 0.
    EXPECT_EQ(chooser.ListBox1->currentRow(), 0);
    chooser.close();
    world.app->ui.chooserMode = 4;
    showWindow(chooser);
    EXPECT_FALSE(chooser.BitBtnClassifica->isVisible());
    chooser.close();
}

TEST(DeclaredDataWindow, EditedFromTheArchiveWindow) {
    GuiWorld world;
    world.copyFixtureArchives();
    {
        // Written before loadReference reads the archives; the block ends the stream's life, so
        // the bytes are on disk by then.
        std::ofstream out(world.exeDir() / "archivi_pdc" / "dati_en14825.csv", std::ios::binary);
        // A record is the name line and a line of 23 fields. The first, 35, is the temperature;
        // the other 22 match the rows under the window's heading, so 7.65 is in row 1 and the SCOP
        // 4.75 in row 2.
        out << "Inverter 7 kW\r\n"
               "35;7.65;4.75;187;-7;-10;6.78;3.05;0.9;4.05;4.64;0.9;2.65;6.37;0.9;2.97;6.96;0.965;6.78;3.05;"
               "6.12;2.91;0.9\r\n";
    }
    world.loadReference();
    ASSERT_TRUE(world.messages.texts.empty());
    // The archive window's button needs these windows built; without them it only gives a message,
    // as the next test shows.
    auto main = createWindows(*world.gui);
    world.app->ui.archiveWindowMode = 1;
    TForm4 archive(*world.gui);
    showWindow(archive);
    EXPECT_EQ(archive.LabelEn14825->text(), "dati EN 14825 non disponibili");
    // The window opens on pump 1, which has no declared data; one step on is pump 2, the one the
    // file names.
    archive.avanti();
    EXPECT_EQ(archive.LabelEn14825->text(),
              QString::fromUtf8("EN 14825: 35 °C SCOP 4.75 (ricalcolato 4.75); 55 °C non disponibili"));

    QString pdh55;
    whenModal([&] {
        auto* window = qobject_cast<TFormEn14825*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(layoutProblems(*window), std::vector<std::string>{});
        EXPECT_EQ(window->StringGrid1->rowCount(), 23);
        EXPECT_EQ(window->StringGrid1->item(1, 1)->text(), "7.65");
        EXPECT_TRUE(window->Label2->text().startsWith(QString::fromUtf8("35 °C: SCOPon ricalcolato 4.75")))
            << window->Label2->text().toStdString();
        // A value that is not a number is told and nothing is stored.
        window->StringGrid1->item(2, 1)->setText("x");
        // Unlike the ranking's settings, the sheet is stored whole or not at all: one bad cell
        // gives a message and leaves the window open for correction.
        window->BitBtn3->click();
        EXPECT_TRUE(window->isVisible());
        window->StringGrid1->item(2, 1)->setText("4.8");
        // Column 2 is the 55 °C application, empty until now; the comma is accepted here as well.
        window->StringGrid1->item(1, 2)->setText("7,5");
        pdh55 = window->StringGrid1->item(1, 2)->text();
        // With every cell valid, this click stores the data and must close the window too, since
        // no later step does.
        window->BitBtn3->click();
    });
    archive.BitBtnEn14825->click();
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0], W("Valore non numerico: \"x\" (SCOP, 35 °C)"));
    const DeclaredSeasonalData& d = world.app->heatPumps.declaredData[2];
    EXPECT_EQ(d.application[0].value[kDeclScop], 4.8);
    EXPECT_EQ(d.application[1].value[kDeclPrated], 7.5);
    // The recalculated SCOP stays at 4.75 because it comes from the other declared values, not
    // from the 4.8 typed. With a single value entered, 55 °C goes from not available to
    // incomplete.
    EXPECT_EQ(archive.LabelEn14825->text(),
              QString::fromUtf8("EN 14825: 35 °C SCOP 4.80 (ricalcolato 4.75); 55 °C incompleti"));
}

// Without the windows built, "dati EN 14825" says that the declared-data window is not available and the
// archive window goes on showing the pump's summary.
TEST(DeclaredDataWindow, NotAvailableWithoutTheWindows) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    world.app->ui.archiveWindowMode = 1;
    TForm4 archive(*world.gui);
    showWindow(archive);
    archive.avanti();
    // No whenModal steps are needed, as no window opens and the click returns at once.
    archive.BitBtnEn14825->click();
    // The pump is noted even though the window that would show it cannot open.
    EXPECT_EQ(world.app->ui.declaredDataPump, 2);
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(toUtf8(world.messages.texts[0]),
              "La finestra \"Dati EN 14825\" non è ancora disponibile in questa versione del programma.");
    EXPECT_EQ(archive.LabelEn14825->text(), "dati EN 14825 non disponibili");
    EXPECT_TRUE(archive.isVisible());
}

/*
 * Drives the materials window as a user would and checks three places against each other: the
 * cells of the grid, the bytes of materiali.csv and the catalogue in memory. Each test builds its
 * own MaterialsWorld, then a Tmateriali on it, and shows the window, which fills the grid from the
 * catalogue. Saving goes from the grid to the file and back into memory, so the tests look at the
 * file first and the store after it. Answers to message boxes are queued before the click that
 * raises them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>

#include "building_world.h"
#include "engine/building/materials_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text_file.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/building/form_materiali.h"
#include "gui/output/stampa_unit.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/qt_text.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// catalogueBytes reads the file from disk, so a test sees what was really written and not what the
// program holds in memory.
struct MaterialsWorld : BuildingWorld {
    using BuildingWorld::BuildingWorld;
    std::string catalogueBytes() const { return archiveBytes("materiali.csv"); }
};

} // namespace

TEST(MaterialsWindow, OpensOnTheCatalogueLaidOutFromTheScreen) {
    // Fractions are dropped at each step. At 1280 wide the default column is 153.6, cut to 153;
    // half of it gives 76, four times 612, 1.2 times 183 and 0.8 times 122. The columns add up to
    // 1146, which fits the 1184 of the grid.
    struct Case {
        QSize screen;
        QRect grid;
        int widths[5]; // default column 12 % of the width, then × 0.5, 4, 1.2, 0.8, 1
        int rowHeight; // a thirtieth of the height
    } cases[] = {
        {{1280, 800}, {0, 0, 1184, 680}, {76, 612, 183, 122, 153}, 26},
        {{1920, 1080}, {0, 0, 1776, 918}, {115, 920, 276, 184, 230}, 36},
    };
    for (const auto& c : cases) {
        // The screen size belongs to the world, so each case needs a new world and a new window
        // laid out from it.
        MaterialsWorld world(c.screen);
        Tmateriali form(*world.gui);
        showWindow(form);
        for (const auto& p : layoutProblems(form))
            ADD_FAILURE() << c.screen.width() << "x" << c.screen.height() << ": " << p;
        // The title counts the materials in the catalogue, not the 200 rows of the grid.
        EXPECT_EQ(form.windowTitle(), "materiali numero:   4");
        EXPECT_EQ(form.size(), c.screen);
        EXPECT_EQ(form.StringGrid1->geometry(), c.grid);
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(form.StringGrid1->columnWidth(col), c.widths[col]) << col;
        EXPECT_EQ(form.StringGrid1->rowHeight(0), c.rowHeight);
        // The buttons stand in a row under the grid.
        EXPECT_EQ(form.BitBtn1->geometry().top(), c.grid.bottom() + 6);
        EXPECT_LT(form.BitBtn1->geometry().right(), form.BitBtn2->geometry().left());
        EXPECT_LT(form.BitBtn2->geometry().right(), form.BitBtn3->geometry().left());
        EXPECT_LE(form.BitBtn3->geometry().bottom(), c.screen.height());
    }

    MaterialsWorld world;
    Tmateriali form(*world.gui);
    showWindow(form);
    GridView& g = *form.StringGrid1;
    const char* headings[] = {"ord", "descrizione", "lambda/cond[w/m K]", "ro[kg/mc]", "cal sp[j/kg K]"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.horizontalHeaderItem(c)->text(), headings[c]);
    // 200 material rows under the headings.
    EXPECT_EQ(g.rowCount(), 200);
    // The numbers carry leading blanks to a width of six, and these blanks are part of the cell
    // text. "intonaco di calce" stands between BLOCCO and MATTONE despite its small letters; plain
    // byte order would put it last.
    const char* rows[][5] = {{" 1", "ARIA", " 0.026", "   1.0", "1005.0"},
                             {" 2", "BLOCCO CALCESTRUZZO", " 0.500", "1200.0", " 880.0"},
                             {" 3", "intonaco di calce", " 0.700", "1400.0", "1000.0"},
                             {" 4", "MATTONE PIENO", " 0.720", "1800.9", " 840.0"},
                             {" 5", "", "", "", ""}};
    // cellText takes the column first and counts material rows from 1, while item takes the row
    // first and counts from 0: cellText(1, 1) and item(0, 1) are the same cell.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(g.cellText(c, r + 1), rows[r][c]) << r + 1 << "," << c;
    // Row numbers are padded to two characters, as in " 1", but a longer one is not cut.
    EXPECT_EQ(g.cellText(0, 200), "200");
    EXPECT_EQ(form.BitBtn1->text(), "Esci");
    EXPECT_EQ(form.BitBtn2->text(), "Salva ed ESCI");
    EXPECT_EQ(form.BitBtn3->text(), "Stampa");
    EXPECT_EQ(form.BitBtn1->font().pointSizeF(), 16.0);
    EXPECT_TRUE(QFontInfo(g.font()).fixedPitch());
    // The row numbers are headings, not cells to type in.
    EXPECT_FALSE(g.item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g.item(0, 1)->flags() & Qt::ItemIsEditable);
}

TEST(MaterialsWindow, SaveWritesTheGridAsTypedAndReloadsTheCatalogue) {
    MaterialsWorld world;
    Tmateriali form(*world.gui);
    showWindow(form);
    GridView& g = *form.StringGrid1;
    // Row 5 is the first empty one after the four fixture materials.
    g.typeCell(1, 5, "lana di roccia");
    g.typeCell(2, 5, "0,035");
    g.typeCell(3, 5, "40");
    // The last cell is still being typed when the button is pressed from the keyboard.
    g.selectCell(4, 5);
    // Text in an open editor is not yet in the cell. click() does not move the focus, so nothing
    // closes the editor beforehand and the save itself has to take in the pending text; the 1030
    // in the file below shows that it did.
    g.editItem(g.item(4, 4));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromUtf8("1030"));
    form.BitBtn2->click();

    EXPECT_FALSE(form.isVisible());
    // Descriptions are written in capitals. Cells not touched keep their padding, typed ones go
    // out without any, and the new material stays last because the file follows the order of the
    // grid.
    EXPECT_EQ(world.catalogueBytes(),
              "ARIA; 0.026;   1.0;1005.0\r\n"
              "BLOCCO CALCESTRUZZO; 0.500;1200.0; 880.0\r\n"
              "INTONACO DI CALCE; 0.700;1400.0;1000.0\r\n"
              "MATTONE PIENO; 0.720;1800.9; 840.0\r\n"
              "LANA DI ROCCIA;0.035;40;1030\r\n"); // the decimal comma saved as a point
    const BuildingStore& b = world.app->building;
    // The reload sorts the catalogue, whose entries count from 1: LANA DI ROCCIA is the fifth line
    // of the file but entry 4 in memory, ahead of MATTONE PIENO. The count is asserted first
    // because the entries are read next.
    ASSERT_EQ(b.materialCount, 5);
    EXPECT_EQ(b.materialsCatalogue[4].name, "LANA DI ROCCIA");
    EXPECT_DOUBLE_EQ(b.materialsCatalogue[4].lambda, 0.035);
    EXPECT_DOUBLE_EQ(b.materialsCatalogue[4].specificHeat, 1030);

    // Opened again, the window shows the catalogue as saved, sorted.
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "materiali numero:   5");
    EXPECT_EQ(g.cellText(1, 4), "LANA DI ROCCIA");
    EXPECT_EQ(g.cellText(2, 4), " 0.035");
    EXPECT_EQ(g.cellText(1, 5), "MATTONE PIENO");
}

// With the Italian locale the program runs with: numbers with a decimal comma, without the blanks that
// pad the catalogue's fixed widths, at the right of their cells; a cell the user leaves alone is saved as
// the program wrote it, a figure typed with a comma as a number.
TEST(MaterialsWindow, NumbersShowWithTheDecimalCommaAndCellsLeftAloneAreSavedAsTheyWere) {
    // Declared first, so that it is in place before the world and the window are built and
    // outlasts both.
    ItalianLocale italian;
    MaterialsWorld world;
    Tmateriali form(*world.gui);
    showWindow(form);
    GridView& g = *form.StringGrid1;
    struct Case {
        int col, row;
        const char* shown;
        bool right;
    } cases[] = {{0, 1, "1", true},     {1, 1, "ARIA", false},  {2, 1, "0,026", true},
                 {3, 1, "1,0", true},   {4, 1, "1005,0", true}, {1, 2, "BLOCCO CALCESTRUZZO", false},
                 {4, 2, "880,0", true}, {3, 4, "1800,9", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(g.shownText(c.col, c.row), c.shown) << c.col << "," << c.row;
        // The mask drops the vertical part of the alignment, which would otherwise spoil the
        // comparison.
        const auto side = Qt::Alignment(g.item(c.row - 1, c.col)->textAlignment()) & Qt::AlignHorizontal_Mask;
        EXPECT_EQ(side, c.right ? Qt::AlignRight : Qt::AlignLeft) << c.col << "," << c.row;
    }
    // Only the display changes with the locale: the cell still holds the decimal point and the
    // padding, and this is the text that gets saved.
    EXPECT_EQ(g.cellText(2, 1), " 0.026");
    // A figure typed into an empty row stands at the right as the others do.
    g.typeCell(2, 5, "0,04");
    EXPECT_EQ(Qt::Alignment(g.item(4, 2)->textAlignment()) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(g.cellText(2, 5), "0.04");
    // Empties row 5 again, so that the saved file has just the four fixture materials.
    g.typeCell(2, 5, "");

    g.typeCell(3, 2, "1250,5");
    EXPECT_EQ(g.shownText(3, 2), "1250,5");
    EXPECT_EQ(g.cellText(3, 2), "1250.5");
    form.BitBtn2->click();
    // Of the figures only the edited density differs. The others keep their blanks and decimals,
    // as they are not parsed and formatted again on the way out.
    EXPECT_EQ(world.catalogueBytes(), "ARIA; 0.026;   1.0;1005.0\r\n"
                                      "BLOCCO CALCESTRUZZO; 0.500;1250.5; 880.0\r\n"
                                      "INTONACO DI CALCE; 0.700;1400.0;1000.0\r\n"
                                      "MATTONE PIENO; 0.720;1800.9; 840.0\r\n");
    EXPECT_DOUBLE_EQ(world.app->building.materialsCatalogue[2].density, 1250.5);
    showWindow(form);
    EXPECT_EQ(g.shownText(3, 2), "1250,5");
}

TEST(MaterialsWindow, AnEmptiedDescriptionIsLeftOutAndExitWritesNothing) {
    MaterialsWorld world;
    const std::string before = world.catalogueBytes();
    Tmateriali form(*world.gui);
    showWindow(form);
    form.StringGrid1->typeCell(1, 2, "");
    // The emptied cell counts as a change, so leaving with "Esci" raises the question; this answer
    // discards the edit.
    world.messages.answers = {"Non salvare"};
    form.BitBtn1->click();
    EXPECT_EQ(world.messages.texts, std::vector<std::string>{"Salvare le modifiche a \"materiali.csv\"?"});
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(world.catalogueBytes(), before);
    EXPECT_EQ(world.app->building.materialCount, 4);

    // Showing the same window object again fills the grid afresh, so the discarded edit is gone.
    showWindow(form);
    EXPECT_EQ(form.StringGrid1->cellText(1, 2), "BLOCCO CALCESTRUZZO");
    form.StringGrid1->typeCell(1, 2, "");
    form.BitBtn2->click();
    // The whole row goes with its description, even though its three numbers were still in the
    // grid.
    EXPECT_EQ(world.catalogueBytes(), "ARIA; 0.026;   1.0;1005.0\r\n"
                                      "INTONACO DI CALCE; 0.700;1400.0;1000.0\r\n"
                                      "MATTONE PIENO; 0.720;1800.9; 840.0\r\n");
    EXPECT_EQ(world.app->building.materialCount, 3);
}

TEST(MaterialsWindow, AFailedSaveIsToldAndTheWindowStaysOpen) {
    MaterialsWorld world;
    Tmateriali form(*world.gui);
    showWindow(form);
    // The archives folder is gone: the file cannot be written.
    std::filesystem::remove_all(world.exeDir() / "archivi_pdc");
    form.StringGrid1->typeCell(1, 1, "aria ferma");
    world.messages.answers = {"Sovrascrivi"}; // the file read is gone: asked first, then written anyway
    form.BitBtn2->click();
    EXPECT_TRUE(form.isVisible());
    // Two messages in order: the question about the vanished file, then the write error. The size
    // is asserted because the second is read by index.
    ASSERT_EQ(world.messages.texts.size(), 2u);
    EXPECT_NE(world.messages.texts[1].find("ERRORE DI I/O su disco!"), std::string::npos)
        << world.messages.texts[1];
    // A failed write must not reach memory: the catalogue keeps the old name while the grid keeps
    // the typed one.
    EXPECT_EQ(world.app->building.materialsCatalogue[1].name, "ARIA");
    // The typing is still there to save again.
    EXPECT_EQ(form.StringGrid1->cellText(1, 1), "aria ferma");
    // The edit is still unsaved, so closing asks again and needs its own answer.
    world.messages.answers = {"Non salvare"};
    form.close();
    EXPECT_FALSE(form.isVisible());
}

TEST(MaterialsWindow, ListingAsksThePrinterAndShowsTheSavedCatalogueInTheReportWindow) {
    MaterialsWorld world;
    auto mainWindow = createWindows(*world.gui);
    Tmateriali& form = *world.gui->windows.materiali;
    showWindow(form);
    // This edit stays unsaved, and the listing must still print ARIA: it comes from the saved
    // catalogue and not from the grid.
    form.StringGrid1->typeCell(1, 1, "non salvato");
    QString shown;
    // Set up before the click, because the report opens as a modal window and the click returns
    // only once it is closed. The report is closed whatever window is active; if it was another
    // one, shown stays empty and the line count below fails.
    whenModal([&] {
        TForm_stampa* report = world.gui->windows.Form_stampa;
        if (QApplication::activeModalWidget() == report) shown = report->RichEdit1->toPlainText();
        report->close();
    });
    form.BitBtn3->click();
    EXPECT_EQ(world.dialogs.printCalls, 1);
    QStringList lines = shown.split('\n');
    // One heading, four materials and the closing rule make six lines, so index 5 is the rule.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], "Materiale...............................lambda....ro........cs........");
    // Name to 40, then λ, density, specific heat each in a field of 6 filled to 10.
    EXPECT_EQ(lines[1], QString("ARIA").leftJustified(40) + " 0.026    " + "     1    " + "1005.0    ");
    EXPECT_EQ(lines[5], QString(56, '-'));
    EXPECT_TRUE(form.isVisible());
    form.close();
}

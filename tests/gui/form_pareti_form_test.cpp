/*
 * Drives the wall editor as a user would, through its grid, lists, radio groups and buttons, and
 * compares the results with the texts shown, the archive in memory and the bytes written to disk.
 * A test builds a world, then a form on its Gui, then shows it, because showing the form loads the
 * archive into the controls. The fixture archive holds four elements, and both its contents and
 * the order of its lists are fixed in the expectations. Messages collect in world.messages, so
 * they are cleared before an action whose message is counted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "building_world.h"
#include "engine/shell/encoding.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/building/form_materiali.h"
#include "gui/building/form_pareti.h"
#include "gui/output/stampa_unit.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/qt_text.h"
#include "gui/viewers/browser_unit.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

QStringList lines(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

// The tooltips of a list's lines (the whole lines where the list shortens a name), each line checked to fit
// the list: a name too long for it loses its middle, the K values stay in one column.
QStringList tips(const QListWidget& list) {
    QStringList out;
    const QFontMetrics fm(list.font());
    for (int i = 0; i < list.count(); ++i) {
        const QString line = list.item(i)->text();
        EXPECT_LE(fm.horizontalAdvance(line), list.viewport()->width()) << line.toStdString();
        // Line length is compared with the first line, so the K values can only line up if the
        // names are padded or shortened to one common length.
        EXPECT_EQ(line.size(), list.item(0)->text().size()) << line.toStdString();
        out << list.item(i)->toolTip();
    }
    return out;
}

// A click on line n (1-based) of a list box.
void clickLine(QListWidget& list, int n) {
    // setCurrentRow does not emit itemClicked, so the signal is emitted by hand, after the row is
    // current as it would be in a real click. Line n must exist: item() returns null outside the
    // list.
    list.setCurrentRow(n - 1);
    emit list.itemClicked(list.item(n - 1));
}

// A whole line of the element list, as its tooltip shows it: the name whole, padded as the longest name of
// the fixture archive ("finestra doppio vetro", 21 characters) so that the K values line up, then K.
QString elementLine(const char* name, const char* k) {
    // leftJustified pads but never cuts: "ANGOLO" gets 15 blanks, while a name longer than 21
    // characters would push its K to the right. The K text carries its own leading blank, as in "
    // 0.150".
    return QString(name).leftJustified(21) + " k=" + k;
}

} // namespace

TEST(WallWindow, OpensOnElementOneLaidOutFromTheScreen) {
    struct Case {
        QSize screen;
        // Each step drops the fraction: 1280 / 11 gives 116, and 116 × 3.1 = 359.6 gives 359. For
        // 1920 the base is 174, and 174 × 0.35 = 60.9 gives 60.
        int widths[5]; // default column a eleventh of the width, then × 0.35, 3.1, 0.75, 0.73, 0.6
        int rowHeight; // a thirtieth of the height
    } cases[] = {
        {{1280, 800}, {40, 359, 87, 84, 69}, 26},
        {{1920, 1080}, {60, 539, 130, 127, 104}, 36},
    };
    for (const auto& c : cases) {
        // The screen size is given to the world before the form is built, so each case needs its
        // own world and form.
        BuildingWorld world(c.screen);
        Tkappa form(*world.gui);
        showWindow(form);
        for (const auto& p : layoutProblems(form))
            ADD_FAILURE() << c.screen.width() << "x" << c.screen.height() << ": " << p;
        EXPECT_EQ(form.size(), c.screen);
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(form.StringGrid1->columnWidth(col), c.widths[col]) << col;
        EXPECT_EQ(form.StringGrid1->rowHeight(0), c.rowHeight);
        // The ten rows and the headings are all in view, without scrolling.
        EXPECT_GE(form.StringGrid1->viewport()->height(), 10 * c.rowHeight);
        // The list type is spelled out because the controls have different classes, from which no
        // common pointer type could be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{form.StringGrid1, form.ListBox1, form.ListBox2,
                                                          form.Memo1, form.RadioGroup1, form.RadioGroup2,
                                                          form.Edit1, form.BitBtn3, form.BitBtn7})
            EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(w->geometry()))
                << w->objectName().toStdString();
    }

    BuildingWorld world;
    Tkappa form(*world.gui);
    showWindow(form);
    // The count is padded to three characters, hence two blanks before 4 here and one before 60 in
    // the full archive.
    EXPECT_EQ(form.windowTitle(), "Archivio pareti numero pareti:  4");
    GridView& g = *form.StringGrid1;
    const char* headings[] = {"pos", "materiale", "L/C", "s[mm]", "R "};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.horizontalHeaderItem(c)->text(), headings[c]);
    EXPECT_EQ(g.rowCount(), 10);
    // Element 1 is the corner bridge: a conductance without thickness, R = 1 / 0.15.
    EXPECT_EQ(form.Edit1->text(), "ANGOLO");
    // The grid helpers take the column first and count rows from 1, so this is column 1 of row 1.
    // Qt's own item() takes the row first and counts from 0.
    EXPECT_EQ(g.cellText(1, 1), "PONTE TERMICO ANGOLO");
    EXPECT_EQ(g.cellText(2, 1), " 0.150");
    EXPECT_EQ(g.cellText(3, 1), "");
    EXPECT_EQ(g.cellText(4, 1), " 6.667");
    // Row 9 is where the surface resistance appears. It stays empty for a thermal bridge, so K is
    // simply 1 / 6.667 = 0.150.
    EXPECT_EQ(g.cellText(1, 9), "");
    EXPECT_EQ(g.cellText(1, 10), "R= 6.667  K= 0.150");
    EXPECT_TRUE(form.typeItems[2]->isChecked());
    EXPECT_TRUE(form.positionItems[0]->isChecked());
    EXPECT_EQ(form.Label4->text(), "riga corrente= 1");
    EXPECT_EQ(form.Label1->text(), "materiali");
    EXPECT_EQ(form.Label2->text(), "pareti(clic=carica)");
    EXPECT_EQ(form.Label3->text(), "parete corrente");
    // Other tests pick materials by their line in this list (2 for the block, 3 for the plaster),
    // so a change of order here breaks them too.
    EXPECT_EQ(lines(*form.ListBox1),
              QStringList({"ARIA", "BLOCCO CALCESTRUZZO", "intonaco di calce", "MATTONE PIENO"}));
    EXPECT_EQ(
        tips(*form.ListBox2),
        QStringList({elementLine("ANGOLO", " 0.150"), elementLine("finestra doppio vetro", " 2.800"),
                     elementLine("PARETE ESTERNA", " 1.370"), elementLine("SOLAIO SU CANTINA", " 1.100")}));
    EXPECT_EQ(form.Memo1->toPlainText().split('\n'),
              QStringList({"cliccando sulla lista materiali ", "l'elemento ",
                           QString::fromUtf8("verrà collocato nella"), "riga puntata dal mouse o ", "frecce ",
                           "CANC=cancella la riga ", "corrente"}));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.RadioGroup1->title(), "disposizione parete");
    EXPECT_EQ(form.RadioGroup2->title(), "tipo parete");
    QStringList items;
    for (auto* b : form.positionItems)
        items << b->text();
    for (auto* b : form.typeItems)
        items << b->text();
    EXPECT_EQ(items, QStringList({"Verticale", "Orizz basso", "Orizz alto", "opaca", "trasparente",
                                  "ponte termico"}));
    struct Caption {
        QPushButton* button;
        const char* text;
    } captions[] = {{form.BitBtn1, "&Calcola parete corrente"},
                    {form.BitBtn2, "C&Ancella riga corrente"},
                    {form.BitBtn3, "&Inserisce una riga alla posizione corrente"},
                    {form.BitBtn4, "&Stampa"},
                    {form.BitBtn5, "&Help"},
                    {form.BitBtn6, "&ESCI senza salvare"},
                    {form.BitBtn7, "Esci e sal&Va "},
                    {form.BitBtn8, "&Nuova parete"}};
    for (const auto& c : captions) {
        EXPECT_EQ(c.button->text(), c.text);
        // Every caption fits its button.
        QString plain = c.button->text().remove('&');
        // The ampersand marks the shortcut letter and is not drawn, so it is removed before the
        // width is measured.
        EXPECT_LE(QFontMetrics(c.button->font()).horizontalAdvance(plain), c.button->width()) << c.text;
    }
}

// As a new user would: a new element of three layers picked from the materials list, K computed, saved.
// With the Italian locale the program runs with, the layers and the element list show decimal commas.
TEST(WallWindow, NumbersShowWithTheDecimalComma) {
    // Set before the world and the form are built, so that everything they show is formatted under
    // this locale.
    ItalianLocale italian;
    BuildingWorld world;
    Tkappa form(*world.gui);
    showWindow(form);
    GridView& g = *form.StringGrid1;
    EXPECT_EQ(g.shownText(1, 1), "PONTE TERMICO ANGOLO");
    EXPECT_EQ(g.shownText(2, 1), "0,150");
    EXPECT_EQ(g.shownText(4, 1), "6,667");
    // An alignment value can also hold a vertical flag, so only its horizontal part is compared.
    EXPECT_EQ(Qt::Alignment(g.item(0, 4)->textAlignment()) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // cellText still gives the decimal point and the leading blank, while shownText gives "6,667":
    // the comma belongs to the display, not to the stored text.
    EXPECT_EQ(g.cellText(4, 1), " 6.667");
    // The result row takes no typing: its numbers show with commas too.
    EXPECT_EQ(g.shownText(1, 10), "R= 6,667  K= 0,150");
    EXPECT_EQ(g.cellText(1, 10), "R= 6.667  K= 0.150");
    EXPECT_EQ(form.ListBox2->item(0)->toolTip(), elementLine("ANGOLO", " 0,150"));
    EXPECT_EQ(form.ListBox2->item(2)->toolTip(), elementLine("PARETE ESTERNA", " 1,370"));
    EXPECT_TRUE(form.ListBox2->item(2)->text().endsWith(" k= 1,370"));
}

// Follows one element from creation to disk: new, layers, computation, save, then reopening to see
// it listed.
TEST(WallWindow, ANewWallOfThreeLayersIsComputedAndSaved) {
    BuildingWorld world;
    Tkappa form(*world.gui);
    showWindow(form);
    form.BitBtn8->click();
    // Four elements are stored, so the new one gets index 5.
    EXPECT_EQ(form.windowTitle(), "nuova parete indice=  5");
    EXPECT_EQ(form.Edit1->text(), "nuova");
    EXPECT_EQ(form.StringGrid1->cellText(1, 1), "");
    form.Edit1->setText("muro tre strati");

    GridView& g = *form.StringGrid1;
    struct Layer {
        int material; // line of the materials list
        const char* thickness;
    } layers[] = {{3, "15"}, {2, "300"}, {3, "15"}}; // plaster, block, plaster
    for (int r = 1; r <= 3; ++r) {
        // The order matters: selecting the cell makes r the current row, and the click on the
        // materials list then fills that row. The thickness is typed last, in millimetres.
        g.selectCell(3, r);
        EXPECT_EQ(form.Label4->text(), QString("riga corrente= %1").arg(r));
        clickLine(*form.ListBox1, layers[r - 1].material);
        g.typeCell(3, r, layers[r - 1].thickness);
    }
    EXPECT_EQ(g.cellText(1, 2), "BLOCCO CALCESTRUZZO");
    EXPECT_EQ(g.cellText(2, 2), " 0.500");
    EXPECT_EQ(g.cellText(4, 2), ""); // R waits for the computation

    form.BitBtn1->click();
    // R = 0.015 / 0.7 = 0.0214, 0.3 / 0.5 = 0.600, 0.0214; Sum = 0.6429; K = 1 / (0.6429 + 0.13) = 1.294.
    EXPECT_EQ(g.cellText(4, 1), " 0.021");
    EXPECT_EQ(g.cellText(4, 2), " 0.600");
    EXPECT_EQ(g.cellText(4, 3), " 0.021");
    // The new element counts as opaque and vertical without a radio button being touched, so row 9
    // shows 0.13.
    EXPECT_EQ(g.cellText(1, 9), "res limin");
    EXPECT_EQ(g.cellText(4, 9), "0.13");
    EXPECT_EQ(g.cellText(1, 10), "R= 0.643  K= 1.294");

    // Cleared so that the count below covers the messages of the save alone.
    world.messages.texts.clear();
    form.BitBtn7->click();
    EXPECT_FALSE(form.isVisible());
    const std::string path = world.archive("paretip.csv");
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0], "Salvato su disco il file:" + path);
    const std::string file = world.archiveBytes("paretip.csv");
    // The name goes to disk in capitals although it was typed in small letters. The second line is
    // K; a layer line holds material, conductivity, thickness in millimetres and resistance: 0.015
    // / 0.700 = 0.021.
    const std::string block = "#MURO TRE STRATI\r\n 1.294\r\n1\r\n1\r\n"
                              "INTONACO DI CALCE; 0.700;15.000; 0.021\r\n"
                              "BLOCCO CALCESTRUZZO; 0.500;300.000; 0.600\r\n"
                              "INTONACO DI CALCE; 0.700;15.000; 0.021\r\n";
    // Must stop the test on failure: with a shorter file the unsigned subtraction below would wrap
    // round and substr would throw.
    ASSERT_GE(file.size(), block.size());
    EXPECT_EQ(file.substr(file.size() - block.size()), block);
    EXPECT_EQ(world.app->building.wallCount, 5);

    // Opened again, the new element is in the list with its K.
    showWindow(form);
    EXPECT_EQ(form.ListBox2->item(4)->toolTip(), elementLine("muro tre strati", " 1.294"));
    form.close();
}

TEST(WallWindow, RowsNineAndTenTakeNoValues) {
    BuildingWorld world;
    Tkappa form(*world.gui);
    showWindow(form);
    // Row 3 is made current first, so that the refused moves below have a known row to stay on.
    form.StringGrid1->selectCell(2, 3);
    EXPECT_EQ(form.Label4->text(), "riga corrente= 3");
    for (int row : {9, 10}) {
        world.messages.texts.clear();
        form.StringGrid1->selectCell(2, row);
        ASSERT_EQ(world.messages.texts.size(), 1u) << row;
        EXPECT_EQ(world.messages.texts[0], "in questa riga non si possono introdurre valori!");
        EXPECT_EQ(form.Label4->text(), "riga corrente= 3");
        // The grid row counts from 1 and item() from 0, hence row - 1. Index 7 further down is
        // therefore row 8, the last one that accepts values.
        EXPECT_FALSE(form.StringGrid1->item(row - 1, 4)->flags() & Qt::ItemIsEditable);
    }
    EXPECT_TRUE(form.StringGrid1->item(7, 4)->flags() & Qt::ItemIsEditable);
    form.close();
}

TEST(WallWindow, ElementListStoresTheEditedElementAndRadioGroupsRefreshTheSurfaceRow) {
    BuildingWorld world;
    Tkappa form(*world.gui);
    showWindow(form);
    form.Edit1->setText("ANGOLO SUD");
    // Clicking another element first stores the one being edited, new name included, and only then
    // loads the chosen one. No save button is involved.
    clickLine(*form.ListBox2, 3);
    EXPECT_EQ(form.windowTitle(), "parete corrente:" + elementLine("PARETE ESTERNA", " 1.370"));
    EXPECT_EQ(form.ListBox2->item(0)->toolTip(), elementLine("ANGOLO SUD", " 0.150"));
    // The archive is indexed from 1, while the list's items start at 0.
    EXPECT_EQ(world.app->building.wallArchive[1].name, "ANGOLO SUD");
    GridView& g = *form.StringGrid1;
    EXPECT_EQ(form.Edit1->text(), "PARETE ESTERNA");
    EXPECT_EQ(g.cellText(1, 1), "MATTONE PIENO");
    EXPECT_EQ(g.cellText(3, 1), "   300");
    EXPECT_EQ(g.cellText(4, 9), "0.13");
    EXPECT_TRUE(form.typeItems[0]->isChecked());

    // The radio buttons act at once on row 9: moving from vertical to "Orizz alto" turns 0.13 into
    // 0.11 with no computation asked for.
    form.positionItems[2]->click();
    EXPECT_EQ(g.cellText(4, 9), "0.11");
    EXPECT_EQ(world.app->building.wallEditorIndex, 3);
    form.typeItems[1]->click();
    EXPECT_EQ(g.cellText(1, 9), "");
    EXPECT_EQ(g.cellText(4, 9), "");
    // K changes at the next computation: a transparent element has no surface resistance, K = 1 / 0.6.
    form.BitBtn1->click();
    EXPECT_EQ(g.cellText(1, 10), "R= 0.600  K= 1.667");
    form.close();
}

TEST(WallWindow, DeleteAndInsertMoveTheRowsAndRecompute) {
    BuildingWorld world;
    Tkappa form(*world.gui);
    showWindow(form);
    clickLine(*form.ListBox2, 4); // SOLAIO SU CANTINA: slab, plaster
    GridView& g = *form.StringGrid1;
    // Insert and delete work on the current row, so row 1 is selected before either button is
    // pressed.
    g.selectCell(1, 1);
    form.BitBtn3->click(); // an empty row 1: K counts no layer
    EXPECT_EQ(g.cellText(1, 1), "");
    EXPECT_EQ(g.cellText(1, 2), "SOLETTA LATEROCEMENTO");
    EXPECT_EQ(g.cellText(1, 3), "INTONACO DI CALCE");
    // The sum stops at the first empty row, so the layers pushed down to rows 2 and 3 add nothing,
    // and K is left blank instead of dividing by zero.
    EXPECT_EQ(g.cellText(1, 10), "R= 0.000  K=");
    form.BitBtn2->click(); // row 1 removed again
    // Deleting pulls the rows below up by one. The archive lists this element with K 1.100, so the
    // 2.140 below can only come from a fresh computation on its layers.
    EXPECT_EQ(g.cellText(1, 1), "SOLETTA LATEROCEMENTO");
    EXPECT_EQ(g.cellText(1, 3), "");
    // 0.25 / 0.72 + 0.014 / 0.7 = 0.367; floor: K = 1 / (0.367 + 0.10) = 2.140.
    EXPECT_EQ(g.cellText(1, 10), "R= 0.367  K= 2.140");
    form.close();
}

TEST(WallWindow, NewWallOnAFullArchiveIsRefused) {
    BuildingWorld world;
    BuildingStore& b = world.app->building;
    // Slots 1 to kWallCapacity are filled and slot 0 is left alone. This happens before the form
    // is shown, so its title and list already see a full archive.
    for (std::size_t i = 1; i <= kWallCapacity; ++i)
        b.wallArchive[i].name = "P" + std::to_string(i);
    b.wallCount = kWallCapacity;
    Tkappa form(*world.gui);
    showWindow(form);
    world.messages.texts.clear();
    form.BitBtn8->click();
    ASSERT_EQ(world.messages.texts.size(), 1u);
    // The message is in the engine's encoding, so it is converted before the accented letter is
    // compared.
    EXPECT_EQ(toQString(world.messages.texts[0]),
              QString::fromUtf8("L'archivio contiene già 60 pareti: non se ne possono aggiungere altre"));
    // A refusal leaves everything as it was: the count, the title and the first element still
    // being edited.
    EXPECT_EQ(b.wallCount, kWallCapacity);
    EXPECT_EQ(form.windowTitle(), "Archivio pareti numero pareti: 60");
    EXPECT_EQ(form.Edit1->text(), "P1");
    form.close();
}

TEST(WallWindow, PrintShowsTheArchiveReportAndHelpOpensTopicFour) {
    BuildingWorld world;
    // Must come before the form is fetched, since it fills the list of windows from which the
    // editor, the print preview and the help browser are taken.
    auto mainWindow = createWindows(*world.gui);
    Tkappa& form = *world.gui->windows.kappa;
    showWindow(form);
    QString report;
    // Registered before the click, because the click does not return while the modal window is
    // open. The callback has to close that window or the test would hang.
    whenModal([&] {
        TForm_stampa* w = world.gui->windows.Form_stampa;
        if (QApplication::activeModalWidget() == w) report = w->RichEdit1->toPlainText();
        w->close();
    });
    form.BitBtn4->click();
    QStringList lines = report.split('\n');
    // If another window was modal the report stays empty, and splitting an empty text gives one
    // line, so the test stops here before reading lines that don't exist.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "Archivio pareti");
    EXPECT_EQ(lines[1], QString(56, '-'));
    EXPECT_EQ(lines[2], QString("Parete:ANGOLO").leftJustified(35));

    QString address;
    whenModal([&] {
        Tmiobrowser* b = world.gui->windows.miobrowser;
        // The title is read only if the browser is the active modal window; otherwise address
        // stays empty and the comparison below fails.
        if (QApplication::activeModalWidget() == b) address = b->windowTitle();
        b->close();
    });
    form.BitBtn5->click();
    EXPECT_EQ(world.app->ui.helpTopic, 4);
    EXPECT_EQ(address, "Documentazione brenvik - Pareti e trasmittanza K");
    EXPECT_TRUE(form.isVisible());
    form.close();
}

TEST(MainWindow, WallsAndMaterialsButtonsOpenTheirWindows) {
    BuildingWorld world;
    auto mainWindow = createWindows(*world.gui);
    showWindow(*mainWindow);
    struct Case {
        QPushButton* button;
        QDialog* window;
    } cases[] = {{mainWindow->BitBtn5, world.gui->windows.kappa},
                 {mainWindow->BitBtn6, world.gui->windows.materiali}};
    for (const auto& c : cases) {
        bool modal = false;
        // Set anew for each button, before its click. The callback notes whether the expected
        // window is the modal one, then closes it so that click() can return and the flag can be
        // checked.
        whenModal([&] {
            modal = QApplication::activeModalWidget() == c.window;
            c.window->close();
        });
        c.button->click();
        EXPECT_TRUE(modal) << c.button->text().toStdString();
    }
}

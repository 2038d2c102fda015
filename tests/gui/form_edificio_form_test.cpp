#include <gtest/gtest.h>

#include "engine/shell/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <filesystem>

#include "building_world.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text_file.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/building/form_edificio.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/dati_generali.h"
#include "gui/shell/grid_view.h"
#include "gui/shell/qt_text.h"
#include "gui/viewers/browser_unit.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// A project beside the archives with the fixture sheet (PARETE NORD, FINESTRA NORD, PAVIMENTO, ANGOLI)
// or, for "esempio", without one; design temperature -5 °C, 2000 degree days, 10 % increase, 500 m³,
// 100 m².
struct SheetWorld : BuildingWorld {
    explicit SheetWorld(const std::string& project = "progetto_1", QSize screen = {1280, 800})
        : BuildingWorld(screen) {
        if (project == "progetto_1") copyArchive("progetto_1.sup");
        app->ui.projectFileEdit = archive(project + ".gen");
        ProjectRecord& p = app->project;
        p.designOutdoorTemp = -5;
        p.degreeDays = 2000;
        p.demandIncreasePct = 10;
        p.heatedVolume = 500;
        p.floorArea = 100;
        p.specificDemand = 80;
    }
};

// A click on line n (1-based) of a list box.
void clickLine(QListWidget& list, int n) {
    list.setCurrentRow(n - 1);
    emit list.itemClicked(list.item(n - 1));
}

QString reportShown(GuiWorld& world, std::function<void()> action) {
    QString text;
    whenModal([&] {
        TForm_stampa* w = world.gui->windows.Form_stampa;
        if (QApplication::activeModalWidget() == w) text = w->RichEdit1->toPlainText();
        w->close();
    });
    action();
    return text;
}

} // namespace

TEST(BuildingWindow, OpensOnTheProjectSheetLaidOutFromTheScreen) {
    struct Case {
        QSize screen;
        int widths[8]; // default column a fifth of the width, then × 0.18, 1.4, 0.18, 0.32, 0.36, 0.25, 0.31,
                       // 0.46
        int rowHeight; // a twenty-sixth of the height; the grid is 21 rows tall
    } cases[] = {
        {{1280, 800}, {46, 358, 46, 81, 92, 64, 79, 117}, 30},
        {{1920, 1080}, {69, 537, 69, 122, 138, 96, 119, 176}, 41},
    };
    for (const auto& c : cases) {
        SheetWorld world("progetto_1", c.screen);
        Tform_fabbr form(*world.gui);
        showWindow(form);
        for (const auto& p : layoutProblems(form))
            ADD_FAILURE() << c.screen.width() << "x" << c.screen.height() << ": " << p;
        EXPECT_EQ(form.size(), c.screen);
        for (int col = 0; col < 8; ++col)
            EXPECT_EQ(form.StringGrid1->columnWidth(col), c.widths[col]) << col;
        EXPECT_EQ(form.StringGrid1->rowHeight(0), c.rowHeight);
        EXPECT_EQ(form.StringGrid1->height(), 21 * c.rowHeight);
        // The list stands beside the grid; every control is on the screen.
        EXPECT_GT(form.ListBox1->geometry().left(), form.StringGrid1->geometry().right());
        for (QWidget* w : std::initializer_list<QWidget*>{form.StringGrid1, form.ListBox1, form.CheckBox1,
                                                          form.Label1, form.BitBtn1, form.BitBtn7})
            EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(w->geometry()))
                << w->objectName().toStdString();
    }

    SheetWorld world;
    Tform_fabbr form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "edificio");
    GridView& g = *form.StringGrid1;
    const char* headings[] = {"pos", "parete", "cod", "K", "N/S/E/O", "DT", "Sup/L", "Ht"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(g.horizontalHeaderItem(c)->text(), headings[c]);
    EXPECT_EQ(g.rowCount(), 199);
    const char* rows[][8] = {{"1", "PARETE NORD", "  3", "1.370", "N", "", "20.0", "32.9"},
                             {"2", "FINESTRA NORD", "  2", "2.800", "N", "", "4.0", "13.4"},
                             {"3", "PAVIMENTO", "  4", "0.800", "-", "", "100.0", "80.0"},
                             {"4", "ANGOLI", "  1", "0.150", "E", "10", "12.0", "1.7"},
                             {"5", "", "", "", "", "", "", ""}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(g.cellText(c, r + 1), rows[r][c]) << r + 1 << "," << c;
    // Each line fits the list: beside number and K the names take the room left, a longer one losing its
    // middle, the K values in one column. The tooltip is the whole line, every name whole ("finestra doppio
    // vetro", "SOLAIO SU CANTINA").
    const char* ks[] = {"k= 0.150", "k= 2.800", "k= 1.370", "k= 1.100"};
    QStringList tips;
    const QFontMetrics fm(form.ListBox1->font());
    ASSERT_EQ(form.ListBox1->count(), 4);
    for (int i = 0; i < 4; ++i) {
        const QString line = form.ListBox1->item(i)->text();
        EXPECT_LE(fm.horizontalAdvance(line), form.ListBox1->viewport()->width()) << line.toStdString();
        EXPECT_TRUE(line.endsWith(ks[i])) << line.toStdString();
        EXPECT_EQ(line.size(), form.ListBox1->item(0)->text().size());
        tips << form.ListBox1->item(i)->toolTip();
    }
    EXPECT_EQ(tips,
              QStringList({"  1 ANGOLO                k= 0.150", "  2 finestra doppio vetro k= 2.800",
                           "  3 PARETE ESTERNA        k= 1.370", "  4 SOLAIO SU CANTINA     k= 1.100"}));
    EXPECT_EQ(form.CheckBox1->text(), "considera il fabbisogno termico di questa maschera");
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.Label1->text(), "psz=1");
    struct Caption {
        QPushButton* button;
        const char* text;
    } captions[] = {{form.BitBtn1, "&ESCI E SALVA"},
                    {form.BitBtn2, "&Calcola"},
                    {form.BitBtn3, "ESCI &SENZA SALVARE"},
                    {form.BitBtn4, "c&Ancello riga "},
                    {form.BitBtn5, "&Inserisco riga"},
                    {form.BitBtn6, "s&Tampa"},
                    {form.BitBtn7, "&Help"}};
    for (const auto& c : captions) {
        EXPECT_EQ(c.button->text(), c.text);
        QString plain = c.button->text().remove('&');
        EXPECT_LE(QFontMetrics(c.button->font()).horizontalAdvance(plain), c.button->width()) << c.text;
    }
    EXPECT_TRUE(QFontInfo(g.font()).fixedPitch());
    EXPECT_EQ(g.font().pointSizeF(), 16.0);
    EXPECT_EQ(form.ListBox1->font().pointSizeF(), 14.0);
}

// With the Italian locale the program runs with, the sheet and the element list show decimal commas; the
// sheet saved without an edit keeps the program's texts.
TEST(BuildingWindow, NumbersShowWithTheDecimalComma) {
    ItalianLocale italian;
    SheetWorld world;
    Tform_fabbr form(*world.gui);
    showWindow(form);
    GridView& g = *form.StringGrid1;
    const char* shown[] = {"1", "PARETE NORD", "3", "1,370", "N", "", "20,0", "32,9"};
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(g.shownText(c, 1), shown[c]) << c;
    EXPECT_EQ(g.cellText(2, 1), "  3");
    EXPECT_EQ(g.cellText(3, 1), "1.370");
    EXPECT_TRUE(form.ListBox1->item(2)->text().startsWith("  3 PARETE ESTERNA "));
    EXPECT_TRUE(form.ListBox1->item(2)->text().endsWith(" k= 1,370"));
    EXPECT_EQ(form.ListBox1->item(2)->toolTip(), "  3 PARETE ESTERNA        k= 1,370");
}

// As a new user would: eight rows picked from the element list for a project without a sheet, the check
// box ticked, the sheet saved beside the project.
TEST(BuildingWindow, AnEightRowSheetGivesTheProjectItsDemandAndIsSaved) {
    SheetWorld world("esempio");
    Tform_fabbr form(*world.gui);
    showWindow(form);
    GridView& g = *form.StringGrid1;
    EXPECT_EQ(g.cellText(1, 1), "");
    struct Row {
        int element;
        const char *orientation, *dt, *sup;
    } rows[] = {
        {3, "N", "", "30"}, {3, "", "", "24"}, {3, "E", "", "20"},    {3, "o", "", "18"},
        {2, "N", "", "4"},  {2, "", "", "6"},  {4, "N", "10", "100"}, {1, "E", "", "12"},
    };
    for (int r = 1; r <= 8; ++r) {
        const Row& row = rows[r - 1];
        g.selectCell(1, r);
        clickLine(*form.ListBox1, row.element);
        g.typeCell(4, r, row.orientation);
        g.typeCell(5, r, row.dt);
        g.typeCell(6, r, row.sup);
    }
    EXPECT_EQ(g.cellText(1, 7), "SOLAIO SU CANTINA");
    EXPECT_EQ(g.cellText(2, 7), "  4");
    EXPECT_EQ(g.cellText(3, 7), " 1.100");

    form.CheckBox1->click();
    EXPECT_TRUE(world.app->ui.buildingSheetChecked);
    // Ht = 1.37 × (30 × 1.2 + 24 + 20 × 1.15 + 18 × 1.1) + 2.8 × (4 × 1.2 + 6) + 1.1 × 100 × 10 / 25
    //      + 0.15 × 12 × 1.15 = 217.146 W/K; Hv = 0.102 × 500 = 51 W/K;
    // consumption = 2000 × 0.024 × 268.146 × 1.1 = 14158.1088 kWh; per m²: 141.581088.
    EXPECT_NEAR(world.app->project.sheetHt, 217.146, 1e-9);
    EXPECT_NEAR(world.app->project.specificDemand, 141.581088, 1e-9);
    EXPECT_EQ(world.app->ui.parameterGrid.cell(1, 12), "141.58");
    const char* shown[][2] = {{"N", "   49.3"}, {"S", "   32.9"}, {"E", "   31.5"}, {"O", "   27.1"},
                              {"N", "   13.4"}, {"S", "   16.8"}, {"-", "   44.0"}, {"E", "    2.1"}};
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(g.cellText(4, r), shown[r - 1][0]) << r;
        EXPECT_EQ(g.cellText(7, r), shown[r - 1][1]) << r;
    }

    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(world.archiveBytes("esempio.sup"), "PARETE ESTERNA; 3; 1.370;N;-;30;   49.3\r\n"
                                                 "PARETE ESTERNA; 3; 1.370;S;-;24;   32.9\r\n"
                                                 "PARETE ESTERNA; 3; 1.370;E;-;20;   31.5\r\n"
                                                 "PARETE ESTERNA; 3; 1.370;O;-;18;   27.1\r\n"
                                                 "finestra doppio vetro; 2; 2.800;N;-;4;   13.4\r\n"
                                                 "finestra doppio vetro; 2; 2.800;S;-;6;   16.8\r\n"
                                                 "SOLAIO SU CANTINA; 4; 1.100;-;10;100;   44.0\r\n"
                                                 "ANGOLO; 1; 0.150;E;-;12;    2.1\r\n");

    // Unticking keeps the demand the sheet gave.
    showWindow(form);
    EXPECT_TRUE(form.CheckBox1->isChecked());
    form.CheckBox1->click();
    EXPECT_FALSE(world.app->ui.buildingSheetChecked);
    EXPECT_NEAR(world.app->project.specificDemand, 141.581088, 1e-9);
    form.close();
}

TEST(BuildingWindow, InsertedAndDeletedRowsKeepTheirElementInTheReport) {
    SheetWorld world;
    auto mainWindow = createWindows(*world.gui);
    Tform_fabbr& form = *world.gui->windows.form_fabbr;
    showWindow(form);
    GridView& g = *form.StringGrid1;
    g.selectCell(3, 2);
    form.BitBtn5->click();
    EXPECT_EQ(g.cellText(1, 2), "");
    EXPECT_EQ(g.cellText(1, 3), "FINESTRA NORD");
    EXPECT_EQ(g.cellText(2, 3), "  2");
    EXPECT_EQ(world.app->building.buildingSheetRows[3].wallCode, 2);
    EXPECT_EQ(world.app->building.buildingSheetRows[2].wallCode, 0);

    g.selectCell(1, 1);
    form.BitBtn4->click(); // PARETE NORD removed: FINESTRA NORD is row 2 again, the empty row is row 1
    QString report = reportShown(world, [&] { form.BitBtn2->click(); });
    QStringList lines = report.split('\n');
    ASSERT_GE(lines.size(), 6) << report.toStdString();
    EXPECT_EQ(lines[0], "parete.....................cod..K.......SUP...OR.FDT...Tipo....O/T.....HT");
    EXPECT_EQ(lines[2], QString("FINESTRA NORD").leftJustified(25) + "    2" + "   2.800" + "   4.0" +
                            "   N" + "  1.0" + "  Trasp " + "  Vert  " + "    13.4");
    EXPECT_EQ(lines[4], QString("ANGOLI").leftJustified(25) + "    1" + "   0.150" + "  12.0" + "   E" +
                            " 0.40" + "  P.T.  " + "  Vert  " + "     0.8");
    EXPECT_TRUE(form.isVisible());
    form.close();
}

TEST(BuildingWindow, PrintWritesTheSpreadsheetWithoutShowingAnything) {
    SheetWorld world;
    auto mainWindow = createWindows(*world.gui);
    Tform_fabbr& form = *world.gui->windows.form_fabbr;
    showWindow(form);
    bool reportOpened = false;
    whenModal([&] { reportOpened = world.gui->windows.Form_stampa->isVisible(); });
    form.BitBtn6->click();
    QApplication::processEvents();
    EXPECT_FALSE(reportOpened);
    const std::string csv = world.archiveBytes("filepareticsv.csv");
    EXPECT_NE(csv.find("PAVIMENTO"), std::string::npos);
    EXPECT_NE(csv.find(";"), std::string::npos);
    form.close();
}

TEST(BuildingWindow, HelpOpensTopicThirteen) {
    SheetWorld world("esempio");
    world.app->ui.projectFileEdit.clear();
    auto mainWindow = createWindows(*world.gui);
    Tform_fabbr& form = *world.gui->windows.form_fabbr;
    showWindow(form);
    QString address;
    whenModal([&] {
        Tmiobrowser* b = world.gui->windows.miobrowser;
        if (QApplication::activeModalWidget() == b) address = b->windowTitle();
        b->close();
    });
    form.BitBtn7->click();
    EXPECT_EQ(world.app->ui.helpTopic, 13);
    EXPECT_EQ(address, "Documentazione brenvik - Scheda dispersioni dell'edificio");
    form.close();
}

// A new project's sheet, as the user goes: "Nuovo progetto", "Edificio", a row typed, "ESCI E SALVA": the
// save dialog asks where the project goes (in the projects folder); cancelled, the sheet stays open with its
// row; named, the project and its sheet are saved there and the general-data window names the file.
TEST(BuildingWindow, ANewProjectsSheetAsksForTheProjectsNameAndSaves) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    auto mainWindow = createWindows(*world.gui);
    Tdatigenerali& general = *world.gui->windows.datigenerali;
    showWindow(general);
    general.actionNuovo->trigger();
    ASSERT_TRUE(general.Edit5->text().isEmpty());
    world.messages.texts.clear();
    const std::string base = (world.exeDir() / "progetti_pdc" / "villa").string();
    bool openAfterCancel = false, closedAfterSave = false;
    int dialogsAfterCancel = 0;
    whenModal([&] {
        Tform_fabbr* sheet = world.gui->windows.form_fabbr;
        ASSERT_EQ(QApplication::activeModalWidget(), sheet);
        sheet->StringGrid1->typeCell(1, 1, "PARETE NORD");
        sheet->StringGrid1->typeCell(3, 1, "1,37");
        sheet->StringGrid1->typeCell(6, 1, "20");
        world.dialogs.saveAnswer.clear();
        sheet->BitBtn1->click();
        openAfterCancel = sheet->isVisible() && sheet->StringGrid1->cellText(1, 1) == "PARETE NORD";
        dialogsAfterCancel = world.dialogs.saveCalls;
        world.dialogs.saveAnswer = QString::fromStdString(base);
        sheet->BitBtn1->click();
        closedAfterSave = !sheet->isVisible();
        if (sheet->isVisible()) sheet->hide();
    });
    general.BitBtn[3]->click();
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(dialogsAfterCancel, 1);
    EXPECT_TRUE(closedAfterSave);
    EXPECT_EQ(world.dialogs.saveCalls, 2);
    EXPECT_EQ(world.dialogs.lastFolder, toQString(world.app->folders.projectsFolder));
    EXPECT_EQ(std::filesystem::file_size(base + ".GEN"), 928u);
    EXPECT_EQ(readFileBytes(base + ".sup").substr(0, 15), "PARETE NORD; 0;");
    EXPECT_EQ(general.Edit5->text(), QString::fromStdString(base + ".GEN"));
    EXPECT_EQ(general.windowTitle(), "Dati generali - villa.GEN");
    EXPECT_TRUE(world.messages.texts.empty()) << world.messages.texts.front();
    general.hide();
}

TEST(BuildingWindow, ASheetLongerThanTheGridIsTold) {
    SheetWorld world("lungo");
    std::string lines;
    for (int i = 1; i <= 200; ++i)
        lines += "RIGA " + std::to_string(i) + "; 3;1.370;S;-;1.0;1.4\r\n";
    writeFileAtomic(world.archive("lungo.sup"), lines);
    Tform_fabbr form(*world.gui);
    showWindow(form);
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0], "Il file " + world.archive("lungo.sup") +
                                           ", riga 200: il foglio edificio ha al massimo 199 righe");
    EXPECT_EQ(form.StringGrid1->cellText(1, 199), "RIGA 199");
    EXPECT_TRUE(form.isVisible());
    form.close();
}

// From the general-data window, as the user goes: stored project 1 (Udine, -5 °C, 2323 degree days, 300 m³,
// 95 m², 20 % increase) with its fixture sheet; the box ticked in the sheet gives the project its demand.
TEST(BuildingWindow, OpenedFromTheGeneralDataWindowItsTickedDemandReachesTheProject) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    auto mainWindow = createWindows(*world.gui);
    Tdatigenerali& general = *world.gui->windows.datigenerali;
    showWindow(general);
    ASSERT_TRUE(general.Edit5->text().endsWith("archivi_pdc/progetto_1.gen"));
    bool modal = false;
    QString firstRow;
    whenModal([&] {
        Tform_fabbr* sheet = world.gui->windows.form_fabbr;
        modal = QApplication::activeModalWidget() == sheet;
        firstRow = sheet->StringGrid1->cellText(1, 1);
        sheet->CheckBox1->click();
        sheet->BitBtn3->click(); // leaves without saving
    });
    general.BitBtn[3]->click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(firstRow, "PARETE NORD");
    // Ht = 1.37 × 20 × 1.2 + 2.8 × 4 × 1.2 + 0.8 × 100 + 0.15 × 12 × 1.15 × 10 / 25 = 127.148 W/K;
    // Hv = 0.102 × 300 = 30.6 W/K; 2323 × 0.024 × 157.748 × 1.2 = 10553.72 kWh; per m²: 111.09.
    EXPECT_NEAR(world.app->project.specificDemand, 111.0918, 1e-4);
    EXPECT_EQ(general.StringGrid3->item(11, 1)->text(), "111");
    general.close();
}

// The whole path: the sheet's box ticked from the general-data window, then "Calcola": the project keeps
// the sheet's demand for the season and the report carries the sheet's section.
TEST(BuildingWindow, TheCalculationRunsOnTheTickedSheetsDemand) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    auto mainWindow = createWindows(*world.gui);
    Tdatigenerali& general = *world.gui->windows.datigenerali;
    showWindow(general);
    whenModal([&] {
        Tform_fabbr* sheet = world.gui->windows.form_fabbr;
        sheet->CheckBox1->click();
        sheet->BitBtn3->click();
    });
    general.BitBtn[3]->click();
    // The ticked sheet is a change of the project: "Calcola" asks whether it goes into the file.
    world.messages.answers = {"Calcola senza salvare"};
    QString report = reportShown(world, [&] { general.BitBtn[11]->click(); });
    // The figures of the sheet as computed by hand for stored project 1 (see the test above).
    EXPECT_TRUE(report.contains("HT= 127.1 VOL= 300.0 mc  HV=  30.6 Ht+Hv= 157.7\n")) << report.toStdString();
    // The sheet's section follows the run, so it uses the degree days the run recomputed from the hourly
    // year.
    double degreeDays = world.app->project.degreeDays;
    double consumption = degreeDays * 0.024 * 157.748 * 1.2;
    EXPECT_TRUE(report.contains(QString::fromStdString(
        "Consumo[kwh]=" + formatReal(consumption, 6, 0) +
        " Sup[mq]=    95  Consumo specifico[kwh/mq]=" + formatReal(consumption / 95, 6, 0) + "\n")))
        << report.toStdString();
    EXPECT_NEAR(world.app->project.sheetSpecificDemand, consumption / 95, 1e-6);
    EXPECT_TRUE(world.app->ui.buildingSheetChecked);
    general.close();
}

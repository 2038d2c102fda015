/*
 * Checks what a user meets across the windows: Alt letters that do not clash, the municipality
 * search, the choice marked on opening, the PDF export, and Italian texts and decimal commas. The
 * window tests build a GuiWorld, prepare its state and only then open the window, because a window
 * shows the state it finds. The PDF test compares the exported file with pages made directly by
 * the engine. The language and number tests change the application's default locale, which must be
 * put back so that later tests see the point as separator.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <map>

#include "engine/output/report_pages.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text_file.h"
#include "gui/app/eseer.h"
#include "gui/building/form_edificio.h"
#include "gui/building/form_materiali.h"
#include "gui/building/form_pareti.h"
#include "gui/heatpump/classifica_pdc.h"
#include "gui/heatpump/dati_en14825.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/dati_generali.h"
#include "gui/project/lista_scelgo.h"
#include "gui/project/parametri_economici.h"
#include "gui/shell/italian.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/window_numbers.h"
#include "gui/viewers/browser_unit.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// The letters that Alt reaches among the visible buttons and labels of a window, with who owns them.
std::multimap<QChar, QString> accelerators(const QWidget& window) {
    // A multimap, so that a letter claimed twice keeps both owners for expectUnique to name.
    std::multimap<QChar, QString> out;
    auto take = [&](const QString& text) {
        // Only the first mark of a text counts. A doubled && is a literal ampersand and is skipped
        // as a pair: "A && B &C" gives c. Stopping one short of the end leaves out a final & with
        // no letter after it.
        for (int i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '&') continue;
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            // Alt makes no difference between cases, so &S and &s must land on the same key.
            out.emplace(text[i + 1].toLower(), text);
            return;
        }
    };
    // isVisibleTo tells whether a control would show if the window did, so a window that was laid
    // out but never shown can be checked too.
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window)) take(b->text());
    // A label's letter moves the focus to its buddy; without one it opens nothing and cannot
    // clash.
    for (const QLabel* l : window.findChildren<QLabel*>())
        if (l->isVisibleTo(&window) && l->buddy() != nullptr) take(l->text());
    return out;
}

void expectUnique(const QWidget& window, const char* name) {
    auto keys = accelerators(window);
    // upper_bound jumps to the next different letter, so a shared letter gives one failure that
    // names all its owners.
    for (auto it = keys.begin(); it != keys.end(); it = keys.upper_bound(it->first)) {
        if (keys.count(it->first) < 2) continue;
        std::string owners;
        for (auto r = keys.equal_range(it->first); r.first != r.second; ++r.first)
            owners += " \"" + r.first->second.toStdString() + "\"";
        ADD_FAILURE() << name << ": Alt+" << QString(it->first).toStdString() << " is" << owners;
    }
}

} // namespace

TEST(Accelerators, EachLetterOpensOneThingInEveryWindow) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    Teseer_form main(*world.gui);
    // The main window is only laid out, not shown; accelerators can still tell which controls
    // belong to it.
    main.layOut();
    expectUnique(main, "main window");
    EXPECT_EQ(accelerators(main).size(), 8u); // the row of seven and "Ripristina archivi"

    Tdatigenerali general(*world.gui);
    showWindow(general);
    expectUnique(general, "general data");
    general.close();

    TForm_stampa report(*world.gui);
    showWindow(report);
    expectUnique(report, "report");
    report.close();

    for (int mode : {1, 2, 3, 4}) {
        // Set before the chooser is built, which takes its mode from the state; each mode gets a
        // window of its own.
        world.app->ui.chooserMode = static_cast<std::uint8_t>(mode);
        TForm3 chooser(*world.gui);
        showWindow(chooser);
        expectUnique(chooser, "chooser");
        chooser.close();
    }

    // The other windows, each as it opens.
    auto check = [&](QWidget&& window, const char* name) {
        // The window is passed as a temporary, which lives until the call to check ends, so it can
        // be shown, inspected and closed here.
        showWindow(window);
        expectUnique(window, name);
        window.close();
    };
    check(Tform_fabbr(*world.gui), "building sheet");
    check(Tkappa(*world.gui), "walls");
    check(Tmateriali(*world.gui), "materials");
    for (int mode : {1, 3}) {
        world.app->ui.archiveWindowMode = static_cast<std::uint8_t>(mode);
        check(TForm4(*world.gui), mode == 1 ? "heat-pump archive" : "part-load archive");
    }
    check(TFormEn14825(*world.gui, 1), "EN 14825 data");
    check(TFormClassifica(*world.gui), "ranking");
    check(TParametriEconomici(*world.gui), "economic parameters");
    check(Tmiobrowser(*world.gui), "documentation");
    // The list was not cleared after the loading, so this covers both the loading and the opening
    // of the windows.
    EXPECT_EQ(world.messages.texts, std::vector<std::string>{});
}

TEST(ChooserSearch, TypedNameOrProvinceShowsTheMatchingLinesAndAClickStillChooses) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    world.app->ui.chooserMode = 1;
    TForm3 f(*world.gui);
    showWindow(f);
    ASSERT_TRUE(f.Edit2->isVisible());
    EXPECT_EQ(f.Label8->buddy(), f.Edit2);
    // Gives the visible lines counted from 1. The search hides rows and removes none, so a line's
    // number is still the municipality's number and a choice made in the shortened list hits the
    // right one.
    auto shown = [&] {
        std::vector<int> rows;
        for (int r = 0; r < f.ListBox2->count(); ++r)
            if (!f.ListBox2->isRowHidden(r)) rows.push_back(r + 1);
        return rows;
    };
    struct Case {
        const char* typed;
        std::vector<int> lines;
    } cases[] = {
        {"udine", {4841}},      // as typed, any case
        {"  LIGNANO ", {4836}}, // blanks around
        {"tol", {4839}},        // the start of a name
        {"pn", {4837}},         // a province code
        {"co", {4834}},         // CODROIPO, not the CO inside other names
        {"ud t", {4838, 4839}}, // every word: province UD and a name starting with T
        {"friuli", {4833}},     // the start of a later word of the name
        {"2323", {}},           // the degree days of the line are not searched
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        f.Edit2->setText(QString::fromUtf8(c.typed));
        std::vector<int> rows = shown();
        std::vector<int> inFixture;
        for (int r : rows)
            if (r >= 4833 && r <= 4841) inFixture.push_back(r);
        EXPECT_EQ(inFixture, c.lines) << c.typed;
        if (c.lines.size() == 1) {
            EXPECT_EQ(rows.size(), 1u) << c.typed;
        }
    }
    // Enter chooses the first line found, as a click does: the municipality and its reference province.
    f.Edit2->setText("codroipo");
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    EXPECT_EQ(world.app->project.selectedMunicipality, 4834);
    EXPECT_EQ(f.ListBox1->currentRow(), 2); // UDINE, the third province
    EXPECT_EQ(f.Label4->text(), "CODROIPO");
    // An empty search brings back all the lines.
    f.Edit2->clear();
    EXPECT_EQ(shown().size(), 8103u);
}

TEST(ChooserSearch, AccentsAreIgnored) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    // The model is searched directly, without a window. The name is changed after it is built, so
    // the search has to read the climate data as it stands at the call. The array index is the
    // municipality's number, and the search returns that same number.
    pdc::Form3Model model(*world.app);
    world.app->climate.municipalities[4833].name = W("FORLÌ");
    world.app->climate.municipalities[4833].provinceCode = "FC";
    EXPECT_EQ(model.municipalitySearch("forli"), std::vector<int>{4833});
    // Each word has to match: the name typed with its accent, and the code FC typed in lower case.
    EXPECT_EQ(model.municipalitySearch(W("FORLÌ fc")), std::vector<int>{4833});
}

TEST(ChooserWindow, CurrentPumpAndClassAreSelectedWithTheirFullNames) {
    for (int mode : {2, 4}) {
        GuiWorld world;
        world.copyFixtureArchives();
        world.loadReference();
        world.app->ui.chooserMode = static_cast<std::uint8_t>(mode);
        // Both choices are set before the form exists, since the test is about what it marks on
        // opening. Numbers start at 1 and rows at 0: pump 2 is row 1, class 3 is row 2.
        world.app->project.selectedHeatPump = 2;
        world.app->project.selectedPartLoadClass = 3;
        TForm3 f(*world.gui);
        showWindow(f);
        EXPECT_EQ(f.ListBox1->currentRow(), mode == 2 ? 1 : 2) << mode;
        // An item can be current without being highlighted, so the selection is checked apart from
        // the row.
        EXPECT_TRUE(f.ListBox1->currentItem()->isSelected());
        const std::string full = mode == 2 ? world.app->heatPumps.heatPumpArchive[2].name
                                           : world.app->heatPumps.partLoadClasses[3].name;
        // The tool tip must give the name exactly as the archive holds it, whatever the line
        // itself shows.
        EXPECT_EQ(f.ListBox1->currentItem()->toolTip(), toQString(full)) << mode;
    }
}

TEST(ReportWindow, PdfExportGivesThePagesOfTheCommandLine) {
    GuiWorld world;
    // This test runs no loading, so the folders must be set here before projectsFolder is used for
    // the project's name.
    world.setFolders();
    reportClear(world.app->report);
    reportStyleHeading(world.app->report);
    reportLine(world.app->report, W("Calcolo riscaldamento"));
    // Lines of 90 to 92 characters with a long run of blanks before the last word, so a change to
    // the blanks or a cut at the right would alter the exported bytes.
    for (int i = 0; i < 120; ++i)
        reportLine(world.app->report, W("riga ") + std::to_string(i) + std::string(80, ' ') + "FINE");
    // The project's file name gives the title "villa" on the pages and the proposed name
    // villa.pdf.
    world.app->project.projectFileName = world.app->folders.projectsFolder + "villa.gen";
    TForm_stampa form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.BitBtn4->text(), "Esporta &PDF");
    // The name is given without an extension; the window has to add .pdf, as the file is read back
    // under chosen + ".pdf".
    const QString chosen = QString::fromStdString((world.exeDir() / "villa_tabulato").string());
    world.dialogs.saveAnswer = chosen;
    form.BitBtn4->click();
    EXPECT_EQ(world.dialogs.lastFilter, "documento PDF (*.pdf)");
    EXPECT_EQ(world.dialogs.lastProposed, "villa.pdf");
    const std::string bytes = readFileBytes(toEngineText(chosen + ".pdf"));
    const std::string expected =
        reportPdf(paginateReport(reportPrintLines(world.app->report), "villa", todayText()), "villa");
    // Comparing whole files requires reportPdf to give the same bytes for the same pages: a time
    // stamp or a random identifier in it would break this test.
    EXPECT_EQ(bytes, expected);
    EXPECT_TRUE(world.messages.texts.empty());
}

TEST(Italian, QtDialogsAndButtonsSpeakItalian) {
    // Stops here when the translations are not installed, since the checks below could not pass
    // without them.
    ASSERT_TRUE(speakItalian(*QCoreApplication::instance()))
        << "Qt's Italian translations (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annulla");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), "Salva come");
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    // The other tests go on as they were.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        // The translator is taken out of the application before it is deleted. findChildren
        // returned a list of its own, so deleting children does not disturb the loop.
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    // speakItalian changed settings shared by the whole process, so the locale and the dialog
    // attribute are put back by hand.
    QLocale::setDefault(QLocale::c());
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
}

// A cell's number shown with the decimal comma and read back with the point; what is not one decimal
// number (no digit after the separator, two separators, letters) stays as it is.
TEST(Italian, ACellsNumberTakesTheCommaAndGivesBackThePoint) {
    // Each pair is read in both directions: shownNumber turns program into shown, typedNumber
    // turns shown back into program, blanks included. A digit is needed after the separator but
    // not before it: "+.5 " becomes "+,5 ", while "12." stays. A blank between sign and digits, as
    // in "- 1.5", also leaves the text alone.
    struct Case {
        const char* program;
        const char* shown;
    } cases[] = {
        {"  0.150", "  0,150"}, {"-4.0", "-4,0"}, {"+.5 ", "+,5 "}, {"12.", "12."}, {"1.2.3", "1.2.3"},
        {"1.5x", "1.5x"},       {"2087", "2087"}, {"", ""},         {" . ", " . "}, {"- 1.5", "- 1.5"},
    };
    ItalianLocale italian;
    for (const Case& c : cases) {
        EXPECT_EQ(shownNumber(QString::fromUtf8(c.program)), QString::fromUtf8(c.shown)) << c.program;
        EXPECT_EQ(typedNumber(QString::fromUtf8(c.shown)), QString::fromUtf8(c.program)) << c.shown;
    }
}

// Labels, list lines and chart texts the program writes for a window show their decimal numbers with the
// user's separator; what only looks like a number keeps its points.
TEST(Italian, NumbersInTheTextsOfAWindowTakeTheDecimalComma) {
    // A text may hold several numbers, each judged by itself: in the second case 4.29, -4.0 and
    // 0.97 take the comma, while 21 and the hyphen of ON-OFF stay.
    struct Case {
        const char* program;
        const char* shown;
    } cases[] = {
        {"  1 ANGOLO           k= 0.150", "  1 ANGOLO           k= 0,150"},
        {"carico di progetto 4.29 kW a -4.0 °C, ON-OFF Cd=0.97, 21 PDC",
         "carico di progetto 4,29 kW a -4,0 °C, ON-OFF Cd=0,97, 21 PDC"},
        {"6.25", "6,25"},
        {"COPERTURA C.A. N", "COPERTURA C.A. N"}, // points without digits around them
        {"versione 1.2.3", "versione 1.2.3"},     // more than one point: not a decimal number
        {"FT%", "FT%"},
        {"2087", "2087"},
    };
    {
        // The inner block ends the Italian locale: its destructor restores the earlier one, which
        // the second loop needs to find the texts unchanged.
        ItalianLocale italian;
        for (const Case& c : cases)
            EXPECT_EQ(shownNumbersIn(QString::fromUtf8(c.program)), QString::fromUtf8(c.shown)) << c.program;
    }
    // Where the user's separator is the point, the texts stay as the program wrote them.
    for (const Case& c : cases)
        EXPECT_EQ(shownNumbersIn(QString::fromUtf8(c.program)), QString::fromUtf8(c.program)) << c.program;
}

/*
 * Drives the chooser window TForm3 with simulated mouse clicks and keystrokes on the fixture
 * archives, and checks both what it shows and what it writes to the project. A Chooser loads the
 * data, sets the mode and opens the window; a click then passes through the form into
 * app->project, where the tests read the choice back. Mode 1 shows provinces and municipalities
 * side by side with the temperature shift, while modes 2, 3 and 4 show a single list. Lists count
 * rows from 0 and the project counts from 1, so the expected values often differ by one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>

#include "engine/shell/encoding.h"
#include "gui/project/lista_scelgo.h"
#include "gui/shell/qt_text.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// The chooser on the fixture archives (provinces GORIZIA, PORDENONE, UDINE; municipalities 4833..4841).
struct Chooser {
    // The form is built on *world.gui, so world is declared first and outlives it.
    GuiWorld world;
    std::unique_ptr<TForm3> form;
    explicit Chooser(int mode, QSize screen = {1280, 800}) : world(screen) {
        world.copyFixtureArchives();
        world.loadReference();
        // Messages of the loading are dropped here, so what a test later finds in texts comes from
        // the window.
        world.messages.texts.clear();
        // The mode travels to the window through the shared state, so it must be set before the
        // form is built and shown.
        world.app->ui.chooserMode = static_cast<std::uint8_t>(mode);
        form = std::make_unique<TForm3>(*world.gui);
        showWindow(*form);
    }
    // A mouse click on line n (1-based) of a list, as the user makes it.
    void click(QListWidget* list, int n) {
        QListWidgetItem* item = list->item(n - 1);
        // Scrolling comes first: visualItemRect is in viewport coordinates, and a line such as
        // 4839 would otherwise lie outside the visible part and the click would miss it. The click
        // goes to the viewport, the widget that receives an item view's mouse events.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }
};

} // namespace

TEST(ChooserWindow, LocationModeShowsTheCurrentChoice) {
    for (QSize screen : {QSize(1280, 800), QSize(1920, 1080)}) {
        Chooser c(1, screen);
        TForm3& f = *c.form;
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("località  "));
        ASSERT_EQ(f.ListBox1->count(), 3);
        EXPECT_TRUE(f.ListBox1->item(2)->text().startsWith(" 3 UDINE"));
        // The list has a line for each municipality number, far beyond the few of the fixture, so
        // a row is the number less one: municipality 4841 is row 4840.
        EXPECT_EQ(f.ListBox2->count(), 8103);
        // The new project's place: Udine, municipality 4841, province 3.
        EXPECT_EQ(f.ListBox2->currentRow(), 4840);
        EXPECT_EQ(f.ListBox1->currentRow(), 2);
        EXPECT_EQ(f.Label4->text(), "Udine");
        EXPECT_EQ(f.Label3->text(), QString::fromUtf8("Località selezionata:"));
        EXPECT_TRUE(f.Memo2->toPlainText().startsWith(
            QString::fromUtf8("Seleziona la casella per aggiungere, per la località selezionata,")));
        EXPECT_TRUE(f.CheckBox1->isVisible());
        // The temperature-shift option says what it does, and its whole caption is in view.
        EXPECT_EQ(f.CheckBox1->text(), "&Aggiungi la differenza");
        // The size hint covers the box and its caption together, so a control at least that wide
        // cuts nothing.
        EXPECT_LE(f.CheckBox1->sizeHint().width(), f.CheckBox1->width()) << screen.width();
        EXPECT_TRUE(f.Edit1->isVisible());
        EXPECT_EQ(f.Label7->palette().color(QPalette::WindowText), QColor(Qt::red));
        for (const auto& p : layoutProblems(f))
            ADD_FAILURE() << screen.width() << "x" << screen.height() << ": " << p;
    }
}

// Where, across the window, the first n characters of a text shown in a label or in a list line end.
int labelTextX(QWidget& window, QLabel* label, int n) {
    // Holds for a label whose text starts at the left edge of its contents. Mapping to the window
    // gives the same origin as listTextX, so the two results can be compared.
    return label->mapTo(&window, label->contentsRect().topLeft()).x() +
           QFontMetrics(label->font()).horizontalAdvance(label->text().left(n));
}
int listTextX(QWidget& window, QListWidget* list, int row, int n) {
    // An item view writes its text past a margin of the focus frame's width and one pixel.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect item = list->visualItemRect(list->item(row));
    // Item rectangles are relative to the viewport, so mapping from it takes in the list's frame
    // and scroll position.
    return list->viewport()->mapTo(&window, item.topLeft()).x() + margin +
           QFontMetrics(list->font()).horizontalAdvance(list->item(row)->text().left(n));
}

// For each heading word, finds the matching column in a real list line by pattern and compares the
// two horizontal positions in pixels, at both screen sizes.
TEST(ChooserWindow, HeadingsStandOverTheirColumns) {
    // Udine's lines: the province (row 3) and the municipality (row 4841). Each heading word either starts
    // where its column starts (names) or ends where its numbers end (right-aligned numbers).
    const QString province = R"(^( \d|\d\d) (.{13}) (\s*-?\d+) (\s*\d+) (\s*-?\d+)$)";
    // The line number is not captured here, so the name is group 1 and the two-character province
    // code group 5.
    const QString municipality = R"(^\s*\d+ (.{20}) (\s*\d+) (\S) (\s*-?\d+) (\S\S) )";
    struct Case {
        int list; // 1 or 2
        int row;
        const char* word;
        bool atEnd;
        const QString* pattern;
        int group;
    } cases[] = {
        {1, 2, "provincia", false, &province, 2},
        {1, 2, "H", true, &province, 3},
        {1, 2, "GG", true, &province, 4},
        {1, 2, "TEP", true, &province, 5},
        {2, 4840, "comune", false, &municipality, 1},
        {2, 4840, "GG", true, &municipality, 2},
        {2, 4840, "H", true, &municipality, 4},
        {2, 4840, "Prov", false, &municipality, 5},
    };
    for (QSize screen : {QSize(1280, 800), QSize(1920, 1080)}) {
        Chooser c(1, screen);
        TForm3& f = *c.form;
        for (const Case& k : cases) {
            QListWidget* list = k.list == 1 ? f.ListBox1 : f.ListBox2;
            QLabel* heading = k.list == 1 ? f.Label1 : f.Label2;
            const QString line = list->item(k.row)->text();
            const QRegularExpressionMatch m = QRegularExpression(*k.pattern).match(line);
            ASSERT_TRUE(m.hasMatch()) << line.toStdString();
            // Word boundaries keep a short heading such as H from being found inside a longer
            // word.
            const int wordStart =
                heading->text().indexOf(QRegularExpression(QString("\\b%1\\b").arg(k.word)));
            ASSERT_GE(wordStart, 0) << k.word;
            const int wordLength = static_cast<int>(std::strlen(k.word));
            // A right-aligned column is measured at the end of the word, so the word's length is
            // added to its start.
            const int headingX =
                k.atEnd ? labelTextX(f, heading, wordStart + wordLength) : labelTextX(f, heading, wordStart);
            const int columnX = k.atEnd ? listTextX(f, list, k.row, m.capturedEnd(k.group))
                                        : listTextX(f, list, k.row, m.capturedStart(k.group));
            EXPECT_NEAR(headingX, columnX, 3)
                << screen.width() << ": \"" << k.word << "\" over \"" << line.toStdString() << "\"";
        }
    }
}

TEST(ChooserWindow, MunicipalityThenProvince) {
    Chooser c(1);
    TForm3& f = *c.form;
    c.click(f.ListBox2, 4839); // TOLMEZZO, 323 m, province UDINE at 113 m, 178 m per °C
    EXPECT_EQ(c.world.app->project.selectedMunicipality, 4839);
    // The click gave only the municipality; the form found its province and moved the first list
    // to it, number 3 on row 2.
    EXPECT_EQ(c.world.app->project.referenceProvince, 3);
    EXPECT_EQ(f.ListBox1->currentRow(), 2);
    EXPECT_EQ(f.Label4->text(), "TOLMEZZO");
    EXPECT_TRUE(f.Label6->text().startsWith("UDINE"));
    EXPECT_EQ(f.Edit1->text(), "   -1"); // -210 / 178 = -1.18, width 5 without decimals

    // Choosing a province by itself withdraws the municipality: its number goes to 0, its list
    // loses the current row and the shift is emptied, as there is no height to compare.
    c.click(f.ListBox1, 1); // GORIZIA alone
    EXPECT_EQ(c.world.app->project.selectedMunicipality, 0);
    EXPECT_EQ(c.world.app->project.referenceProvince, 1);
    EXPECT_EQ(f.ListBox2->currentRow(), -1);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.Label4->text().startsWith("GORIZIA"));
}

TEST(ChooserWindow, MunicipalityWithoutReferenceIsTold) {
    Chooser c(1);
    c.click(c.form->ListBox2, 4840); // TRIESTE, no reference province
    ASSERT_FALSE(c.world.messages.texts.empty());
    EXPECT_EQ(c.world.messages.texts.back(), W("DATI LOCALITà DI RIFERIMENTO NON DISPONIBILI"));
    // The click on 4840 is refused: the project keeps 4841, the place it opened with, and the
    // province list stays on row 2.
    EXPECT_EQ(c.world.app->project.selectedMunicipality, 4841);
    EXPECT_EQ(c.form->ListBox1->currentRow(), 2);
}

TEST(ChooserWindow, ShiftTakenOnExitOnlyWhenTicked) {
    Chooser c(1);
    TForm3& f = *c.form;
    c.world.app->project.temperatureShift = 0.5;
    // Keystrokes are added to the text already in the field, so it is emptied before typing.
    f.Edit1->clear();
    QTest::keyClicks(f.Edit1, "-3");
    f.BitBtn1->click();
    // With the box unticked the typed -3 is dropped on exit and the earlier 0.5 stays.
    EXPECT_EQ(c.world.app->project.temperatureShift, 0.5);
    EXPECT_FALSE(f.isVisible());

    // The exit button only hid the form, so the same object can be shown again for the ticked
    // case.
    showWindow(f);
    f.CheckBox1->click();
    EXPECT_TRUE(c.world.app->ui.temperatureShiftChecked);
    f.Edit1->clear();
    QTest::keyClicks(f.Edit1, "-3");
    f.BitBtn1->click();
    EXPECT_EQ(c.world.app->project.temperatureShift, -3.0);
}

TEST(ChooserWindow, OtherModesShowOneList) {
    struct Case {
        int mode;
        const char* title;
        int line;
    } cases[] = {
        {2, "Scelta PDC Wn[kw] a taria=7°C", 2}, {4, "Scelta Parzializzazione", 2}, {3, "grafici", 0}};
    for (const auto& k : cases) {
        Chooser c(k.mode);
        TForm3& f = *c.form;
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(k.title));
        EXPECT_FALSE(f.ListBox2->isVisible());
        EXPECT_FALSE(f.CheckBox1->isVisible());
        EXPECT_FALSE(f.Label3->isVisible());
        EXPECT_TRUE(f.BitBtn1->isVisible());
        for (const auto& p : layoutProblems(f))
            ADD_FAILURE() << "mode " << k.mode << ": " << p;
        if (k.mode == 2) {
            EXPECT_EQ(f.ListBox1->count(), c.world.app->heatPumps.heatPumpCount);
            c.click(f.ListBox1, k.line);
            EXPECT_EQ(c.world.app->project.selectedHeatPump, 2);
        } else if (k.mode == 4) {
            EXPECT_EQ(f.ListBox1->count(), 5);
            c.click(f.ListBox1, k.line);
            EXPECT_EQ(c.world.app->project.selectedPartLoadClass, 2);
        } else {
            // Stops the test if the list is shorter, since item(7) would then be null in the next
            // check.
            ASSERT_EQ(f.ListBox1->count(), 8);
            EXPECT_EQ(f.ListBox1->item(7)->text(), "Studio");
            // 25 % of the screen height, 60 % of its width.
            EXPECT_EQ(f.ListBox1->size(), QSize(768, 200));
        }
    }
}

/*
 * Tests the report window inside a GuiWorld, which supplies the answers of the file and print
 * dialogs and records the messages shown. A typical test fills the report buffer, shows
 * TForm_stampa, sets the answer a dialog is to give, presses a button and then reads the file
 * written or the messages recorded. The buffer has to be filled before the window is shown,
 * because showing it loads the text. Answers have to be set before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextEdit>

#include "engine/shell/encoding.h"
#include "engine/shell/text_file.h"
#include "gui/output/stampa_unit.h"
#include "gui/shell/qt_text.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// A short report: a title, a normal line with the degree sign and accented letters, a sub-heading, a
// heading, and a column line with trailing blanks.
void fillReport(ReportBuffer& r) {
    reportClear(r);
    // A style call covers only the next line: the second and the last line each follow a styled
    // one and are expected plain.
    reportStyleTitle(r);
    reportLine(r, W("CALCOLO POMPA DI CALORE"));
    reportLine(r, W("temperatura esterna  -5.0°C  città: Forlì, Pesaro e Urbino, però più caldo"));
    reportStyleSubheading(r);
    reportLine(r, W("Riscaldamento"));
    reportStyleHeading(r);
    reportLine(r, W("mese     Etc[kwh]"));
    reportLine(r, W("Gennaio    2140.0  "));
}

std::string fileText(const QString& path) {
    return readFileBytes(toEngineText(path));
}

} // namespace

TEST(ReportWindow, LayoutFromTheScreen) {
    GuiWorld world({1280, 800});
    TForm_stampa form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "stampa");
    EXPECT_EQ(form.size(), QSize(1280, 800));
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(0, 0));
    // 98.5 % × 1280 = 1260.8, 85 % × 800 = 680; four buttons 5 px lower (the three of the window and the
    // PDF export), 24 % × 1280 = 307 wide, 6 % × 800 = 48 high.
    EXPECT_EQ(form.RichEdit1->geometry(), QRect(0, 0, 1260, 680));
    // Each button starts 312 px after the one before, 307 wide plus a gap of 5: 2, 314, 626, 938.
    // Fractions are cut, so 1260.8 gives 1260 and 307.2 gives 307.
    EXPECT_EQ(form.BitBtn1->geometry(), QRect(2, 685, 307, 48));
    EXPECT_EQ(form.BitBtn2->geometry(), QRect(314, 685, 307, 48));
    EXPECT_EQ(form.BitBtn3->geometry(), QRect(626, 685, 307, 48));
    EXPECT_EQ(form.BitBtn4->geometry(), QRect(938, 685, 307, 48));
    EXPECT_EQ(form.BitBtn1->text(), "Esci");
    EXPECT_EQ(form.BitBtn2->text(), "&Stampa");
    EXPECT_EQ(form.BitBtn3->text(), "salva su &File");
    EXPECT_EQ(form.BitBtn2->font().pointSizeF(), 16.0);
    EXPECT_FALSE(form.RichEdit1->isReadOnly());
    for (const auto& p : layoutProblems(form))
        ADD_FAILURE() << p;
}

TEST(ReportWindow, ShowsTheBufferWithItsStylesInCourier) {
    GuiWorld world;
    fillReport(world.app->report);
    TForm_stampa form(*world.gui);
    showWindow(form);
    QTextDocument* doc = form.RichEdit1->document();
    // An ASSERT, because the loop below indexes expected with the block number and the table has
    // five entries.
    ASSERT_EQ(doc->blockCount(), 5);
    struct Expect {
        const char* text;
        bool bold, italic;
        double size;
    } expected[] = {
        {"CALCOLO POMPA DI CALORE", true, true, 14},
        {"temperatura esterna  -5.0°C  città: Forlì, Pesaro e Urbino, però più caldo", false, false, 12},
        {"Riscaldamento", true, true, 12},
        {"mese     Etc[kwh]", true, true, 14},
        {"Gennaio    2140.0  ", false, false, 12}};
    int i = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next(), ++i) {
        EXPECT_EQ(b.text(), QString::fromUtf8(expected[i].text)) << i;
        QTextCharFormat f = b.begin().fragment().charFormat();
        EXPECT_EQ(f.fontWeight() >= QFont::Bold, expected[i].bold) << i;
        EXPECT_EQ(f.fontItalic(), expected[i].italic) << i;
        EXPECT_EQ(f.fontPointSize(), expected[i].size) << i;
        EXPECT_EQ(f.foreground().color(), QColor(Qt::black)) << i;
        // QFontInfo tells which font is really used, not the one asked for, so Liberation Mono
        // passes where Courier New is not installed.
        QFontInfo info(f.font());
        EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
        EXPECT_TRUE(info.family() == "Courier New" || info.family() == "Liberation Mono")
            << info.family().toStdString();
    }
}

TEST(ReportWindow, EditsAreNotKeptInTheBuffer) {
    GuiWorld world;
    fillReport(world.app->report);
    TForm_stampa form(*world.gui);
    showWindow(form);
    form.RichEdit1->moveCursor(QTextCursor::End);
    form.RichEdit1->insertPlainText("aggiunta");
    EXPECT_TRUE(form.RichEdit1->toPlainText().endsWith("aggiunta"));
    form.close();
    EXPECT_EQ(world.app->report.reportLineCount, 5);
    // Showing the same form again loads the text from the untouched buffer, so the added word is
    // gone.
    showWindow(form);
    EXPECT_TRUE(form.RichEdit1->toPlainText().endsWith("2140.0  "));
}

TEST(ReportWindow, SaveWritesRtfWithTheTextFontsAndStyles) {
    GuiWorld world;
    world.setFolders();
    fillReport(world.app->report);
    TForm_stampa form(*world.gui);
    showWindow(form);
    QString chosen = QString::fromStdString((world.exeDir() / "progetti_pdc" / "relazione").string());
    world.dialogs.saveAnswer = chosen;
    form.BitBtn3->click();
    EXPECT_EQ(world.dialogs.saveCalls, 1);
    EXPECT_EQ(world.dialogs.lastFolder, toQString(world.app->folders.projectsFolder));
    EXPECT_TRUE(world.dialogs.lastProposed.isEmpty());
    EXPECT_EQ(world.dialogs.lastFilter, "file word (*.rtf)");
    ASSERT_TRUE(QFile::exists(chosen + ".rtf"));
    std::string rtf = fileText(chosen + ".rtf");
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}"), std::string::npos);
    // Sizes in twips, 1440 to the inch: 210 mm / 25.4 × 1440 = 11905.5 and 297 mm gives 16837.8,
    // both rounded up.
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838"), std::string::npos); // A4
    // Title bold italic and larger than the text, text plain, sub-heading bold italic at the text's size
    // (the sizes are those of the printout, fitted to the widest line); ° à ì ò ù as code page 1252.
    const auto sizeBefore = [&](const std::string& styledText) {
        // Reads the number after the last \fs before the text. In "\fs24\cf1 Gennaio" the text is
        // found at 5 and \fs at 0, so 5 - 0 - 3 = 2 characters, "24", are read; RTF counts in
        // half-points, which makes 12 points. -1 means that the text was not found.
        std::size_t at = rtf.find(styledText);
        if (at == std::string::npos) return -1;
        std::size_t fs = rtf.rfind("\\fs", at);
        return std::stoi(rtf.substr(fs + 3, at - fs - 3));
    };
    const int title = sizeBefore("\\cf1\\b\\i CALCOLO POMPA DI CALORE\\par");
    const int text =
        sizeBefore("\\cf1 temperatura esterna  -5.0\\'b0C  citt\\'e0: Forl\\'ec, Pesaro e Urbino, per\\'f2 "
                   "pi\\'f9 caldo\\par");
    // Without this check the two equalities below would also pass with all their texts missing,
    // since -1 equals -1.
    EXPECT_GT(text, 0) << rtf;
    EXPECT_GT(title, text) << rtf;
    EXPECT_EQ(sizeBefore("\\cf1\\b\\i Riscaldamento\\par"), text) << rtf;
    EXPECT_EQ(sizeBefore("\\cf1 Gennaio    2140.0  \\par"), text) << rtf;

    // A name that already ends in .rtf is kept as chosen; what the user typed in the window is saved.
    form.RichEdit1->moveCursor(QTextCursor::End);
    form.RichEdit1->insertPlainText(QString::fromUtf8("è"));
    // Upper case, so the check for an existing extension has to ignore case.
    world.dialogs.saveAnswer = chosen + "2.RTF";
    form.BitBtn3->click();
    ASSERT_TRUE(QFile::exists(chosen + "2.RTF"));
    EXPECT_FALSE(QFile::exists(chosen + "2.RTF.rtf"));
    // The è comes after the two trailing blanks, which shows that they are kept both in the window
    // and in the file.
    EXPECT_NE(fileText(chosen + "2.RTF").find("2140.0  \\'e8\\par"), std::string::npos);

    // Cancelling writes nothing.
    world.dialogs.saveAnswer.clear();
    // An empty answer stands for a cancelled dialog. The message list covers the whole test, so
    // the two earlier saves must not have reported an error either.
    form.BitBtn3->click();
    EXPECT_TRUE(world.messages.texts.empty());
}

TEST(ReportWindow, FailedSaveIsShownAndTheWindowStaysOpen) {
    GuiWorld world;
    fillReport(world.app->report);
    TForm_stampa form(*world.gui);
    showWindow(form);
    // The folder manca is not created here, so the write has to fail. The message is expected to
    // name the path with .rtf already added.
    std::string missing = (world.exeDir() / "manca" / "relazione").string();
    world.dialogs.saveAnswer = QString::fromStdString(missing);
    form.BitBtn3->click();
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0], "ERRORE DI I/O su disco! " + missing +
                                           ".rtf: impossibile salvare, il file o la sua cartella non esiste");
    EXPECT_TRUE(form.isVisible());
}

TEST(ReportWindow, PrintsToPdfAndCancelPrintsNothing) {
    GuiWorld world;
    fillReport(world.app->report);
    TForm_stampa form(*world.gui);
    showWindow(form);
    QString pdf = QString::fromStdString((world.exeDir() / "stampa.pdf").string());
    world.dialogs.pdfPath = pdf;
    // A false answer is the cancelled dialog: no file is written, yet the call counts, which is
    // why printCalls is 2 further down.
    world.dialogs.printAnswer = false;
    form.BitBtn2->click();
    EXPECT_FALSE(QFile::exists(pdf));
    world.dialogs.printAnswer = true;
    form.BitBtn2->click();
    EXPECT_EQ(world.dialogs.printCalls, 2);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The pages of the report, as "Esporta PDF" writes them.
    EXPECT_TRUE(bytes.contains("CALCOLO POMPA DI CALORE"));
    // Text can be found in the raw bytes only while the page content is stored uncompressed and
    // the line is written in one run.
    EXPECT_TRUE(bytes.contains("Gennaio    2140.0"));
    EXPECT_TRUE(world.messages.texts.empty());

    // A PDF that cannot be written is told.
    world.dialogs.pdfPath = QString::fromStdString((world.exeDir() / "manca" / "stampa.pdf").string());
    form.BitBtn2->click();
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0].rfind("ERRORE DI I/O su disco! ", 0), 0u);
}

// The page is narrower than a 130-character line: the printout wraps it and keeps every character.
TEST(ReportWindow, PrintoutKeepsLongLinesWhole) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the printout";
    GuiWorld world;
    reportClear(world.app->report);
    reportLine(world.app->report, "  riga rientrata");
    // 10 blanks + 116 dashes + 4 letters = 130 characters; the word at the end shows whether the
    // tail was printed.
    reportLine(world.app->report, std::string(10, ' ') + std::string(116, '-') + "FINE");
    TForm_stampa form(*world.gui);
    showWindow(form);
    QString pdf = QString::fromStdString((world.exeDir() / "lunga.pdf").string());
    world.dialogs.pdfPath = pdf;
    form.BitBtn2->click();
    QProcess p;
    // -layout keeps the blanks that place the text on the page, needed for the indent check, and
    // the last - sends the result to standard output.
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("FINE")) << text.toStdString();
    // Counted over the whole output, as wrapping may spread the dashes over several lines; the
    // report has no others.
    EXPECT_EQ(text.count('-'), 116) << text.toStdString();
    EXPECT_TRUE(text.contains("  riga rientrata")) << text.toStdString();
}

TEST(ReportWindow, RightButtonMenuCutsCopiesAndPastes) {
    GuiWorld world;
    fillReport(world.app->report);
    TForm_stampa form(*world.gui);
    showWindow(form);
    QList<QAction*> items = form.PopupMenu1->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "taglia");
    EXPECT_EQ(items[1]->text(), "copia");
    EXPECT_EQ(items[2]->text(), "incolla");

    QTextCursor c(form.RichEdit1->document());
    c.movePosition(QTextCursor::Start);
    // KeepAnchor selects the word without the blank after it, so the cut leaves a line that starts
    // with a blank.
    c.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor); // "CALCOLO"
    form.RichEdit1->setTextCursor(c);
    items[0]->trigger();
    EXPECT_TRUE(form.RichEdit1->document()->begin().text().startsWith(" POMPA"));
    form.RichEdit1->moveCursor(QTextCursor::End);
    // Pastes what the cut put on the clipboard, so the two have to run in this order.
    items[2]->trigger();
    EXPECT_TRUE(form.RichEdit1->toPlainText().endsWith("2140.0  CALCOLO"));
}

TEST(ReportWindow, EmptyBufferOpensEmptyAndStillSaves) {
    GuiWorld world;
    reportClear(world.app->report);
    TForm_stampa form(*world.gui);
    showWindow(form);
    EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
    QString chosen = QString::fromStdString((world.exeDir() / "vuoto").string());
    world.dialogs.saveAnswer = chosen;
    form.BitBtn3->click();
    std::string rtf = fileText(chosen + ".rtf");
    // This also rules out \pard, which contains \par: an empty report writes no paragraph at all.
    EXPECT_EQ(rtf.find("\\par"), std::string::npos);
    EXPECT_EQ(rtf.substr(rtf.size() - 3), "}\r\n");
}

/*
 * Shows the documentation window and checks what the user sees of it: caption, section, scroll
 * position and buttons. Each test prepares the folders, and the manual where it needs one, before
 * showing the window, because the page is chosen at that moment from the help topic in the
 * application state. The tests then follow a link and come back, ask for a manual that is not
 * there, and print to a PDF file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <filesystem>

#include "gui/shell/qt_text.h"
#include "gui/viewers/browser_unit.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {
// The shipped manual, copied into the test's documentation folder.
void installManual(GuiWorld& world) {
    // copy_file throws if the target exists or its folder does not, so this is called once for
    // each world, after setFolders.
    std::filesystem::copy_file(std::filesystem::path(PDC_DATA_DIR) / "pdc_documentazione" /
                                   "documentazione_brenvik.htm",
                               world.exeDir() / "pdc_documentazione" / "documentazione_brenvik.htm");
}
} // namespace

TEST(DocumentationViewer, OpensTheSectionOfTheTopic) {
    GuiWorld world({1280, 800});
    world.setFolders();
    installManual(world);
    Tmiobrowser form(*world.gui);

    world.app->ui.helpTopic = 0;
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "Documentazione brenvik - Indice");
    EXPECT_FALSE(form.WebBrowser1->source().hasFragment());
    EXPECT_EQ(form.WebBrowser1->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form.WebBrowser1->geometry(), QRect(0, 0, 1248, 660)); // 97.5 % and 82.5 % of the screen
    EXPECT_EQ(form.SpeedButton2->text(), "Esci");
    EXPECT_EQ(form.BitBtn1->text(), "stampa");
    EXPECT_EQ(form.SpeedButton2->geometry().left(), 2);
    // QRect::right() is the last pixel inside the button, so 1 more is the first one past it; the
    // gap is then 5 pixels.
    EXPECT_EQ(form.BitBtn1->geometry().left(), form.SpeedButton2->geometry().right() + 1 + 5);
    EXPECT_EQ(form.BitBtn1->height(), 48);
    for (const auto& p : layoutProblems(form))
        ADD_FAILURE() << p;
    form.close();

    // The same window is shown again: the topic must be read at each showing, not once when the
    // window is built.
    world.app->ui.helpTopic = 10;
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "Documentazione brenvik - Scelta della pompa di calore");
    EXPECT_EQ(form.WebBrowser1->source().fragment(), "Segna10");
    EXPECT_GT(form.WebBrowser1->verticalScrollBar()->value(), 0)
        << "the section is below the top of the page";
    EXPECT_TRUE(form.WebBrowser1->toPlainText().contains(QString::fromUtf8("pompa di calore")));
    form.close();
}

// A link followed inside the manual names its section in the caption; "Indietro" goes back to the page
// the window opened on, and is off where there is nothing to go back to.
TEST(DocumentationViewer, BackButtonReturnsFromALinkFollowed) {
    GuiWorld world;
    world.setFolders();
    installManual(world);
    world.app->ui.helpTopic = 0;
    Tmiobrowser form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.BitBtn2->text(), "&Indietro");
    EXPECT_FALSE(form.BitBtn2->isEnabled());
    QUrl link = form.WebBrowser1->source();
    // Only the fragment changes, so the link stays inside the page already loaded.
    link.setFragment("Segna8");
    form.WebBrowser1->setSource(link); // what a click on the contents' link does
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Documentazione brenvik - Scelta della località"));
    ASSERT_TRUE(form.BitBtn2->isEnabled());
    form.BitBtn2->click();
    EXPECT_FALSE(form.WebBrowser1->source().hasFragment());
    EXPECT_EQ(form.windowTitle(), "Documentazione brenvik - Indice");
    // One step back uses up the history, so the button goes off again.
    EXPECT_FALSE(form.BitBtn2->isEnabled());
    for (const auto& p : layoutProblems(form))
        ADD_FAILURE() << p;
}

// The manual is left out on purpose: the window itself must name the page it could not find,
// section included, and no message box may appear.
TEST(DocumentationViewer, MissingManualShowsAMissingPage) {
    GuiWorld world;
    world.setFolders();
    world.app->ui.helpTopic = 7;
    Tmiobrowser form(*world.gui);
    showWindow(form);
    EXPECT_TRUE(form.WebBrowser1->toPlainText().contains("Pagina non trovata"));
    EXPECT_TRUE(form.WebBrowser1->toPlainText().contains("#Segna7"));
    EXPECT_TRUE(world.messages.texts.empty());
}

TEST(DocumentationViewer, PrintsToPdf) {
    GuiWorld world;
    world.setFolders();
    installManual(world);
    Tmiobrowser form(*world.gui);
    showWindow(form);
    QString pdf = QString::fromStdString((world.exeDir() / "manuale.pdf").string());
    // The test's dialogs answer with this path, so the click below prints without waiting for a
    // user.
    world.dialogs.pdfPath = pdf;
    form.BitBtn1->click();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, so an empty or unfinished file does not pass.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    form.SpeedButton2->click();
    EXPECT_FALSE(form.isVisible());
}

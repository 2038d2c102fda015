/*
 * Tests the main window and the handling of errors around it: the button row and picture computed
 * from the screen size, the windows its buttons open, and the catalogues of an installed copy.
 * Most tests build a GuiWorld, prepare files, then create and show Teseer_form, in that order,
 * since files written later would not be seen when it opens. Buttons that open a modal window need
 * their whenModal action armed first, because the click returns only after that window closes.
 * InstalledWorld adds a scratch package and a user data folder, and the last tests check that
 * failures become recorded messages.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <cstdlib>
#include <fstream>

#include "engine/shell/encoding.h"
#include "engine/shell/text_file.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/shell/guard.h"
#include "gui/viewers/browser_unit.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// One screen size with the geometry expected for the row: all seven buttons share top and height,
// and the widths run from left to right.
struct RowCase {
    QSize screen;
    int top, height;
    int widths[7]; // computed by hand: w = screen width / 7.25, then 1.1 w, 1.1 w, w, 0.9 w, w, 1.15 w,
                   // truncated
};

// w is truncated before it is multiplied, and each product is truncated again. For 1280: 1280 /
// 7.25 = 176.55 gives 176, then 1.1 × 176 = 193.6 gives 193; starting from 176.55 it would be 194.
const RowCase kRows[] = {
    {{1280, 800}, 688, 60, {176, 193, 193, 176, 158, 176, 202}},
    {{1920, 1080}, 928, 81, {264, 290, 290, 264, 237, 264, 303}},
    {{1024, 768}, 660, 57, {141, 155, 155, 141, 126, 141, 162}},
};

// Looks for one exact text among all those recorded, so a test can ignore messages that have
// nothing to do with it.
bool hasMessage(const RecordingMessages& m, const std::string& text) {
    for (const auto& t : m.texts)
        if (t == text) return true;
    return false;
}

} // namespace

TEST(MainWindow, ButtonRowFromTheScreenSize) {
    for (const auto& c : kRows) {
        GuiWorld world(c.screen);
        Teseer_form form(*world.gui);
        showWindow(form);
        EXPECT_EQ(form.size(), c.screen);
        EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(0, 0));
        // Listed in their order on the screen, which is also the order of the widths in RowCase.
        QPushButton* row[] = {form.BitBtn1, form.BitBtn2, form.BitBtn3, form.BitBtn4,
                              form.BitBtn5, form.BitBtn6, form.BitBtn7};
        // Sums the expected widths, so each button must begin exactly where the one before it
        // ends, with neither gap nor overlap.
        int left = 0;
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(row[i]->geometry(), QRect(left, c.top, c.widths[i], c.height))
                << "button " << i + 1 << " at " << c.screen.width() << "x" << c.screen.height();
            left += c.widths[i];
            EXPECT_TRUE(row[i]->isVisible());
        }
        for (const auto& p : layoutProblems(form))
            ADD_FAILURE() << c.screen.width() << "x" << c.screen.height() << ": " << p;
        // The row spans the screen width less the truncation of each width.
        EXPECT_LE(left, c.screen.width());
        // At 1280 the widths add up to 1274, at 1920 to 1912 and at 1024 to 1021: at most 8 pixels
        // are lost, within the 10 allowed.
        EXPECT_GE(left, c.screen.width() - 10);
    }
}

TEST(MainWindow, CaptionsAndTitle) {
    GuiWorld world;
    Teseer_form form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Programma calcolo pompe di calore"));
    // The texts are compared raw, with the "&" that marks the keyboard letter and the blank that
    // ends "Pa&reti ".
    struct Caption {
        QPushButton* button;
        const char* text;
    } captions[] = {{form.BitBtn1, "&Uscita"},        {form.BitBtn2, "archivio &PDC"},
                    {form.BitBtn3, "&Archivio Parz"}, {form.BitBtn4, "&Dati progetto"},
                    {form.BitBtn5, "Pa&reti "},       {form.BitBtn6, "&Materiali"},
                    {form.BitBtn7, "D&ocumentazione"}};
    for (const auto& c : captions)
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(form.BitBtn4->toolTip(),
              QString::fromUtf8("inizia qui il progetto o vedi progetti memorizzati"));
    // QFontInfo tells the font really in use, not the one asked for. Where Times New Roman is not
    // installed, Liberation Serif, which has the same metrics, is accepted.
    EXPECT_TRUE(QFontInfo(form.BitBtn1->font()).family().contains("Times New Roman") ||
                QFontInfo(form.BitBtn1->font()).family().contains("Liberation Serif"))
        << QFontInfo(form.BitBtn1->font()).family().toStdString();
    // At 1280 × 800 every caption fits its button at the designed size 20.
    for (const auto& c : captions)
        EXPECT_EQ(c.button->font().pointSizeF(), 20.0) << c.text;
}

TEST(MainWindow, MissingPictureIsToldAndTheButtonsAreLaidOutAnyway) {
    GuiWorld world;
    Teseer_form form(*world.gui);
    showWindow(form);
    // exeFolder already ends with a slash, so the rest of the path is simply appended.
    std::string path = world.gui->exeFolder + "archivi_pdc/immagine2.bmp";
    EXPECT_TRUE(hasMessage(world.messages, W(" IL FILE:") + path + W(" NON ESISTE!")));
    EXPECT_FALSE(form.Image1->isVisible());
    // Same place as in the 1280 × 800 row: the first six widths add up to 1072.
    EXPECT_EQ(form.BitBtn7->geometry(), QRect(1072, 688, 202, 60));
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Programma calcolo pompe di calore"));
}

TEST(MainWindow, PictureAtItsOwnSizeNeverOverTheButtons) {
    struct Case {
        QSize picture, shown;
    } cases[] = {
        {{300, 200}, {300, 200}}, // natural size
        {{2304, 1200},
         {1152, 600}}, // larger than the room (1152 × 600 at 1280 × 800): scaled, same proportions
    };
    // The picture is read when the window opens, so each size needs its own world with the file
    // saved beforehand.
    for (const auto& c : cases) {
        GuiWorld world;
        QImage image(c.picture, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // QImage::save creates no folders: archivi_pdc must already be there. The test stops if
        // the file cannot be written, as the geometry would then mean nothing.
        ASSERT_TRUE(image.save(
            QString::fromStdString((world.exeDir() / "archivi_pdc" / "immagine2.bmp").string()), "BMP"));
        Teseer_form form(*world.gui);
        showWindow(form);
        EXPECT_TRUE(form.Image1->isVisible());
        // The left edge is 128 for both pictures, which are not centred. The scaled one ends at
        // 128 + 1152 = 1280, the right edge of the screen; 2304 × 1200 is exactly halved.
        EXPECT_EQ(form.Image1->geometry(), QRect(QPoint(128, 0), c.shown));
        // QRect::bottom is the last row inside the rectangle, 599 for the taller picture, against
        // buttons that start at 688.
        EXPECT_LT(form.Image1->geometry().bottom(), form.BitBtn1->geometry().top());
        // Other messages are allowed here, as long as none mentions the picture.
        for (const auto& t : world.messages.texts)
            EXPECT_EQ(t.find("immagine2"), std::string::npos) << t;
    }
}

TEST(MainWindow, UnreadablePictureGivesTheInputOutputError) {
    GuiWorld world;
    std::string path = world.gui->exeFolder + "archivi_pdc/immagine2.bmp";
    {
        // The file exists but holds plain text, so this is a different case from the missing
        // picture and has a different message. It is closed before the window is created, so that
        // its content is on disk.
        std::FILE* f = std::fopen((world.exeDir() / "archivi_pdc" / "immagine2.bmp").string().c_str(), "wb");
        std::fputs("non e' una bitmap", f);
        std::fclose(f);
    }
    Teseer_form form(*world.gui);
    showWindow(form);
    EXPECT_TRUE(hasMessage(world.messages, "ERRORE DI I/O su disco! " + path +
                                               W(": impossibile leggere, non è un'immagine")));
    EXPECT_TRUE(form.BitBtn1->isVisible());
}

TEST(MainWindow, ArchiveButtonsOpenANewArchiveWindowInTheirMode) {
    GuiWorld world;
    Teseer_form form(*world.gui);
    showWindow(form);
    world.messages.texts.clear();
    // A mode that none of the cases expects: the check on the mode passes only if the button
    // writes its own.
    world.app->ui.archiveWindowMode = 2;
    struct Case {
        QPushButton* button;
        // The correction factors come twice with the heat pumps between them, so each opening
        // follows one in another mode or with the record moved.
        int mode;
        const char* title;
    } cases[] = {{form.BitBtn3, 3, "fattori di correzione COP"},
                 {form.BitBtn2, 1, "Archivio pompe di calore"},
                 {form.BitBtn3, 3, "fattori di correzione COP"}};
    for (const auto& c : cases) {
        QString title;
        int record = 0;
        // Armed again at each turn, for one opening each time. A failed ASSERT in the action
        // leaves only the action, not the test.
        whenModal([&] {
            auto* archive = qobject_cast<TForm4*>(QApplication::activeModalWidget());
            ASSERT_NE(archive, nullptr);
            title = archive->windowTitle();
            // Read before avanti moves on, so that it is the record on which the window opened.
            record = world.app->ui.archiveWindowRecord;
            archive->avanti(); // left on element 2: the next opening starts again from element 1
            archive->close();
        });
        c.button->click();
        EXPECT_EQ(world.app->ui.archiveWindowMode, c.mode);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(record, 1);
    }
    form.BitBtn5->click();
    // back() on an empty list is undefined, so the test stops here if no message came.
    ASSERT_FALSE(world.messages.texts.empty());
    EXPECT_EQ(world.messages.texts.back(),
              W("La finestra \"Pareti\" non è ancora disponibile in questa versione del programma."));
}

TEST(MainWindow, DocumentationButtonOpensTheManualAtItsTop) {
    GuiWorld world;
    auto form = createWindows(*world.gui);
    showWindow(*form);
    // Any topic other than 0 would do: the check after the click shows that the button sets it
    // back to 0.
    world.app->ui.helpTopic = 8;
    QString title;
    bool wasModal = false;
    whenModal([&] {
        // The browser belongs to the set made by createWindows, which is why this test does not
        // build Teseer_form by itself.
        Tmiobrowser* b = world.gui->windows.miobrowser;
        wasModal = b->isVisible() && QApplication::activeModalWidget() == b;
        title = b->windowTitle();
        b->close();
    });
    form->BitBtn7->click();
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(world.app->ui.helpTopic, 0);
    EXPECT_EQ(title, "Documentazione brenvik - Indice");
}

TEST(MainWindow, ExitClosesTheMainWindow) {
    GuiWorld world;
    Teseer_form form(*world.gui);
    showWindow(form);
    form.BitBtn1->click();
    EXPECT_FALSE(form.isVisible());
}

// An unpacked package: the executable's folder usr/bin/ with the fixture archive shipped in
// usr/share/brenvik/, and the user's data folder, both under a scratch root; XDG_DATA_HOME points there
// while the object lives.
class InstalledWorld {
  public:
    // The world is a member, so it already exists when this body runs; only then is its exeFolder
    // moved into the package. The main window must be created after this constructor, or it would
    // look for the archives elsewhere.
    InstalledWorld() {
        // The process number keeps test programs running at the same time apart; remove_all clears
        // what an earlier process with the same number may have left.
        root_ = std::filesystem::temp_directory_path() /
                ("pdc_installed_" + std::to_string(QCoreApplication::applicationPid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "usr/bin");
        std::filesystem::create_directories(root_ / "usr/share/brenvik");
        std::filesystem::copy(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc",
                              root_ / "usr/share/brenvik/archivi_pdc",
                              std::filesystem::copy_options::recursive);
        const char* old = std::getenv("XDG_DATA_HOME");
        // Copied at once, because the pointer from getenv may no longer be valid after setenv.
        oldDataHome_ = old ? old : "";
        ::setenv("XDG_DATA_HOME", (root_ / "dati").c_str(), 1);
        world.gui->exeFolder = (root_ / "usr/bin").string() + "/";
    }
    ~InstalledWorld() {
        ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        // With an error code, a file that cannot be removed does not throw; an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // An empty name gives the folder itself with a slash at its end, the form in which
    // archivesFolder is compared.
    std::string user(const std::string& name) const {
        return (root_ / "dati/brenvik/archivi_pdc" / name).string();
    }
    // The shipped counterpart of user(name), for comparing the two files byte by byte.
    std::string original(const std::string& name) const {
        return (root_ / "usr/share/brenvik/archivi_pdc" / name).string();
    }

    GuiWorld world;

  private:
    std::filesystem::path root_;
    std::string oldDataHome_;
};

// Presses the button of the question box that carries caption, once the box is up; remembers its text.
void answerQuestion(const QString& caption, QString& question) {
    // question is captured by reference and filled when the box is up, so the caller's string must
    // live until then. caption is copied, because the caller passes a temporary that is gone by
    // that time.
    whenModal([&question, caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) b->click();
    });
}

TEST(MainWindow, InstalledTheUserGetsHisOwnCataloguesAndCanPutTheOriginalsBack) {
    InstalledWorld installed;
    GuiWorld& world = installed.world;
    // The user's own materials, kept from an earlier start.
    std::filesystem::create_directories(std::filesystem::path(installed.user("")));
    { std::ofstream(installed.user("materiali.csv"), std::ios::binary) << "MATTONE MIO;0.5;1000;840\r\n"; }
    Teseer_form form(*world.gui);
    showWindow(form);
    EXPECT_EQ(world.app->folders.archivesFolder, installed.user(""));
    // The one material comes from the user's file, which was kept. semplificato_nuovo.csv was not
    // in his folder and is now equal to the shipped one: only what is missing gets copied.
    EXPECT_EQ(world.app->building.materialCount, 1);
    EXPECT_EQ(readFileBytes(installed.user("semplificato_nuovo.csv")),
              readFileBytes(installed.original("semplificato_nuovo.csv")));
    EXPECT_TRUE(form.BitBtn8->isVisible());
    EXPECT_EQ(form.BitBtn8->text(), QString::fromUtf8("R&ipristina archivi"));
    for (const auto& p : layoutProblems(form))
        ADD_FAILURE() << p;

    // "Annulla" leaves everything as it was; "Ripristina" puts the shipped catalogues back and reads them.
    struct Step {
        const char* answer;
        int materials;
    } steps[] = {{"Annulla", 1}, {"Ripristina", 0}};
    // "Annulla" has to come first: after the restore the user's single material is gone and there
    // would be nothing left to show as untouched.
    for (const auto& step : steps) {
        world.messages.texts.clear();
        QString question;
        answerQuestion(QString::fromUtf8(step.answer), question);
        form.BitBtn8->click();
        EXPECT_TRUE(question.startsWith(QString::fromUtf8("Ripristinare gli archivi originali?")))
            << question.toStdString();
        // The count also tells the two steps apart. The 0 of "Ripristina" is not an expected
        // count: that branch asks only for more than 1.
        if (step.materials == 1) {
            EXPECT_EQ(world.app->building.materialCount, 1);
            EXPECT_TRUE(world.messages.texts.empty());
        } else {
            EXPECT_GT(world.app->building.materialCount, 1);
            // The equal bytes show that the file was replaced; the count above shows that it was
            // also read again into memory.
            EXPECT_EQ(readFileBytes(installed.user("materiali.csv")),
                      readFileBytes(installed.original("materiali.csv")));
            ASSERT_EQ(world.messages.texts.size(), 1u);
            EXPECT_EQ(world.messages.texts[0],
                      "Archivi originali ripristinati in " + installed.user("") +
                          ": README.md, materiali.csv, onoffinverter.csv, paretip.csv, "
                          "semplificato_nuovo.csv");
        }
    }
}

TEST(MainWindow, RestoringTheCataloguesInABuildSaysThereIsNoSeparateOriginal) {
    GuiWorld world;
    world.copyFixtureArchives();
    Teseer_form form(*world.gui);
    showWindow(form);
    world.messages.texts.clear();
    // No answer is armed for a question box here, since the only expected reply is the message.
    form.BitBtn8->click(); // no question: nothing could be put back
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0],
              W("Gli archivi in uso (") + world.gui->exeFolder +
                  W("archivi_pdc/) sono gli originali del programma: non c'è una copia di "
                    "fabbrica da cui ripristinarli."));
}

// A failure that escapes every handler reaches the application's general error handler: its message is
// shown and the event loop goes on.
TEST(GeneralErrorHandler, FailureEscapingAHandlerIsShownAndTheProgramGoesOn) {
    GuiWorld world;
    // The cast is not checked at run time: the test program must have created a GuardedApplication
    // as its application object.
    auto* application = static_cast<GuardedApplication*>(QCoreApplication::instance());
    application->setMessages(&world.messages);
    // The timer does not throw here but later, inside the event loop, where no handler of this
    // test can catch it.
    QTimer::singleShot(0, [] { throw pdc::IoError("ERRORE DI I/O su disco! prova"); });
    bool after = false;
    // Falls due after the failure, so it runs only if the event loop outlived the exception.
    QTimer::singleShot(5, [&] { after = true; });
    QElapsedTimer clock;
    clock.start();
    // The two-second limit keeps a stopped loop from hanging the tests; the check on after then
    // fails instead.
    while (!after && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // The application outlives this world, so the pointer to its messages is taken back before the
    // ASSERT below can leave the test.
    application->setMessages(nullptr);
    EXPECT_TRUE(after);
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(world.messages.texts[0], "ERRORE DI I/O su disco! prova");
}

TEST(GeneralErrorHandler, GuardShowsTheMessageOfAnyFailure) {
    RecordingMessages m;
    // Three kinds of failure: an engine error and a standard exception are shown with their own
    // text, while a thrown int has none and gets a fixed sentence.
    guarded(m, [] { throw pdc::RangeError(W("indice fuori dai limiti: 1001")); });
    guarded(m, [] { throw std::runtime_error("bad"); });
    guarded(m, [] { throw 42; });
    bool ran = false;
    guarded(m, [&] { ran = true; });
    EXPECT_TRUE(ran);
    // Still three after the fourth call: a function that succeeds is run and adds no message.
    ASSERT_EQ(m.texts.size(), 3u);
    EXPECT_EQ(m.texts[0], W("indice fuori dai limiti: 1001"));
    EXPECT_EQ(m.texts[1], "bad");
    EXPECT_EQ(m.texts[2], "Errore imprevisto");
}

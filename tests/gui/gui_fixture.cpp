/*
 * Gives each window test a private application on a temporary folder, file and print dialogs that
 * answer from preset fields, and a geometric check of a window's layout. A test builds a GuiWorld,
 * puts archives in its folder if it needs them, runs the loading, then opens a window and reads
 * the outcome from the state, the recorded messages and the dialog fields. Archives have to be
 * copied before the loading, which works on the folder as it stands.
 */
#include "gui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPrinter>
#include <atomic>

#include "engine/climate/data_folders.h"
#include "engine/reference_loading.h"
#include "gui/shell/guard.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui::testing {

// The answer is not used up: later calls return the same path until the test changes it.
QString ScriptedDialogs::openFileName(QWidget*, const QString& folder, const QString& filter) {
    ++openCalls;
    lastFolder = folder;
    lastFilter = filter;
    return openAnswer;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& folder, const QString& proposed,
                                      const QString& filter) {
    ++saveCalls;
    lastFolder = folder;
    lastProposed = proposed;
    lastFilter = filter;
    return saveAnswer;
}

bool ScriptedDialogs::printSetup(QWidget*, QPrinter& printer) {
    ++printCalls;
    // The redirection comes before the answer, so a caller that goes on to print writes to pdfPath
    // and reaches no device.
    if (!pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    return printAnswer;
}

namespace {
std::filesystem::path freshDir() {
    // The process id keeps test programs running side by side apart, the counter the worlds inside
    // one of them: pdc_gui_test_<pid>_0, then _1.
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("pdc_gui_test_" + std::to_string(QCoreApplication::applicationPid()) + "_" +
                std::to_string(counter++));
    std::filesystem::remove_all(dir);
    for (const char* sub : {"archivi_pdc", "progetti_pdc", "pdc_documentazione"})
        std::filesystem::create_directories(dir / sub);
    return dir;
}
} // namespace

// dir_ is ready before the body uses it. The order in the body matters too: gui is built on *app,
// and app on messages. Destruction runs the other way, gui before dialogs and app.
GuiWorld::GuiWorld(QSize screen) : dir_(freshDir()) {
    app = std::make_unique<pdc::AppState>(messages);
    gui = std::make_unique<Gui>(*app, dialogs);
    gui->screenOverride = screen;
    gui->exeFolder = toEngineText(QString::fromStdString(dir_.string()) + "/");
    // The user's settings (recent projects) of a test stay in its own folder.
    gui->settingsFile = QString::fromStdString((dir_ / "impostazioni.ini").string());
}

GuiWorld::~GuiWorld() {
    if (gui) gui->dataFolderLock.reset(); // the lock file goes before its folder
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GuiWorld::setFolders() {
    app->folders = pdc::foldersIn(gui->exeFolder);
}

void GuiWorld::copyFixtureArchives() {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc"))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), dir_ / "archivi_pdc" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}

void GuiWorld::loadReference() {
    guarded(messages, [&] { pdc::loadReferenceData(*app, gui->exeFolder); });
}

void whenModal(std::function<void()> action) {
    // The zero timer fires when an event loop next runs, so this has to be called before the
    // exec() that blocks the test.
    QTimer::singleShot(0, qApp, std::move(action));
}

void showWindow(QWidget& window) {
    window.show();
    QApplication::processEvents();
}

namespace {
std::string describe(const QWidget* w) {
    QRect g = w->geometry();
    return w->objectName().toStdString() + " [" + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
           std::to_string(g.width()) + "x" + std::to_string(g.height()) + "]";
}

// The caption a control shows and the room it has for it, when it is a label or a button.
bool captionTooWide(const QWidget* w) {
    QString text;
    int room = 0;
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->text().isEmpty()) return false;
        text = label->text();
        room = label->contentsRect().width();
    } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // The accelerator mark is not drawn as a character, so it must not count in the width.
        text = QString(button->text()).remove('&');
        if (text.isEmpty()) return false;
        // A check box is allowed 24 pixels less than its width, other buttons 8: at 100 pixels
        // wide the room is 76 or 92.
        room = button->width() - (qobject_cast<const QCheckBox*>(w) ? 24 : 8);
    } else {
        return false;
    }
    return QFontMetrics(w->font()).horizontalAdvance(text) > room;
}
} // namespace

std::vector<std::string> layoutProblems(const QWidget& window) {
    std::vector<std::string> problems;
    std::vector<const QWidget*> shown;
    const QRect inside(QPoint(0, 0), window.size());
    for (QObject* o : window.children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Child windows are left out because their geometry is in screen coordinates, not in those
        // of this window.
        if (!w || w->isWindow() || !w->isVisibleTo(&window) || w->geometry().isEmpty()) continue;
        shown.push_back(w);
        if (!inside.contains(w->geometry())) problems.push_back(describe(w) + " outside the window");
        if (captionTooWide(w)) problems.push_back(describe(w) + " caption cut");
    }
    // Starting j after i compares each pair once. Controls that merely touch pass: one at x 0 and
    // 10 wide does not intersect one starting at x 10.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                problems.push_back(describe(shown[i]) + " overlaps " + describe(shown[j]));
    return problems;
}

} // namespace pdc::gui::testing

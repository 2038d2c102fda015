#pragma once
#include <QDialog>
#include <QLocale>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/state/app_state.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/gui_context.h"

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace pdc::gui::testing {

// Answers the file and print dialogs in the user's place and remembers what they were asked.
class ScriptedDialogs : public Dialogs {
  public:
    QString openAnswer; // empty = cancel
    QString saveAnswer; // empty = cancel
    bool printAnswer = true;
    QString pdfPath; // when set, the printer prints to this PDF file
    int openCalls = 0, saveCalls = 0, printCalls = 0;
    QString lastFolder, lastProposed, lastFilter;

    QString openFileName(QWidget* parent, const QString& folder, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& folder, const QString& proposed,
                         const QString& filter) override;
    bool printSetup(QWidget* parent, QPrinter& printer) override;
};

// A fresh application state with recorded messages, scripted dialogs, a fixed screen size and an
// executable folder of its own (a temporary folder with empty data folders).
class GuiWorld {
  public:
    explicit GuiWorld(QSize screen = {1280, 800});
    ~GuiWorld();

    // Folder of the data beside the test executable, as the program finds it.
    std::filesystem::path exeDir() const { return dir_; }
    // Points the data folders to the executable folder (what start-up does).
    void setFolders();
    // Copies the small reference archives of tests/fixtures/archivi_pdc into the archives folder.
    void copyFixtureArchives();
    // Runs the start-up loading on the executable folder as the main window does (messages of missing
    // files and the failure that stops the loading are recorded).
    void loadReference();

    pdc::RecordingMessages messages;
    std::unique_ptr<pdc::AppState> app;
    ScriptedDialogs dialogs;
    std::unique_ptr<Gui> gui;

  private:
    std::filesystem::path dir_;
};

// The Italian locale the program runs with (decimal commas in the windows) while it lives; the tests
// otherwise run in the C locale.
struct ItalianLocale {
    QLocale before;
    ItalianLocale() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    ~ItalianLocale() { QLocale::setDefault(before); }
};

// Runs action once the next modal loop has started (or right away on the event loop), so a test can close
// a modal window it opened with exec().
void whenModal(std::function<void()> action);

// Shows a dialog offscreen, as exec() would, without waiting for the user.
void showWindow(QWidget& window);

// What a user would see as a fault of layout among the visible controls of a window: a control outside
// the window, two controls that overlap, a caption wider than its label or button. Empty when none.
std::vector<std::string> layoutProblems(const QWidget& window);

} // namespace pdc::gui::testing

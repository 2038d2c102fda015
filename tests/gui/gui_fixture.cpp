#include "gui_fixture.h"

#include <QApplication>
#include <QPrinter>
#include <atomic>

#include "shell/qt_text.h"

namespace pdc::gui::testing {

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
    if (!pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    return printAnswer;
}

namespace {
std::filesystem::path freshDir() {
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

GuiWorld::GuiWorld(QSize screen) : dir_(freshDir()) {
    app = std::make_unique<pdc::AppState>(messages);
    gui = std::make_unique<Gui>(*app, dialogs);
    gui->screenOverride = screen;
    gui->exeFolder = toEngineText(QString::fromStdString(dir_.string()) + "/");
}

GuiWorld::~GuiWorld() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GuiWorld::setFolders() {
    app->folders.archivesFolder = gui->exeFolder + "archivi_pdc/";
    app->folders.projectsFolder = gui->exeFolder + "progetti_pdc/";
    app->folders.documentationFolder = gui->exeFolder + "pdc_documentazione/";
}

void whenModal(std::function<void()> action) { QTimer::singleShot(0, qApp, std::move(action)); }

void showWindow(QWidget& window) {
    window.show();
    QApplication::processEvents();
}

} // namespace pdc::gui::testing

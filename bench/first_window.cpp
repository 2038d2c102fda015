// The desktop program's start up to its first window, and a plain window for comparison: pdc_bench runs this
// program as a child in both forms, in turn, and compares their CPU time.
//
// Usage: pdc_bench_finestra programma   the windows made as brenvik makes them, ended once the main window
//                                       is shown (the data beside the program, as brenvik reads them)
//        pdc_bench_finestra minima      a window with eight buttons, ended once shown
#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "engine/reference_loading.h"
#include "engine/shell/freed_memory.h"
#include "engine/state/app_state.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/shell/box_messages.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/guard.h"
#include "gui/shell/italian.h"

namespace {

int plainWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    for (int i = 1; i <= 8; ++i)
        row->addWidget(new QPushButton(QString("Pulsante %1").arg(i)));
    window.show();
    QTimer::singleShot(0, &application, &QApplication::quit);
    return QApplication::exec();
}

// As the desktop program's main, up to the main window shown.
int programWindows(int argc, char** argv) {
    pdc::keepFreedMemoryForReuse();
    pdc::gui::GuardedApplication application(argc, argv);
    QApplication::setApplicationName("brenvik");
    QApplication::setWindowIcon(QIcon::fromTheme("brenvik"));
    pdc::gui::speakItalian(application);
    pdc::gui::BoxMessages messages;
    application.setMessages(&messages);
    auto state = std::make_unique<pdc::AppState>(messages);
    pdc::gui::QtDialogs dialogs;
    pdc::gui::Gui gui(*state, dialogs);
    gui.exeFolder = pdc::executableFolder(argc > 0 ? argv[0] : nullptr);
    auto mainWindow = pdc::gui::createWindows(gui);
    mainWindow->show();
    QTimer::singleShot(0, &application, &QApplication::quit);
    const int rc = QApplication::exec();
    mainWindow.reset();
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    const std::string form = argc > 1 ? argv[1] : "";
    if (form == "minima") return plainWindow(argc, argv);
    if (form == "programma") return programWindows(argc, argv);
    return 2;
}

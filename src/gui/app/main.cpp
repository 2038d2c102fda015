// The desktop program: creates the windows, gives the application its title and runs until the main window
// closes.
#include <QIcon>
#include <memory>

#include "engine/reference_loading.h"
#include "engine/shell/freed_memory.h"
#include "engine/state/app_state.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/shell/box_messages.h"
#include "gui/shell/dialogs.h"
#include "gui/shell/guard.h"
#include "gui/shell/italian.h"

int main(int argc, char** argv) {
    pdc::keepFreedMemoryForReuse();
    pdc::gui::GuardedApplication application(argc, argv);
    QApplication::setApplicationName("brenvik");
    // Installed, the desktop entry and the icon theme carry the program's name; in a build there is no icon.
    QGuiApplication::setDesktopFileName("brenvik");
    QApplication::setWindowIcon(QIcon::fromTheme("brenvik"));
    pdc::gui::speakItalian(application);

    pdc::gui::BoxMessages messages;
    application.setMessages(&messages);
    auto state = std::make_unique<pdc::AppState>(messages);
    pdc::gui::QtDialogs dialogs;
    pdc::gui::Gui gui(*state, dialogs);
    gui.exeFolder = pdc::executableFolder(argc > 0 ? argv[0] : nullptr);

    auto mainWindow = pdc::gui::createWindows(gui);
    QApplication::setApplicationDisplayName(QString::fromUtf8("Programma brenvik"));

    mainWindow->show();
    int rc = QApplication::exec();
    mainWindow.reset();
    return rc;
}

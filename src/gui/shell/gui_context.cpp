#include "gui/shell/gui_context.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <cmath>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "gui/shell/qt_file_name.h"

namespace pdc::gui {

QRect Gui::availableArea() const {
    if (screenOverride.isValid()) return {QPoint(0, 0), screenOverride};
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->availableGeometry();
    return {0, 0, 1280, 800};
}

QSize Gui::screen() const {
    if (screenOverride.isValid()) return screenOverride;
    return availableArea().marginsRemoved(frame).size();
}

std::unique_ptr<QSettings> userSettings(const Gui& gui) {
    if (!gui.settingsFile.isEmpty())
        return std::make_unique<QSettings>(gui.settingsFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "brenvik", "brenvik");
}

void storeUserSetting(const Gui& gui, const QString& key, const QVariant& value) {
    const QString file = userSettings(gui)->fileName();
    // The settings as they are, with the one value changed, written by the settings class into a scratch
    // file; its bytes then replace the user's file as every file of the program is replaced.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw pdc::IoError(
            pdc::ioErrorText(toEngineName(file), pdc::W("impossibile preparare il salvataggio")));
    const QString draft = scratch.filePath("impostazioni.ini");
    {
        QSettings current(file, QSettings::IniFormat);
        QSettings copy(draft, QSettings::IniFormat);
        for (const QString& k : current.allKeys())
            copy.setValue(k, current.value(k));
        copy.setValue(key, value);
        copy.sync();
        if (copy.status() != QSettings::NoError)
            throw pdc::IoError(
                pdc::ioErrorText(toEngineName(file), pdc::W("impossibile preparare il salvataggio")));
    }
    QFile written(draft);
    if (!written.open(QIODevice::ReadOnly))
        throw pdc::IoError(
            pdc::ioErrorText(toEngineName(file), pdc::W("impossibile preparare il salvataggio")));
    const QByteArray bytes = written.readAll();
    QDir().mkpath(QFileInfo(file).absolutePath());
    pdc::writeFileAtomic(toEngineName(file),
                         std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

int part(int total, double fraction) {
    return static_cast<int>(std::floor(total * fraction + 1e-7));
}

void allowMaximized(QWidget& window) {
    window.setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

bool learnFrame(Gui& gui, const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (gui.screenOverride.isValid() || handle == nullptr || !window.isVisible()) return false;
    const QMargins margins = handle->frameMargins();
    if (margins == gui.frame) return false;
    gui.frame = margins;
    return true;
}

void fillScreen(QWidget& window, Gui& gui) {
    // The first full-screen window shown under a window manager tells the frame it puts around windows.
    if (gui.frame.isNull() && gui.windows.mainWindow != nullptr && gui.windows.mainWindow != &window)
        learnFrame(gui, *gui.windows.mainWindow);
    const QSize inside = gui.screen();
    // A window on show already filling the screen is laid out again where it stands: placing it again would
    // move it under the window manager's hands (as after a chart it opened closes).
    if (window.isVisible() && window.size() == inside) return;
    const QRect area = gui.availableArea();
    window.setGeometry(area.x() + gui.frame.left(), area.y() + gui.frame.top(), inside.width(),
                       inside.height());
    // Maximized, the window manager fits the frame to the available area (a test's room is fixed instead).
    if (!gui.screenOverride.isValid()) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

std::string windowName(pdc::WindowId window) {
    switch (window) {
    case pdc::WindowId::ProjectData:
        return "Dati progetto";
    case pdc::WindowId::Chooser:
        return "Scelta";
    case pdc::WindowId::Walls:
        return "Pareti";
    case pdc::WindowId::Materials:
        return "Materiali";
    case pdc::WindowId::BuildingSheet:
        return "Edificio";
    case pdc::WindowId::Report:
        return "stampa";
    case pdc::WindowId::Documentation:
        return "Documentazione";
    case pdc::WindowId::PrinterSetup:
        return "Imposta stampante";
    case pdc::WindowId::EconomicParameters:
        return "Parametri economici";
    case pdc::WindowId::Ranking:
        return "Classifica PDC";
    case pdc::WindowId::Graph:
        return "grafico";
    case pdc::WindowId::DeclaredData:
        return "Dati EN 14825";
    case pdc::WindowId::Studies:
        return "Studio";
    }
    return {};
}

void openWindow(Gui& gui, pdc::WindowId window, QWidget* owner) {
    if (gui.windows.open)
        gui.windows.open(window, owner);
    else
        windowNotAvailable(gui, windowName(window));
}

void windowNotAvailable(Gui& gui, std::string_view windowName) {
    gui.messages().show(pdc::W("La finestra \"") + std::string(windowName) +
                        pdc::W("\" non è ancora disponibile in questa versione del programma."));
}

} // namespace pdc::gui

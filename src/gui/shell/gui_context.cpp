#include "gui/shell/gui_context.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <cmath>

#include "engine/shell/encoding.h"

namespace pdc::gui {

QSize Gui::screen() const {
    if (screenOverride.isValid()) return screenOverride;
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
    return {1280, 800};
}

std::unique_ptr<QSettings> userSettings(const Gui& gui) {
    if (!gui.settingsFile.isEmpty())
        return std::make_unique<QSettings>(gui.settingsFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "brenvik", "brenvik");
}

int part(int total, double fraction) {
    return static_cast<int>(std::floor(total * fraction + 1e-7));
}

void fillScreen(QWidget& window, QSize screen) {
    // A window on show already filling the screen is laid out again where it stands: placing its inside at
    // (0, 0) again would push its title bar off the top of the screen (as after a chart it opened closes).
    if (window.isVisible() && window.size() == screen) return;
    window.setGeometry(0, 0, screen.width(), screen.height());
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

/*
 * Walks through the windows one by one and calls the caller's visit while each is on show. The
 * main window comes first and is hidden last; the others go through visitShown, which shows,
 * settles, visits and hides. Some are the long-lived windows held in world.gui->windows, others
 * are built on the stack for one visit. Mode fields in world.app->ui tell a window what to show,
 * so they are set before it opens.
 */
#include "every_window.h"

#include <QApplication>
#include <memory>

#include "engine/project/dati_generali.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/building/form_edificio.h"
#include "gui/building/form_materiali.h"
#include "gui/building/form_pareti.h"
#include "gui/heatpump/classifica_pdc.h"
#include "gui/heatpump/dati_en14825.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/output/grafgen.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/dati_generali.h"
#include "gui/project/lista_scelgo.h"
#include "gui/project/parametri_economici.h"
#include "gui/viewers/browser_unit.h"
#include "gui_fixture.h"

namespace pdc::gui::testing {

namespace {
// Shows window without waiting for the user, lets the platform settle its size, hands it to visit and
// hides it again (hiding asks nothing: no question stands in the way of the next window).
void visitShown(const std::string& name, QWidget& window,
                const std::function<void(const std::string&, QWidget&)>& visit) {
    showWindow(window);
    // Handling one round of events can post new ones, so a single pass could leave the layout
    // unfinished when visit measures it.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    visit(name, window);
    window.hide();
    QApplication::processEvents();
}
} // namespace

void forEveryWindow(GuiWorld& world,
                    const std::function<void(const std::string& name, QWidget& window)>& visit) {
    world.copyFixtureArchives();
    std::unique_ptr<Teseer_form> mainWindow = createWindows(*world.gui);
    // The main window's activation reads the archives (after the window is up).
    showWindow(*mainWindow);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // Called directly, not through visitShown, which would hide the main window before the rest
    // are opened.
    visit("finestra principale", *mainWindow);

    Windows& w = world.gui->windows;
    visitShown("Dati generali", *w.datigenerali, visit);
    for (int mode : {1, 2, 4}) {
        // The same Form3 object serves all three modes, so the mode must be in place before each
        // showing.
        world.app->ui.chooserMode = static_cast<std::uint8_t>(mode);
        visitShown("scelta (modo " + std::to_string(mode) + ")", *w.Form3, visit);
    }
    visitShown("Pareti", *w.kappa, visit);
    visitShown("Materiali", *w.materiali, visit);
    visitShown("edificio", *w.form_fabbr, visit);
    for (std::uint8_t mode : {1, 3}) {
        world.app->ui.archiveWindowMode = mode;
        // Built anew for each mode and destroyed at the end of the pass, well before its parent
        // mainWindow goes.
        TForm4 archive(*world.gui, mainWindow.get());
        visitShown("archivio (modo " + std::to_string(mode) + ")", archive, visit);
    }
    visitShown("stampa", *w.Form_stampa, visit);
    visitShown("grafico", *w.Form8, visit);
    world.app->ui.helpTopic = 0;
    visitShown("Documentazione", *w.miobrowser, visit);
    {
        TParametriEconomici window(*world.gui, w.datigenerali);
        visitShown("Parametri economici", window, visit);
    }
    {
        TFormClassifica window(*world.gui, w.datigenerali);
        visitShown("Classifica PDC", window, visit);
    }
    {
        TFormEn14825 window(*world.gui, 1, mainWindow.get());
        visitShown("dati EN 14825", window, visit);
    }
    mainWindow->hide();
}

} // namespace pdc::gui::testing

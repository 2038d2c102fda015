/*
 * Builds the long-lived windows, records them in gui.windows, and installs there the function that
 * turns a window id into an open window. A request goes through w.open to openFor, which runs a
 * recorded window, builds a dialog for that one opening, or hands over to the printer set-up or
 * the studies. The stored functions keep a reference to the Gui, so it must outlive them.
 */
#include "gui/app/windows.h"

#include <QDialog>
#include <QPrinter>

#include "gui/app/eseer.h"
#include "gui/building/form_edificio.h"
#include "gui/building/form_materiali.h"
#include "gui/building/form_pareti.h"
#include "gui/heatpump/classifica_pdc.h"
#include "gui/heatpump/dati_en14825.h"
#include "gui/output/grafgen.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/dati_generali.h"
#include "gui/project/lista_scelgo.h"
#include "gui/project/parametri_economici.h"
#include "gui/viewers/browser_unit.h"

namespace pdc::gui {

namespace {

// The id serves only to name the window in the message given when the pointer is null. exec
// returns once the window is closed, so whoever asked for it goes on only after that.
void execOrNotAvailable(Gui& gui, QDialog* window, pdc::WindowId which) {
    if (window != nullptr)
        window->exec();
    else
        windowNotAvailable(gui, windowName(which));
}

// Every window the models ask for, in one place: the long-lived ones shown again, the ranking, the economic
// parameters and the declared data made anew at each opening (they show what the project holds now).
void openFor(Gui& gui, pdc::WindowId window, QWidget* owner) {
    Windows& w = gui.windows;
    // There is no default case: an id without a case here would leave the switch and open nothing.
    switch (window) {
    case pdc::WindowId::ProjectData:
        return execOrNotAvailable(gui, w.datigenerali, window);
    case pdc::WindowId::Chooser:
        return execOrNotAvailable(gui, w.Form3, window);
    case pdc::WindowId::Walls:
        return execOrNotAvailable(gui, w.kappa, window);
    case pdc::WindowId::Materials:
        return execOrNotAvailable(gui, w.materiali, window);
    case pdc::WindowId::BuildingSheet:
        return execOrNotAvailable(gui, w.form_fabbr, window);
    case pdc::WindowId::Report:
        return execOrNotAvailable(gui, w.Form_stampa, window);
    case pdc::WindowId::Documentation:
        return execOrNotAvailable(gui, w.miobrowser, window);
    case pdc::WindowId::PrinterSetup: {
        QPrinter printer;
        gui.dialogs.printSetup(owner, printer);
        return;
    }
    case pdc::WindowId::EconomicParameters: {
        TParametriEconomici dialog(gui, owner);
        dialog.exec();
        return;
    }
    case pdc::WindowId::Ranking: {
        TFormClassifica dialog(gui, owner);
        dialog.exec();
        return;
    }
    case pdc::WindowId::Graph:
        return execOrNotAvailable(gui, w.Form8, window);
    case pdc::WindowId::DeclaredData: {
        // The pump is read from the interface state at this moment, so it has to be set before the
        // window is asked for.
        TFormEn14825 dialog(gui, gui.app.ui.declaredDataPump, owner);
        dialog.exec();
        return;
    }
    case pdc::WindowId::Studies:
        return runStudies(gui);
    }
}

} // namespace

std::unique_ptr<Teseer_form> createWindows(Gui& gui) {
    auto main = std::make_unique<Teseer_form>(gui);
    Windows& w = gui.windows;
    w.eseer_form = main.get();
    w.mainWindow = main.get();
    // Each window gets the main one as its parent, and Qt deletes children with their parent. The
    // pointers in Windows therefore own nothing and are not to be used once the main window is
    // gone.
    w.Form8 = new TForm8(gui, main.get());
    w.datigenerali = new Tdatigenerali(gui, main.get());
    w.Form3 = new TForm3(gui, main.get());
    w.kappa = new Tkappa(gui, main.get());
    w.form_fabbr = new Tform_fabbr(gui, main.get());
    w.materiali = new Tmateriali(gui, main.get());
    w.miobrowser = new Tmiobrowser(gui, main.get());
    w.Form_stampa = new TForm_stampa(gui, main.get());
    // The building sheet of a project without a file saves the project first, as "Salva con nome" does.
    Tform_fabbr* sheet = w.form_fabbr;
    sheet->model().saveProjectAs = [&gui, sheet] {
        // Without the general data window the answer is false, as for a save that did not happen.
        // The local pointer is captured by value because it ends with this function.
        return gui.windows.datigenerali != nullptr && gui.windows.datigenerali->saveProjectAs(sheet);
    };
    w.open = [&gui](pdc::WindowId window, QWidget* owner) { openFor(gui, window, owner); };
    return main;
}

} // namespace pdc::gui

#include "gui/app/windows.h"

#include "gui/app/eseer.h"
#include "gui/building/form_edificio.h"
#include "gui/building/form_materiali.h"
#include "gui/building/form_pareti.h"
#include "gui/output/grafgen.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/dati_generali.h"
#include "gui/project/lista_scelgo.h"
#include "gui/viewers/browser_unit.h"

namespace pdc::gui {

std::unique_ptr<Teseer_form> createWindows(Gui& gui) {
    auto main = std::make_unique<Teseer_form>(gui);
    Windows& w = gui.windows;
    w.eseer_form = main.get();
    w.mainWindow = main.get();
    w.Form8 = new TForm8(gui, main.get());
    w.datigenerali = new Tdatigenerali(gui, main.get());
    w.Form3 = new TForm3(gui, main.get());
    w.kappa = new Tkappa(gui, main.get());
    w.form_fabbr = new Tform_fabbr(gui, main.get());
    w.materiali = new Tmateriali(gui, main.get());
    w.miobrowser = new Tmiobrowser(gui, main.get());
    w.Form_stampa = new TForm_stampa(gui, main.get());
    return main;
}

} // namespace pdc::gui

/*
 * Answers the building models' requests for other windows: the two long-lived ones are looked up
 * in gui.windows at each call, and a missing one gives a message instead.
 */
#include "gui/building/building_host.h"

#include <QPrinter>

#include "engine/shell/encoding.h"
#include "gui/output/stampa_unit.h"
#include "gui/shell/gui_context.h"
#include "gui/viewers/browser_unit.h"

namespace pdc::gui {

void BuildingHost::showReport() {
    if (gui_.windows.Form_stampa)
        gui_.windows.Form_stampa->exec();
    else
        windowNotAvailable(gui_, pdc::W("stampa"));
}

void BuildingHost::showDocumentation() {
    if (gui_.windows.miobrowser)
        gui_.windows.miobrowser->exec();
    else
        windowNotAvailable(gui_, pdc::W("Documentazione"));
}

void BuildingHost::showPrinterSetup() {
    // This printer object lasts only for the call.
    QPrinter printer;
    gui_.dialogs.printSetup(owner_, printer);
}

} // namespace pdc::gui

#pragma once
#include <memory>

#include "gui/shell/gui_context.h"

namespace pdc::gui {

// Creates the long-lived windows in start-up order (main window, graph, general data, chooser, walls,
// building sheet, materials, documentation, report) and records them in gui.windows. The main window owns
// the others; none is shown.
std::unique_ptr<Teseer_form> createWindows(Gui& gui);

} // namespace pdc::gui

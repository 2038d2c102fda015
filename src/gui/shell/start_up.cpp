/*
 * Passes the application state and executable folder to the reference data loader.
 */
#include "shell/start_up.h"

#include "climate/reference_loading.h"
#include "shell/gui_context.h"

namespace pdc::gui {

void startUp(Gui& gui) { pdc::loadReferenceData(gui.app, gui.exeFolder); }

} // namespace pdc::gui

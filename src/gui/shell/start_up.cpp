#include "shell/start_up.h"

#include "shell/gui_context.h"

namespace pdc::gui {

void startUp(Gui& gui) {
    auto& f = gui.app.folders;
    f.archivesFolder = gui.exeFolder + "archivi_pdc/";
    f.projectsFolder = gui.exeFolder + "progetti_pdc/";
    f.documentationFolder = gui.exeFolder + "pdc_documentazione/";
}

} // namespace pdc::gui

#include "engine/project/run_and_save.h"

#include "engine/calculation/run.h"
#include "engine/project/project_file.h"
#include "engine/shell/errors.h"
#include "engine/state/app_state.h"

namespace pdc {

AppliedLocation runCalculation(AppState& app, const RunOptions& options) {
    AppliedLocation location = calculateProject(app, options);
    // Every run saves the project it calculated, into the file it came from. A save that fails is told
    // beside the report, which is still shown: the figures are right whatever happened to the file.
    if (app.project.projectFileName.empty()) return location;
    try {
        saveProject(app, app.project.projectFileName);
    } catch (const PdcError& e) {
        app.messages.showError(e.what());
    }
    return location;
}

} // namespace pdc

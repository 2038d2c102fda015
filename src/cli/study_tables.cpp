#include "study_tables.h"

#include "app_state.h"
#include "calculation/parametric_studies.h"

namespace pdc {

void reportStudyTables(AppState& app) {
    reportClear(app.report);
    runParametricStudies(app, {}, StudyReport::TablesOnly);
}

} // namespace pdc

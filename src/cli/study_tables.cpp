/*
 * Replaces the calculation's report with the parametric studies' tables.
 */
#include "cli/study_tables.h"

#include "engine/calculation/parametric_studies.h"
#include "engine/state/app_state.h"

namespace pdc {

void reportStudyTables(AppState& app) {
    reportClear(app.report);
    // Simplified checked passes false here.
    runParametricStudies(app, !app.ui.simplifiedReportChecked, {}, StudyReport::TablesOnly);
}

} // namespace pdc

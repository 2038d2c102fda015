#include "building/building_sheet.h"

#include "app_state.h"

namespace pdc {

void buildingSheetCompute(AppState& app) { (void)app; }
void buildingSheetReport(AppState& app) { (void)app; }
void buildingSheetLoad(AppState& app) { app.project.projectFileName = app.ui.projectFileEdit; }
void buildingSheetSave(AppState& app) { (void)app; }

} // namespace pdc

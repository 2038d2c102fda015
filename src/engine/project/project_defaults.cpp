#include "project/project_defaults.h"

#include "app_state.h"

namespace pdc {

void setProjectDefaults(AppState& app) { (void)app; }

} // namespace pdc

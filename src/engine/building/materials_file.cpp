#include "building/materials_file.h"

#include "app_state.h"

namespace pdc {

void readMaterialsCatalogue(AppState& app) { (void)app; }

} // namespace pdc

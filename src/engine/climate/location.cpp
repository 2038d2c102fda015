#include "climate/location.h"

#include "app_state.h"

namespace pdc {

void applyLocation(AppState& app) { (void)app; }

} // namespace pdc

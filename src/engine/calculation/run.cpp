#include "calculation/run.h"

#include "app_state.h"

namespace pdc {

void runCalculation(AppState& app) { (void)app; }

} // namespace pdc

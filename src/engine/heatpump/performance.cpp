#include "heatpump/performance.h"

#include "app_state.h"

namespace pdc {

double heatPumpPower(AppState& app, int pump, double tCold, double tHot) {
    (void)app, (void)pump, (void)tCold, (void)tHot;
    return 0;
}
double heatPumpNominalPower(AppState& app, int pump) { return heatPumpPower(app, pump, 7, 35); }
double heatPumpCop(AppState& app, int pump, double tCold, double tHot) {
    (void)app, (void)pump, (void)tCold, (void)tHot;
    return 0;
}

} // namespace pdc

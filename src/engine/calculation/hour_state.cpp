#include "calculation/hour_state.h"

#include "app_state.h"
#include "heatpump/part_load.h"
#include "heatpump/performance.h"

namespace pdc {

HourState hourState(AppState& app, double tCold, double t) {
    const ProjectRecord& p = app.project;
    HourState s;
    s.wter = (20.0 - t) * p.ks;
    s.wt = heatPumpPower(app, p.selectedHeatPump, tCold, p.flowTemp);
    // A pump without power at this temperature (or a demand that overwhelms it) runs at full load.
    s.car = s.wt != 0 ? s.wter / s.wt : 1.0;
    if (!(s.car <= 1.0)) s.car = 1.0;
    // An hour warmer than 20 °C (possible when the plant runs above 20 °C) needs no heat: the pump gives
    // none, never a negative amount.
    if (s.car < 0) s.car = 0;
    s.y = partLoadFactor(app, p.selectedPartLoadClass, s.car);
    s.cop = heatPumpCop(app, p.selectedHeatPump, tCold, p.flowTemp);
    s.copt = s.cop * s.y;
    // No COP at this temperature: the electricity cannot be formed and is counted as 0 rather than infinity.
    s.ea = s.copt != 0 ? s.wt * s.car / s.copt : 0.0;
    return s;
}

} // namespace pdc

#include "engine/calculation/hour_state.h"

#include <cstring>

#include "engine/state/app_state.h"

namespace pdc {

PumpSetting projectPumpSetting(const ProjectRecord& project) {
    return {project.selectedHeatPump, project.flowTemp, project.minHeatPumpTemp};
}

HourModel::HourModel(AppState& app, const PumpSetting& pump)
    : ks_(app.project.ks), curve_(app, pump.heatPump, pump.flowTemp),
      partLoad_(app, app.project.selectedPartLoadClass) {}

HourModel::HourModel(AppState& app) : HourModel(app, projectPumpSetting(app.project)) {}

HourState HourModel::at(double tCold, double t) const {
    HourState s;
    s.wter = (20.0 - t) * ks_;
    s.wt = curve_.power(tCold);
    // A pump without power at this temperature (or a demand that overwhelms it) runs at full load.
    s.car = s.wt != 0 ? s.wter / s.wt : 1.0;
    if (!(s.car <= 1.0)) s.car = 1.0;
    // An hour warmer than 20 °C (possible when the plant runs above 20 °C) needs no heat: the pump gives
    // none, never a negative amount.
    if (s.car < 0) s.car = 0;
    s.y = partLoad_.factor(s.car);
    s.cop = curve_.cop(tCold);
    s.copt = s.cop * s.y;
    // No COP at this temperature: the electricity cannot be formed and is counted as 0 rather than infinity.
    s.ea = s.copt != 0 ? s.wt * s.car / s.copt : 0.0;
    return s;
}

HourState HourModel::atAir(double t) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &t, sizeof bits);
    if (kept_.empty()) kept_.resize(kKeptSlots);
    std::size_t slot = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> 54); // 10 bits: 0..1023
    for (std::size_t probe = 0; probe < kKeptSlots; ++probe, slot = (slot + 1) % kKeptSlots) {
        Kept& k = kept_[slot];
        if (k.used && k.bits == bits) return k.state;
        if (!k.used) {
            // Keep at most three quarters of the slots filled, so that a search ends soon.
            HourState s = at(t, t);
            if (keptCount_ < kKeptSlots / 4 * 3) {
                k = {bits, true, s};
                ++keptCount_;
            }
            return s;
        }
    }
    return at(t, t);
}

HourState hourState(AppState& app, double tCold, double t) {
    return HourModel(app).at(tCold, t);
}

} // namespace pdc

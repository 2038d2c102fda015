#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/heatpump/part_load.h"
#include "engine/heatpump/performance.h"

namespace pdc {
struct AppState;
struct ProjectRecord;

// The heat pump a pass over the year runs, as the pass is given it: the catalogue entry, its flow
// temperature, and the outdoor temperature below which it stays off. The calculation passes the project's
// own (projectPumpSetting); the parametric studies pass the point of each row.
struct PumpSetting {
    std::uint16_t heatPump = 0; // 1..100, the archive entry
    double flowTemp = 0;        // °C
    double minHeatPumpTemp = 0; // °C
};

// The project's heat pump, flow temperature and minimum activation temperature.
PumpSetting projectPumpSetting(const ProjectRecord& project);

// Operating point of the selected heat pump for one hour, powers in kW and energies in kWh for the hour.
// Shared by the heating balance, the band-by-month tables and the parametric studies: use this one.
struct HourState {
    double wter = 0; // hourly demand (20 - T) x ks
    double wt = 0;  // thermal power the heat pump can give at the hour's cold source and the flow temperature
    double car = 1; // load ratio wter / wt, at most 1 (1 when it cannot be formed)
    double y = 1;   // part-load factor of the selected class at car
    double cop = 0; // COP at full load
    double copt = 0; // corrected COP, cop x y
    double ea = 0;   // electricity absorbed, wt x car / copt (0 when copt is 0)
};

// The operating point calculator of a pass over the year: a heat pump at a flow temperature (the pump
// setting given), with the project's part-load class and ks, taken once when the pass starts (none of them
// changes during a pass), so that each hour costs one cold-source interpolation of power and COP and one
// part-load lookup.
class HourModel {
  public:
    HourModel(AppState& app, const PumpSetting& pump);
    // The project's own heat pump at its flow temperature.
    explicit HourModel(AppState& app);

    // The operating point for cold-source temperature tCold and outdoor temperature t, °C.
    HourState at(double tCold, double t) const;

    // at(t, t), the cold source being the outdoor air. A year holds a few hundred different temperatures
    // among its hours: each is worked out once per pass and kept, so an hour that repeats a temperature
    // gets the very same numbers without computing them again.
    HourState atAir(double t);

  private:
    double ks_;
    PerformanceCurve curve_;
    PartLoadCurve partLoad_;

    // Operating points already worked out, by the bits of their temperature (open addressing).
    static constexpr std::size_t kKeptSlots = 1024;
    struct Kept {
        std::uint64_t bits = 0;
        bool used = false;
        HourState state;
    };
    std::vector<Kept> kept_;
    std::size_t keptCount_ = 0;
};

// The operating point for cold-source temperature tCold and outdoor temperature t, °C, with the project's
// selected heat pump, part-load class, flow temperature and ks.
HourState hourState(AppState& app, double tCold, double t);

} // namespace pdc

#include "engine/calculation/hourly_energy.h"

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/heating_balance.h"
#include "engine/calculation/hour_state.h"
#include "engine/calculation/tariff_bands.h"
#include "engine/shell/calendar.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {
constexpr double kRoomTemp = 20; // °C of the load line (20 - T) x ks
constexpr std::size_t kHours = kWorkingYearHours;
} // namespace

std::vector<double> HourlyEnergy::electricity() const {
    std::vector<double> out(kHours, 0.0);
    for (std::size_t i = 0; i < kHours; ++i)
        out[i] = pumpElectricity[i] + backupHeat[i] + hotWaterElectricity[i] + hotWaterBackup[i];
    return out;
}

std::vector<double> HourlyEnergy::heat() const {
    std::vector<double> out(kHours, 0.0);
    for (std::size_t i = 0; i < kHours; ++i)
        out[i] = pumpHeat[i] + backupHeat[i] + hotWaterHeat[i];
    return out;
}

HourlyEnergy hourlyEnergy(AppState& app) {
    HourlyEnergy e;
    for (auto* v : {&e.pumpHeat, &e.pumpElectricity, &e.backupHeat, &e.hotWaterHeat, &e.hotWaterElectricity,
                    &e.hotWaterBackup})
        v->assign(kHours, 0.0);
    const ProjectRecord& p = app.project;
    // The selected pump at the flow temperature, taken once for the whole pass.
    HourModel model(app);

    for (int h = 1; h <= static_cast<int>(kHours); ++h) {
        auto i = static_cast<std::size_t>(h - 1);
        HourData hd = hourData(app, h);
        if (!inHeatingPeriod(app, hd.day, hd.month)) continue;
        const double t = hd.temperature;
        const double load = (kRoomTemp - t) * p.ks;
        double supplied = 0;
        if (heatPumpAvailable(app, t)) {
            // The pump's hour exactly as the heating balance counts it, whatever the load.
            HourState s = model.atAir(t);
            supplied = s.wt * s.car;
            e.pumpHeat[i] = supplied;
            e.pumpElectricity[i] = s.ea;
        }
        // Above the plant's maximum temperature the heating is off; otherwise the backup heater gives what
        // the pump leaves of the load (nothing when the pump meets it, to rounding).
        if (!(load > 0) || t > p.maxPlantTemp) continue;
        double backup = load - supplied;
        if (backup > 1e-9 * load) e.backupHeat[i] = backup;
    }

    // Hot water: the month's figures of the hot-water balance, the same in every hour of the month. A month
    // in which the pump has no power or COP at the hot-water temperature leaves its demand to the backup.
    for (int m = 1; m <= 12; ++m) {
        const double hours = daysInMonth(m) * 24.0;
        const double demand = p.monthlyDhwDemand[static_cast<std::size_t>(m)];
        const double electricity = app.energy.dhwEea[static_cast<std::size_t>(m)];
        const bool pumpMakesIt = app.energy.dhwHours[static_cast<std::size_t>(m)] > 0 || !(demand > 0);
        for (int h = firstHourOfMonth(m), last = lastHourOfMonth(m); h <= last; ++h) {
            auto i = static_cast<std::size_t>(h - 1);
            e.hotWaterHeat[i] = demand / hours;
            if (pumpMakesIt)
                e.hotWaterElectricity[i] = electricity / hours;
            else
                e.hotWaterBackup[i] = demand / hours;
        }
    }
    return e;
}

std::array<double, 13> monthlySums(const std::vector<double>& hourly) {
    std::array<double, 13> sums{};
    for (int m = 1; m <= 12; ++m)
        for (int h = firstHourOfMonth(m), last = lastHourOfMonth(m); h <= last; ++h)
            sums[static_cast<std::size_t>(m)] += hourly.at(static_cast<std::size_t>(h - 1));
    return sums;
}

double total(const std::vector<double>& hourly) {
    double s = 0;
    for (double v : hourly)
        s += v;
    return s;
}

} // namespace pdc

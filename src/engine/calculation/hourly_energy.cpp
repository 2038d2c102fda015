#include "engine/calculation/hourly_energy.h"

#include <string>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/heating_balance.h"
#include "engine/calculation/hour_state.h"
#include "engine/calculation/tariff_bands.h"
#include "engine/shell/calendar.h"
#include "engine/shell/errors.h"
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
    const HeatingSeason season(app);
    const WorkingYearHours year = workingYearHours(app);

    for (int h = 1; h <= static_cast<int>(kHours); ++h) {
        auto i = static_cast<std::size_t>(h - 1);
        const HourData hd = year[static_cast<std::size_t>(h - 1)];
        if (!season.contains(hd.day, hd.month)) continue;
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

HourlySums hourlySums(const HourlyEnergy& e) {
    for (const auto* v : {&e.pumpHeat, &e.pumpElectricity, &e.backupHeat, &e.hotWaterHeat,
                          &e.hotWaterElectricity, &e.hotWaterBackup})
        if (v->size() != kHours)
            throw RangeError("Serie oraria di " + std::to_string(v->size()) + " ore invece di 8760");
    HourlySums s;
    // The months follow one another from hour 1 to hour 8760, so the year's sums add the hours in order too.
    for (int m = 1; m <= 12; ++m) {
        double heat = 0, electricity = 0;
        for (auto i = static_cast<std::size_t>(firstHourOfMonth(m) - 1),
                  last = static_cast<std::size_t>(lastHourOfMonth(m));
             i < last; ++i) {
            const double pump = e.pumpHeat[i], pumpElectricity = e.pumpElectricity[i],
                         backup = e.backupHeat[i];
            const double water = e.hotWaterHeat[i], waterElectricity = e.hotWaterElectricity[i],
                         waterBackup = e.hotWaterBackup[i];
            s.pumpHeat += pump;
            s.pumpElectricity += pumpElectricity;
            s.backupHeat += backup;
            s.hotWaterHeat += water;
            s.hotWaterElectricity += waterElectricity;
            s.hotWaterBackup += waterBackup;
            heat += pump + backup + water;
            electricity += pumpElectricity + backup + waterElectricity + waterBackup;
        }
        s.monthlyHeat[static_cast<std::size_t>(m)] = heat;
        s.monthlyElectricity[static_cast<std::size_t>(m)] = electricity;
    }
    return s;
}

std::array<double, 13> monthlySums(const std::vector<double>& hourly) {
    if (hourly.size() != kHours)
        throw RangeError("Serie oraria di " + std::to_string(hourly.size()) + " ore invece di 8760");
    std::array<double, 13> sums{};
    for (int m = 1; m <= 12; ++m) {
        double sum = 0;
        for (auto i = static_cast<std::size_t>(firstHourOfMonth(m) - 1),
                  last = static_cast<std::size_t>(lastHourOfMonth(m));
             i < last; ++i)
            sum += hourly[i];
        sums[static_cast<std::size_t>(m)] = sum;
    }
    return sums;
}

double total(const std::vector<double>& hourly) {
    double s = 0;
    for (double v : hourly)
        s += v;
    return s;
}

} // namespace pdc

#pragma once
// Small hand-made states for the energy tests: a working year whose temperatures are given per hour, a
// heat pump with the same power and COP at every temperature, and the part-load class of the examples.
#include <functional>
#include <memory>

#include "engine/shell/calendar.h"
#include "engine/state/app_state.h"

namespace pdc::testing {

struct EnergyFixture {
    RecordingMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
};

// Fills the working year (calendar and temperatures): temp(month, day, hourOfDay 0..23).
inline void fillYear(AppState& app, const std::function<double(int, int, int)>& temp) {
    std::size_t h = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= daysInMonth(m); ++d)
            for (int k = 0; k < 24; ++k) {
                ++h;
                app.calc.workingYearMonth[h] = static_cast<std::uint8_t>(m);
                app.calc.workingYearDay[h] = static_cast<std::uint8_t>(d);
                app.climate.workingYear[h] = temp(m, d, k);
            }
}

// Puts into archive slot `slot` a heat pump of UNI tables giving `power` kW and `cop` at every temperature.
inline void constantPump(AppState& app, int slot, double power, double cop) {
    HeatPumpRecord& hp = app.heatPumps.heatPumpArchive[static_cast<std::size_t>(slot)];
    hp.name = "PROVA";
    hp.tableType = kTableUni;
    for (std::size_t i = 1; i <= kTableRows; ++i)
        for (std::size_t j = 1; j <= kHotColumns; ++j) {
            hp.power[i][j] = power;
            hp.cop[i][j] = cop;
        }
    if (app.heatPumps.heatPumpCount < slot) app.heatPumps.heatPumpCount = static_cast<std::uint16_t>(slot);
}

// Class 1: (0, 80) (20, 85) (40, 90) (60, 95) (80, 98) (100, 100), factor in % against load in %.
inline void examplePartLoadClass(AppState& app) {
    PartLoadClass& c = app.heatPumps.partLoadClasses[1];
    c.name = "ON-OFF PROVA";
    const double load[] = {0, 20, 40, 60, 80, 100};
    const double factor[] = {80, 85, 90, 95, 98, 100};
    for (std::size_t i = 0; i < 6; ++i) {
        c.load[i + 1] = load[i];
        c.factor[i + 1] = factor[i];
    }
}

// A project in zone E with the usual activation limits, heat pump 1 and part-load class 1.
inline void zoneEProject(AppState& app) {
    ProjectRecord& p = app.project;
    p.climateZone = "E";
    p.minHeatPumpTemp = -10;
    p.maxPlantTemp = 16;
    p.flowTemp = 35;
    p.dhwTemp = 55;
    p.electricityPrice = 0.2;
    p.floorArea = 120;
    p.selectedHeatPump = 1;
    p.selectedPartLoadClass = 1;
}

} // namespace pdc::testing

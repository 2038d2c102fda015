#pragma once

#include "engine/calculation/hour_state.h"

namespace pdc {
struct AppState;

// The day of largest energy demand of a month: its heating plus hot-water demand ER and the energy the
// heat pump could supply at full power EF, kWh, and its day of the year (1..365).
struct ColdDay {
    double er = 0;
    double ef = 0;
    int dayOfYear = 0;
};

// "Computo ore": heating-period hours per month with the plant and the heat pump on or off, the heat pump
// off below the minimum temperature of `pump`.
void operatingHoursReport(AppState& app, const PumpSetting& pump);

// The day of month m (1 = January, 12 = December) with the largest daily demand (the earlier on equal
// demand).
ColdDay coldMonthDays(AppState& app, int m);

// The hour-by-hour check of day dayOfYear of month m: energy required against energy available.
void coldestDayHours(AppState& app, int m, int dayOfYear);

// Checks the coldest day of the year: December's when its demand is at least January's, else January's.
void coldestDayCheck(AppState& app);

} // namespace pdc

#pragma once

namespace pdc {
struct AppState;

// "Riassunto energetico ": heating and hot water side by side per month, flagging the months whose
// operating hours exceed the hours of the month, and the season's electricity cost. Reads the results of
// the hot-water and heating balances of the same run; stores nothing.
void energySummary(AppState& app);

} // namespace pdc

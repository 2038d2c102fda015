#pragma once

#include "engine/calculation/run_options.h"

namespace pdc {
struct AppState;

// "Suddivisione delle temperature/potenze nelle fasce orarie": the heat pump at the mid temperature of
// bands 6..35, ignoring the activation limits; stores chart slot 7 when the options store charts.
void bandPowerTable(AppState& app, const RunOptions& options);

// The four band-by-month tables of hours and energies (full report); stores chart slot 6 when the options
// store charts.
void bandMonthTables(AppState& app, const RunOptions& options);

// One band-by-month table: q = 1 hours, 2 heat-pump energy, 3 electricity, 4 heat demand.
void bandMonthTable(AppState& app, int q);

} // namespace pdc

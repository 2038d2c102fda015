#pragma once

#include "engine/calculation/hour_state.h"
#include "engine/calculation/run_options.h"

namespace pdc {
struct AppState;

// "Suddivisione delle temperature/potenze nelle fasce orarie": the heat pump of `pump` at its flow
// temperature at the mid temperature of bands 6..35, ignoring the activation limits; stores chart slot 7
// when the options store charts.
void bandPowerTable(AppState& app, const RunOptions& options, const PumpSetting& pump);

// The four band-by-month tables of hours and energies with the heat pump of `pump` (full report); stores
// chart slot 6 when the options store charts.
void bandMonthTables(AppState& app, const RunOptions& options, const PumpSetting& pump);

// One band-by-month table: q = 1 hours, 2 heat-pump energy, 3 electricity, 4 heat demand.
void bandMonthTable(AppState& app, int q);

} // namespace pdc

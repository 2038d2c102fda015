#pragma once

namespace pdc {
struct AppState;

// "Suddivisione delle temperature/potenze nelle fasce orarie": the heat pump at the mid temperature of
// bands 6..35, ignoring the activation limits; prepares chart slot 7 when charts are stored.
void bandPowerTable(AppState& app);

// The four band-by-month tables of hours and energies (full report); prepares chart slot 6.
void bandMonthTables(AppState& app);

// One band-by-month table: q = 1 hours, 2 heat-pump energy, 3 electricity, 4 heat demand.
void bandMonthTable(AppState& app, int q);

} // namespace pdc

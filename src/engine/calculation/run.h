#pragma once

#include "engine/calculation/hour_state.h"
#include "engine/calculation/run_options.h"
#include "engine/climate/location.h"

namespace pdc {
struct AppState;

// The seasonal calculation of the open project: the calculation report in the report buffer (full or
// simplified as the options say), the monthly and seasonal results and the month charts of graph-list
// slots 3 to 5, the others of slots 1 to 7 when the options store charts.
// It changes no file: saving the calculated project is the caller's (runCalculation). Returns the location
// it applied, for the window that shows it.
AppliedLocation calculateProject(AppState& app, const RunOptions& options);

// "Dati generali": location, heating period and the fourteen project parameters.
void generalDataReport(AppState& app);

// The table of part-load class cls (1..10): its number, name and points.
void partLoadClassReport(AppState& app, int cls);

// Builds the working year of reference province `province`, computes the monthly climate, the bands and the
// demand distribution with demandPerDegreeDay (kWh per degree day, 0 = floor area x specific demand), and
// writes the season-analysis sections (the full-report ones only in a full report) with the heat pump of
// `pump` at its flow temperature and minimum activation temperature; stores the charts of slots 1, 2, 7 (and
// 6 in a full report) when the options store charts.
void seasonAnalysis(AppState& app, int province, double demandPerDegreeDay, const RunOptions& options,
                    const PumpSetting& pump);

} // namespace pdc

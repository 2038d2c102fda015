#pragma once

#include "engine/calculation/run_options.h"

namespace pdc {
struct AppState;

// Builds the working year of reference province k from the hourly database, transforms it to the chosen
// location (degree-day ratio or fixed temperature shift), and writes the degree-day lines of the report
// (the lines of the ratio's transformation in a full report only).
// Throws PdcError naming the province when its hourly year is not wholly in the database.
void buildWorkingYear(AppState& app, int k, const RunOptions& options);

// Degree-day ratio transformation of every hour: T := (1 - r) x 20 + r x T.
void scaleTemperatures(AppState& app, double r);

// Fixed shift of every hour: T := T + d, °C.
void shiftTemperatures(AppState& app, double d);

// The degree-day section of the full calculation report, with the monthly split of the degree days.
void degreeDayReport(AppState& app);

} // namespace pdc

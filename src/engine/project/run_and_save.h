#pragma once

#include "engine/calculation/run_options.h"
#include "engine/climate/location.h"

namespace pdc {
struct AppState;

// The seasonal calculation of the open project (calculateProject), then the project saved to its file when
// it has one. A failed save is told through the messages as an error, naming the file and the cause; the
// report stays whole.
// Returns the location the calculation applied.
AppliedLocation runCalculation(AppState& app, const RunOptions& options);

} // namespace pdc

#pragma once

namespace pdc {
struct AppState;

// The seasonal calculation of the open project: report sections, result arrays, stored charts, and the
// project saved to its file when it has one.
void runCalculation(AppState& app);

} // namespace pdc

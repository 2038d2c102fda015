#pragma once

namespace pdc {
struct AppState;

// Empties the report and runs the four parametric studies with the report writer on, so that the report
// holds their four tables (the season analysis of each row is not written; the chooser's "Studio" runs
// the studies muted and shows only their charts). The project values the studies change are given back
// at their end.
void reportStudyTables(AppState& app);

} // namespace pdc

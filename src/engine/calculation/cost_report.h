#pragma once
#include <string>
#include <vector>

#include "engine/calculation/cost_comparison.h"

namespace pdc {
struct AppState;
class ProjectParameters;

// The comparison's figures from the project's parameter settings ("Parametri economici").
EconomicParameters economicParameters(const ProjectParameters& parameters);

// What the selected heat pump declares for the incentive (its EN 14825 product data, both applications).
IncentiveDeclaration incentiveDeclaration(const AppState& app);

// One report line per economic setting: key, value, unit and source, with the default when the value
// differs from it (engine text).
std::vector<std::string> economicParameterLines(const ProjectParameters& parameters);

// "Confronto economico e ambientale" after every other section of the report, and the two charts of the
// comparison in the graph list. A section that would not fit in the report buffer is left out whole and
// one line says so (when even that line fits), so the sections before it are never cut.
void costComparisonReport(AppState& app);

} // namespace pdc

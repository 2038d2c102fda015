#pragma once
#include <string>
#include <vector>

#include "engine/calculation/cost_comparison.h"

namespace pdc {
struct AppState;
class ProjectParameters;

// The comparison's figures from the project's parameter settings ("Parametri economici"); the single
// electricity price is the general data's, `generalDataPrice`, unless the settings give another one.
EconomicParameters economicParameters(const ProjectParameters& parameters, double generalDataPrice);

// What the selected heat pump declares for the incentive (its EN 14825 product data, both applications).
IncentiveDeclaration incentiveDeclaration(const AppState& app);

// The report lines listing every setting the check and the comparison use: a heading, then one line per
// setting with its key, value, unit, year and source (for a value the project changed, its default in
// place of the source); the electricity price left empty shows the general data's (engine text).
std::vector<std::string> economicParameterLines(const ProjectParameters& parameters, double generalDataPrice);

// "Confronto economico e ambientale" after every other section of the report, and the two charts of the
// comparison in the graph list. A section that would not fit in the report buffer is left out whole and
// one line says so (when even that line fits), so the sections before it are never cut.
void costComparisonReport(AppState& app);

} // namespace pdc

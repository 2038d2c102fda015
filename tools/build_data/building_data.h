#pragma once
#include <string>
#include <vector>

namespace pdc::build {

// Writes "materiali.csv" and "paretip.csv" into outDir: the materials of materials/material_choice.csv with
// their figures from the TEASER table, and the elements of walls.csv with K computed as the wall window
// computes it. Returns the lines of the documentation table (Markdown).
std::vector<std::string> buildMaterialsAndWalls(const std::string& sourcesDir, const std::string& outDir);

} // namespace pdc::build

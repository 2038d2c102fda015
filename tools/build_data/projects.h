#pragma once
#include <string>
#include <vector>

namespace pdc::build {

// Writes the example projects "progetto_1.gen" .. "progetto_8.gen" with their ".opz" (and the ".sup" of the
// example with a building sheet) into outDir, from example_projects.csv. The reference files must already be
// in outDir: each example is set up as the general-data window does it, on those files. Returns the lines of
// the documentation table (Markdown).
std::vector<std::string> buildExampleProjects(const std::string& sourcesDir, const std::string& outDir);

} // namespace pdc::build

#pragma once
#include <functional>
#include <string>
#include <vector>

namespace pdc {
struct AppState;

// One project of a batch and where it was named, for the messages about it.
struct BatchProject {
    std::string path;   // Windows-1252, as the engine takes paths
    std::string origin; // UTF-8: "elenco.txt, riga 3" or "argomento 2"
};

// The projects of a list file, one path per line (UTF-8; blank lines skipped; a relative path is taken from
// the list's folder). Returns false with the reason in error when the list cannot be read.
bool readProjectList(const std::string& listFile, std::vector<BatchProject>& projects, std::string& error);

// The output file name of each project: its file name with the extension `ext`; a name already taken by an
// earlier project of the batch gets "_2", "_3", ... before the extension.
std::vector<std::string> batchOutputNames(const std::vector<BatchProject>& projects, const std::string& ext);

// Calculates every project on the machine's cores, each on its own copy of `base` (reference data loaded
// once), with `calculate` (the steps of a single run, returning the report's bytes), and writes each report
// into outputFolder under its batch output name (which `calculate` is told, for the files that go beside
// the report). A project that fails is told on standard error with its
// origin and the others still run. Returns the number of projects that failed.
std::size_t runBatch(const AppState& base, const std::vector<BatchProject>& projects,
                     const std::string& outputFolder, const std::string& ext,
                     const std::function<std::string(AppState&, const std::string& project,
                                                     const std::string& outputName)>& calculate);

} // namespace pdc

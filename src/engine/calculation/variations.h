#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace pdc {
struct AppState;
struct ReportBuffer;

// What became of one variation of calculateVariations.
struct VariationOutcome {
    bool ok = true;                    // false: the variation stopped with an error
    std::string error;                 // that error's message (Windows-1252)
    std::vector<std::string> messages; // the messages shown while it ran, in order (Windows-1252)
};

// Calculates `count` variations of one loaded program state on the machine's cores (or `threads` of
// them): variation i runs work(state, i) on a state of its own that starts as a copy of `base` (the
// reference data loaded once, read by every variation, and the project state: project record,
// catalogues, calculation results, report, charts and windows' texts), so that what one variation does
// never reaches another or base, and each gives what it would give run alone on base. work may load a
// project file, change any value, press "Calcola", and keep its results in storage of the caller's indexed
// by i (each i runs once, on one thread). Its messages are recorded, not shown; an error it throws
// (PdcError or another exception) ends that variation only. base must not change while this runs.
std::vector<VariationOutcome> calculateVariations(const AppState& base, std::size_t count,
                                                  const std::function<void(AppState&, std::size_t)>& work,
                                                  unsigned threads = 0);

// Makes `to` what `from` is, store by store, except the messages sink (each state keeps its own) and an open
// report file (the copy is not in file mode).
void copyState(AppState& to, const AppState& from);

// Makes `to` what `from` is in everything a variation may change: every store but the climate database (of
// the climate store, only the working year and the counts), copied into storage that already has its sizes.
void copyProjectState(AppState& to, const AppState& from);

// Makes the report `to` what `from` is: its lines, styles, columns, muting and dropped lines (not in file
// mode).
void copyReport(ReportBuffer& to, const ReportBuffer& from);

} // namespace pdc

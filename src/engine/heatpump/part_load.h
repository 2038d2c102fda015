#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {
struct AppState;
struct HeatPumpStore;

// Reads archivesFolder + fileName into the part-load classes. Throws RangeError when the file opens more
// classes than the table can keep.
void readPartLoadClasses(AppState& app, std::string_view fileName);

// The lines of the part-load file for classes 1..5 that have a name.
std::vector<std::string> partLoadClassLines(const HeatPumpStore& store);

// Writes classes 1..5 to archivesFolder + "onoffinverter2.csv" (replaced whole, or left as it was when
// the write fails: IoError).
void writePartLoadClasses(AppState& app);

// COP correction factor (fraction, 0.93 for 93 %) of class cls at loadRatio (0..1), interpolated between
// the class's points; a load ratio beyond its first or last point takes that point's factor.
double partLoadFactor(const AppState& app, int cls, double loadRatio);

} // namespace pdc

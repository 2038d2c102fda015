#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {
struct AppState;
struct HeatPumpStore;
struct PartLoadClass;

// Reads archivesFolder + fileName into the part-load classes. Throws RangeError when the file opens more
// classes than the table can keep, DataError naming the file and the line when a data line holds fewer than
// its twelve numbers or a field that is not a number, or when the file opens no class.
void readPartLoadClasses(AppState& app, std::string_view fileName);

// Name of the part-load classes file in the archives folder, read at start-up and written by the archive
// window.
inline constexpr const char* kPartLoadFileName = "onoffinverter.csv";

// archivesFolder + "onoffinverter.csv".
std::string partLoadFilePath(const AppState& app);

// The lines of the part-load file for every class up to the last one that has a name (a class without a
// name before it keeps its place); each value with one decimal, or every decimal it has.
std::vector<std::string> partLoadClassLines(const HeatPumpStore& store);

// Writes the classes to archivesFolder + "onoffinverter.csv", the file the next start reads: the previous
// file is first copied to "onoffinverter.csv.bak" beside it, then replaced whole (or left as it was when
// the write fails: IoError). With no class named there is nothing the next start could read: IoError, and
// the file stays as it was.
void writePartLoadClasses(AppState& app);

// COP correction factor (fraction, 0.93 for 93 %) of class cls at loadRatio (0..1), interpolated between
// the class's points; a load ratio beyond its first or last point takes that point's factor.
double partLoadFactor(const AppState& app, int cls, double loadRatio);

// partLoadFactor of one class for a calculation that asks it hour after hour: the class's points and the
// end of its curve are found once. Gives exactly what partLoadFactor gives; a class index outside the
// table is refused (RangeError) at the first lookup, as partLoadFactor refuses it.
class PartLoadCurve {
  public:
    static constexpr std::size_t kCurvePoints = 6; // the points a class file gives
    PartLoadCurve(const AppState& app, int cls);
    double factor(double loadRatio) const;

  private:
    const AppState* app_;
    int cls_;
    bool valid_ = false;   // false: every lookup goes through partLoadFactor (and its range check)
    bool any_ = false;     // the class has points
    std::size_t last_ = 1; // last point of the curve
    double load_[kCurvePoints + 1] = {};   // [point 1..6], %
    double factor_[kCurvePoints + 1] = {}; // [point 1..6], %
};

} // namespace pdc

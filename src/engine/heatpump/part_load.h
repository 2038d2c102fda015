#pragma once
#include <string_view>

namespace pdc {
struct AppState;

// Reads archivesFolder + fileName into the part-load classes.
void readPartLoadClasses(AppState& app, std::string_view fileName);
// COP correction factor (fraction, 0.93 for 93 %) of class cls at loadRatio (0..1).
double partLoadFactor(const AppState& app, int cls, double loadRatio);

} // namespace pdc

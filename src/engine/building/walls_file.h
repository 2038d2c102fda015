#pragma once
#include <string_view>

namespace pdc {
struct AppState;

// Reads a wall archive file (start-up passes archivesFolder + "paretip.csv") and sorts it by name.
void readWallArchive(AppState& app, std::string_view path);

} // namespace pdc

#include "building/walls_file.h"

#include "app_state.h"

namespace pdc {

void readWallArchive(AppState& app, std::string_view path) {
    (void)app;
    (void)path;
}

} // namespace pdc

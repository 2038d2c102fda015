#include "heatpump/heatpump_archive.h"

#include "app_state.h"

namespace pdc {

void readBaseCurves(AppState& app) { (void)app; }
void readHeatPumpArchive(AppState& app, std::string_view fileName) {
    (void)app;
    (void)fileName;
}

} // namespace pdc

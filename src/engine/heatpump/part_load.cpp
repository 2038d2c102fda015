#include "heatpump/part_load.h"

#include "app_state.h"

namespace pdc {

void readPartLoadClasses(AppState& app, std::string_view fileName) {
    (void)app;
    (void)fileName;
}
double partLoadFactor(const AppState& app, int cls, double loadRatio) {
    (void)app;
    (void)cls;
    (void)loadRatio;
    return 1.0;
}

} // namespace pdc

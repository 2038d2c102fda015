#pragma once

namespace pdc {
struct AppState;

// Puts the defaults of a new project into the project record and the 16 parameter captions.
void setProjectDefaults(AppState& app);

} // namespace pdc

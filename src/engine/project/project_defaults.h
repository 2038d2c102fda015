#pragma once

namespace pdc {
struct AppState;

// Puts a new project into the project record (every field 0 or empty, then the defaults of the
// parameters, monthly demands, location and reserved fields) and the 16 parameter captions into
// app.ui.parameterCaptions (entry 17 stays empty).
void setProjectDefaults(AppState& app);

} // namespace pdc

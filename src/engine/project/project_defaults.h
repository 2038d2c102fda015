#pragma once
#include <string>

namespace pdc {
struct AppState;

// Puts a new project into the project record (every field 0 or empty, then the defaults of the
// parameters, monthly demands, location and reserved fields) and the 16 parameter captions into
// app.ui.parameterCaptions (entry 17 stays empty).
void setProjectDefaults(AppState& app);

// A parameter caption as the windows and their messages write it: the report prints the captions as they
// are ("superfice appartamento[mq]"), a window spells them right ("superficie appartamento[mq]").
std::string windowCaption(const std::string& caption);

} // namespace pdc

#pragma once

namespace pdc {
struct AppState;

// Applies the chosen municipality (or province) to the project and shows it in the general-data window.
void applyLocation(AppState& app);

} // namespace pdc

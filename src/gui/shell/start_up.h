#pragma once

namespace pdc::gui {
struct Gui;

// What the main window's first activation does before laying itself out: the data folders beside the
// executable and the reference data.
void startUp(Gui& gui);

} // namespace pdc::gui

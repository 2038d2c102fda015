#pragma once

namespace pdc::gui {
struct Gui;

// What the main window's first activation does before laying itself out: finds the data folders (beside
// the executable in a build, the shipped data and the user's own folders when installed), gives the user
// his copies of the catalogues and stored projects on the first start, and reads the reference data;
// then claims the data folder for this copy of the program.
void startUp(Gui& gui);

} // namespace pdc::gui

#pragma once

namespace pdc::gui {
struct Gui;

// Claims the data folder for this copy of the program (a lock file beside the archives, held until the
// program ends). When another running copy already uses the same folder the user is told at start: the
// files one copy saves may change those the other has read, and saves over a changed file are asked about.
// A folder that cannot be written is not claimed and nothing is told.
void claimDataFolder(Gui& gui);

} // namespace pdc::gui

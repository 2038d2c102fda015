#pragma once
#include <functional>
#include <string>

class QWidget;

namespace pdc::gui::testing {
class GuiWorld;

// Opens every window of the program one after the other, as a user opens them, on the fixture archives
// with stored project 1: the main window, the general-data window, the chooser in its location, heat-pump
// and part-load modes, the walls, materials and building-sheet windows, the heat-pump archive in both
// modes, the report, graph and documentation windows, "Parametri economici", "Classifica PDC" and the
// declared data of heat pump 1. visit gets each while it is on show, with the name a failure tells.
void forEveryWindow(GuiWorld& world,
                    const std::function<void(const std::string& name, QWidget& window)>& visit);

} // namespace pdc::gui::testing

#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace pdc::gui {
struct Gui;
class Teseer_form;

// Pictures of the materials, wall and building-sheet windows as a new user fills them: a new wall of three
// layers, a new material, a sheet of eight rows with its box ticked and its report. Nothing is saved.
void shootBuildingWindows(Gui& gui, Teseer_form& mainWindow,
                          const std::function<void(const QString& name, QWidget* window)>& shoot,
                          const std::function<void(int ms, std::function<void()> step)>& later);

} // namespace pdc::gui

#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace pdc::gui {
struct Gui;
class Teseer_form;

// After ms, the question box on screen is pictured as shotName and answered with the button captioned
// button ("Salva", "Non salvare", "Annulla"...).
void answerQuestionLater(const std::function<void(const QString& name, QWidget* window)>& shoot,
                         const std::function<void(int ms, std::function<void()> step)>& later, int ms,
                         const QString& shotName, const QString& button);

// Pictures of the materials, wall and building-sheet windows as a new user fills them: a new wall of three
// layers, a new material, a sheet of eight rows with its box ticked and its report. Each window is left
// with "Non salvare" when it asks: nothing is saved.
void shootBuildingWindows(Gui& gui, Teseer_form& mainWindow,
                          const std::function<void(const QString& name, QWidget* window)>& shoot,
                          const std::function<void(int ms, std::function<void()> step)>& later);

} // namespace pdc::gui

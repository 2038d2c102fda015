#pragma once
#include <QDialog>
#include <utility>

#include "gui/shell/guard.h"
#include "gui/shell/gui_context.h"

class QAbstractItemView;
class QShowEvent;

namespace pdc::gui {

// Takes the text of an editor still open in view into its cell and closes the editor, as Enter does.
void commitOpenEdit(QAbstractItemView& view);

// Commits the edit still open in any table or list inside window into its cell, as the grids of the system
// hold every key typed at once: a button pressed from the keyboard finds what was typed.
void commitOpenEdits(QWidget& window);

// What every window that mirrors an engine form model does: it is activated when shown, and every event
// runs through handle(). Each window says what its widgets give the model (pull), how the model shows in
// them (push), what follows a handler (handled) and what its activation is (inizia).
class FormWindow : public QDialog {
    Q_OBJECT
  public:
    FormWindow(Gui& gui, QWidget* parent);

    // Activation: the model's, then the layout and the controls filled.
    virtual void inizia() = 0;

  protected:
    // Runs one event handler as the user's action: the edit in progress committed, the widgets pulled into
    // the model, the handler run inside the error guard (a failure shows its Italian message and the window
    // stays as usable as before), then the model pushed back into the widgets, also after a failure, so the
    // controls show what the stores hold.
    template <class F> void handle(F&& handler) {
        commitOpenEdits(*this);
        guarded(gui_.messages(), [&] {
            pull();
            std::forward<F>(handler)();
        });
        guarded(gui_.messages(), [&] { push(); });
        handled();
    }
    // One step of the activation (or an event that shows nothing new) inside the error guard.
    template <class F> void guard(F&& step) { guarded(gui_.messages(), std::forward<F>(step)); }

    // The texts the user can edit into the model, before every handler.
    virtual void pull() {}
    // The model into the controls, after every handler.
    virtual void push() = 0;
    // After the controls show the model: a value refused gets the cursor, and so on.
    virtual void handled() {}

    void showEvent(QShowEvent* event) override;

    Gui& gui_;
};

} // namespace pdc::gui

#pragma once
#include <QDialog>

#include "engine/building/form_materiali.h"
#include "gui/shell/gui_context.h"

class QPushButton;

namespace pdc::gui {
class GridTable;

// The materials window: the catalogue in an editable grid, saved to "materiali.csv" or listed in the report.
// It mirrors the engine's MaterialiModel.
class Tmateriali : public QDialog {
    Q_OBJECT
  public:
    Tmateriali(Gui& gui, QWidget* parent = nullptr);

    GridTable* StringGrid1;
    QPushButton* BitBtn1; // "Esci"
    QPushButton* BitBtn2; // "Salva ed ESCI"
    QPushButton* BitBtn3; // "Stampa"

    pdc::MaterialiModel& model() { return model_; }

    // Activation: lays the window out and shows the catalogue.
    void inizia();
    void esciClick();
    void salvaEdEsciClick();
    void stampaClick();

    // Leaving the window (the close button): unsaved edits are asked about first.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void layOut();
    // Runs a handler as the user's action: typing in progress taken first, the error guard around it, the
    // window's texts shown again after it.
    template <class F> void handle(F&& handler);

    Gui& gui_;
    pdc::MaterialiModel model_;
};

} // namespace pdc::gui

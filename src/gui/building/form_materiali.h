#pragma once
#include "engine/building/form_materiali.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QPushButton;

namespace pdc::gui {

// The materials window: the catalogue in an editable grid, saved to "materiali.csv" or listed in the report.
// It mirrors the engine's MaterialiModel.
class Tmateriali : public FormWindow {
    Q_OBJECT
  public:
    Tmateriali(Gui& gui, QWidget* parent = nullptr);

    GridView* StringGrid1;
    QPushButton* BitBtn1; // "Esci"
    QPushButton* BitBtn2; // "Salva ed ESCI"
    QPushButton* BitBtn3; // "Stampa"

    pdc::MaterialiModel& model() { return model_; }

    // Activation: lays the window out and shows the catalogue.
    void inizia() override;
    void esciClick();
    void salvaEdEsciClick();
    void stampaClick();

    // Leaving the window (the close button): unsaved edits are asked about first.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void layOut();
    void push() override;
    void handled() override;

    pdc::MaterialiModel model_;
};

} // namespace pdc::gui

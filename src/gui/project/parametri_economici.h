#pragma once
#include "engine/project/parametri_economici.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QLabel;
class QPushButton;

namespace pdc::gui {

// The "Parametri economici" window: a table of the comparison's figures (meaning, value, unit, default,
// source) whose values column is edited; "Conferma" takes them when all can be used, otherwise a message
// names each field refused and the window stays open. Every decision is ParametriEconomiciModel's.
class TParametriEconomici : public FormWindow {
    Q_OBJECT
  public:
    TParametriEconomici(Gui& gui, QWidget* parent = nullptr);

    GridView* Grid;
    QLabel* Note;
    QPushButton *BtnConferma, *BtnPredefiniti, *BtnAnnulla;

    pdc::ParametriEconomiciModel& model() { return model_; }
    // Activation: layout and the rows of the open project.
    void inizia() override;

  private:
    void layOut();
    void push() override;

    pdc::ParametriEconomiciModel model_;
};

} // namespace pdc::gui

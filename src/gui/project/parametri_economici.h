#pragma once
#include <QDialog>

#include "engine/project/parametri_economici.h"
#include "gui/shell/gui_context.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace pdc::gui {

// The "Parametri economici" window: a table of the comparison's figures (meaning, value, unit, default,
// source) whose values column is edited; "Conferma" takes them when all can be used, otherwise a message
// names each field refused and the window stays open. Every decision is ParametriEconomiciModel's.
class TParametriEconomici : public QDialog {
    Q_OBJECT
  public:
    TParametriEconomici(Gui& gui, QWidget* parent = nullptr);

    QTableWidget* Grid;
    QLabel* Note;
    QPushButton *BtnConferma, *BtnPredefiniti, *BtnAnnulla;

    pdc::ParametriEconomiciModel& model() { return model_; }
    // Activation: layout and the rows of the open project.
    void inizia();
    // The texts of the values column (engine text), an edit still open included.
    std::vector<std::string> values() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void layOut();
    void push();

    Gui& gui_;
    pdc::ParametriEconomiciModel model_;
};

} // namespace pdc::gui

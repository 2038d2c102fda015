#pragma once
#include <array>

#include "engine/building/form_pareti.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace pdc::gui {

// The wall build-up window: one element of the wall archive in the layer grid, the materials and element
// lists, the two radio groups and K. It mirrors the engine's KappaModel.
class Tkappa : public FormWindow {
    Q_OBJECT
  public:
    Tkappa(Gui& gui, QWidget* parent = nullptr);

    GridView* StringGrid1;  // layers 1..8, surface resistance (row 9), result (row 10)
    QLabel* Label1;         // "materiali"
    QListWidget* ListBox1;  // materials
    QLabel* Label2;         // "pareti(clic=carica)"
    QListWidget* ListBox2;  // elements
    QPlainTextEdit* Memo1;  // the note on picking materials
    QGroupBox* RadioGroup1; // "disposizione parete"
    std::array<QRadioButton*, 3> positionItems;
    QGroupBox* RadioGroup2; // "tipo parete"
    std::array<QRadioButton*, 3> typeItems;
    QLabel* Label3;       // "parete corrente"
    QLineEdit* Edit1;     // element name
    QLabel* Label4;       // "riga corrente=" + row
    QPushButton* BitBtn1; // "&Calcola parete corrente"
    QPushButton* BitBtn2; // "C&Ancella riga corrente"
    QPushButton* BitBtn3; // "&Inserisce una riga alla posizione corrente"
    QPushButton* BitBtn4; // "&Stampa"
    QPushButton* BitBtn5; // "&Help"
    QPushButton* BitBtn6; // "&ESCI senza salvare"
    QPushButton* BitBtn7; // "Esci e sal&Va "
    QPushButton* BitBtn8; // "&Nuova parete"

    pdc::KappaModel& model() { return model_; }

    // Activation: lays the window out and shows element 1.
    void inizia() override;

    // Leaving the window (the exit button, the close button): unsaved edits are asked about first.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void layOut();
    void push() override;
    void handled() override;
    void closeIf(bool (pdc::KappaModel::*handler)());

    pdc::KappaModel model_;
    QButtonGroup* positionGroup_;
    QButtonGroup* typeGroup_;
    bool showingModel_ = false;
};

} // namespace pdc::gui

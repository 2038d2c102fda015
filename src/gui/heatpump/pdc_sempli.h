#pragma once
#include "engine/heatpump/pdc_sempli.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pdc::gui {

// The archive window: the heat pumps (archiveWindowMode 1 or 2) or the part-load classes (mode 3), one
// element at a time. It mirrors the form model into its widgets and forwards every event to it; the main
// window creates a new one for each opening.
class TForm4 : public FormWindow {
    Q_OBJECT
  public:
    TForm4(Gui& gui, QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8;
    GridView *StringGrid1, *StringGrid2, *StringGrid3, *StringGrid4;
    QLineEdit* Edit1;
    QGroupBox* RadioGroup1;
    QRadioButton* RadioItem[2];
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8;
    QLabel* LabelEn14825;       // the declared EN 14825 data of the heat pump shown
    QPushButton* BitBtnEn14825; // opens their window

    // Activation: the model's activation, then the layout from the screen size.
    void inizia() override;
    void avanti();
    void indietro();
    void BitBtn3Click(); // chart
    void BitBtn6Click(); // save and close
    void BitBtn8Click(); // compute from the values at 7 °C
    void vai_commutazione(int item);
    void vai_help();
    void seleziona(int col, int row);
    // "Esci", the close button and Esc: unsaved changes are asked about first.
    void reject() override;

    const pdc::Form4Model& model() const { return model_; }

  private:
    void pull() override;
    void push() override;
    void layOut();

    pdc::Form4Model model_;
    WindowOpenerOver opener_{gui_, this}; // what the model opens: the documentation, the declared data
    QButtonGroup* radioButtons_;
    bool mirroring_ = false; // widgets are being filled from the model: their signals are not events
};

} // namespace pdc::gui

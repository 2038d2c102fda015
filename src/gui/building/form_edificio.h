#pragma once
#include "engine/building/form_edificio.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pdc::gui {

// The building heat-loss sheet window: the sheet grid, the element list, the check box that gives the
// project the sheet's specific demand, and the row, report and save buttons. It mirrors the engine's
// FormFabbrModel.
class Tform_fabbr : public FormWindow {
    Q_OBJECT
  public:
    Tform_fabbr(Gui& gui, QWidget* parent = nullptr);

    GridView* StringGrid1; // the sheet, rows 1..199
    QListWidget* ListBox1; // elements of the wall archive
    QCheckBox* CheckBox1;  // "considera il fabbisogno termico di questa maschera"
    QLabel* Label1;        // "psz=1"
    QPushButton* BitBtn1;  // "&ESCI E SALVA"
    QPushButton* BitBtn2;  // "&Calcola"
    QPushButton* BitBtn3;  // "ESCI &SENZA SALVARE"
    QPushButton* BitBtn4;  // "c&Ancello riga "
    QPushButton* BitBtn5;  // "&Inserisco riga"
    QPushButton* BitBtn6;  // "s&Tampa"
    QPushButton* BitBtn7;  // "&Help"

    pdc::FormFabbrModel& model() { return model_; }

    // Activation: lays the window out and loads the project's sheet.
    void inizia() override;

    // Leaving the window (the exit button, the close button): unsaved edits are asked about first.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void layOut();
    void push() override;
    void handled() override;
    void closeIf(bool (pdc::FormFabbrModel::*handler)());

    pdc::FormFabbrModel model_;
};

} // namespace pdc::gui

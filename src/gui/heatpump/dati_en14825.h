#pragma once
#include "engine/heatpump/dati_en14825.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QLabel;
class QPushButton;

namespace pdc::gui {

// The window of the declared EN 14825 data of one heat pump, opened from the archive window. It mirrors
// FormEn14825Model; each opening builds a new one.
class TFormEn14825 : public FormWindow {
    Q_OBJECT
  public:
    TFormEn14825(Gui& gui, int pump, QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3;
    GridView* StringGrid1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    const pdc::FormEn14825Model& model() const { return model_; }
    void inizia() override;

    // "Esci", the close button and Esc: unsaved cells are asked about first.
    void reject() override;

  private:
    void push() override;
    // A value refused gets the cursor.
    void handled() override;
    void layOut();

    pdc::FormEn14825Model model_;
};

} // namespace pdc::gui

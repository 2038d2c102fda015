#pragma once
#include <QDialog>
#include <QPicture>

#include "gui/shell/gui_context.h"

class QPushButton;

namespace pdc::gui {

// The graph window: full screen, white, shows the chart routine set in app.charts.chartPainter. The chart
// is recorded once per activation into a picture that every paint shows again, so covering and uncovering
// the window keeps it. "STAMPA" prints the chart, "dxf" exports it as a DXF drawing.
class TForm8 : public QDialog {
    Q_OBJECT
  public:
    TForm8(Gui& gui, QWidget* parent = nullptr);
    ~TForm8() override;

    QPushButton* Button1; // "Uscita"
    QPushButton* BitBtn2; // "STAMPA"
    QPushButton* BitBtn1; // "dxf"

    // Activation: lays the window out and records the chart drawn on the screen.
    void inizia();
    void termina();       // closes the window
    void stampagrafico(); // prints the chart on one page
    void faidxf();        // exports the chart as DXF
    // Writes the DXF of the chart under the name chosen in the save dialog (".DXF" added when missing).
    void exportDxf(const QString& chosenName);

    const QPicture& picture() const { return picture_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    Gui& gui_;
    QPicture picture_;
    WindowOpenerOver opener_{gui_, this}; // how the engine shows a chart: it opens this window
};

} // namespace pdc::gui

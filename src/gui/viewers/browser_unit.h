#pragma once
#include <QDialog>
#include <QUrl>

#include "gui/shell/gui_context.h"

class QPushButton;
class QTextBrowser;

namespace pdc::gui {

// The documentation viewer: the program's HTML manual opened at the section of the window that asked
// for help (helpTopic), with printing.
class Tmiobrowser : public QDialog {
    Q_OBJECT
  public:
    Tmiobrowser(Gui& gui, QWidget* parent = nullptr);

    QTextBrowser* WebBrowser1;
    QPushButton* SpeedButton2; // "Esci"
    QPushButton* BitBtn1;      // "stampa"
    QPushButton* BitBtn2;      // "&Indietro": the page shown before the last link followed

    // Activation: builds the address from helpTopic, lays the window out and shows the page.
    void inizia();
    void SpeedButton2Click();
    void BitBtn1Click(); // print

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Gui& gui_;
};

} // namespace pdc::gui

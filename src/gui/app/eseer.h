#pragma once
#include <QImage>
#include <QWidget>

#include "gui/shell/gui_context.h"

class QLabel;
class QPushButton;

namespace pdc::gui {

// The main window: a full-screen launcher with the program's picture and one row of seven buttons that open
// the modal windows or end the program, and above the row's right end the button that puts the shipped
// catalogues back. Closing it ends the program.
class Teseer_form : public QWidget {
    Q_OBJECT
  public:
    explicit Teseer_form(Gui& gui);

    QLabel* Image1;
    QPushButton* BitBtn1; // "&Uscita"
    QPushButton* BitBtn2; // "archivio &PDC"
    QPushButton* BitBtn3; // "&Archivio Parz"
    QPushButton* BitBtn4; // "&Dati progetto"
    QPushButton* BitBtn5; // "Pa&reti "
    QPushButton* BitBtn6; // "&Materiali"
    QPushButton* BitBtn7; // "D&ocumentazione"
    QPushButton* BitBtn8; // "R&ipristina archivi", above the row at its right end

    // Activation: reference data (first time only), layout, picture and captions.
    void inizia();

    void uscita();
    void BitBtn3Click(); // heat-pump archive
    void fattore();      // part-load classes archive
    void BitBtn4Click(); // project data
    void input();        // walls
    void vai_materiali();
    void EXCEL(); // documentation
    // Places and captions the button row for the screen size.
    void layOut();
    // Puts the shipped catalogues (heat pumps, part-load classes, materials, walls) back over the user's
    // copies, after asking, and reads them again.
    void ripristinaArchivi();

  protected:
    void showEvent(QShowEvent* event) override;
    // Closing the main window ends the program: the open project's unsaved changes are resolved first.
    void closeEvent(QCloseEvent* event) override;
    // A size given by the window manager (maximized inside its frame): the window laid out again for it.
    void resizeEvent(QResizeEvent* event) override;

  private:
    void loadPicture();
    // The picture read, at its place for the window's room (hidden when there is none).
    void placePicture();
    void showArchiveWindow(std::uint8_t mode);

    Gui& gui_;
    bool referenceDataLoaded_ = false;
    QImage picture_;
    QSize laidOutFor_; // the room of the last layout
};

} // namespace pdc::gui

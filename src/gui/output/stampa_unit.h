#pragma once
#include <QDialog>

#include "engine/output/report_pages.h"
#include "gui/shell/gui_context.h"

class QMenu;
class QPushButton;
class QTextEdit;

namespace pdc::gui {

// The report window: shows the report buffer with its styles, editable; prints it, saves it as RTF, and
// cuts, copies and pastes through its right-button menu. Edits are not written back to the buffer.
class TForm_stampa : public QDialog {
    Q_OBJECT
  public:
    TForm_stampa(Gui& gui, QWidget* parent = nullptr);

    QTextEdit* RichEdit1;
    QPushButton* BitBtn1; // "Esci"
    QPushButton* BitBtn2; // "&Stampa"
    QPushButton* BitBtn3; // "salva su &File"
    QPushButton* BitBtn4; // "Esporta &PDF"
    QMenu* PopupMenu1;    // "taglia", "copia", "incolla"

    // Activation: lays the window out and shows the buffer again.
    void inizia();
    void BitBtn2Click(); // print, after the preview
    void BitBtn3Click(); // save as RTF
    void BitBtn4Click(); // export the printed pages as a PDF file
    // Saves the text shown, with its styles, as RTF under the chosen name (".rtf" added when missing).
    void saveAs(const QString& chosenName);
    // Writes the pages the printer would print as a PDF file under the chosen name (".pdf" added when
    // missing).
    void exportPdf(const QString& chosenName);
    // The text shown laid out on A4 pages, as printed and exported.
    pdc::ReportPagination pages() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Gui& gui_;
};

} // namespace pdc::gui

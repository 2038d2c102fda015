#pragma once
#include "engine/project/lista_scelgo.h"
#include "gui/shell/form_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pdc::gui {

// The chooser window: provinces and municipalities, heat pumps, stored charts or part-load classes by
// app.ui.chooserMode. A click on a line writes the choice into the project at once; "&Esci" closes. It
// mirrors Form3Model.
class TForm3 : public FormWindow, private pdc::WindowOpener {
    Q_OBJECT
  public:
    TForm3(Gui& gui, QWidget* parent = nullptr);

    QLabel* Label1; // heading of ListBox1
    QLabel* Label2; // heading of ListBox2
    QListWidget* ListBox1;
    QListWidget* ListBox2;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label7;
    QPlainTextEdit* Memo2;
    QCheckBox* CheckBox1;
    QLineEdit* Edit1;
    QPushButton* BitBtn1; // "&Esci"
    QPushButton* BitBtn2; // help
    QLabel* Label8;       // "&Cerca comune:"
    QLineEdit* Edit2;     // the search over the municipality list (location mode)

    // Shows only the municipality lines that match the text (all of them for an empty text); the lines
    // keep their numbers, so a click chooses as without the search.
    void searchMunicipalities(const QString& text);
    QPushButton* BitBtnClassifica; // "Classifica PDC" (heat-pump list only)

    pdc::Form3Model& model() { return model_; }

    // Activation: the lists of the mode filled, the current choice selected.
    void inizia() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void layOut();
    void push() override;

    void open(pdc::WindowId window) override;

    pdc::Form3Model model_;
    bool municipalitiesShown_ = false;
};

// "Studio": the four parametric studies, each showing its chart in the graph window; the main window's
// caption, repainted at each row, is their progress.
void runStudies(Gui& gui);

} // namespace pdc::gui

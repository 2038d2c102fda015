#pragma once
#include <array>
#include <memory>

#include "engine/project/dati_generali.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;

namespace pdc::gui {

// The general-data window: the project's parameters, location, heat pump, part-load class, notes and
// file, with the buttons that choose, load, save, calculate and chart. It mirrors DatiGeneraliModel and
// the window texts of app.ui; every decision is the model's.
class Tdatigenerali : public FormWindow, private pdc::DatiGeneraliHost {
    Q_OBJECT
  public:
    Tdatigenerali(Gui& gui, QWidget* parent = nullptr);
    ~Tdatigenerali() override;

    QLabel *Label1, *Label2, *Label3, *Label4, *Label6, *Label7, *Label8, *Label9, *Label10;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5;
    GridView* StringGrid3;
    QPlainTextEdit* Memo1;
    QListWidget* ListBox1;
    QCheckBox* CheckBox1;
    std::array<QPushButton*, 13> BitBtn{}; // BitBtn[1] ... BitBtn[12]
    // "Progetto": Nuovo progetto, Apri…, Salva, Salva con nome…, Progetti recenti.
    QMenuBar* menuBar;
    QMenu* menuProgetto;
    QMenu* menuRecenti;
    QAction *actionNuovo, *actionApri, *actionSalva, *actionSalvaConNome;
    QPushButton* BtnEconomici;     // opens "Parametri economici"
    QPushButton* BitBtnClassifica; // "Classifica PDC": the ranking of the catalogue

    pdc::DatiGeneraliModel& model() { return model_; }

    // Activation: layout, then the model's activation (stored project 1), then the controls filled.
    void inizia() override;
    // Before the program ends: the project's unsaved changes resolved. False when the user cancels.
    bool confirmQuit();
    // Leaving the window ("&Esci", the close button, Esc) asks about unsaved changes first.
    void reject() override;
    // "Salva con nome…" asked for from a window opened over this one (the building sheet of a project
    // without a file): the save dialog over that window, the project saved as this window's own command
    // saves it. True when saved.
    bool saveProjectAs(QWidget* over);

  private:
    void layOut();
    // The texts the user can edit (notes, file name) into app.ui, before every handler; the grid's cells
    // reach it as they are typed.
    void pull() override;
    // The model and app.ui into the controls, after every handler.
    void push() override;
    // The recent projects kept; a value refused gets the cursor.
    void handled() override;
    // The title after an edit: the unsaved-changes mark appears as soon as something is typed.
    void refreshTitle();
    void fillRecentMenu();
    void loadRecent();
    void storeRecent();

    // What the model opens.
    void open(pdc::WindowId window) override;
    std::optional<std::string> chooseProjectToOpen(std::string_view folder, std::string_view filter) override;
    std::optional<std::string> chooseProjectToSave(std::string_view folder, std::string_view filter,
                                                   std::string_view proposed) override;

    pdc::DatiGeneraliModel model_;
    QWidget* dialogOwner_ = nullptr; // the window the file dialogs stand over, when not this one
    QString memoShown_; // the notes as last shown: the memo is read back only when the user changed it
    bool pushing_ = false;
};

} // namespace pdc::gui

#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/shell/text_grid.h"
#include "engine/state/building_store.h"
#include "engine/state/window_opener.h"

namespace pdc {
struct AppState;
class TextGrid;

// The building heat-loss sheet window (form_fabbr, class Tform_fabbr). Its grid is the sheet grid of the
// building store (the computation reads it from there); this model holds the other texts and one method per
// event handler. The check box state is app.ui.buildingSheetChecked.
class FormFabbrModel {
  public:
    explicit FormFabbrModel(AppState& app);

    // Column widths as fractions of the default column, itself a fifth of the screen width.
    static constexpr std::array<double, 8> kColumnFactors{0.18, 1.4, 0.18, 0.32, 0.36, 0.25, 0.31, 0.46};

    std::string caption = "edificio";
    std::vector<std::string> elementList; // one line per element of the wall archive
    std::vector<std::string> elementTips; // the whole line of each element, names never shortened
    // Characters a line of the element list has room for in the window (0: no limit). Names take the
    // longest name's width, or what the room leaves them: a longer name then loses its middle.
    std::size_t elementLineRoom = 0;
    std::string checkBoxCaption = "considera il fabbisogno termico di questa maschera";
    std::string label = "psz=1";
    std::string esciESalvaCaption = "&ESCI E SALVA";
    std::string calcolaCaption = "&Calcola";
    // Alt+S: Alt+E is "&ESCI E SALVA"'s, and one letter opens one thing.
    std::string esciSenzaSalvareCaption = "ESCI &SENZA SALVARE";
    std::string cancelloRigaCaption = "c&Ancello riga ";
    std::string inseriscoRigaCaption = "&Inserisco riga";
    std::string stampaCaption = "s&Tampa";
    std::string helpCaption = "&Help";

    // The sheet grid (8 columns, rows 1..199).
    TextGrid& grid();

    // Activation: headings and row numbers, the element list, current row 1, then the project's ".sup".
    void inizia();
    // A cell selected: its row becomes the current row.
    void selectCell(int col, int row);
    // A click on element i of the list: its name, index and K into the current row, which takes its code.
    void elementClick(int index);
    // The check box set to ticked or not.
    void checkBoxClick(bool ticked);
    // "&ESCI E SALVA": the sheet saved beside the project (asking first when the file changed on disk since
    // it was read); a project without a file is first saved under a name the user chooses (saveProjectAs).
    // True when the window closes (the save succeeded).
    bool esciESalvaClick();
    // How a project without a file gets one: the general-data window's "Salva con nome" (the project saved
    // under a name the user chooses). True when saved. Unset, such a sheet cannot be saved and says why.
    std::function<bool()> saveProjectAs;
    // "&Calcola": a new report with the sheet's section, shown in the report window.
    void calcolaClick(WindowOpener& host);
    // "ESCI &SENZA SALVARE" (and closing the window): with unsaved edits, "Salvare le modifiche a …?":
    // Salva is esciESalvaClick, Non salvare puts the sheet back as it was opened (and the demand it gives
    // when ticked). True when the window closes.
    bool esciSenzaSalvareClick();
    // True when the sheet as it would be saved now differs from the sheet the window opened on or last
    // saved (Ht, which follows from the other columns, does not count on its own).
    bool hasUnsavedChanges() const;
    // The cell refused by the last handler (the window puts the cursor there); row 0 when none.
    int refusedRow = 0;
    int refusedCol = 0;
    // "c&Ancello riga ": the current row removed, the rows below move up with their element codes.
    void cancelloRigaClick();
    // "&Inserisco riga": the rows from the current one move down (the last is lost), the current one emptied.
    void inseriscoRigaClick();
    // "s&Tampa": the writer muted, then the sheet computed and its spreadsheet file written; nothing shown.
    void stampaClick();
    // "&Help": documentation topic 13.
    void helpClick(WindowOpener& host);

  private:
    bool checkCells();
    TextGrid openedGrid_;
    FixedTable<BuildingSheetRow, kSheetRowCapacity> openedRows_;
    std::vector<std::string> savedLines_;
    void moveRow(int from, int to);
    void emptyRow(int row);
    AppState& app_;
};

} // namespace pdc

#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/building/wall_k.h"
#include "engine/state/building_store.h"
#include "engine/state/window_opener.h"

namespace pdc {
struct AppState;

// The wall build-up window (kappa, class Tkappa): one element of the wall archive at a time in the layer
// grid, the materials list to pick layers from, the element list, and K. The element edited and the
// current layer row are wallEditorIndex and wallEditorRow of the building store.
class KappaModel {
  public:
    explicit KappaModel(AppState& app);

    // Column widths as fractions of the default column, itself an eleventh of the screen width.
    static constexpr std::array<double, 5> kColumnFactors{0.35, 3.1, 0.75, 0.73, 0.6};

    std::string caption;
    WallEditor editor; // layer grid, name field "parete corrente", the two radio groups
    std::string nameLabel = "parete corrente";
    std::string rowLabel; // "riga corrente=" + row
    std::string materialListHeading = "materiali";
    std::vector<std::string> materialList; // names of the materials catalogue
    std::string elementListHeading = "pareti(clic=carica)";
    std::vector<std::string> elementList; // one line per element 1..wallCount
    std::vector<std::string> elementTips; // the whole line of each element, names never shortened
    // Characters a line of the element list has room for in the window (0: no limit). Names take the
    // longest name's width, or what the room leaves them: a longer name then loses its middle.
    std::size_t elementLineRoom = 0;
    std::vector<std::string> note; // the read-only note
    std::string positionCaption = "disposizione parete";
    std::array<std::string, 3> positionItems{"Verticale", "Orizz basso", "Orizz alto"};
    std::string typeCaption = "tipo parete";
    std::array<std::string, 3> typeItems{"opaca", "trasparente", "ponte termico"};
    std::string calcolaCaption = "&Calcola parete corrente";
    std::string cancellaCaption = "C&Ancella riga corrente";
    std::string inserisceCaption = "&Inserisce una riga alla posizione corrente";
    std::string stampaCaption = "&Stampa";
    std::string helpCaption = "&Help";
    std::string esciSenzaSalvareCaption = "&ESCI senza salvare";
    std::string esciESalvaCaption = "Esci e sal&Va ";
    std::string nuovaPareteCaption = "&Nuova parete";

    // Activation: grid laid out and emptied, first radio items, both lists filled, element 1 loaded with K,
    // current row 1, caption "Archivio pareti numero pareti:" + count.
    void inizia();
    // A cell selected: rows 1..8 become the current row; rows 9 and 10 take no values (told to the user).
    void selectCell(int col, int row);
    // A click on material i of the list: its name and λ into the current row.
    void materialClick(int index);
    // A click on element i of the list: the grid stored into the element edited, element i loaded.
    void elementClick(int index);
    // "disposizione parete" set to position 1..3.
    void positionClick(int position);
    // "tipo parete" set to type 1..3.
    void typeClick(int wallType);
    // "&Calcola parete corrente" (a cell that is not a number is refused first).
    void calcolaClick();
    // "C&Ancella riga corrente": the rows below move up, row 8 emptied, K recomputed.
    void cancellaRigaClick();
    // "&Inserisce una riga alla posizione corrente": rows from the current one move down (row 8 lost), the
    // current row emptied, K recomputed.
    void inserisceRigaClick();
    // "&Stampa": the grid stored, then the archive report in the report window.
    void stampaClick(WindowOpener& host);
    // "&Help": documentation topic 4.
    void helpClick(WindowOpener& host);
    // "&ESCI senza salvare" (and closing the window): with unsaved changes, "Salvare le modifiche a …?":
    // Salva is esciESalvaClick, Non salvare gives up every change of this opening (the archive in memory as
    // it was). True when the window closes.
    bool esciSenzaSalvareClick();
    // "Esci e sal&Va ": the grid stored, the archive written (asking first when the file changed on disk
    // since it was read). Returns true when the window closes; a write failure raises IoError and the
    // window stays open.
    bool esciESalvaClick();
    // True when the archive as it would be saved now (the element in the grid stored) differs from the file
    // as read or last saved; K, which follows from the layers, does not count on its own.
    bool hasUnsavedChanges();
    // The cell refused by the last handler (the window puts the cursor there); row 0 when none.
    int refusedRow = 0;
    int refusedCol = 0;
    // "&Nuova parete": a new element at index wallCount + 1 (told and refused when the archive is full).
    void nuovaPareteClick();

  private:
    bool checkCells();
    std::vector<std::string> comparableLines();
    FixedTable<WallRecord, kWallCapacity> openedWalls_;
    std::uint16_t openedWallCount_ = 0;
    std::vector<std::string> savedLines_;
    void fillLists();
    void storeEditor();
    // The list line of element index, its name in at most room - 9 characters (0: the whole name).
    std::string elementLine(std::size_t index, std::size_t room) const;
    void moveRow(int from, int to);
    void emptyRow(int row);
    AppState& app_;
};

} // namespace pdc

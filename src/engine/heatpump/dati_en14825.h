#pragma once
#include <array>
#include <string>

#include "engine/heatpump/declared_data.h"
#include "engine/shell/text_grid.h"

namespace pdc {
struct AppState;

// The window of the declared EN 14825 data of one heat pump of the archive: one row per declared field,
// one column per application (35 and 55 °C); an empty cell is a field not declared. "Verifica" recomputes
// the seasonal figures from what is typed, "Memorizza" keeps it in the archive (written to the
// declared-data file when the archive window saves).
class FormEn14825Model {
  public:
    FormEn14825Model(AppState& app, int pump);

    std::string Caption;
    std::string Label1;                               // what the window holds and how to fill it
    std::array<std::string, kApplicationCount> Esito; // per application: the recomputed figures or why not
    std::string BitBtn1Caption;                       // "Esci"
    std::string BitBtn2Caption;                       // "Verifica"
    std::string BitBtn3Caption;                       // "Memorizza ed esci"
    TextGrid grid;                                    // heading row and column; cells (1..2, 1..22)

    // Activation: the heat pump's declared data into the grid, the figures shown.
    void inizia();
    // "Verifica": the figures of what is typed (nothing stored). False when a cell is not a number.
    bool verifica();
    // "Memorizza ed esci": what is typed becomes the heat pump's declared data (saved to the file with the
    // archive). False (nothing stored, the message names the field and the text, refusedRow/refusedCol the
    // cell) when a cell is not a number.
    bool memorizza();
    // "Esci" (and closing the window): with cells typed over and not stored, "Salvare le modifiche a …?":
    // Salva is memorizza, Non salvare leaves the declared data as they were. True when the window closes.
    bool esci();
    // True when a cell differs from what the window showed of the heat pump's data.
    bool hasUnsavedChanges() const;
    // The cell refused by the last "Verifica" or "Memorizza" (the window puts the cursor there); 0 when none.
    int refusedRow = 0, refusedCol = 0;

  private:
    bool readGrid(DeclaredSeasonalData& out);
    void showFigures(const DeclaredSeasonalData& d);
    AppState& app_;
    int pump_;
    TextGrid shown_; // the grid as it was filled from the stored data
};

// One line about the declared data of a heat pump, for the archive window: "dati EN 14825 non disponibili"
// or the declared and recomputed SCOP of each application.
std::string declaredDataSummary(const AppState& app, int pump);

} // namespace pdc

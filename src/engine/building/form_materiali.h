#pragma once
#include <array>
#include <string>

#include "engine/shell/text_grid.h"
#include "engine/state/building_store.h"
#include "engine/state/window_opener.h"

namespace pdc {
struct AppState;

// The materials window (materiali, class Tmateriali): the catalogue in an editable grid, saved back to
// "materiali.csv" or listed in the report. It holds the window's texts; the Qt window mirrors them and
// forwards its events to the handlers below.
class MaterialiModel {
  public:
    explicit MaterialiModel(AppState& app);

    // Column widths as fractions of the default column, itself 12 % of the screen width.
    static constexpr std::array<double, 5> kColumnFactors{0.5, 4, 1.2, 0.8, 1};

    std::string caption;
    // Headings in row 0, row numbers in column 0, one material per row. One row more than the window of the
    // catalogue's origin shows, so that a full catalogue of 200 materials is shown and saved whole.
    TextGrid grid{5, static_cast<int>(kMaterialCapacity) + 1};
    std::string esciCaption = "Esci";
    std::string salvaCaption = "Salva ed ESCI";
    std::string stampaCaption = "Stampa";

    // Activation: caption "materiali numero:" + count, headings, the catalogue in rows 1..count; the rows
    // below are emptied, so that a save never writes back a material no longer in the catalogue.
    void inizia();
    // "Esci" (and closing the window): with edits in the grid, "Salvare le modifiche a …?" (Salva is
    // salvaEdEsciClick, Non salvare closes without writing). True when the window closes.
    bool esciClick();
    // "Salva ed ESCI": the number cells checked (a decimal comma is taken as a point, any other text is
    // refused), then the grid written to "materiali.csv" (asking first when the file changed on disk since
    // it was read) and the catalogue reloaded from it. True when the window closes; a write failure raises
    // IoError and the window stays open.
    bool salvaEdEsciClick();
    // True when the grid differs from the catalogue it was filled from.
    bool hasUnsavedChanges() const;
    // The cell refused by the last handler (the window puts the cursor there); row 0 when none.
    int refusedRow = 0;
    int refusedCol = 0;
    // "Stampa": printer set-up (its answer unused), the listing of the catalogue in memory, the report
    // window.
    void stampaClick(WindowOpener& host);

  private:
    TextGrid shown_;
    AppState& app_;
};

} // namespace pdc

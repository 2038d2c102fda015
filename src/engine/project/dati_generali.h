#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/calculation/run.h"
#include "engine/project/recent_projects.h"
#include "engine/project/run_and_save.h"
#include "engine/shell/text_grid.h"
#include "engine/state/project_parameters.h"
#include "engine/state/project_record.h"
#include "engine/state/window_opener.h"

namespace pdc {
struct AppState;
struct AppliedLocation;
struct UiState;

// Filter of the project open and save dialogs.
inline constexpr std::string_view kProjectFileFilter =
    "dati generali (*.gen)|*.gen|dati generali (*.gen)|*.gen";

// Copies the parameter grid (app.ui.parameterGrid, rows 1..14) into the project record: rows 1-5 and 7-14
// as numbers typed with a decimal comma or point, row 6 as the climate zone cut to 5 characters. A cell that
// is not a number is refused: the user is told which field holds what text, nothing of the grid is taken,
// and the row is returned (0 when every cell was read).
int readParameterGrid(AppState& app);

// Copies the project record into the general-data window: grid rows 1..14 and their captions (rows that
// come from the location marked "* "), then applies the location, then the heat-pump and part-load names.
void showProjectInWindow(AppState& app);

// Shows an applied location in the general-data window: the location and reference names (Edit2, Edit3),
// the degree-day label (Label4) and grid rows 1, 4, 5, 6 and 7; nothing when no location was applied.
void showLocation(UiState& ui, const AppliedLocation& location);

// Fills the monthly table (3 columns, 15 rows): headings, the 12 months' heating and hot-water demand,
// kWh (width 5), and row 13 "TOTALE" with the yearly sums (width 7).
void showMonthlyTable(const AppState& app, TextGrid& table);

// True when the calculation has stored at least one chart (slot 1 of the graph list has a title).
bool graphListHasCharts(const AppState& app);

// The calculation "Calcola" runs: runCalculation, or one that does not save (calculateProject), or a test's;
// it returns the location it applied, which the window then shows.
using Calculation = std::function<AppliedLocation(AppState&, const RunOptions&)>;

// The "Calcola" sequence up to the report window: grid into the record, a new report, the calculation with
// the charts stored and the report full or simplified as "Stampa semplificata" says, the building-sheet
// section when the project's ".sup" exists and the sheet is ticked, the stored-projects summary, the check
// of the chosen heat pump ("Verifica scelta PDC") and the comparison with the gas boiler ("Confronto
// economico e ambientale"). The command line runs it as the window does; tests may pass their own
// calculation. False, with nothing calculated, when a cell of the grid is refused.
bool calcolaSequence(AppState& app, const Calculation& calculation = runCalculation);

// The building sheet the calculation report includes for a project file: its ".sup" companion when the
// name ends in ".GEN" (any case), otherwise none (empty).
std::string sheetCompanionForReport(std::string_view projectFileName);

// What the general-data window opens: the modal windows (open) and the file dialogs. The Qt window
// implements it; the defaults open nothing and confirm no dialog.
class DatiGeneraliHost : public WindowOpener {
  public:
    // Open dialog in folder with the filter; the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> chooseProjectToOpen(std::string_view folder, std::string_view filter) {
        (void)folder, (void)filter;
        return std::nullopt;
    }
    // Save dialog proposing a file name; the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> chooseProjectToSave(std::string_view folder, std::string_view filter,
                                                           std::string_view proposed) {
        (void)folder, (void)filter, (void)proposed;
        return std::nullopt;
    }
};

// The project name the window's title and questions use: the file name of the open project, or
// "nuovo progetto" for one not saved yet.
std::string projectDisplayName(std::string_view projectFile);

// The general-data window (datigenerali): its captions and lists, and one method per event handler. The
// project texts it shows (grid, edits, notes, Label4) live in app.ui, where the location and the project
// file also write them.
class DatiGeneraliModel {
  public:
    explicit DatiGeneraliModel(AppState& app);

    // Captions set at activation. Buttons by number: bitBtnCaption[1] is BitBtn1 ... [12] BitBtn12.
    std::string caption;
    std::string label1, label2, label3, label6, label7, label8, label9, label10;
    std::array<std::string, 13> bitBtnCaption;
    std::array<bool, 13> bitBtnVisible{};
    std::string checkBox1Caption;
    std::string economicButtonCaption; // the button that opens "Parametri economici"
    std::string classificaCaption;     // the button of the ranking of the catalogue
    bool checkBox1Checked = false;     // "Stampa semplificata": ticked exactly when the report is simplified
    std::vector<std::string> listBox1; // the stored projects, "esempio 1 Bologna" ...
    TextGrid stringGrid2{3, 15};       // the monthly table, not visible
    // The calculation "Calcola" runs (replaceable in tests), and the one it runs when the user keeps the
    // project's unsaved changes out of its file.
    Calculation calculation = runCalculation;
    Calculation calculationWithoutSaving = calculateProject;

    // Activation: captions, the grid from the record, the monthly table; at the first opening of the
    // session stored project 1 is loaded and shown, at a later one the project that is open is shown again
    // (it was saved or its changes given up when the window was left).
    void inizia();
    // "&Esci" (and closing the window): the grid back into the record, then unsaved changes resolved
    // (resolveUnsaved, given up ones taken back). True when the window closes.
    bool BitBtn1Click(DatiGeneraliHost& host);
    // "Ed&ificio": the building sheet; its specific demand when ticked, shown in row 12.
    void BitBtn3Click(DatiGeneraliHost& host);
    // "scelta &Localita": the chooser in location mode, then the location applied.
    void scelgoloc(DatiGeneraliHost& host);
    // "scelta P&DC": the chooser in heat-pump mode, then the pump's name in Edit1.
    void BitBtn6Click(DatiGeneraliHost& host);
    // "scelta par&Zial": the chooser in part-load mode, then the class's name in Edit4.
    void scelgo_parz(DatiGeneraliHost& host);
    // "Le&ggi progetto" ("Apri…"): unsaved changes resolved, the open dialog, then loadChosenProject; the
    // file joins the recent projects.
    void BitBtn7Click(DatiGeneraliHost& host);
    // "&Salva progetto" ("Salva con nome…"): proposeSaveName, the save dialog, then saveChosenName. True when
    // saved.
    bool BitBtn8Click(DatiGeneraliHost& host);
    // "D&ocumentazione": topic 7.
    void vai_help(DatiGeneraliHost& host);
    // "Stampa semplificata" clicked to the state ticked.
    void vai_completo(bool ticked);
    // Stored-project list, item k = 1..8: unsaved changes resolved, then that stored project loaded and
    // shown.
    void carica_esempio(int k, DatiGeneraliHost& host);
    void carica_esempio(int k);
    // "Grafici": the chooser in chart mode, or "nessun grafico in memoria!".
    void BitBtn12Click(DatiGeneraliHost& host);
    // "Parametri economici": the figures of the comparison with the gas boiler and of the incentive.
    void parametriEconomici(DatiGeneraliHost& host);
    // "Calcola": calcolaSequence, then the report window. The calculation saves the project into its file:
    // with unsaved changes the user first says whether they go into it ("Salva e calcola") or the file
    // stays as it is ("Calcola senza salvare"); when the file was changed on disk since it was read, he
    // says whether the calculation may save over it.
    void BitBtn11Click(DatiGeneraliHost& host);
    // "Classifica PDC": the grid into the record (a refused cell stops it), the ranking window, then the
    // heat pump chosen there in Edit1.
    void classificaClick(DatiGeneraliHost& host);

    // "Nuovo progetto": unsaved changes resolved, then the default project, with no file and no notes.
    void nuovoProgetto(DatiGeneraliHost& host);
    // "Salva": the project saved into its own file (asking first when the file changed on disk since it was
    // read); a project without file goes to BitBtn8Click. True when saved.
    bool salva(DatiGeneraliHost& host);
    // "Progetti recenti", entry i (0 = the most recent): unsaved changes resolved, then that project loaded;
    // a file no longer there is told and leaves the list.
    void apriRecente(std::size_t i, DatiGeneraliHost& host);
    // Before the program ends: unsaved changes resolved. False when the user cancels (the program goes on).
    bool confermaUscita(DatiGeneraliHost& host);

    // True when the project differs from what was last loaded, saved or started: a cell typed, the notes,
    // a choice of location, heat pump or class, the check boxes, a calculation not saved.
    bool hasUnsavedChanges() const;
    // The window's title: "Dati generali - " + projectDisplayName, and " *" while there are unsaved changes.
    std::string title() const;
    // When there are unsaved changes, asks "Salvare le modifiche a …?": Salva saves (salva), Non salvare
    // goes on without saving, Annulla stops. True when the caller may go on.
    bool resolveUnsaved(DatiGeneraliHost& host);
    // The row of the parameter grid refused by the last handler (the window puts the cursor there), 0 when
    // none.
    int refusedRow = 0;
    // The last projects opened or saved, most recent first (the window keeps them in the user's settings).
    RecentProjects recent;

    // The notes replaced by those of the project at path, the project shown.
    void loadChosenProject(std::string_view path);
    // The file name the save dialog proposes: Edit5 without a final ".GEN" (removed from Edit5 too) + ".gen".
    std::string proposeSaveName();
    // The chosen name cut to 130 characters, ".GEN" appended unless it ends so (any case); the grid read
    // and the project saved under it, with its building sheet when it has one; the project then names that
    // file. Returns the final name (empty when a cell of the grid was refused).
    std::string saveChosenName(std::string_view chosen);

  private:
    // What "unsaved" is measured against, and what giving changes up brings back.
    struct SavedState {
        ProjectRecord record;
        std::vector<std::string> notes;
        bool buildingSheetChecked = false;
        bool temperatureShiftChecked = false;
        std::string projectFileEdit;
        ProjectParameters parameters;
        std::string fingerprint;
    };
    std::string fingerprint() const;
    void markSaved();
    void giveUpChanges();
    bool readGrid();
    bool firstOpeningDone_ = false;
    bool baselineTaken_ = false; // nothing is unsaved before the window first shows a project
    SavedState saved_;
    AppState& app_;
};

} // namespace pdc

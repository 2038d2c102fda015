#pragma once
#include <string>
#include <vector>

#include "engine/shell/text_grid.h"
#include "engine/state/heatpump_store.h"
#include "engine/state/window_opener.h"

namespace pdc {
struct AppState;

// A label or a button of a window: its caption and whether it is shown.
struct FormControl {
    std::string caption;
    bool visible = true;
};

// A string grid of a window: its cells (row 0 and, where fixedCols is 1, column 0 are the headings) and
// whether it is shown.
struct FormGrid {
    TextGrid cells;
    int fixedCols = 1;
    int fixedRows = 1;
    bool visible = true;
    bool editable = true;        // false: every cell shown only (values derived from others)
    std::vector<int> lockedRows; // rows shown but not typed in, though the grid is editable
};

// The archive window (TForm4): edits the heat-pump archive (modes 1 and 2, following the table type of the
// heat pump shown) and the part-load classes (mode 3), one element at a time. The table-type switch is a
// view: a heat pump keeps its own type and values unless values typed in the other view are stored. It holds
// every text of the window; the Qt window mirrors it and forwards its events to the handlers below. The mode,
// the element shown and the selected column live in app.ui, where the chart routines read them.
class Form4Model {
  public:
    explicit Form4Model(AppState& app);

    // Window texts (Windows-1252), named as the window names its controls.
    std::string Caption;
    FormControl Label1, Label2, Label3, Label4, Label5, Label6, Label8;
    FormControl BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8;
    FormGrid StringGrid1; // power table (modes 1, 2) or class points (mode 3)
    FormGrid StringGrid2; // COP table
    FormGrid StringGrid3; // the three powers at 7 °C (mode 2)
    FormGrid StringGrid4; // the three COPs at 7 °C (mode 2)
    std::string Edit1;    // name of the element shown
    // The declared EN 14825 data of the heat pump shown: a summary line and the button that opens their
    // window (heat-pump modes only).
    FormControl LabelEn14825, BitBtnEn14825;
    struct {
        std::string caption;
        std::vector<std::string> items;
        int itemIndex = -1; // 0 UNI values, 1 values at 7 °C, -1 none (an empty slot)
        bool visible = true;
    } RadioGroup1;

    // Activation: element 1, captions, grids laid out for the mode.
    void inizia();
    // "Avanti": stores the element shown and shows the next one. At the last slot of the heat-pump archive,
    // and on an empty slot not yet given a name and a table type, it stays where it is and says why.
    void avanti();
    // "Indietro": stores the element shown and shows the previous one.
    void indietro();
    // "grafico": tells the graph window which chart to draw (chartPainter) and opens it; the grid edits are
    // not stored first.
    void BitBtn3Click();
    // "Esci e salva": stores the element shown, then appends the archive lines to the report and rewrites
    // "semplificato_nuovo.csv" (modes 1, 2) or writes the part-load classes to "onoffinverter.csv" (mode 3).
    // A file changed on disk since it was read is not written over without asking. True when the window
    // closes.
    bool BitBtn6Click();
    // "Esci" (and closing the window): with unsaved changes, "Salvare le modifiche a …?": Salva is
    // BitBtn6Click, Non salvare gives every change of this opening up (the archive in memory as it was).
    // True when the window closes.
    bool BitBtn1Click();
    // True when something typed is not stored yet or the archive in memory differs from its file.
    bool hasUnsavedChanges() const;
    // "Calcola": the two tables derived from the values at 7 °C and the base curves, shown in the grids
    // and not stored.
    void BitBtn8Click();
    // Table-type switch, item 0 UNI values, item 1 values at 7 °C: the heat pump shown in that view (its
    // UNI rows taken from its 17-row table, or its 7 °C values and the 17 rows the calculation interpolates).
    // The pump's tables and type change only when values typed in that view are stored. An empty slot takes
    // the type at once.
    void vai_commutazione(int item);
    // "&Documentazione": sets the help topic (5, or 6 for the part-load classes) and opens the viewer.
    void vai_help();
    // Cell selection in StringGrid1 or StringGrid2: a hot-source column 1..3 becomes the chart's column.
    void seleziona(int col, int row);
    // "dati EN 14825": opens the declared-data window of the heat pump shown (app.ui.declaredDataPump),
    // then shows its summary again.
    void datiEn14825();

    // The mode (1, 2, 3) and the element shown.
    int mode() const;
    int record() const;

    // Set by the window: opens the documentation viewer on helpTopic and the declared-data window. Unset
    // (tests, headless), "vai_help" only sets the topic. The graph window is opened through the chart
    // store's windows.
    WindowOpener* opener = nullptr;

  private:
    void layoutGrids();
    void showRecord(int n);
    void showPumpInView(const HeatPumpRecord& pump);
    void rememberShown();
    bool edited(const FormGrid& grid, const TextGrid& shown) const;
    bool storeRecord(int n);
    bool readCell(const FormGrid& grid, int col, int row, double& value);
    bool readKept(const FormGrid& grid, const TextGrid& shown, int col, int row, double current,
                  double& value);
    bool heatPumpMode() const;
    int elementCount() const;
    std::string filePath() const;
    std::string declaredDataPath() const;
    std::vector<std::string> fileLines() const;
    void markSaved();

    // What the grids showed of the element (a cell typed over is one that differs), and the archive as
    // its file holds it and as it was when the window opened.
    TextGrid shown1_, shown2_, shown3_, shown4_;
    std::string shownName_;
    std::vector<std::string> savedLines_;
    FixedTable<HeatPumpRecord, kHeatPumpCapacity> openedPumps_;
    std::uint16_t openedPumpCount_ = 0;
    FixedTable<PartLoadClass, kPartLoadClassCapacity> openedClasses_;
    // The declared EN 14825 data as their file holds them and as they were when the window opened.
    std::vector<std::string> savedDeclaredLines_;
    FixedTable<DeclaredSeasonalData, kHeatPumpCapacity> openedDeclared_;
    AppState& app_;
};

} // namespace pdc

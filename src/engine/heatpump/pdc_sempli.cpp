#include "engine/heatpump/pdc_sempli.h"

#include <algorithm>
#include <cmath>

#include "engine/heatpump/dati_en14825.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/encoding.h"
#include "engine/shell/process_files.h"
#include "engine/shell/questions.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

constexpr int kModeUni = 1;
constexpr int kModeNominal = 2;
constexpr int kModePartLoad = 3;
constexpr int kClassesShown = 5; // the classes the window steps through and saves
constexpr int kHelpHeatPumps = 5;
constexpr int kHelpPartLoad = 6;

std::string wholeText(double value) {
    return formatInt(static_cast<long long>(value), 0);
}

// A grid cell as a number: blanks around it are ignored, a comma stands for the decimal point, an empty
// cell is 0. False for any other text, and for a number too large to be a double.
bool cellValue(const std::string& text, double& value) {
    if (trim(text).empty()) {
        value = 0;
        return true;
    }
    return parseTypedNumber(text, value);
}

// The rows of a type-2 table that stand at the cold-source temperatures of a UNI table (-10, -7, 2, 7, 12,
// 16 °C).
std::size_t nominalRowAt(double coldTemp) {
    for (std::size_t r = 0; r < kNominalColdAxis.size(); ++r)
        if (kNominalColdAxis[r] == coldTemp) return r + 1;
    return 1;
}
constexpr std::size_t kUniRow7 = 4; // the 7 °C row of a UNI table

} // namespace

Form4Model::Form4Model(AppState& app) : app_(app) {
    Label1.caption = "denominazione";
    Label3.caption = "COP";
    Label5.caption = "per visualizzare il grafico clicca prima sulla colonna";
    Label8.caption = "COP";
    BitBtn1.caption = "Esci";
    BitBtn2.caption = "Avanti";
    BitBtn2.visible = false; // a leftover of the window's design: never shown, no action
    BitBtn3.caption = "grafico";
    BitBtn4.caption = "Avanti";
    BitBtn5.caption = "Indietro";
    BitBtn6.caption = "Esci e salva";
    BitBtn7.caption = "&Documentazione";
    BitBtn8.caption = "Calcola";
    RadioGroup1.caption = "scelta  dati";
    RadioGroup1.items = {W("valori UNI(da -7°C a 12°C)"), W("valori a 7°C")};
    BitBtnEn14825.caption = "dati EN 14825";
    StringGrid3.cells.resize(4, 2);
    StringGrid4.cells.resize(4, 2);
}

int Form4Model::mode() const {
    return app_.ui.archiveWindowMode;
}
int Form4Model::record() const {
    return app_.ui.archiveWindowRecord;
}
bool Form4Model::heatPumpMode() const {
    return mode() != kModePartLoad;
}
int Form4Model::elementCount() const {
    return heatPumpMode() ? app_.heatPumps.heatPumpCount : kClassesShown;
}

void Form4Model::inizia() {
    // The main window opens the archive in mode 1 or 3; any other value is the heat-pump archive.
    if (mode() < kModeUni || mode() > kModePartLoad) app_.ui.archiveWindowMode = kModeUni;
    app_.ui.archiveWindowRecord = 1;
    bool classes = mode() == kModePartLoad;
    Caption = classes ? "fattori di correzione COP" : "Archivio pompe di calore";
    Label2.caption = classes ? "fattori di correzione COP" : "potenza termica[kw]";
    Label6.caption = Label2.caption;
    app_.ui.archiveSelectedColumn = 1;
    openedPumps_ = app_.heatPumps.heatPumpArchive;
    openedPumpCount_ = app_.heatPumps.heatPumpCount;
    openedClasses_ = app_.heatPumps.partLoadClasses;
    openedDeclared_ = app_.heatPumps.declaredData;
    savedLines_ = fileLines();
    savedDeclaredLines_ = declaredDataLines(app_.heatPumps);
    layoutGrids();
    showRecord(1);
}

std::string Form4Model::filePath() const {
    return heatPumpMode() ? app_.folders.archivesFolder + "semplificato_nuovo.csv" : partLoadFilePath(app_);
}

std::string Form4Model::declaredDataPath() const {
    return app_.folders.archivesFolder + std::string(kDeclaredDataFile);
}

std::vector<std::string> Form4Model::fileLines() const {
    return heatPumpMode() ? heatPumpArchiveLines(app_.heatPumps) : partLoadClassLines(app_.heatPumps);
}

void Form4Model::markSaved() {
    savedLines_ = fileLines();
    openedPumps_ = app_.heatPumps.heatPumpArchive;
    openedPumpCount_ = app_.heatPumps.heatPumpCount;
    openedClasses_ = app_.heatPumps.partLoadClasses;
    openedDeclared_ = app_.heatPumps.declaredData;
    savedDeclaredLines_ = declaredDataLines(app_.heatPumps);
}

void Form4Model::layoutGrids() {
    const int m = mode();
    const bool classes = m == kModePartLoad;
    const bool nominal = m == kModeNominal;

    if (classes) {
        StringGrid1.cells.resize(3, 8);
        StringGrid1.fixedCols = 0;
        StringGrid1.cells.clear();
        StringGrid1.cells.set(0, 0, "progr");
        StringGrid1.cells.set(1, 0, "carico%");
        StringGrid1.cells.set(2, 0, "fatt correz");
        StringGrid1.editable = true;
        StringGrid1.lockedRows = {7};
    } else {
        const int rows =
            nominal ? static_cast<int>(kNominalColdAxis.size()) : static_cast<int>(kUniColdAxis.size());
        for (FormGrid* g : {&StringGrid1, &StringGrid2}) {
            g->cells.resize(4, rows + 1);
            g->fixedCols = 1;
            g->cells.clear();
            g->cells.set(0, 0, "TA/TW");
            for (int h = 1; h <= 3; ++h)
                g->cells.set(h, 0, wholeText(kHotAxis[h - 1]));
            for (int r = 1; r <= rows; ++r)
                g->cells.set(0, r, wholeText(nominal ? kNominalColdAxis[r - 1] : kUniColdAxis[r - 1]));
            // The 17 rows follow the values at 7 °C (typed in the small grids); the UNI rows at -10 and 16 °C
            // follow the -7/2 and 7/12 °C slopes, as the archive file gives them at the next start.
            g->editable = !nominal;
            g->lockedRows = nominal ? std::vector<int>{} : std::vector<int>{1, 6};
        }
    }
    for (FormGrid* g : {&StringGrid3, &StringGrid4}) {
        g->cells.clear();
        g->cells.set(0, 0, "TW");
        for (int h = 1; h <= 3; ++h)
            g->cells.set(h, 0, wholeText(kHotAxis[h - 1]));
    }

    Label3.visible = StringGrid2.visible = !classes;
    RadioGroup1.visible = !classes;
    Label5.visible = !classes;
    Label6.visible = Label8.visible = StringGrid3.visible = StringGrid4.visible = BitBtn8.visible = nominal;
    LabelEn14825.visible = BitBtnEn14825.visible = !classes;
}

void Form4Model::showRecord(int n) {
    app_.ui.archiveWindowRecord = static_cast<std::uint16_t>(n);
    if (heatPumpMode()) {
        const HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(n)];
        // An empty slot has no type: it keeps the mode, and so the layout, of the element shown before it.
        if (pump.tableType == kTableUni || pump.tableType == kTableNominal)
            app_.ui.archiveWindowMode = static_cast<std::uint8_t>(pump.tableType);
    }
    layoutGrids();

    Label4.caption = "elemento:" + formatInt(n, 2) + " di:" + formatInt(elementCount(), 2);
    BitBtn5.visible = n > 1;
    BitBtn4.visible = !(mode() == kModePartLoad && n >= kClassesShown);

    if (heatPumpMode()) {
        showPumpInView(app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(n)]);
        LabelEn14825.caption = declaredDataSummary(app_, n);
    } else {
        const PartLoadClass& cls = app_.heatPumps.partLoadClasses[static_cast<std::size_t>(n)];
        for (int r = 1; r <= static_cast<int>(kPartLoadFilePoints); ++r) {
            auto i = static_cast<std::size_t>(r);
            StringGrid1.cells.set(0, r, formatInt(r, 0));
            StringGrid1.cells.set(1, r, formatExact(cls.load[i], 5, 1));
            StringGrid1.cells.set(2, r, formatExact(cls.factor[i], 5, 1));
        }
        Edit1 = cls.name;
    }
    rememberShown();
}

// The heat pump shown in the view of the mode: its own table in its own type's view; in the other view the
// same pump as that view shows one (its UNI rows out of the 17, or its 7 °C row and the 17 rows the
// calculation interpolates from its UNI table).
void Form4Model::showPumpInView(const HeatPumpRecord& pump) {
    const bool nominalView = mode() == kModeNominal;
    const bool ownView =
        pump.tableType == kTableEmpty || pump.tableType == (nominalView ? kTableNominal : kTableUni);
    RadioGroup1.itemIndex = nominalView ? 1 : 0;
    if (pump.tableType == kTableEmpty) RadioGroup1.itemIndex = -1;
    const int rows = StringGrid1.cells.rowCount() - 1;
    for (int h = 1; h <= 3; ++h) {
        auto c = static_cast<std::size_t>(h);
        for (int r = 1; r <= rows; ++r) {
            auto row = static_cast<std::size_t>(r);
            double power = pump.power[row][c], cop = pump.cop[row][c];
            if (!ownView && !nominalView) {
                // A type-2 pump in the UNI view: its rows at -10, -7, 2, 7, 12 and 16 °C.
                std::size_t from = nominalRowAt(kUniColdAxis[row - 1]);
                power = pump.power[from][c];
                cop = pump.cop[from][c];
            } else if (!ownView) {
                // A type-1 pump in the 7 °C view: what the calculation reads at each of the 17 temperatures.
                const int slot = record();
                power = heatPumpPower(app_, slot, kNominalColdAxis[row - 1], kHotAxis[c - 1]);
                cop = heatPumpCop(app_, slot, kNominalColdAxis[row - 1], kHotAxis[c - 1]);
            }
            // Rows that can be typed in show every decimal of the value, so an untouched cell is stored back
            // unchanged.
            const bool typed = !nominalView && r != 1 && r != static_cast<int>(kUniRows);
            StringGrid1.cells.set(h, r, typed ? formatExact(power, 7, 3) : formatReal(power, 7, 3));
            StringGrid2.cells.set(h, r, typed ? formatExact(cop, 7, 3) : formatReal(cop, 7, 3));
        }
        if (nominalView) {
            const bool own = pump.tableType != kTableUni;
            StringGrid3.cells.set(h, 1,
                                  formatExact(own ? pump.nominalPower[c] : pump.power[kUniRow7][c], 6, 2));
            StringGrid4.cells.set(h, 1, formatExact(own ? pump.nominalCop[c] : pump.cop[kUniRow7][c], 6, 2));
        }
    }
    Edit1 = pump.name;
}

void Form4Model::rememberShown() {
    shown1_ = StringGrid1.cells;
    shown2_ = StringGrid2.cells;
    shown3_ = StringGrid3.cells;
    shown4_ = StringGrid4.cells;
    shownName_ = Edit1;
}

bool Form4Model::edited(const FormGrid& grid, const TextGrid& shown) const {
    if (!grid.editable || grid.cells.rowCount() != shown.rowCount() ||
        grid.cells.colCount() != shown.colCount())
        return false;
    for (int r = grid.fixedRows; r < grid.cells.rowCount(); ++r) {
        if (std::find(grid.lockedRows.begin(), grid.lockedRows.end(), r) != grid.lockedRows.end()) continue;
        for (int c = grid.fixedCols; c < grid.cells.colCount(); ++c)
            if (grid.cells.cell(c, r) != shown.cell(c, r)) return true;
    }
    return false;
}

bool Form4Model::readCell(const FormGrid& grid, int col, int row, double& value) {
    const std::string& text = grid.cells.cell(col, row);
    const bool ambiguous = grid.cells.typed(col, row) && isAmbiguousNumber(text);
    const bool read = !ambiguous && cellValue(text, value);
    // What a heat pump or a class can have: powers up to 1000 kW, COPs from 0.5 to 15, loads up to 100 %
    // and factors up to 200 %; none negative (0 is the empty cell, no value). These are the archive
    // reader's limits: a value it would refuse at the next start is never saved.
    const ValueRange range = mode() == kModePartLoad ? ValueRange{0, col == 1 ? 100.0 : 200.0, true}
                             : (&grid == &StringGrid1 || &grid == &StringGrid3)
                                 ? ValueRange{0, 1000, true}
                                 : ValueRange{0, 15, true, 0.5};
    if (read && rangeRefusal("", text, value, range).empty()) return true;
    std::string where;
    if (&grid == &StringGrid1)
        where = Label2.caption;
    else if (&grid == &StringGrid2)
        where = Label3.caption;
    else
        where = (&grid == &StringGrid3 ? Label6.caption : Label8.caption) + W(" a 7°C");
    if (grid.fixedCols > 0 && !grid.cells.cell(0, row).empty())
        where += ", TA " + grid.cells.cell(0, row);
    else if (grid.fixedCols == 0)
        where += ", riga " + formatInt(row, 0);
    where += (grid.fixedCols > 0 ? ", TW " : ", ") + grid.cells.cell(col, 0);
    app_.messages.show(ambiguous ? ambiguityText(where, text)
                       : read    ? rangeRefusal(where, text, value, range)
                                 : refusalText(where, text));
    return false;
}

// A cell as it is to be stored: the value it was shown from when it was not typed over (every decimal
// kept), otherwise the number typed.
bool Form4Model::readKept(const FormGrid& grid, const TextGrid& shown, int col, int row, double current,
                          double& value) {
    if (shown.rowCount() == grid.cells.rowCount() && grid.cells.cell(col, row) == shown.cell(col, row)) {
        value = current;
        return true;
    }
    return readCell(grid, col, row, value);
}

bool Form4Model::storeRecord(int n) {
    const auto slot = static_cast<std::size_t>(n);
    // Every cell is read before anything is stored, so a bad cell leaves the element as it was.
    if (mode() == kModeUni) {
        HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[slot];
        const bool own = pump.tableType != kTableNominal;
        // In the view of the other type a pump changes only when values were typed there.
        const bool convert = !own && (edited(StringGrid1, shown1_) || edited(StringGrid2, shown2_));
        if (own || convert) {
            PerformanceGrid power = pump.power, cop = pump.cop;
            for (std::size_t r = 2; r < kUniRows; ++r)
                for (std::size_t h = 1; h <= kHotColumns; ++h) {
                    const int c = static_cast<int>(h), row = static_cast<int>(r);
                    const std::size_t from = own ? r : nominalRowAt(kUniColdAxis[r - 1]);
                    if (!readKept(StringGrid1, shown1_, c, row, pump.power[from][h], power[r][h]))
                        return false;
                    if (!readKept(StringGrid2, shown2_, c, row, pump.cop[from][h], cop[r][h])) return false;
                }
            if (convert) {
                for (std::size_t r = kUniRows + 1; r <= kTableRows; ++r)
                    for (std::size_t h = 1; h <= kHotColumns; ++h)
                        power[r][h] = cop[r][h] = 0;
                pump.tableType = kTableUni;
            }
            const bool changed = convert || edited(StringGrid1, shown1_) || edited(StringGrid2, shown2_);
            pump.power = power;
            pump.cop = cop;
            if (changed) {
                extrapolateUniRows(pump, PerformanceTable::power);
                extrapolateUniRows(pump, PerformanceTable::cop);
            }
        }
    } else if (mode() == kModeNominal) {
        HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[slot];
        const bool own = pump.tableType != kTableUni;
        const bool typed = edited(StringGrid3, shown3_) || edited(StringGrid4, shown4_);
        if (own || typed) {
            FixedTable<double, kHotColumns> power, cop;
            for (std::size_t h = 1; h <= kHotColumns; ++h) {
                const double shownPower = own ? pump.nominalPower[h] : pump.power[kUniRow7][h];
                const double shownCop = own ? pump.nominalCop[h] : pump.cop[kUniRow7][h];
                if (!readKept(StringGrid3, shown3_, static_cast<int>(h), 1, shownPower, power[h]))
                    return false;
                if (!readKept(StringGrid4, shown4_, static_cast<int>(h), 1, shownCop, cop[h])) return false;
            }
            pump.nominalPower = power;
            pump.nominalCop = cop;
            if (!own) pump.tableType = kTableNominal;
            // The tables follow the values at 7 °C at once, as the archive file gives them at the next start:
            // otherwise the calculation would go on with the tables of the values replaced.
            if (pump.tableType == kTableNominal && (typed || !own)) {
                deriveFromNominal(pump, PerformanceTable::power, app_.heatPumps.baseCurves);
                deriveFromNominal(pump, PerformanceTable::cop, app_.heatPumps.baseCurves);
            }
        }
    } else {
        PartLoadClass& cls = app_.heatPumps.partLoadClasses[slot];
        FixedTable<double, kPartLoadPoints> load = cls.load, factor = cls.factor;
        for (std::size_t r = 1; r <= kPartLoadFilePoints; ++r) {
            // Every decimal typed is kept (92.5 stays 92.5).
            if (!readKept(StringGrid1, shown1_, 1, static_cast<int>(r), cls.load[r], load[r])) return false;
            if (!readKept(StringGrid1, shown1_, 2, static_cast<int>(r), cls.factor[r], factor[r]))
                return false;
        }
        cls.load = load;
        cls.factor = factor;
        cls.name = cut(Edit1, kNameMax);
        rememberShown();
        return true;
    }

    HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[slot];
    pump.name = archiveName(Edit1);
    // A heat pump filled in the first empty slot after the archive joins it once it has a name and a table
    // type, so the chooser offers it and the save writes it in its place.
    bool complete =
        (pump.tableType == kTableUni || pump.tableType == kTableNominal) && !trim(pump.name).empty();
    if (complete && n > app_.heatPumps.heatPumpCount)
        app_.heatPumps.heatPumpCount = static_cast<std::uint16_t>(n);
    rememberShown();
    return true;
}

void Form4Model::avanti() {
    const int n = record();
    if (mode() == kModePartLoad && n >= kClassesShown) return; // the button is hidden there
    if (!storeRecord(n)) return;
    if (heatPumpMode()) {
        if (n >= static_cast<int>(kHeatPumpCapacity)) {
            app_.messages.show(W("L'archivio contiene al massimo ") + formatInt(kHeatPumpCapacity, 0) +
                               W(" pompe di calore: questo è l'ultimo elemento."));
            showRecord(n);
            return;
        }
        // Beyond the archive only one empty slot is offered at a time, so the archive never has holes.
        if (n > app_.heatPumps.heatPumpCount) {
            app_.messages.show(W("Elemento vuoto: inserisci la denominazione e scegli il tipo di dati "
                                 "prima di passare al successivo."));
            showRecord(n);
            return;
        }
    }
    showRecord(n + 1);
}

void Form4Model::indietro() {
    const int n = record();
    if (n <= 1) return; // the button is hidden at element 1
    if (!storeRecord(n)) return;
    showRecord(n - 1);
}

void Form4Model::BitBtn3Click() {
    app_.charts.chartPainter =
        mode() == kModePartLoad ? ChartPainter::PartLoadChart : ChartPainter::HeatPumpChart;
    if (app_.charts.windows) app_.charts.windows->open(WindowId::Graph);
}

bool Form4Model::BitBtn6Click() {
    if (!storeRecord(record())) return false;
    // Another program saving the same catalogue waits until this one has checked and written its files.
    FolderLock lock(app_.folders.archivesFolder);
    // The declared EN 14825 data are saved with the heat-pump archive: a change of either file by another
    // copy is asked about.
    const DiskChoice choice =
        heatPumpMode() ? confirmOverwrite(app_.disk, app_.messages, {filePath(), declaredDataPath()})
                       : confirmOverwrite(app_.disk, app_.messages, {filePath()});
    switch (choice) {
    case DiskChoice::Overwrite:
        break;
    case DiskChoice::Reload: {
        // The files as the other program left them, in place of what was edited here.
        if (heatPumpMode()) {
            readHeatPumpArchive(app_, "semplificato_nuovo.csv");
            readDeclaredData(app_);
        } else
            readPartLoadClasses(app_, kPartLoadFileName);
        markSaved();
        const int n = std::min(record(), std::max(1, elementCount()));
        showRecord(n);
        return false;
    }
    case DiskChoice::Cancel:
        return false;
    }
    if (mode() == kModePartLoad)
        writePartLoadClasses(app_);
    else
        writeHeatPumpArchive(app_);
    markSaved();
    return true;
}

bool Form4Model::hasUnsavedChanges() const {
    if (Edit1 != shownName_) return true;
    if (heatPumpMode()) {
        if (mode() == kModeUni && (edited(StringGrid1, shown1_) || edited(StringGrid2, shown2_))) return true;
        if (mode() == kModeNominal && (edited(StringGrid3, shown3_) || edited(StringGrid4, shown4_)))
            return true;
    } else if (edited(StringGrid1, shown1_)) {
        return true;
    }
    if (heatPumpMode() && declaredDataLines(app_.heatPumps) != savedDeclaredLines_) return true;
    return fileLines() != savedLines_;
}

bool Form4Model::BitBtn1Click() {
    if (!hasUnsavedChanges()) return true;
    switch (askSaveChanges(app_.messages, fileNameOf(filePath()))) {
    case SaveChoice::Save:
        return BitBtn6Click();
    case SaveChoice::Discard:
        app_.heatPumps.heatPumpArchive = openedPumps_;
        app_.heatPumps.heatPumpCount = openedPumpCount_;
        app_.heatPumps.partLoadClasses = openedClasses_;
        app_.heatPumps.declaredData = openedDeclared_;
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void Form4Model::BitBtn8Click() {
    if (mode() != kModeNominal) return; // the button is shown in mode 2 only
    FixedTable<double, kHotColumns> power, cop;
    for (std::size_t h = 1; h <= kHotColumns; ++h) {
        if (!readCell(StringGrid3, static_cast<int>(h), 1, power[h])) return;
        if (!readCell(StringGrid4, static_cast<int>(h), 1, cop[h])) return;
    }
    const BaseCurves& base = app_.heatPumps.baseCurves;
    for (std::size_t r = 1; r <= kTableRows; ++r)
        for (std::size_t h = 1; h <= kHotColumns; ++h) {
            StringGrid1.cells.set(static_cast<int>(h), static_cast<int>(r),
                                  formatReal(base.basePower[h][r] * power[h], 6, 3));
            StringGrid2.cells.set(static_cast<int>(h), static_cast<int>(r),
                                  formatReal(base.baseCop[h][r] * cop[h], 6, 3));
        }
}

void Form4Model::vai_commutazione(int item) {
    if (!heatPumpMode() || (item != 0 && item != 1)) return;
    HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(record())];
    const auto type = static_cast<std::int16_t>(item == 0 ? kTableUni : kTableNominal);
    if (mode() == type && pump.tableType != kTableEmpty) return;
    // What was typed in the view left is stored first (a bad cell keeps the view), so switching never loses
    // it and never mixes the rows of one view into the other.
    if (pump.tableType != kTableEmpty && !storeRecord(record())) return;
    // An empty slot is a new heat pump: the type chosen is its type. Any other pump only changes view.
    if (pump.tableType == kTableEmpty) pump.tableType = type;
    app_.ui.archiveWindowMode = static_cast<std::uint8_t>(type);
    // The name typed so far stays: a new heat pump is usually named before its table type is chosen.
    std::string name = Edit1;
    layoutGrids();
    Label4.caption = "elemento:" + formatInt(record(), 2) + " di:" + formatInt(elementCount(), 2);
    showPumpInView(pump);
    rememberShown();
    shownName_ = pump.name;
    Edit1 = name;
}

void Form4Model::vai_help() {
    app_.ui.helpTopic = mode() == kModePartLoad ? kHelpPartLoad : kHelpHeatPumps;
    if (opener != nullptr) opener->open(WindowId::Documentation);
}

void Form4Model::datiEn14825() {
    if (!heatPumpMode()) return;
    app_.ui.declaredDataPump = static_cast<std::uint16_t>(record());
    if (opener != nullptr) opener->open(WindowId::DeclaredData);
    LabelEn14825.caption = declaredDataSummary(app_, record());
}

void Form4Model::seleziona(int col, int /*row*/) {
    if (col >= 1 && col <= static_cast<int>(kHotColumns))
        app_.ui.archiveSelectedColumn = static_cast<std::uint16_t>(col);
}

} // namespace pdc

#include "heatpump/archive_form.h"

#include <cmath>

#include "app_state.h"
#include "heatpump/heatpump_archive.h"
#include "heatpump/part_load.h"
#include "heatpump/performance.h"
#include "shell/encoding.h"
#include "shell/text.h"

namespace pdc {

namespace {

constexpr int kModeUni = 1;
constexpr int kModeNominal = 2;
constexpr int kModePartLoad = 3;
constexpr int kClassesShown = 5; // the classes the window steps through and saves
constexpr int kHelpHeatPumps = 5;
constexpr int kHelpPartLoad = 6;

std::string wholeText(double value) { return formatInt(static_cast<long long>(value), 0); }

// A grid cell as a number: blanks around it are ignored, a comma stands for the decimal point, an empty
// cell is 0. False for any other text, and for a number too large to be a double.
bool cellValue(const std::string& text, double& value) {
    std::string t = trim(commasToPoints(text));
    if (t.empty()) {
        value = 0;
        return true;
    }
    return parseNumber(t, value) && std::isfinite(value);
}

} // namespace

ArchiveForm::ArchiveForm(AppState& app) : app_(app) {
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
    StringGrid3.cells.resize(4, 2);
    StringGrid4.cells.resize(4, 2);
}

int ArchiveForm::mode() const { return app_.ui.archiveWindowMode; }
int ArchiveForm::record() const { return app_.ui.archiveWindowRecord; }
bool ArchiveForm::heatPumpMode() const { return mode() != kModePartLoad; }
int ArchiveForm::elementCount() const { return heatPumpMode() ? app_.heatPumps.heatPumpCount : kClassesShown; }

void ArchiveForm::inizia() {
    // The main window opens the archive in mode 1 or 3; any other value is the heat-pump archive.
    if (mode() < kModeUni || mode() > kModePartLoad) app_.ui.archiveWindowMode = kModeUni;
    app_.ui.archiveWindowRecord = 1;
    bool classes = mode() == kModePartLoad;
    Caption = classes ? "fattori di correzione COP" : "Archivio pompe di calore";
    Label2.caption = classes ? "fattori di correzione COP" : "potenza termica[kw]";
    Label6.caption = Label2.caption;
    app_.ui.archiveSelectedColumn = 1;
    layoutGrids();
    showRecord(1);
}

void ArchiveForm::layoutGrids() {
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
    } else {
        const int rows = nominal ? static_cast<int>(kNominalColdAxis.size()) : static_cast<int>(kUniColdAxis.size());
        for (FormGrid* g : {&StringGrid1, &StringGrid2}) {
            g->cells.resize(4, rows + 1);
            g->fixedCols = 1;
            g->cells.clear();
            g->cells.set(0, 0, "TA/TW");
            for (int h = 1; h <= 3; ++h) g->cells.set(h, 0, wholeText(kHotAxis[h - 1]));
            for (int r = 1; r <= rows; ++r)
                g->cells.set(0, r, wholeText(nominal ? kNominalColdAxis[r - 1] : kUniColdAxis[r - 1]));
        }
    }
    for (FormGrid* g : {&StringGrid3, &StringGrid4}) {
        g->cells.clear();
        g->cells.set(0, 0, "TW");
        for (int h = 1; h <= 3; ++h) g->cells.set(h, 0, wholeText(kHotAxis[h - 1]));
    }

    Label3.visible = StringGrid2.visible = !classes;
    RadioGroup1.visible = !classes;
    Label5.visible = !classes;
    Label6.visible = Label8.visible = StringGrid3.visible = StringGrid4.visible = BitBtn8.visible = nominal;
}

void ArchiveForm::showRecord(int n) {
    app_.ui.archiveWindowRecord = static_cast<std::uint16_t>(n);
    if (heatPumpMode()) {
        const HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(n)];
        // An empty slot has no type: it keeps the mode, and so the layout, of the element shown before it.
        if (pump.tableType == kTableUni || pump.tableType == kTableNominal) {
            app_.ui.archiveWindowMode = static_cast<std::uint8_t>(pump.tableType);
            RadioGroup1.itemIndex = pump.tableType - 1;
        } else {
            RadioGroup1.itemIndex = -1;
        }
    }
    layoutGrids();

    Label4.caption = "elemento:" + formatInt(n, 2) + " di:" + formatInt(elementCount(), 2);
    BitBtn5.visible = n > 1;
    BitBtn4.visible = !(mode() == kModePartLoad && n >= kClassesShown);

    if (heatPumpMode()) {
        const HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(n)];
        const int rows = StringGrid1.cells.rowCount() - 1;
        for (int h = 1; h <= 3; ++h) {
            auto c = static_cast<std::size_t>(h);
            for (int r = 1; r <= rows; ++r) {
                auto row = static_cast<std::size_t>(r);
                StringGrid1.cells.set(h, r, formatReal(pump.power[row][c], 7, 3));
                StringGrid2.cells.set(h, r, formatReal(pump.cop[row][c], 7, 3));
            }
            if (mode() == kModeNominal) {
                StringGrid3.cells.set(h, 1, formatReal(pump.nominalPower[c], 6, 2));
                StringGrid4.cells.set(h, 1, formatReal(pump.nominalCop[c], 6, 2));
            }
        }
        Edit1 = pump.name;
    } else {
        const PartLoadClass& cls = app_.heatPumps.partLoadClasses[static_cast<std::size_t>(n)];
        for (int r = 1; r <= static_cast<int>(kPartLoadFilePoints); ++r) {
            auto i = static_cast<std::size_t>(r);
            StringGrid1.cells.set(0, r, formatInt(r, 0));
            StringGrid1.cells.set(1, r, formatReal(cls.load[i], 5, 1));
            StringGrid1.cells.set(2, r, formatReal(cls.factor[i], 5, 1));
        }
        Edit1 = cls.name;
    }
}

bool ArchiveForm::readCell(const FormGrid& grid, int col, int row, double& value) {
    const std::string& text = grid.cells.cell(col, row);
    if (cellValue(text, value)) return true;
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
    app_.messages.show(W("Valore non numerico: \"") + trim(text) + "\" (" + where + ")");
    return false;
}

bool ArchiveForm::storeRecord(int n) {
    const auto slot = static_cast<std::size_t>(n);
    // Every cell is read before anything is stored, so a bad cell leaves the element as it was.
    if (mode() == kModeUni) {
        PerformanceGrid power, cop;
        for (std::size_t r = 1; r <= kUniRows; ++r)
            for (std::size_t h = 1; h <= kHotColumns; ++h) {
                if (!readCell(StringGrid1, static_cast<int>(h), static_cast<int>(r), power[r][h])) return false;
                if (!readCell(StringGrid2, static_cast<int>(h), static_cast<int>(r), cop[r][h])) return false;
            }
        HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[slot];
        for (std::size_t r = 1; r <= kUniRows; ++r)
            for (std::size_t h = 1; h <= kHotColumns; ++h) {
                pump.power[r][h] = power[r][h];
                pump.cop[r][h] = cop[r][h];
            }
    } else if (mode() == kModeNominal) {
        FixedTable<double, kHotColumns> power, cop;
        for (std::size_t h = 1; h <= kHotColumns; ++h) {
            if (!readCell(StringGrid3, static_cast<int>(h), 1, power[h])) return false;
            if (!readCell(StringGrid4, static_cast<int>(h), 1, cop[h])) return false;
        }
        HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[slot];
        pump.nominalPower = power;
        pump.nominalCop = cop;
        // The tables follow the values at 7 °C at once, as the archive file gives them at the next start:
        // otherwise the calculation would go on with the tables of the values replaced.
        if (pump.tableType == kTableNominal) {
            deriveFromNominal(pump, PerformanceTable::power, app_.heatPumps.baseCurves);
            deriveFromNominal(pump, PerformanceTable::cop, app_.heatPumps.baseCurves);
        }
    } else {
        FixedTable<double, kPartLoadPoints> load, factor;
        for (std::size_t r = 1; r <= kPartLoadFilePoints; ++r) {
            if (!readCell(StringGrid1, 1, static_cast<int>(r), load[r])) return false;
            if (!readCell(StringGrid1, 2, static_cast<int>(r), factor[r])) return false;
            // Points are whole numbers: the digits before the decimal point (92.5 is kept as 92).
            load[r] = std::trunc(load[r]) + 0.0;
            factor[r] = std::trunc(factor[r]) + 0.0;
        }
        PartLoadClass& cls = app_.heatPumps.partLoadClasses[slot];
        for (std::size_t r = 1; r <= kPartLoadFilePoints; ++r) {
            cls.load[r] = load[r];
            cls.factor[r] = factor[r];
        }
        cls.name = cut(Edit1, kNameMax);
        return true;
    }

    HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[slot];
    pump.name = cut(Edit1, kNameMax);
    // A heat pump filled in the first empty slot after the archive joins it once it has a name and a table
    // type, so the chooser offers it and the save writes it in its place.
    bool complete = (pump.tableType == kTableUni || pump.tableType == kTableNominal) && !trim(pump.name).empty();
    if (complete && n > app_.heatPumps.heatPumpCount) app_.heatPumps.heatPumpCount = static_cast<std::uint16_t>(n);
    return true;
}

void ArchiveForm::avanti() {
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

void ArchiveForm::indietro() {
    const int n = record();
    if (n <= 1) return; // the button is hidden at element 1
    if (!storeRecord(n)) return;
    showRecord(n - 1);
}

void ArchiveForm::BitBtn3Click() {
    app_.charts.chartPainter = mode() == kModePartLoad ? ChartPainter::PartLoadChart : ChartPainter::HeatPumpChart;
    if (app_.charts.showGraphWindow) app_.charts.showGraphWindow();
}

bool ArchiveForm::BitBtn6Click() {
    if (!storeRecord(record())) return false;
    if (mode() == kModePartLoad)
        writePartLoadClasses(app_);
    else
        writeHeatPumpArchive(app_);
    return true;
}

void ArchiveForm::BitBtn8Click() {
    if (mode() != kModeNominal) return; // the button is shown in mode 2 only
    FixedTable<double, kHotColumns> power, cop;
    for (std::size_t h = 1; h <= kHotColumns; ++h) {
        if (!readCell(StringGrid3, static_cast<int>(h), 1, power[h])) return;
        if (!readCell(StringGrid4, static_cast<int>(h), 1, cop[h])) return;
    }
    const BaseCurves& base = app_.heatPumps.baseCurves;
    for (std::size_t r = 1; r <= kTableRows; ++r)
        for (std::size_t h = 1; h <= kHotColumns; ++h) {
            StringGrid1.cells.set(static_cast<int>(h), static_cast<int>(r), formatReal(base.basePower[h][r] * power[h], 6, 3));
            StringGrid2.cells.set(static_cast<int>(h), static_cast<int>(r), formatReal(base.baseCop[h][r] * cop[h], 6, 3));
        }
}

void ArchiveForm::vai_commutazione(int item) {
    if (!heatPumpMode() || (item != 0 && item != 1)) return;
    HeatPumpRecord& pump = app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(record())];
    const auto type = static_cast<std::int16_t>(item == 0 ? kTableUni : kTableNominal);
    if (pump.tableType == type) return;
    pump.tableType = type;
    app_.ui.archiveWindowMode = static_cast<std::uint8_t>(type);
    // The name typed so far stays: a new heat pump is usually named before its table type is chosen.
    std::string name = Edit1;
    showRecord(record());
    Edit1 = name;
}

void ArchiveForm::vai_help() {
    app_.ui.helpTopic = mode() == kModePartLoad ? kHelpPartLoad : kHelpHeatPumps;
    if (showDocumentation) showDocumentation();
}

void ArchiveForm::seleziona(int col, int /*row*/) {
    if (col >= 1 && col <= static_cast<int>(kHotColumns)) app_.ui.archiveSelectedColumn = static_cast<std::uint16_t>(col);
}

} // namespace pdc

#include "engine/building/form_edificio.h"

#include <algorithm>

#include "engine/building/building_sheet.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/questions.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {
constexpr int kLastRow = kSheetGridRows - 1;
}

FormFabbrModel::FormFabbrModel(AppState& app) : app_(app) {}

TextGrid& FormFabbrModel::grid() {
    return app_.building.sheetGrid;
}

void FormFabbrModel::inizia() {
    TextGrid& g = grid();
    static const char* const kHeadings[] = {"pos", "parete", "cod", "K", "N/S/E/O", "DT", "Sup/L", "Ht"};
    for (int c = 0; c < kSheetGridCols; ++c)
        g.set(c, 0, kHeadings[c]);
    for (int r = 1; r <= kLastRow; ++r)
        g.set(0, r, std::to_string(r));
    const BuildingStore& b = app_.building;
    elementList.clear();
    elementTips.clear();
    // The names take 16 characters, or as many as the longest needs, within the room of the list (number
    // and K take 13): the K values line up.
    std::size_t whole = 16;
    for (std::size_t i = 1; i <= b.wallCount; ++i)
        whole = std::max(whole, b.wallArchive[i].name.size());
    const std::size_t width = elementLineRoom == 0 ? whole : std::max<std::size_t>(elementLineRoom, 21) - 13;
    for (std::size_t i = 1; i <= b.wallCount; ++i) {
        const WallRecord& w = b.wallArchive[i];
        const std::string number = formatInt(static_cast<long long>(i), 3) + " ";
        const std::string k = " k=" + formatReal(w.K, 6, 3);
        elementList.push_back(number + fitName(w.name, std::min(width, whole)) + k);
        elementTips.push_back(number + padCut(w.name, whole) + k);
    }
    app_.building.sheetEditorRow = 1;
    buildingSheetLoad(app_);
    openedGrid_ = app_.building.sheetGrid;
    openedRows_ = app_.building.buildingSheetRows;
    savedLines_ = buildingSheetLines(app_, false);
    refusedRow = refusedCol = 0;
}

bool FormFabbrModel::checkCells() {
    refusedRow = refusedCol = 0;
    const TextGrid& g = grid();
    for (int r = 1; r <= kLastRow; ++r) {
        if (g.cell(1, r).empty()) continue;
        if (std::string why =
                textRefusal(g.cell(1, 0) + ", riga " + std::to_string(r), g.cell(1, r), kSheetDescriptionMax);
            !why.empty()) {
            app_.messages.show(why);
            refusedRow = r;
            refusedCol = 1;
            return false;
        }
        for (int c : {3, 5, 6}) {
            // What an element can have: a transmittance above 0, a temperature difference of 0 to 100 K, an
            // area (or a bridge's length) above 0.
            const ValueRange range = c == 3   ? ValueRange{0, 100}
                                     : c == 5 ? ValueRange{0, 100, true}
                                              : ValueRange{0, 100000};
            const std::string& text = g.cell(c, r);
            // An empty cell is 0 (no DT: the factor 1, as "-" also says); anything else must be a number.
            if (trim(text).empty() || (c == 5 && trim(text) == "-")) continue;
            const std::string field = g.cell(c, 0) + ", riga " + std::to_string(r) + " " + trim(g.cell(1, r));
            double value = 0;
            std::string why = cellNumberRefusal(g, c, r, field, value);
            if (why.empty()) why = rangeRefusal(field, text, value, range);
            if (why.empty()) continue;
            app_.messages.show(why);
            refusedRow = r;
            refusedCol = c;
            return false;
        }
    }
    return true;
}

bool FormFabbrModel::hasUnsavedChanges() const {
    return buildingSheetLines(app_, false) != savedLines_;
}

void FormFabbrModel::selectCell(int col, int row) {
    (void)col;
    if (row >= 1 && row <= kLastRow) app_.building.sheetEditorRow = static_cast<std::uint16_t>(row);
}

void FormFabbrModel::elementClick(int index) {
    BuildingStore& b = app_.building;
    if (index < 1 || index > b.wallCount) return;
    const WallRecord& w = b.wallArchive[index];
    const int r = b.sheetEditorRow;
    grid().set(1, r, w.name);
    grid().set(2, r, formatInt(index, 3));
    grid().set(3, r, formatReal(w.K, 6, 3));
    b.buildingSheetRows[r].wallCode = static_cast<std::uint16_t>(index);
}

void FormFabbrModel::checkBoxClick(bool ticked) {
    if (ticked && !checkCells()) {
        // The demand is not taken from a sheet holding a value that is not a number.
        app_.ui.buildingSheetChecked = false;
        return;
    }
    buildingSheetCheckClick(app_, ticked);
}

bool FormFabbrModel::esciESalvaClick() {
    if (!checkCells()) return false;
    // The sheet's file is named after the project's: a new project is saved first, where the user says.
    if (app_.project.projectFileName.empty() && saveProjectAs && !saveProjectAs()) return false;
    const std::string path = buildingSheetPath(app_.project.projectFileName);
    switch (confirmOverwrite(app_.disk, app_.messages, {path})) {
    case DiskChoice::Overwrite:
        break;
    case DiskChoice::Reload:
        // The sheet as the other program saved it, in place of the edits made here.
        app_.building.sheetGridProject.clear();
        inizia();
        return false;
    case DiskChoice::Cancel:
        return false;
    }
    if (!buildingSheetSave(app_)) return false;
    savedLines_ = buildingSheetLines(app_, false);
    return true;
}

void FormFabbrModel::calcolaClick(WindowOpener& host) {
    if (!checkCells()) return;
    reportClear(app_.report);
    buildingSheetReport(app_);
    host.open(WindowId::Report);
}

bool FormFabbrModel::esciSenzaSalvareClick() {
    if (!hasUnsavedChanges()) return true;
    const std::string path = buildingSheetPath(app_.project.projectFileName);
    switch (askSaveChanges(app_.messages, path.empty() ? std::string("foglio edificio") : fileNameOf(path))) {
    case SaveChoice::Save:
        return esciESalvaClick();
    case SaveChoice::Discard:
        app_.building.sheetGrid = openedGrid_;
        app_.building.buildingSheetRows = openedRows_;
        // A ticked sheet gives the project its demand: the demand of the sheet given back, not of the edits.
        if (app_.ui.buildingSheetChecked) buildingSheetCheckClick(app_, true);
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void FormFabbrModel::moveRow(int from, int to) {
    for (int c = 1; c < kSheetGridCols; ++c)
        grid().set(c, to, grid().cell(c, from));
    auto& rows = app_.building.buildingSheetRows;
    rows[to] = rows[from];
}

void FormFabbrModel::emptyRow(int row) {
    for (int c = 1; c < kSheetGridCols; ++c)
        grid().set(c, row, "");
    app_.building.buildingSheetRows[row] = BuildingSheetRow{};
}

void FormFabbrModel::cancelloRigaClick() {
    for (int r = app_.building.sheetEditorRow; r < kLastRow; ++r)
        moveRow(r + 1, r);
    emptyRow(kLastRow);
}

void FormFabbrModel::inseriscoRigaClick() {
    const int current = app_.building.sheetEditorRow;
    for (int r = kLastRow; r > current; --r)
        moveRow(r - 1, r);
    emptyRow(current);
}

void FormFabbrModel::stampaClick() {
    if (!checkCells()) return;
    reportMute(app_.report, true);
    buildingSheetReport(app_);
}

void FormFabbrModel::helpClick(WindowOpener& host) {
    app_.ui.helpTopic = 13;
    host.open(WindowId::Documentation);
}

} // namespace pdc

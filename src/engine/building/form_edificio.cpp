#include "building/form_edificio.h"

#include "app_state.h"
#include "building/building_sheet.h"
#include "shell/text.h"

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
    for (std::size_t i = 1; i <= b.wallCount; ++i) {
        const WallRecord& w = b.wallArchive[i];
        elementList.push_back(formatInt(static_cast<long long>(i), 3) + " " + padCut(w.name, 16) +
                              " k=" + formatReal(w.K, 6, 3));
    }
    app_.building.sheetEditorRow = 1;
    buildingSheetLoad(app_);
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
    buildingSheetCheckClick(app_, ticked);
}

bool FormFabbrModel::esciESalvaClick() {
    return buildingSheetSave(app_);
}

void FormFabbrModel::calcolaClick(BuildingWindowHost& host) {
    reportClear(app_.report);
    buildingSheetReport(app_);
    host.showReport();
}

bool FormFabbrModel::esciSenzaSalvareClick() {
    return true;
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
    reportMute(app_.report, true);
    buildingSheetReport(app_);
}

void FormFabbrModel::helpClick(BuildingWindowHost& host) {
    app_.ui.helpTopic = 13;
    host.showDocumentation();
}

} // namespace pdc

/*
 * Edits an archive of walls one element at a time and works out its K. The archive, its count, the
 * current element and the current row live in the shared app state, while the editor holds a
 * working copy of the element at wallEditorIndex. Clicks on the lists and buttons change that
 * copy; storeEditor puts it back into the archive, which has to happen before another element is
 * loaded or the archive is reported or saved. Activation keeps two snapshots: the archive itself,
 * to undo edits, and its text lines, to tell whether there are any.
 */
#include "engine/building/form_pareti.h"

#include <algorithm>

#include "engine/building/walls_file.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/encoding.h"
#include "engine/shell/process_files.h"
#include "engine/shell/questions.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"

namespace pdc {

KappaModel::KappaModel(AppState& app) : app_(app) {
    note = {"cliccando sulla lista materiali ",
            "l'elemento ",
            W("verrà collocato nella"),
            "riga puntata dal mouse o ",
            "frecce ",
            "CANC=cancella la riga ",
            "corrente"};
}

std::string KappaModel::elementLine(std::size_t index, std::size_t room) const {
    // The names take 20 characters, or as many as the longest needs, within the room (K takes 9): the K
    // values line up.
    const BuildingStore& b = app_.building;
    // Archive entries count from 1, so the loop runs up to and including wallCount.
    std::size_t width = 20;
    for (std::size_t i = 1; i <= b.wallCount; ++i)
        width = std::max(width, b.wallArchive[i].name.size());
    // The 9 taken off is " k=" (3) plus the 6 characters of K. A room of 30 leaves 21 for the
    // name; a room below 17 counts as 17, so a name keeps at least 8 and the unsigned subtraction
    // cannot wrap round.
    if (room != 0) width = std::min(width, std::max<std::size_t>(room, 17) - 9);
    const WallRecord& w = b.wallArchive[index];
    return fitName(w.name, width) + " k=" + formatReal(w.K, 6, 3);
}

void KappaModel::fillLists() {
    const BuildingStore& b = app_.building;
    materialList.clear();
    for (std::size_t i = 1; i <= b.materialCount; ++i)
        materialList.push_back(b.materialsCatalogue[i].name);
    elementList.clear();
    elementTips.clear();
    for (std::size_t i = 1; i <= b.wallCount; ++i) {
        elementList.push_back(elementLine(i, elementLineRoom));
        // Room 0 means no limit, so the tip carries the whole name.
        elementTips.push_back(elementLine(i, 0));
    }
}

void KappaModel::storeEditor() {
    storeEditorIntoWall(app_, editor);
    // On an empty archive the window edits element 1 before any "&Nuova parete": once it has a name it
    // joins the archive, so that saving writes it.
    BuildingStore& b = app_.building;
    // With wallCount 0 and wallEditorIndex 1, a named element raises the count to 1; an unnamed
    // one leaves the archive empty.
    if (b.wallEditorIndex > b.wallCount && !editor.nameEdit.empty()) b.wallCount = b.wallEditorIndex;
}

void KappaModel::inizia() {
    // Taken before any edit can reach the shared archive: esciSenzaSalvareClick puts these two
    // back when the edits are discarded.
    openedWalls_ = app_.building.wallArchive;
    openedWallCount_ = app_.building.wallCount;
    refusedRow = refusedCol = 0;
    TextGrid& g = editor.grid;
    g.clear();
    static const char* const kHeadings[] = {"pos", "materiale", "L/C", "s[mm]", "R "};
    for (int c = 0; c < kWallGridCols; ++c)
        g.set(c, 0, kHeadings[c]);
    for (int r = 1; r <= static_cast<int>(kWallLayers); ++r)
        g.set(0, r, std::to_string(r));
    editor.position = 1;
    editor.wallType = 1;
    fillLists();
    BuildingStore& b = app_.building;
    // The index has to be set before loading and before comparableLines, which both work on the
    // current element.
    b.wallEditorIndex = 1;
    b.wallEditorRow = 1;
    loadWallIntoEditor(app_, editor);
    rowLabel = "riga corrente=" + formatInt(1, 2);
    caption = "Archivio pareti numero pareti:" + formatInt(b.wallCount, 3);
    // Last, once the editor is filled: the snapshot goes through the same storing as later
    // comparisons, so differences that storing itself makes do not count as edits.
    savedLines_ = comparableLines();
}

// Stops at the first refusal, so the user gets one message at a time. A refused name leaves
// refusedRow at 0, since the name is not a grid cell; a refused number gives its row and column.
bool KappaModel::checkCells() {
    refusedRow = refusedCol = 0;
    static const char* const kColumns[] = {"", "", "L/C", "s[mm]", "R"};
    // What a layer can have: a conductivity or conductance, a thickness in mm and a resistance, each above 0.
    static const ValueRange kRanges[] = {{}, {}, {0, 1000}, {0, 10000}, {0, 100}};
    // The name as the archive's reader takes it back.
    if (std::string why = textRefusal("nome della parete", editor.nameEdit, kWallNameMax, ""); !why.empty()) {
        app_.messages.show(why);
        return false;
    }
    for (int r = 1; r <= static_cast<int>(kWallLayers); ++r) {
        // A row without a material name is passed over, numbers included.
        if (editor.grid.cell(1, r).empty()) continue;
        for (int c = 2; c <= 4; ++c) {
            const std::string& text = editor.grid.cell(c, r);
            // An empty cell is 0 (not given); anything else must be a number (decimal comma or point).
            if (trim(text).empty()) continue;
            const std::string field =
                std::string(kColumns[c]) + ", riga " + std::to_string(r) + " " + trim(editor.grid.cell(1, r));
            double value = 0;
            std::string why = cellNumberRefusal(editor.grid, c, r, field, value);
            if (why.empty()) why = rangeRefusal(field, text, value, kRanges[c]);
            if (why.empty()) continue;
            app_.messages.show(why);
            refusedRow = r;
            refusedCol = c;
            return false;
        }
    }
    return true;
}

// Works on the shared archive itself because wallArchiveLines reads it from there; the archive and
// its count are put back before returning, so asking about changes alters nothing.
std::vector<std::string> KappaModel::comparableLines() {
    // The element in the grid stored into a copy of the archive, as saving would store it.
    BuildingStore& b = app_.building;
    const auto walls = b.wallArchive;
    const auto count = b.wallCount;
    // A copy, so that storing cannot touch the editor the user is working in.
    WallEditor copy = editor;
    storeEditorIntoWall(app_, copy);
    // The same rule as in storeEditor, so that a first element typed into an empty archive counts
    // as a change.
    if (b.wallEditorIndex > b.wallCount && !copy.nameEdit.empty()) b.wallCount = b.wallEditorIndex;
    std::vector<std::string> lines = wallArchiveLines(app_);
    b.wallArchive = walls;
    b.wallCount = count;
    // The K line after each "#" line follows from the layers.
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        kept.push_back(lines[i]);
        // Skips the line after the "#" one: of "#", K, layer, the first and third are kept. A K
        // recomputed without any other edit is therefore no unsaved change.
        if (!lines[i].empty() && lines[i][0] == '#') ++i;
    }
    return kept;
}

bool KappaModel::hasUnsavedChanges() {
    return comparableLines() != savedLines_;
}

void KappaModel::selectCell(int col, int row) {
    (void)col;
    if (row >= 1 && row <= static_cast<int>(kWallLayers)) {
        app_.building.wallEditorRow = static_cast<std::uint16_t>(row);
        // The current row is where materialClick writes and where rows are deleted or inserted.
        // The surface and result rows never become current, so those handlers stay within the
        // layers.
        rowLabel = "riga corrente=" + formatInt(row, 2);
    } else if (row == kSurfaceRow || row == kResultRow) {
        app_.messages.show("in questa riga non si possono introdurre valori!");
    }
}

// Fills the name and L/C of the current row and leaves its thickness and R as they were. An index
// outside 1..materialCount is ignored.
void KappaModel::materialClick(int index) {
    const BuildingStore& b = app_.building;
    if (index < 1 || index > b.materialCount) return;
    const MaterialRecord& m = b.materialsCatalogue[index];
    editor.grid.set(1, b.wallEditorRow, m.name);
    editor.grid.set(2, b.wallEditorRow, formatReal(m.lambda, 6, 3));
}

void KappaModel::elementClick(int index) {
    BuildingStore& b = app_.building;
    if (index < 1 || index > b.wallCount) return;
    // A refused cell keeps the window on the present element, with its text still in the grid to
    // be corrected.
    if (!checkCells()) return;
    // Must come before wallEditorIndex changes, or the grid would be stored over the element just
    // clicked.
    storeEditor();
    b.wallEditorIndex = static_cast<std::uint16_t>(index);
    loadWallIntoEditor(app_, editor);
    // Storing may have changed the name or K of the element left, so the lists are rebuilt before
    // the caption reads elementTips, which counts from 0.
    fillLists();
    caption = "parete corrente:" + elementTips[index - 1];
}

void KappaModel::positionClick(int position) {
    if (position < 1 || position > 3) return;
    editor.position = static_cast<std::uint16_t>(position);
    // The surface resistance row is filled for type 1; typeClick empties it for the other types.
    if (editor.wallType == 1) {
        editor.grid.set(1, kSurfaceRow, "res limin");
        editor.grid.set(4, kSurfaceRow, surfaceResistanceText(position));
    }
}

void KappaModel::typeClick(int wallType) {
    if (wallType < 1 || wallType > 3) return;
    editor.wallType = static_cast<std::uint16_t>(wallType);
    if (wallType != 1)
        for (int c = 1; c <= 4; ++c)
            editor.grid.set(c, kSurfaceRow, "");
}

void KappaModel::calcolaClick() {
    if (!checkCells()) return;
    computeWallK(app_, editor);
}

void KappaModel::moveRow(int from, int to) {
    // Column 0 is left out: the row numbers stay in place while the layers move.
    for (int c = 1; c <= 4; ++c)
        editor.grid.set(c, to, editor.grid.cell(c, from));
}

void KappaModel::emptyRow(int row) {
    for (int c = 1; c <= 4; ++c)
        editor.grid.set(c, row, "");
}

void KappaModel::cancellaRigaClick() {
    const int last = static_cast<int>(kWallLayers);
    // Runs downwards from the current row so that each row is read before it is overwritten: with
    // row 3 current, 4 goes to 3, then 5 to 4. The last row, now held twice, is emptied.
    for (int r = app_.building.wallEditorRow; r < last; ++r)
        moveRow(r + 1, r);
    emptyRow(last);
    computeWallK(app_, editor);
}

void KappaModel::inserisceRigaClick() {
    const int current = app_.building.wallEditorRow;
    // Runs from the bottom up, since going down would copy the current row into all those below
    // it. What the last layer row held is lost.
    for (int r = static_cast<int>(kWallLayers); r > current; --r)
        moveRow(r - 1, r);
    emptyRow(current);
    computeWallK(app_, editor);
}

void KappaModel::stampaClick(WindowOpener& host) {
    if (!checkCells()) return;
    // The report is made from the archive, so the edits in the grid go there first; this changes
    // memory, not the file, and discarding on exit still undoes it.
    storeEditor();
    wallArchiveReport(app_);
    host.open(WindowId::Report);
}

void KappaModel::helpClick(WindowOpener& host) {
    app_.ui.helpTopic = 4;
    host.open(WindowId::Documentation);
}

bool KappaModel::esciSenzaSalvareClick() {
    if (!hasUnsavedChanges()) return true;
    switch (askSaveChanges(app_.messages, kWallsFileName)) {
    case SaveChoice::Save:
        return esciESalvaClick();
    case SaveChoice::Discard:
        // Needed even though nothing was saved: changing element or printing has already stored
        // edits into the shared archive.
        app_.building.wallArchive = openedWalls_;
        app_.building.wallCount = openedWallCount_;
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool KappaModel::esciESalvaClick() {
    if (!checkCells()) return false;
    // Another program saving the same archive waits until this one has checked and written it.
    FolderLock lock(app_.folders.archivesFolder);
    switch (confirmOverwrite(app_.disk, app_.messages, {wallArchiveFilePath(app_)})) {
    case DiskChoice::Overwrite:
        break;
    case DiskChoice::Reload:
        // The archive as the other program saved it, in place of the edits made here.
        readWallArchive(app_, wallArchiveFilePath(app_));
        // Takes new snapshots too, so the reloaded archive becomes the state that later edits are
        // compared with and undone to.
        inizia();
        return false;
    case DiskChoice::Cancel:
        return false;
    }
    // Stored after the question, so that Cancel leaves the archive in memory as it was.
    storeEditor();
    saveWallArchive(app_);
    return true;
}

void KappaModel::nuovaPareteClick() {
    BuildingStore& b = app_.building;
    if (b.wallCount >= kWallCapacity) {
        app_.messages.show(W("L'archivio contiene già ") + std::to_string(kWallCapacity) +
                           W(" pareti: non se ne possono aggiungere altre"));
        return;
    }
    ++b.wallCount;
    // Entries count from 1, so the raised count is also the new element's index: with 12 walls the
    // new one is 13.
    b.wallEditorIndex = b.wallCount;
    // Clears whatever an earlier element may have left at this index.
    b.wallArchive[b.wallEditorIndex] = WallRecord{};
    for (int r = 1; r < kWallGridRows; ++r)
        emptyRow(r);
    editor.nameEdit = "nuova";
    editor.position = 1;
    editor.wallType = 1;
    caption = "nuova parete indice=" + formatInt(b.wallEditorIndex, 3);
}

} // namespace pdc

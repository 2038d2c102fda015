#include "engine/building/wall_k.h"

#include <cmath>

#include "engine/building/archive_text.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"

namespace pdc {

double surfaceResistance(int position) {
    switch (position) {
    case 2:
        return 0.10;
    case 3:
        return 0.11;
    default:
        return 0.13;
    }
}

std::string surfaceResistanceText(int position) {
    switch (position) {
    case 2:
        return "0.10";
    case 3:
        return "0.11";
    default:
        return "0.13";
    }
}

double layerResistance(double lamCon, double thicknessMm, double typedR) {
    if (lamCon != 0 && thicknessMm == 0) return 1.0 / lamCon;
    if (lamCon != 0) return thicknessMm * 0.001 / lamCon;
    if (thicknessMm == 0) return typedR;
    return 0.0;
}

bool isStoredLayerName(std::string_view description) {
    double unused;
    return !description.empty() && !parseNumber(description, unused);
}

WallK computeWallK(AppState& app, WallEditor& editor) {
    TextGrid& g = editor.grid;
    double sum = 0;
    for (int r = 1; r <= static_cast<int>(kWallLayers); ++r) {
        if (g.cell(1, r).empty()) break;
        double res =
            layerResistance(cellNumber(g.cell(2, r)), cellNumber(g.cell(3, r)), cellNumber(g.cell(4, r)));
        // A resistance typed (an air gap) keeps every decimal it was typed with.
        g.set(4, r, formatExact(res, 6, 3));
        sum += res;
    }
    double surface = 0;
    if (editor.wallType == 1) {
        g.set(1, kSurfaceRow, "res limin");
        g.set(4, kSurfaceRow, surfaceResistanceText(editor.position));
        surface = cellNumber(g.cell(4, kSurfaceRow));
    }
    WallK result;
    result.sumR = sum;
    // A negative typed resistance could cancel the rest: no K is given for a zero total.
    result.K = (sum != 0 && sum + surface != 0) ? 1.0 / (sum + surface) : 0.0;

    WallRecord& w = app.building.wallArchive[app.building.wallEditorIndex];
    w.sumR = result.sumR;
    w.K = result.K;
    w.name = cut(editor.nameEdit, kWallNameMax);

    g.set(1, kResultRow,
          "R=" + formatReal(sum, 6, 3) + "  K=" + (sum != 0 ? formatReal(result.K, 6, 3) : ""));
    return result;
}

void storeEditorIntoWall(AppState& app, WallEditor& editor) {
    WallRecord& w = app.building.wallArchive[app.building.wallEditorIndex];
    w = WallRecord{};
    w.name = cut(editor.nameEdit, kWallNameMax);
    w.position = editor.position;
    w.wallType = editor.wallType;
    // K first, so that each stored layer resistance is the one just computed from its λ and thickness, not
    // the one left in column 4 by an earlier computation.
    computeWallK(app, editor);
    const TextGrid& g = editor.grid;
    for (int r = 1; r <= static_cast<int>(kWallLayers); ++r) {
        const std::string& description = g.cell(1, r);
        if (!isStoredLayerName(description)) continue;
        w.layerName[r] = cut(description, kWallNameMax);
        w.layerLamCon[r] = cellNumber(g.cell(2, r));
        w.layerThickness[r] = cellNumber(g.cell(3, r));
        w.layerR[r] = cellNumber(g.cell(4, r));
    }
}

void loadWallIntoEditor(AppState& app, WallEditor& editor) {
    const WallRecord& w = app.building.wallArchive[app.building.wallEditorIndex];
    TextGrid& g = editor.grid;
    for (int r = 1; r <= static_cast<int>(kWallLayers); ++r)
        for (int c = 1; c <= 4; ++c)
            g.set(c, r, "");
    editor.nameEdit = w.name;
    for (int r = 1; r <= static_cast<int>(kWallLayers); ++r) {
        if (w.layerName[r].empty()) continue;
        g.set(1, r, w.layerName[r]);
        // Every number with all the decimals it has (at least 3 for λ and R; whole millimetres without), so
        // that storing the grid again changes no value.
        if (w.layerLamCon[r] > 0) g.set(2, r, formatExact(w.layerLamCon[r], 6, 3));
        if (w.layerThickness[r] > 0) {
            double s = w.layerThickness[r];
            g.set(3, r, formatExact(s, 6, s == std::trunc(s) ? 0 : 3));
        }
        if (w.layerR[r] > 0) g.set(4, r, formatExact(w.layerR[r], 6, 3));
    }
    editor.position = (w.position >= 1 && w.position <= 3) ? w.position : 1;
    editor.wallType = (w.wallType >= 1 && w.wallType <= 3) ? w.wallType : 1;
    if (editor.wallType != 1)
        for (int c = 1; c <= 4; ++c)
            g.set(c, kSurfaceRow, "");
    computeWallK(app, editor);
}

} // namespace pdc

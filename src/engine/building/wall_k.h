#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/shell/text_grid.h"

namespace pdc {
struct AppState;

// The wall window's layer grid: columns 0 "pos", 1 "materiale", 2 "L/C", 3 "s[mm]", 4 "R "; rows 1..8 the
// layers, row 9 the surface resistance, row 10 the result.
inline constexpr int kWallGridCols = 5;
inline constexpr int kWallGridRows = 11;
inline constexpr int kSurfaceRow = 9;
inline constexpr int kResultRow = 10;

// What the wall window shows of the element being edited: the layer grid, the name field and the two radio
// groups (position 1 "Verticale", 2 "Orizz basso", 3 "Orizz alto"; type 1 "opaca", 2 "trasparente",
// 3 "ponte termico").
struct WallEditor {
    TextGrid grid{kWallGridCols, kWallGridRows};
    std::string nameEdit;
    std::uint16_t position = 1;
    std::uint16_t wallType = 1;
};

// Combined surface resistance of an opaque element by position, m²K/W: 0.13, 0.10, 0.11.
double surfaceResistance(int position);
// The same as the grid and the report show it: "0.13", "0.10", "0.11".
std::string surfaceResistanceText(int position);

// Thermal resistance of one layer, m²K/W: s in mm over λ, or 1 / C without thickness, or the typed R when
// neither is given; a thickness without λ adds nothing.
double layerResistance(double lamCon, double thicknessMm, double typedR);

// True when a layer description is kept in the archive: not empty and not a number.
bool isStoredLayerName(std::string_view description);

// The result of a K computation: the layers' resistance sum and K.
struct WallK {
    double sumR = 0; // m²K/W
    double K = 0;    // W/m²K
};

// K computation of element wallEditorIndex from the editor: layer rows up to the first empty description,
// their resistances written back into column 4, the surface resistance into row 9 for an opaque element,
// "R=... K=..." into row 10; name, sumR and K are stored into the element.
WallK computeWallK(AppState& app, WallEditor& editor);

// Stores the editor into element wallEditorIndex: the record is cleared, name, position and type are set,
// K is computed, then every layer row whose description is kept is stored at its own row number.
void storeEditorIntoWall(AppState& app, WallEditor& editor);

// Shows element wallEditorIndex in the editor (numbers only when greater than 0) and computes its K.
void loadWallIntoEditor(AppState& app, WallEditor& editor);

} // namespace pdc

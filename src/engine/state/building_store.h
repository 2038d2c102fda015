#pragma once
#include <cstdint>
#include <string>

#include "engine/shell/fixed_table.h"
#include "engine/shell/text_grid.h"

namespace pdc {

inline constexpr std::size_t kMaterialCapacity = 200;
inline constexpr std::size_t kMaterialNameMax = 50;
inline constexpr std::size_t kWallCapacity = 60;
inline constexpr std::size_t kWallLayers = 8;
inline constexpr std::size_t kWallNameMax = 40;
inline constexpr std::size_t kSheetRowCapacity = 200;
inline constexpr std::size_t kSheetDescriptionMax = 50;
inline constexpr std::size_t kSheetOrientationMax = 4;

// Columns and rows of the building sheet's grid: 8 columns, 200 rows with the heading row, so rows 1..199.
inline constexpr int kSheetGridCols = 8;
inline constexpr int kSheetGridRows = 200;

// One building material of the catalogue.
struct MaterialRecord {
    std::string name;        // up to 50 characters
    double lambda = 0;       // W/mK (a conductance W/m²K for elements without thickness)
    double density = 0;      // kg/m³, a whole number when read from the file
    double specificHeat = 0; // J/kgK
};

// One element of the wall archive: up to eight layers and the K computed from them.
struct WallRecord {
    std::string name;                               // up to 40 characters; empty = not in use
    FixedTable<std::string, kWallLayers> layerName; // up to 40 characters each; empty = no layer
    FixedTable<double, kWallLayers> layerThickness; // s, mm
    FixedTable<double, kWallLayers> layerLamCon;    // λ (W/mK) with a thickness, else conductance C (W/m²K)
    FixedTable<double, kWallLayers> layerR;         // m²K/W
    double sumR = 0;                                // m²K/W, layers only
    double K = 0;                                   // W/m²K (W/mK for a thermal bridge)
    std::uint16_t position = 1;                     // 1 vertical, 2 horizontal lower, 3 horizontal upper
    std::uint16_t wallType = 1;                     // 1 opaque, 2 transparent, 3 thermal bridge
};

// One row of the building heat-loss sheet, rebuilt from the grid by every computation.
struct BuildingSheetRow {
    std::uint16_t wallCode = 0; // element index in the wall archive; 0 = no element
    std::string description;    // up to 50 characters; empty = not in use
    double supOrLength = 0;     // m² (m for a thermal bridge)
    double K = 0;               // W/m²K (W/mK for a thermal bridge)
    std::string orientation;    // up to 4 characters, the letter set by the computation
    double dtFactor = 0;        // DT / (20 - design outdoor temperature), or 1; NaN when not defined
    double ht = 0;              // W/K; NaN when not defined
};

// Materials catalogue, wall archive and building heat-loss sheet.
struct BuildingStore {
    FixedTable<MaterialRecord, kMaterialCapacity> materialsCatalogue;
    std::uint16_t materialCount = 0;

    FixedTable<WallRecord, kWallCapacity> wallArchive;
    std::uint16_t wallCount = 0;
    std::uint16_t wallEditorIndex = 1; // element shown in the wall window, 1..60
    std::uint16_t wallEditorRow = 1;   // layer row that receives a picked material, 1..8

    FixedTable<BuildingSheetRow, kSheetRowCapacity> buildingSheetRows;
    std::uint16_t sheetEditorRow = 1; // current grid row of the building window
    // The building window's grid: column 0 row numbers, 1 "parete", 2 "cod", 3 "K", 4 "N/S/E/O", 5 "DT",
    // 6 "Sup/L", 7 "Ht"; row 0 headings. The sheet is computed from these texts.
    TextGrid sheetGrid{kSheetGridCols, kSheetGridRows};
    // The project file whose sheet the grid holds, so that loading another project's sheet never keeps
    // rows of the previous one.
    std::string sheetGridProject;
    // Where the sheet's spreadsheet copy goes: the folder set here (ending with "/") or, when empty, beside
    // the project's file; nowhere at all when off (a run that must write nothing).
    std::string sheetSpreadsheetFolder;
    std::string sheetSpreadsheetName; // the copy's own name (one per project of a batch); empty: the usual
    bool sheetSpreadsheetOff = false;
};

} // namespace pdc

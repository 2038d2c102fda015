#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/shell/fixed_table.h"
#include "engine/shell/text_grid.h"

namespace pdc {

// What the windows share beyond the project record: modes, flags, and the window texts that engine
// operations read and write (the general-data window's grid, edits and notes, the two option check boxes).
struct UiState {
    std::uint8_t chooserMode = 1;       // 1 location, 2 heat pump, 3 charts, 4 part-load class
    std::uint8_t archiveWindowMode = 1; // 1 heat pumps (UNI), 2 values at 7 °C, 3 part-load classes
    std::uint16_t archiveWindowRecord = 1;
    std::uint16_t archiveSelectedColumn = 0;
    std::uint16_t declaredDataPump = 0; // the archive slot the declared-data window opens on
    int helpTopic = 0;                  // anchor "Segna" + topic of the documentation
    FixedTable<std::string, 17> parameterCaptions;

    // General-data window (datigenerali).
    TextGrid parameterGrid{2, 15};  // StringGrid3: column 0 captions, column 1 values, rows 1..14
    std::string locationEdit;       // Edit2, chosen municipality or province
    std::string referenceEdit;      // Edit3, reference province
    std::string degreeDayLabel;     // Label4
    std::string heatPumpEdit;       // Edit1
    std::string partLoadEdit;       // Edit4
    std::string projectFileEdit;    // Edit5
    std::vector<std::string> notes; // Memo1
    std::string mainCaption;        // caption of the main window

    bool buildingSheetChecked = false;    // building sheet's check box
    bool simplifiedReportChecked = false; // "Stampa semplificata": "Calcola" writes the simplified report
    bool temperatureShiftChecked = false; // chooser's temperature-shift check box
};

} // namespace pdc

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/fixed_table.h"

namespace pdc {

// What the windows share beyond the project record: modes, flags, and the window texts that the project
// operations read and write (file-name edit, notes, the two option check boxes).
struct UiState {
    bool fullReport = true;                       // false = simplified report
    std::uint8_t chooserMode = 1;                 // 1 location, 2 heat pump, 3 charts, 4 part-load class
    std::uint8_t archiveWindowMode = 1;           // 1 heat pumps (UNI), 2 values at 7 °C, 3 part-load classes
    std::uint16_t archiveWindowRecord = 1;
    std::uint16_t archiveSelectedColumn = 0;
    int helpTopic = 0;                            // anchor "Segna" + topic of the documentation
    FixedTable<std::string, 17> parameterCaptions;
    std::string projectFileEdit;                  // Edit5 of the general-data window
    std::vector<std::string> notes;               // Memo1 of the general-data window
    bool buildingSheetChecked = false;            // building sheet's check box
    bool temperatureShiftChecked = false;         // chooser's temperature-shift check box
};

} // namespace pdc

#pragma once

namespace pdc {

// The windows the program's models ask the desktop to open, each modal over the window that asks.
enum class WindowId {
    ProjectData,        // "Dati progetto" (general data)
    Chooser,            // the chooser, in app.ui.chooserMode
    Walls,              // "Pareti"
    Materials,          // "Materiali"
    BuildingSheet,      // the building's heat-loss sheet
    Report,             // the report window
    Documentation,      // the documentation at app.ui.helpTopic
    PrinterSetup,       // the printer set-up dialog
    EconomicParameters, // "Parametri economici"
    Ranking,            // "Classifica PDC", the catalogue ranked for the project
};

// The one way a model asks for a window. The desktop implements it; the default opens nothing (runs
// without windows, tests).
class WindowOpener {
  public:
    virtual ~WindowOpener() = default;
    virtual void open(WindowId window) { (void)window; }
};

} // namespace pdc

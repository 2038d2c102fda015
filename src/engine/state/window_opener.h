#pragma once
#include <functional>
#include <utility>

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
    Graph,              // the graph window, on the chart routine set in app.charts.chartPainter
    DeclaredData,       // "Dati EN 14825", the declared data of archive slot app.ui.declaredDataPump
    Studies,            // the parametric studies ("Studio"): each study's chart in the graph window
};

// The one way a model asks for a window. The desktop implements it; the default opens nothing (runs
// without windows, tests).
class WindowOpener {
  public:
    virtual ~WindowOpener() = default;
    virtual void open(WindowId window) { (void)window; }
};

// Opens through a function: a run without windows that still acts where a window would open (the command
// line writes the chart the graph window would show), or a test that counts the windows asked for.
class WindowOpenerFunction : public WindowOpener {
  public:
    explicit WindowOpenerFunction(std::function<void(WindowId)> open) : open_(std::move(open)) {}
    void open(WindowId window) override {
        if (open_) open_(window);
    }

  private:
    std::function<void(WindowId)> open_;
};

} // namespace pdc

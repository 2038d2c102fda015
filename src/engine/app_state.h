#pragma once
#include <string>

#include "building/building_store.h"
#include "calculation/calculation_store.h"
#include "calculation/energy_store.h"
#include "climate/climate_store.h"
#include "heatpump/heatpump_store.h"
#include "output/chart_store.h"
#include "output/report_writer.h"
#include "project/project_parameters.h"
#include "project/project_record.h"
#include "shell/messages.h"
#include "shell/ui_state.h"

namespace pdc {

// The three data folders beside the executable; each ends with a path separator.
struct Folders {
    std::string archivesFolder;      // exe folder + "archivi_pdc/"
    std::string projectsFolder;      // exe folder + "progetti_pdc/"
    std::string documentationFolder; // exe folder + "pdc_documentazione/"
};

// Everything the program holds from start-up to exit. One object per program (or per test), passed by
// reference; the stores keep their capacities for their whole life.
struct AppState {
    explicit AppState(Messages& sink) : messages(sink) {}
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    Messages& messages;
    Folders folders;
    ProjectRecord project;
    ProjectParameters parameters; // the project's ".par" settings
    ClimateStore climate;
    HeatPumpStore heatPumps;
    BuildingStore building;
    CalculationStore calc;
    EnergyStore energy;
    ChartStore charts;
    ReportBuffer report;
    UiState ui;
};

} // namespace pdc

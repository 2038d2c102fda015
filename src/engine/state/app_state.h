#pragma once
#include <string>

#include "engine/shell/disk_stamps.h"
#include "engine/shell/messages.h"
#include "engine/shell/ui_state.h"
#include "engine/state/building_store.h"
#include "engine/state/calculation_store.h"
#include "engine/state/catalogue_readings.h"
#include "engine/state/chart_store.h"
#include "engine/state/climate_store.h"
#include "engine/state/energy_store.h"
#include "engine/state/heatpump_store.h"
#include "engine/state/project_parameters.h"
#include "engine/state/project_record.h"
#include "engine/state/report_buffer.h"
#include "engine/state/report_writer.h"

namespace pdc {

// The data folders; each ends with a path separator. In a build (and with "--dati") they all lie in one
// folder beside the executable; installed, the shipped data are read-only and the user's archives and
// projects live in his home (climate/data_folders.h).
struct Folders {
    std::string archivesFolder;        // catalogues and stored projects, read and written: "archivi_pdc/"
    std::string projectsFolder;        // initial folder of the project and report dialogs
    std::string documentationFolder;   // the documentation pages: "pdc_documentazione/"
    std::string shippedArchivesFolder; // the shipped archives: climate files, base curves, picture, originals
    std::string shippedProjectsFolder; // the shipped example projects: "progetti_pdc/"
    std::string userDataFolder;        // the folder that holds the user's "archivi_pdc/"
    // Where the factory copies of the catalogues and stored projects are, when they are not in the shipped
    // archives: a build keeps them in "archivi_pdc/originali/" beside the archives it works on.
    std::string originalsFolder;

    // The folder the catalogues and stored projects are put back from.
    const std::string& factoryFolder() const {
        return originalsFolder.empty() ? shippedArchivesFolder : originalsFolder;
    }

    // Where the shipped reference files are read: the shipped archives, or the archives folder when no
    // shipped folder is set apart.
    const std::string& referenceFolder() const {
        return shippedArchivesFolder.empty() ? archivesFolder : shippedArchivesFolder;
    }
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
    CatalogueReadings catalogues; // how each catalogue's last reading went
    DiskStamps disk; // the data files as last read or written, to tell when another program changed one
};

} // namespace pdc

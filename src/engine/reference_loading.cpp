#include "engine/reference_loading.h"

#include <filesystem>
#include <system_error>

#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/climate/climate_files.h"
#include "engine/climate/data_folders.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/project/project_defaults.h"
#include "engine/shell/encoding.h"
#include "engine/shell/file_name.h"
#include "engine/shell/fixed_table.h"
#include "engine/state/app_state.h"

namespace pdc {

std::string executableFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        if (argv0 && *argv0) exe = std::filesystem::absolute(std::filesystem::path(argv0), ec);
        if (ec || exe.empty()) return absoluteFolder("");
    }
    return absoluteFolder(nameFromSystem(exe.parent_path().string()));
}

void loadReferenceData(AppState& app, std::string_view folder) {
    loadReferenceData(app, foldersIn(folder));
}

void loadReferenceData(AppState& app, const Folders& folders) {
    // 1. The report buffer is reserved with the state; every style byte starts at 0.
    app.report.reportLineStyles.fill(0);

    // 2. Start-up values.
    app.heatPumps.heatPumpSizeFactor = 1.0;
    app.ui.simplifiedReportChecked = false;
    app.climate.yearHours = static_cast<std::uint16_t>(kYearHours);
    app.project.groundSourceMode = 0;
    app.project.selectedHeatPump = 1;
    app.project.selectedPartLoadClass = 1;
    for (std::size_t slot = 1; slot <= 8; ++slot)
        app.charts.graphList[slot].title.clear();

    // 3. The climate tables back to their reserved, empty state (the hourly table is cleared by its reader,
    // which writes every slot); the other stores reserve their tables when the state is built.
    ClimateStore& climate = app.climate;
    climate.allHourlyTempsCount = 0;
    climate.provinces.reset();
    climate.provinceNames.reset();
    climate.provinceCount = 0;
    resetKeepingMemory(climate.municipalities);
    climate.municipalityLinesRead = 0;
    climate.municipalityList.reset();
    climate.municipalityListDue = false;
    climate.workingYear.reset();

    // 4. The data folders, found before loading (climate/data_folders.h).
    app.folders = folders;

    // 5. The default project.
    setProjectDefaults(app);

    // 6-13. The reference files, each with the reader that owns its format.
    readHourlyTemperatures(app);
    readProvinces(app);
    readMunicipalities(app);
    readMaterialsCatalogue(app);
    readWallArchive(app, app.folders.archivesFolder + "paretip.csv");
    readBaseCurves(app);
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
    readDeclaredData(app);
    readPartLoadClasses(app, "onoffinverter.csv");

    // 14. The chooser's municipality list, 8103 lines whatever the file held, built when the chooser first
    // shows it (municipalityList in climate/climate_files.h).
    climate.municipalityListDue = true;
}

void reloadUserCatalogues(AppState& app) {
    readMaterialsCatalogue(app);
    readWallArchive(app, app.folders.archivesFolder + "paretip.csv");
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
    readDeclaredData(app);
    readPartLoadClasses(app, "onoffinverter.csv");
}

} // namespace pdc

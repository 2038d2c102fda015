#include "climate/reference_loading.h"

#include <filesystem>
#include <system_error>

#include "app_state.h"
#include "building/materials_file.h"
#include "building/walls_file.h"
#include "climate/climate_files.h"
#include "heatpump/heatpump_archive.h"
#include "heatpump/part_load.h"
#include "project/project_defaults.h"
#include "shell/encoding.h"

namespace pdc {

namespace {

// The folder as an absolute engine text ending with "/". On Linux "/" is the path separator of every
// folder and file path the program builds.
std::string absoluteFolder(std::string_view folder) {
    std::string text(folder);
    if (text.empty() || text.front() != '/') {
        std::error_code ec;
        std::string here = fromUtf8(std::filesystem::current_path(ec).string());
        if (!ec) text = here + (here.ends_with('/') ? "" : "/") + text;
    }
    if (!text.ends_with('/')) text += '/';
    return text;
}

} // namespace

std::string executableFolder(const char* argv0) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        if (argv0 && *argv0) exe = std::filesystem::absolute(std::filesystem::path(argv0), ec);
        if (ec || exe.empty()) return absoluteFolder("");
    }
    return absoluteFolder(fromUtf8(exe.parent_path().string()));
}

void loadReferenceData(AppState& app, std::string_view exeFolder) {
    // 1. The report buffer is reserved with the state; every style byte starts at 0.
    app.report.reportLineStyles.fill(0);

    // 2. Start-up values.
    app.heatPumps.heatPumpSizeFactor = 1.0;
    app.ui.fullReport = true;
    app.climate.yearHours = static_cast<std::uint16_t>(kYearHours);
    app.project.groundSourceMode = 0;
    app.project.selectedHeatPump = 1;
    app.project.selectedPartLoadClass = 1;
    for (std::size_t slot = 1; slot <= 8; ++slot) app.charts.graphList[slot].title.clear();

    // 3. The climate tables back to their reserved, empty state; the other stores reserve their tables
    // when the state is built.
    ClimateStore& climate = app.climate;
    climate.allHourlyTemps.reset();
    climate.allHourlyTempsCount = 0;
    climate.provinces.reset();
    climate.provinceNames.reset();
    climate.provinceCount = 0;
    climate.municipalities.reset();
    climate.municipalityLinesRead = 0;
    climate.municipalityList.reset();
    climate.workingYear.reset();

    // 4. The three data folders: exeFolder + sub-folder + "/" (the Linux separator).
    const std::string exe = absoluteFolder(exeFolder);
    app.folders.archivesFolder = exe + "archivi_pdc/";
    app.folders.projectsFolder = exe + "progetti_pdc/";
    app.folders.documentationFolder = exe + "pdc_documentazione/";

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
    readPartLoadClasses(app, "onoffinverter.csv");

    // 14. The chooser's municipality list, 8103 lines whatever the file held.
    fillMunicipalityList(app);
}

} // namespace pdc

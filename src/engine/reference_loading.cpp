#include "engine/reference_loading.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/climate/climate_files.h"
#include "engine/climate/data_folders.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/project/project_defaults.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/fixed_table.h"
#include "engine/shell/platform.h"
#include "engine/state/app_state.h"

namespace pdc {

std::string executableFolder(const char* argv0) {
    std::string exe = os::executablePath();
    if (exe.empty() && argv0 && *argv0) {
        std::error_code ec;
        const std::filesystem::path absolute =
            std::filesystem::absolute(os::fsPath(nameFromSystem(argv0)), ec);
        if (!ec) exe = os::fromFsPath(absolute);
    }
    if (exe.empty()) return absoluteFolder("");
    return absoluteFolder(os::folderOf(exe));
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

    // 6-13. The reference files, each with the reader that owns its format. A fault in the climate files or
    // the base curves stops the loading; a catalogue that cannot be read costs that catalogue alone.
    readHourlyTemperatures(app);
    readProvinces(app);
    readMunicipalities(app);
    readCatalogue(app, Catalogue::Materials);
    readCatalogue(app, Catalogue::Walls);
    readBaseCurves(app);
    readCatalogue(app, Catalogue::HeatPumps);
    readCatalogue(app, Catalogue::DeclaredData);
    readCatalogue(app, Catalogue::PartLoadClasses);

    // 14. The chooser's municipality list, 8103 lines whatever the file held, built when the chooser first
    // shows it (municipalityList in climate/climate_files.h).
    climate.municipalityListDue = true;
}

void reloadUserCatalogues(AppState& app) {
    for (Catalogue c : kCatalogues)
        readCatalogue(app, c);
}

void readCatalogue(AppState& app, Catalogue c) {
    try {
        switch (c) {
        case Catalogue::Materials:
            readMaterialsCatalogue(app);
            break;
        case Catalogue::Walls:
            readWallArchive(app, app.folders.archivesFolder + std::string(catalogueFileName(c)));
            break;
        case Catalogue::HeatPumps:
            readHeatPumpArchive(app, catalogueFileName(c));
            break;
        case Catalogue::DeclaredData:
            readDeclaredData(app, catalogueFileName(c));
            break;
        case Catalogue::PartLoadClasses:
            readPartLoadClasses(app, catalogueFileName(c));
            break;
        }
    } catch (const PdcError&) {
        // Noted in app.catalogues by the reader: told at start-up, and the catalogue is not saved.
    }
}

std::string unreadableCataloguesText(const CatalogueReadings& readings) {
    std::string text;
    for (Catalogue c : readings.unreadableOnes()) {
        if (!text.empty()) text += "\n\n";
        text += readings.cause(c);
    }
    return text;
}

std::string restoreUnreadableCatalogues(AppState& app, std::string_view date) {
    std::string told;
    for (Catalogue c : app.catalogues.unreadableOnes()) {
        const std::string name(catalogueFileName(c));
        if (!told.empty()) told += "\n";
        try {
            const std::string kept = restoreCatalogueKeepingUnreadable(app.folders, name, date);
            told += W("Ripristinato l'originale di ") + name +
                    (kept.empty() ? std::string(".")
                                  : W("; il file illeggibile è conservato come ") + kept + ".");
        } catch (const PdcError& e) {
            told += e.what();
        }
    }
    // Every catalogue read again: the declared data follow the heat pumps' names.
    reloadUserCatalogues(app);
    if (const std::string still = unreadableCataloguesText(app.catalogues); !still.empty())
        told += W("\nAncora illeggibile:\n") + still;
    return told;
}

void offerToRestoreUnreadable(AppState& app, std::string_view date) {
    const std::string faults = unreadableCataloguesText(app.catalogues);
    if (faults.empty()) return;
    std::string text = W("Alcuni archivi non si possono leggere: restano vuoti o incompleti e non verranno "
                         "salvati finché non saranno letti per intero.\n\n") +
                       faults;
    if (!hasShippedOriginals(app.folders)) {
        app.messages.showError(text + "\n\n" + noShippedOriginalsText(app.folders));
        return;
    }
    text += W("\n\nRipristinare gli originali forniti con il programma? Ogni file illeggibile resta "
              "accanto all'originale, rinominato \"<nome>.illeggibile-") +
            std::string(date) + "\".";
    static const std::vector<std::string> kButtons{"Ripristina gli originali", W("Lascia così")};
    if (app.messages.ask(text, kButtons) != 0) return;
    app.messages.show(restoreUnreadableCatalogues(app, date));
}

void refuseUnreadableCatalogues(const AppState& app) {
    const std::string faults = unreadableCataloguesText(app.catalogues);
    if (!faults.empty()) throw DataError(faults);
}

} // namespace pdc

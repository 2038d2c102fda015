#include "projects.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "csv_table.h"
#include "engine/building/building_sheet.h"
#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/climate/climate_files.h"
#include "engine/climate/location.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/project/dati_generali.h"
#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/messages.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc::build {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

double number(const CsvTable& t, std::size_t r, const char* column) {
    return sourceNumber(t.cell(r, column), std::string("example ") + t.cell(r, "n") + " " + column);
}

// The reference files just written, read as the program reads them at start-up.
void readReferenceFiles(AppState& app) {
    readHourlyTemperatures(app);
    readProvinces(app);
    readMunicipalities(app);
    readMaterialsCatalogue(app);
    readWallArchive(app, app.folders.archivesFolder + "paretip.csv");
    readBaseCurves(app);
    readHeatPumpArchive(app, "semplificato_nuovo.csv");
    readPartLoadClasses(app, "onoffinverter.csv");
    fillMunicipalityList(app);
    if (!static_cast<RecordingMessages&>(app.messages).texts.empty())
        fail("reading the built files: " +
             toUtf8(static_cast<RecordingMessages&>(app.messages).texts.front()));
}

std::uint16_t heatPumpNamed(const AppState& app, const std::string& name) {
    for (std::size_t i = 1; i <= app.heatPumps.heatPumpCount; ++i)
        if (app.heatPumps.heatPumpArchive[i].name == name) return static_cast<std::uint16_t>(i);
    fail("no heat pump named " + name);
}

std::uint16_t classNamed(const AppState& app, const std::string& name) {
    for (std::size_t i = 1; i <= kPartLoadClassCapacity; ++i)
        if (app.heatPumps.partLoadClasses[i].name == name) return static_cast<std::uint16_t>(i);
    fail("no part-load class named " + name);
}

std::uint16_t wallNamed(const AppState& app, const std::string& name) {
    for (std::size_t i = 1; i <= app.building.wallCount; ++i)
        if (app.building.wallArchive[i].name == name) return static_cast<std::uint16_t>(i);
    fail("no element named " + name);
}

// The building sheet of example n as the building window leaves it: an element clicked in the list puts
// its index and K into the row (the description is the row's own); orientation, DT and surface are typed.
void fillSheet(AppState& app, const std::string& dir, int n) {
    CsvTable t = readCsv(dir + "example_sheet_" + std::to_string(n) + ".csv");
    BuildingStore& b = app.building;
    b.sheetGrid.clear();
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        int row = static_cast<int>(r) + 1;
        std::uint16_t code = wallNamed(app, fromUtf8(t.cell(r, "elemento")));
        b.sheetGrid.set(0, row, formatInt(row, 3));
        b.sheetGrid.set(1, row, fromUtf8(t.cell(r, "descrizione")));
        b.sheetGrid.set(2, row, formatInt(code, 3));
        b.sheetGrid.set(3, row, formatReal(b.wallArchive[code].K, 6, 3));
        b.sheetGrid.set(4, row, t.cell(r, "orientamento"));
        b.sheetGrid.set(5, row, t.cell(r, "dt"));
        b.sheetGrid.set(6, row, t.cell(r, "sup_m"));
        b.buildingSheetRows[static_cast<std::size_t>(row)].wallCode = code;
    }
}

} // namespace

std::vector<std::string> buildExampleProjects(const std::string& dir, const std::string& outDir) {
    RecordingMessages messages;
    auto app = std::make_unique<AppState>(messages);
    app->folders.archivesFolder = outDir;
    readReferenceFiles(*app);
    CsvTable t = readCsv(dir + "example_projects.csv");
    std::vector<std::string> doc = {
        "| # | place | reference | zone | GG | heat pump | class | m² | kWh/m² | flow °C | shift |",
        "|---|---|---|---|---|---|---|---|---|---|---|"};
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        AppState& a = *app;
        ProjectRecord& p = a.project;
        int n = static_cast<int>(number(t, r, "n"));
        setProjectDefaults(a);
        a.ui.notes.clear();
        a.ui.buildingSheetChecked = false;
        a.ui.temperatureShiftChecked = false;
        a.building.sheetGrid.clear();
        for (std::size_t i = 1; i <= kSheetRowCapacity; ++i)
            a.building.buildingSheetRows[i] = BuildingSheetRow{};

        // The place chosen in the chooser's municipality list, the pump and the class in theirs.
        const std::string place = fromUtf8(t.cell(r, "comune"));
        int j = findMunicipalityByName(a, place);
        if (j == 0 || a.climate.municipalities[static_cast<std::size_t>(j)].name != place)
            fail("no municipality " + place);
        p.selectedMunicipality = static_cast<std::uint16_t>(j);
        p.referenceProvince = 0;
        p.selectedHeatPump = heatPumpNamed(a, fromUtf8(t.cell(r, "pompa")));
        p.selectedPartLoadClass = classNamed(a, fromUtf8(t.cell(r, "classe")));

        // The parameters typed into the grid.
        p.floorArea = number(t, r, "superficie_mq");
        p.specificDemand = number(t, r, "fabbisogno_kwh_mq");
        p.heatedVolume = number(t, r, "volume_mc");
        p.flowTemp = number(t, r, "mandata_c");
        p.dhwTemp = number(t, r, "acs_c");
        for (int m = 1; m <= 12; ++m)
            p.monthlyDhwDemand[static_cast<std::size_t>(m)] = number(t, r, "acs_kwh_mese");
        p.electricityPrice = number(t, r, "prezzo_eur_kwh");
        p.minHeatPumpTemp = number(t, r, "min_pdc_c");
        p.maxPlantTemp = number(t, r, "max_impianto_c");
        p.demandIncreasePct = number(t, r, "maggiorazione_pct");

        // The window shows the project with the location applied, and reads its grid back on saving.
        showProjectInWindow(a);
        readParameterGrid(a);

        // The temperature-shift option: the chooser proposes the design-temperature difference between the
        // municipality and its reference province, rounded, and the user ticks the box.
        if (number(t, r, "traslazione") != 0) {
            a.ui.temperatureShiftChecked = true;
            p.temperatureShift = std::nearbyint(altitudeCorrection(a, j));
        }

        const std::string fileName = "progetto_" + std::to_string(n) + ".gen";
        if (number(t, r, "scheda") != 0) {
            p.projectFileName = outDir + fileName;
            fillSheet(a, dir, n);
            buildingSheetCompute(a); // "&Calcola" before "&ESCI E SALVA": the Ht column filled in
            if (!buildingSheetSave(a)) fail("building sheet of example " + std::to_string(n) + " not saved");
            // The sheet's check box ticked, then back in the general-data window ("&Edificio"): the specific
            // demand is the sheet's.
            a.ui.buildingSheetChecked = true;
            buildingSheetCheckClick(a, true);
            p.specificDemand = p.sheetSpecificDemand;
        }

        // Notes: one line per ";"-separated part.
        std::string notes = fromUtf8(t.cell(r, "note"));
        std::size_t start = 0;
        while (start <= notes.size()) {
            std::size_t end = notes.find(';', start);
            a.ui.notes.push_back(
                trim(notes.substr(start, end == std::string::npos ? std::string::npos : end - start)));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        // The file names only itself: loading a project sets its real path.
        p.projectFileName = fileName;
        saveProject(a, outDir + fileName);
        doc.push_back(
            "| " + std::to_string(n) + " | " + toUtf8(p.selectedLocationName) + " | " +
            toUtf8(trimRight(p.referenceLocationName)) + " | " + p.climateZone + " | " +
            formatReal(p.degreeDays, 0, 0) + " | " + a.heatPumps.heatPumpArchive[p.selectedHeatPump].name +
            " | " + a.heatPumps.partLoadClasses[p.selectedPartLoadClass].name + " | " +
            formatReal(p.floorArea, 0, 0) + " | " + formatReal(p.specificDemand, 0, 1) + " | " +
            formatReal(p.flowTemp, 0, 0) + " | " +
            (a.ui.temperatureShiftChecked ? formatReal(p.temperatureShift, 0, 1) : std::string("-")) + " |");
    }
    return doc;
}

} // namespace pdc::build

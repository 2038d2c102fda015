#include "project/dati_generali.h"

#include "app_state.h"
#include "building/building_sheet.h"
#include "calculation/run.h"
#include "climate/location.h"
#include "output/report_writer.h"
#include "project/project_checks.h"
#include "project/project_file.h"
#include "shell/calendar.h"
#include "shell/encoding.h"
#include "shell/errors.h"
#include "shell/text.h"
#include "shell/text_file.h"

namespace pdc {

namespace {

constexpr int kGridRows = 14;
constexpr int kZoneRow = 6;

// A numeric row of the parameter grid: its field and its format when the project is shown.
struct NumericRow {
    int row;
    double ProjectRecord::*field;
    int width;
    int decimals;
};

constexpr NumericRow kNumericRows[] = {
    {1, &ProjectRecord::designOutdoorTemp, 6, 1}, {2, &ProjectRecord::minHeatPumpTemp, 6, 1},
    {3, &ProjectRecord::maxPlantTemp, 6, 1},      {4, &ProjectRecord::altitude, 6, 0},
    {5, &ProjectRecord::degreeDays, 6, 0},        {7, &ProjectRecord::heatingDays, 6, 0},
    {8, &ProjectRecord::flowTemp, 6, 0},          {9, &ProjectRecord::dhwTemp, 6, 0},
    {10, &ProjectRecord::electricityPrice, 6, 3}, {11, &ProjectRecord::floorArea, 6, 0},
    {12, &ProjectRecord::specificDemand, 6, 0},   {13, &ProjectRecord::heatedVolume, 6, 0},
    {14, &ProjectRecord::demandIncreasePct, 6, 0},
};

const NumericRow& numericRow(int row) {
    for (const auto& r : kNumericRows)
        if (r.row == row) return r;
    throw RangeError("Riga senza valore numerico: " + std::to_string(row));
}

// Edit1 and Edit4: the names of the chosen heat pump and part-load class, when one is chosen.
void showHeatPumpName(AppState& app) {
    if (app.project.selectedHeatPump != 0)
        app.ui.heatPumpEdit = app.heatPumps.heatPumpArchive[app.project.selectedHeatPump].name;
}
void showPartLoadName(AppState& app) {
    if (app.project.selectedPartLoadClass != 0)
        app.ui.partLoadEdit = app.heatPumps.partLoadClasses[app.project.selectedPartLoadClass].name;
}

bool fromLocation(int row) { return row == 1 || (row >= 4 && row <= 7); }

// Column 0 of the grid: the captions, "* " before those the location gives.
void writeCaptions(AppState& app) {
    for (int row = 1; row <= kGridRows; ++row) {
        const std::string& text = app.ui.parameterCaptions[row];
        app.ui.parameterGrid.set(0, row, fromLocation(row) ? "* " + text : text);
    }
}

void writeValue(AppState& app, int row, int width, int decimals) {
    const auto& r = numericRow(row);
    app.ui.parameterGrid.set(1, row, formatReal(app.project.*r.field, width, decimals));
}

} // namespace

void readParameterGrid(AppState& app) {
    for (const auto& r : kNumericRows) {
        double value;
        // A cell that is not a number keeps the value the project had, rather than an arbitrary one.
        if (parseNumber(trim(app.ui.parameterGrid.cell(1, r.row)), value)) app.project.*r.field = value;
    }
    app.project.climateZone = cut(app.ui.parameterGrid.cell(1, kZoneRow), 5);
}

void showProjectInWindow(AppState& app) {
    for (const auto& r : kNumericRows) writeValue(app, r.row, r.width, r.decimals);
    app.ui.parameterGrid.set(1, kZoneRow, app.project.climateZone);
    writeCaptions(app);
    applyLocation(app);
    showHeatPumpName(app);
    showPartLoadName(app);
}

void showMonthlyTable(const AppState& app, TextGrid& table) {
    table.set(0, 0, "mese");
    table.set(1, 0, "Fabb risc[kwh]");
    table.set(2, 0, "Fabb ACS[kwh]");
    double heating = 0;
    double dhw = 0;
    for (int m = 1; m <= 12; ++m) {
        table.set(0, m, monthName(m));
        table.set(1, m, formatReal(app.project.monthlyHeatingDemand[m], 5, 0));
        table.set(2, m, formatReal(app.project.monthlyDhwDemand[m], 5, 0));
        heating += app.project.monthlyHeatingDemand[m];
        dhw += app.project.monthlyDhwDemand[m];
    }
    table.set(0, 13, "TOTALE");
    table.set(1, 13, formatReal(heating, 7, 0));
    table.set(2, 13, formatReal(dhw, 7, 0));
}

bool graphListHasCharts(const AppState& app) { return !app.charts.graphList[1].title.empty(); }

std::string sheetCompanionForReport(std::string_view projectFileName) {
    // A name without ".GEN" gives the companion ".sup" alone, which is no project's sheet.
    if (!endsWithUpper(projectFileName, ".GEN")) return {};
    return std::string(projectFileName.substr(0, projectFileName.size() - 4)) + ".sup";
}

void calcolaSequence(AppState& app, const std::function<void(AppState&)>& calculation) {
    readParameterGrid(app);
    // A value that no building or plant can have is told, field by field, before anything is computed.
    checkProjectForCalculation(app);
    reportClear(app.report);
    app.ui.mainCaption = "tabulato calcolo";

    struct StoreChartsOff {
        AppState& app;
        ~StoreChartsOff() { app.charts.storeCharts = false; }
    } storeChartsOff{app};
    app.charts.storeCharts = true;
    calculation(app);
    app.charts.storeCharts = false;

    std::string sheetPath = sheetCompanionForReport(app.project.projectFileName);
    if (!sheetPath.empty() && fileExists(sheetPath) && app.ui.buildingSheetChecked) buildingSheetReport(app);
    printStoredProjectsSummary(app);
}

DatiGeneraliModel::DatiGeneraliModel(AppState& app) : app_(app) {}

void DatiGeneraliModel::inizia() {
    caption = "Dati generali";
    label2 = "Comune..............:";
    label3 = W("località riferimento:");
    label8 = W("*= dati derivanti dalla  Località");
    label9 = "Area memorizzazioni informazioni sul progetto";
    label10 = "Click=carica";
    label1 = "PDC scelta             :";
    label6 = "parzializzazione scelta:";
    label7 = "file progetto:";
    checkBox1Caption = "Stampa semplificata";
    bitBtnCaption = {"",
                     "&Esci",
                     "&Località",
                     "Ed&ificio", // E is "&Esci"
                     "scelta &Localita",
                     "&Calcola FT",
                     "scelta P&DC",
                     "Le&ggi progetto",
                     "&Salva progetto",
                     "scelta par&Zial",
                     "D&ocumentazione", // D is "scelta P&DC"
                     "Calcola",
                     "Grafici"};
    for (auto& c : bitBtnCaption) c = W(c);
    bitBtnVisible.fill(true);
    bitBtnVisible[0] = false;
    bitBtnVisible[2] = false;
    bitBtnVisible[5] = false;
    listBox1 = {"esempio 1 Bologna",   "esempio 2 Osimo",   "esempio 3 Osimo",
                "esempio 4 Agrigento", "esempio 5 Belluno", "esempio 6 San Benedetto tr",
                "esempio 7 MILANO",    "esempio 8 ROMA"};
    checkBox1Checked = !app_.ui.fullReport;

    // The values the location does not give, shown until the stored project replaces them.
    if (app_.ui.buildingSheetChecked) app_.project.specificDemand = app_.project.sheetSpecificDemand;
    for (int row : {2, 3, 8, 9, 11}) writeValue(app_, row, 6, 1);
    for (int row : {10, 12, 13}) writeValue(app_, row, 6, 2);
    writeValue(app_, 14, 6, 0);
    writeCaptions(app_);

    showMonthlyTable(app_, stringGrid2);
    loadChosenProject(app_.folders.archivesFolder + "progetto_1.gen");
}

void DatiGeneraliModel::BitBtn1Click() { readParameterGrid(app_); }

void DatiGeneraliModel::BitBtn3Click(DatiGeneraliHost& host) {
    readParameterGrid(app_);
    host.showBuildingSheet();
    if (app_.ui.buildingSheetChecked) app_.project.specificDemand = app_.project.sheetSpecificDemand;
    app_.ui.parameterGrid.set(1, 12, formatReal(app_.project.specificDemand, 6, 0));
}

void DatiGeneraliModel::scelgoloc(DatiGeneraliHost& host) {
    app_.ui.chooserMode = 1;
    readParameterGrid(app_);
    host.showChooser();
    applyLocation(app_);
}

void DatiGeneraliModel::BitBtn6Click(DatiGeneraliHost& host) {
    readParameterGrid(app_);
    app_.ui.chooserMode = 2;
    host.showChooser();
    showHeatPumpName(app_);
}

void DatiGeneraliModel::scelgo_parz(DatiGeneraliHost& host) {
    app_.ui.chooserMode = 4;
    host.showChooser();
    showPartLoadName(app_);
}

void DatiGeneraliModel::BitBtn7Click(DatiGeneraliHost& host) {
    auto path = host.chooseProjectToOpen(app_.folders.projectsFolder, kProjectFileFilter);
    if (path) loadChosenProject(*path);
}

void DatiGeneraliModel::BitBtn8Click(DatiGeneraliHost& host) {
    readParameterGrid(app_);
    std::string proposed = proposeSaveName();
    auto chosen = host.chooseProjectToSave(app_.folders.projectsFolder, kProjectFileFilter, proposed);
    if (chosen) saveChosenName(*chosen);
}

void DatiGeneraliModel::vai_help(DatiGeneraliHost& host) {
    app_.ui.helpTopic = 7;
    host.showDocumentation();
}

void DatiGeneraliModel::vai_completo(bool ticked) {
    checkBox1Checked = ticked;
    app_.ui.fullReport = !ticked;
}

void DatiGeneraliModel::carica_esempio(int k) {
    if (k < 1 || k > 8) throw RangeError("Progetto memorizzato fuori dai limiti: " + std::to_string(k));
    loadChosenProject(app_.folders.archivesFolder + "progetto_" + std::to_string(k) + ".gen");
}

void DatiGeneraliModel::BitBtn12Click(DatiGeneraliHost& host) {
    if (graphListHasCharts(app_)) {
        app_.ui.chooserMode = 3;
        host.showChooser();
    } else {
        app_.messages.show("nessun grafico in memoria!");
    }
}

void DatiGeneraliModel::BitBtn11Click(DatiGeneraliHost& host) {
    calcolaSequence(app_, calculation);
    host.showReport();
}

void DatiGeneraliModel::loadChosenProject(std::string_view path) {
    // The notes are replaced only once the file has been read, so a file that cannot be read keeps them.
    loadProject(app_, path, NotesOnLoad::Replace);
    showProjectInWindow(app_);
}

std::string DatiGeneraliModel::proposeSaveName() {
    std::string& edit = app_.ui.projectFileEdit;
    if (endsWithUpper(edit, ".GEN")) edit.resize(edit.size() - 4);
    return edit + ".gen";
}

std::string DatiGeneraliModel::saveChosenName(std::string_view chosen) {
    std::string name = cut(chosen, kLineMax);
    if (!endsWithUpper(name, ".GEN")) name += ".GEN";
    readParameterGrid(app_);
    saveProject(app_, name);
    // From now on the open project is the file just saved: the next calculation saves into it, not into
    // the file the project was read from (a stored example, for instance).
    app_.project.projectFileName = name;
    app_.ui.projectFileEdit = name;
    return name;
}

} // namespace pdc

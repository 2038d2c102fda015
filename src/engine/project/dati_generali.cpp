#include "engine/project/dati_generali.h"

#include "engine/building/building_sheet.h"
#include "engine/calculation/cost_report.h"
#include "engine/calculation/pump_choice.h"
#include "engine/calculation/run.h"
#include "engine/climate/location.h"
#include "engine/project/project_checks.h"
#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"
#include "engine/state/project_parameters.h"
#include "engine/state/report_writer.h"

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
    {1, &ProjectRecord::designOutdoorTemp, 6, 1},  {2, &ProjectRecord::minHeatPumpTemp, 6, 1},
    {3, &ProjectRecord::maxPlantTemp, 6, 1},       {4, &ProjectRecord::altitude, 6, 0},
    {5, &ProjectRecord::degreeDays, 6, 0},         {7, &ProjectRecord::heatingDays, 6, 0},
    {8, &ProjectRecord::flowTemp, 6, 0},           {9, &ProjectRecord::dhwTemp, 6, 0},
    {10, &ProjectRecord::electricityPrice, 6, 3},  {11, &ProjectRecord::floorArea, 6, 0},
    {12, &ProjectRecord::specificDemand, 6, 0},    {13, &ProjectRecord::heatedVolume, 6, 0},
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

bool fromLocation(int row) {
    return row == 1 || (row >= 4 && row <= 7);
}

// Column 0 of the grid: the captions, "* " before those the location gives.
void writeCaptions(AppState& app) {
    for (int row = 1; row <= kGridRows; ++row) {
        const std::string text = windowCaption(app.ui.parameterCaptions[row]);
        app.ui.parameterGrid.set(0, row, fromLocation(row) ? "* " + text : text);
    }
}

// A value in its row's format (a floor area of 198.84 shows as "   199"). What the grid shows is what the
// project is: "Calcola" and the save read the grid back, so the calculation, the report and the file take
// the value the user saw, never digits hidden behind it.
void writeValue(AppState& app, int row, int width, int decimals) {
    const auto& r = numericRow(row);
    app.ui.parameterGrid.set(1, row, formatReal(app.project.*r.field, width, decimals));
}

} // namespace

int readParameterGrid(AppState& app) {
    // Every cell is read before anything is taken, so a refused cell leaves the whole record as it was.
    ProjectRecord read = app.project;
    for (const auto& r : kNumericRows) {
        double value;
        if (std::string why = cellNumberRefusal(app.ui.parameterGrid, 1, r.row,
                                                windowCaption(app.ui.parameterCaptions[r.row]), value);
            !why.empty()) {
            app.messages.show(why);
            return r.row;
        }
        read.*r.field = value;
    }
    read.climateZone = cut(app.ui.parameterGrid.cell(1, kZoneRow), 5);
    app.project = std::move(read);
    return 0;
}

std::string projectDisplayName(std::string_view projectFile) {
    return projectFile.empty() ? std::string("nuovo progetto") : fileNameOf(projectFile);
}

void showProjectInWindow(AppState& app) {
    for (const auto& r : kNumericRows)
        writeValue(app, r.row, r.width, r.decimals);
    app.ui.parameterGrid.set(1, kZoneRow, app.project.climateZone);
    writeCaptions(app);
    showLocation(app.ui, applyLocation(app));
    showHeatPumpName(app);
    showPartLoadName(app);
}

void showLocation(UiState& ui, const AppliedLocation& location) {
    if (!location.applied) return;
    ui.locationEdit = location.locationName;
    ui.referenceEdit = location.referenceName;
    ui.degreeDayLabel =
        "Gradi giorno=" + formatInt(location.degreeDays, 4) + " zona climatica=" + location.climateZone;
    TextGrid& grid = ui.parameterGrid;
    grid.set(1, 1, formatReal(location.designOutdoorTemp, 4, 0));
    grid.set(1, 4, formatReal(location.altitude, 5, 0));
    grid.set(1, 5, formatInt(location.degreeDays, 5));
    grid.set(1, kZoneRow, location.climateZone);
    grid.set(1, 7, formatInt(location.heatingDays, 5));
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

bool graphListHasCharts(const AppState& app) {
    return !app.charts.graphList[1].title.empty();
}

std::string sheetCompanionForReport(std::string_view projectFileName) {
    // A name without ".GEN" gives the companion ".sup" alone, which is no project's sheet.
    if (!endsWithUpper(projectFileName, ".GEN")) return {};
    return std::string(projectFileName.substr(0, projectFileName.size() - 4)) + ".sup";
}

bool calcolaSequence(AppState& app, const Calculation& calculation) {
    if (readParameterGrid(app) != 0) return false;
    // A value that no building or plant can have is told, field by field, before anything is computed.
    checkProjectForCalculation(app);
    reportClear(app.report);
    app.ui.mainCaption = "tabulato calcolo";
    showLocation(app.ui, calculation(app, RunOptions{.fullReport = !app.ui.simplifiedReportChecked,
                                                     .storeCharts = true}));

    std::string sheetPath = sheetCompanionForReport(app.project.projectFileName);
    if (!sheetPath.empty() && fileExists(sheetPath) && app.ui.buildingSheetChecked) buildingSheetReport(app);
    printStoredProjectsSummary(app);
    // The check of the chosen heat pump, then the comparison with the gas boiler, come after every other
    // section, which they never displace.
    heatPumpChoiceReport(app);
    costComparisonReport(app);
    return true;
}

DatiGeneraliModel::DatiGeneraliModel(AppState& app) : app_(app) {}

namespace {
// A host that opens nothing: the handlers called without a window (the command line, older callers).
DatiGeneraliHost& noWindows() {
    static DatiGeneraliHost host;
    return host;
}
} // namespace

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
    economicButtonCaption = "Parametri econo&mici";
    classificaCaption = "Classifica PDC";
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
    for (auto& c : bitBtnCaption)
        c = W(c);
    bitBtnVisible.fill(true);
    bitBtnVisible[0] = false;
    bitBtnVisible[2] = false;
    bitBtnVisible[5] = false;
    listBox1 = {"esempio 1 Bologna",   "esempio 2 Osimo",   "esempio 3 Osimo",
                "esempio 4 Agrigento", "esempio 5 Belluno", "esempio 6 San Benedetto tr",
                "esempio 7 MILANO",    "esempio 8 ROMA"};
    checkBox1Checked = app_.ui.simplifiedReportChecked;
    refusedRow = 0;

    if (firstOpeningDone_) {
        // The project open stays open: the window was left with its changes saved or given up.
        showProjectInWindow(app_);
        showMonthlyTable(app_, stringGrid2);
        markSaved();
        return;
    }

    // The values the location does not give, shown until the stored project replaces them.
    if (app_.ui.buildingSheetChecked) app_.project.specificDemand = app_.project.sheetSpecificDemand;
    for (int row : {2, 3, 8, 9, 11})
        writeValue(app_, row, 6, 1);
    for (int row : {10, 12, 13})
        writeValue(app_, row, 6, 2);
    writeValue(app_, 14, 6, 0);
    // The rows of the location too, so that a window whose stored project cannot be read shows every value
    // it would compute with.
    for (int row : {1, 4, 5, 7})
        writeValue(app_, row, numericRow(row).width, numericRow(row).decimals);
    app_.ui.parameterGrid.set(1, kZoneRow, app_.project.climateZone);
    writeCaptions(app_);

    showMonthlyTable(app_, stringGrid2);
    firstOpeningDone_ = true;
    // Whatever the stored project gives, what the window then shows is the starting point of the session.
    struct MarkSaved {
        DatiGeneraliModel& model;
        ~MarkSaved() { model.markSaved(); }
    } markSavedAtEnd{*this};
    loadChosenProject(app_.folders.archivesFolder + "progetto_1.gen");
}

bool DatiGeneraliModel::readGrid() {
    refusedRow = readParameterGrid(app_);
    return refusedRow == 0;
}

bool DatiGeneraliModel::BitBtn1Click(DatiGeneraliHost& host) {
    if (!readGrid()) return false;
    if (!hasUnsavedChanges()) return true;
    switch (askSaveChanges(app_.messages, projectDisplayName(app_.project.projectFileName))) {
    case SaveChoice::Save:
        return salva(host);
    case SaveChoice::Discard:
        // Leaving without saving gives the changes up: the project goes back to what was saved, which is what
        // the window shows at its next opening and what a calculation from elsewhere would use.
        giveUpChanges();
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void DatiGeneraliModel::BitBtn3Click(DatiGeneraliHost& host) {
    if (!readGrid()) return;
    host.open(WindowId::BuildingSheet);
    if (app_.ui.buildingSheetChecked) app_.project.specificDemand = app_.project.sheetSpecificDemand;
    app_.ui.parameterGrid.set(1, 12, formatReal(app_.project.specificDemand, 6, 0));
}

void DatiGeneraliModel::scelgoloc(DatiGeneraliHost& host) {
    app_.ui.chooserMode = 1;
    if (!readGrid()) return;
    host.open(WindowId::Chooser);
    showLocation(app_.ui, applyLocation(app_));
}

void DatiGeneraliModel::BitBtn6Click(DatiGeneraliHost& host) {
    if (!readGrid()) return;
    app_.ui.chooserMode = 2;
    host.open(WindowId::Chooser);
    showHeatPumpName(app_);
}

void DatiGeneraliModel::scelgo_parz(DatiGeneraliHost& host) {
    app_.ui.chooserMode = 4;
    host.open(WindowId::Chooser);
    showPartLoadName(app_);
}

void DatiGeneraliModel::BitBtn7Click(DatiGeneraliHost& host) {
    if (!resolveUnsaved(host)) return;
    auto path = host.chooseProjectToOpen(app_.folders.projectsFolder, kProjectFileFilter);
    if (!path) return;
    loadChosenProject(*path);
    recent.add(app_.project.projectFileName);
}

bool DatiGeneraliModel::BitBtn8Click(DatiGeneraliHost& host) {
    if (!readGrid()) return false;
    std::string proposed = proposeSaveName();
    auto chosen = host.chooseProjectToSave(app_.folders.projectsFolder, kProjectFileFilter, proposed);
    if (!chosen) return false;
    return !saveChosenName(*chosen).empty();
}

void DatiGeneraliModel::vai_help(DatiGeneraliHost& host) {
    app_.ui.helpTopic = 7;
    host.open(WindowId::Documentation);
}

void DatiGeneraliModel::vai_completo(bool ticked) {
    checkBox1Checked = ticked;
    app_.ui.simplifiedReportChecked = ticked;
}

void DatiGeneraliModel::carica_esempio(int k) {
    carica_esempio(k, noWindows());
}

void DatiGeneraliModel::carica_esempio(int k, DatiGeneraliHost& host) {
    if (k < 1 || k > 8) throw RangeError("Progetto memorizzato fuori dai limiti: " + std::to_string(k));
    if (!resolveUnsaved(host)) return;
    loadChosenProject(app_.folders.archivesFolder + "progetto_" + std::to_string(k) + ".gen");
}

void DatiGeneraliModel::BitBtn12Click(DatiGeneraliHost& host) {
    if (graphListHasCharts(app_)) {
        app_.ui.chooserMode = 3;
        host.open(WindowId::Chooser);
    } else {
        app_.messages.show("nessun grafico in memoria!");
    }
}

void DatiGeneraliModel::parametriEconomici(DatiGeneraliHost& host) {
    readParameterGrid(app_);
    host.open(WindowId::EconomicParameters);
}

void DatiGeneraliModel::BitBtn11Click(DatiGeneraliHost& host) {
    if (!readGrid()) return;
    const std::string file = app_.project.projectFileName;
    // The calculation saves the project into its file: changes not saved yet (a value tried) go into it
    // only when the user says so.
    Calculation run = calculation;
    bool saving = !file.empty();
    if (saving && hasUnsavedChanges()) {
        switch (askCalculateUnsaved(app_.messages, projectDisplayName(file))) {
        case CalculateChoice::SaveAndCalculate:
            break;
        case CalculateChoice::CalculateOnly:
            run = calculationWithoutSaving;
            saving = false;
            break;
        case CalculateChoice::Cancel:
            return;
        }
    }
    // One changed by someone else since it was read is not written over without asking.
    if (saving) {
        switch (confirmOverwrite(app_.disk, app_.messages, {file, companionPath(file, ".opz")})) {
        case DiskChoice::Overwrite:
            break;
        case DiskChoice::Reload:
            loadChosenProject(file);
            return;
        case DiskChoice::Cancel:
            return;
        }
    }
    if (!calcolaSequence(app_, run)) return;
    // A calculation that saved the project leaves nothing unsaved.
    if (saving && fileExists(file)) {
        auto bytes = encodeProjectRecord(app_.project);
        if (readFileBytes(file) ==
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))
            markSaved();
    }
    host.open(WindowId::Report);
}

void DatiGeneraliModel::nuovoProgetto(DatiGeneraliHost& host) {
    if (!resolveUnsaved(host)) return;
    setProjectDefaults(app_);
    app_.ui.notes.clear();
    app_.parameters.resetToDefaults();
    app_.ui.buildingSheetChecked = false;
    app_.ui.temperatureShiftChecked = false;
    app_.ui.projectFileEdit.clear();
    // No file yet: the building sheet starts empty (the sheet of the project left behind is not this one's).
    buildingSheetLoad(app_);
    showProjectInWindow(app_);
    showMonthlyTable(app_, stringGrid2);
    refusedRow = 0;
    markSaved();
}

bool DatiGeneraliModel::salva(DatiGeneraliHost& host) {
    const std::string file = app_.project.projectFileName;
    if (file.empty()) return BitBtn8Click(host);
    if (!readGrid()) return false;
    switch (confirmOverwrite(app_.disk, app_.messages, {file, companionPath(file, ".opz")})) {
    case DiskChoice::Overwrite:
        break;
    case DiskChoice::Reload:
        loadChosenProject(file);
        return false;
    case DiskChoice::Cancel:
        return false;
    }
    saveProject(app_, file);
    app_.ui.projectFileEdit = file;
    recent.add(file);
    markSaved();
    return true;
}

void DatiGeneraliModel::apriRecente(std::size_t i, DatiGeneraliHost& host) {
    if (i >= recent.paths().size()) return;
    const std::string path = recent.paths()[i];
    if (!fileExists(path)) {
        app_.messages.show(W("Il progetto non esiste più: ") + path);
        recent.remove(path);
        return;
    }
    if (!resolveUnsaved(host)) return;
    loadChosenProject(path);
    recent.add(path);
}

bool DatiGeneraliModel::confermaUscita(DatiGeneraliHost& host) {
    return resolveUnsaved(host);
}

std::string DatiGeneraliModel::fingerprint() const {
    // The project as it would be saved now: the record with the grid as typed, the check boxes and the
    // notes. A cell that is not a number counts by its text.
    ProjectRecord record = app_.project;
    std::string text;
    for (const auto& r : kNumericRows) {
        const std::string& cell = app_.ui.parameterGrid.cell(1, r.row);
        double value;
        if (parseTypedNumber(cell, value))
            record.*r.field = value;
        else
            text += std::to_string(r.row) + "=" + cell + '\n';
    }
    record.climateZone = cut(app_.ui.parameterGrid.cell(1, kZoneRow), 5);
    auto bytes = encodeProjectRecord(record);
    text.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    text += app_.ui.buildingSheetChecked ? '1' : '0';
    text += app_.ui.temperatureShiftChecked ? '1' : '0';
    for (const std::string& note : app_.ui.notes)
        text += '\n' + note;
    // The ".par" settings saved with the project.
    for (const std::string& line : parameterFileLines(app_.parameters))
        text += '\n' + line;
    return text;
}

void DatiGeneraliModel::markSaved() {
    baselineTaken_ = true;
    saved_.record = app_.project;
    saved_.notes = app_.ui.notes;
    saved_.buildingSheetChecked = app_.ui.buildingSheetChecked;
    saved_.temperatureShiftChecked = app_.ui.temperatureShiftChecked;
    saved_.projectFileEdit = app_.ui.projectFileEdit;
    saved_.parameters = app_.parameters;
    saved_.fingerprint = fingerprint();
}

void DatiGeneraliModel::giveUpChanges() {
    app_.project = saved_.record;
    app_.ui.notes = saved_.notes;
    app_.ui.buildingSheetChecked = saved_.buildingSheetChecked;
    app_.ui.temperatureShiftChecked = saved_.temperatureShiftChecked;
    app_.ui.projectFileEdit = saved_.projectFileEdit;
    app_.parameters = saved_.parameters;
    showProjectInWindow(app_);
    markSaved();
}

bool DatiGeneraliModel::hasUnsavedChanges() const {
    return baselineTaken_ && fingerprint() != saved_.fingerprint;
}

std::string DatiGeneraliModel::title() const {
    return "Dati generali - " + projectDisplayName(app_.project.projectFileName) +
           (hasUnsavedChanges() ? " *" : "");
}

bool DatiGeneraliModel::resolveUnsaved(DatiGeneraliHost& host) {
    if (!hasUnsavedChanges()) return true;
    switch (askSaveChanges(app_.messages, projectDisplayName(app_.project.projectFileName))) {
    case SaveChoice::Save:
        return salva(host);
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

void DatiGeneraliModel::classificaClick(DatiGeneraliHost& host) {
    // The ranking runs on the project as the grid shows it: a refused cell stops it, as it stops "Calcola".
    if (!readGrid()) return;
    host.open(WindowId::Ranking);
    showHeatPumpName(app_);
}

void DatiGeneraliModel::loadChosenProject(std::string_view path) {
    // The notes are replaced only once the file has been read, so a file that cannot be read keeps them.
    loadProject(app_, path, NotesOnLoad::Replace);
    showProjectInWindow(app_);
    refusedRow = 0;
    markSaved();
}

std::string DatiGeneraliModel::proposeSaveName() {
    std::string& edit = app_.ui.projectFileEdit;
    if (endsWithUpper(edit, ".GEN")) edit.resize(edit.size() - 4);
    // A stored example lives in the program's data folder, which is no place for the user's projects: its
    // name alone is proposed, in the projects folder the dialog opens in.
    for (const std::string& data : {app_.folders.archivesFolder, app_.folders.referenceFolder()}) {
        const std::size_t slash = edit.find_last_of("/\\");
        if (!data.empty() && slash != std::string::npos && edit.substr(0, slash + 1) == data)
            return edit.substr(slash + 1) + ".gen";
    }
    return edit + ".gen";
}

std::string DatiGeneraliModel::saveChosenName(std::string_view chosen) {
    std::string name = cut(chosen, kLineMax);
    if (!endsWithUpper(name, ".GEN")) name += ".GEN";
    if (!readGrid()) return {};
    // Saving over the open project's own file, changed on disk since it was read, asks first; another
    // file chosen in the dialog was confirmed there.
    if (name == app_.project.projectFileName) {
        switch (confirmOverwrite(app_.disk, app_.messages, {name, companionPath(name, ".opz")})) {
        case DiskChoice::Overwrite:
            break;
        case DiskChoice::Reload:
            loadChosenProject(name);
            return {};
        case DiskChoice::Cancel:
            return {};
        }
    }
    const std::string previous = app_.project.projectFileName;
    const bool sheetOfThisProject = app_.building.sheetGridProject == previous;
    saveProject(app_, name);
    // From now on the open project is the file just saved: the next calculation saves into it, not into
    // the file the project was read from (a stored example, for instance).
    app_.project.projectFileName = name;
    app_.ui.projectFileEdit = name;
    // The building sheet goes with the project: without it the copy would lose the sheet its check box
    // computes the demand from.
    if (name != previous && sheetOfThisProject) {
        bool anyRow = false;
        for (int r = 1; r < app_.building.sheetGrid.rowCount() && !anyRow; ++r)
            anyRow = !app_.building.sheetGrid.cell(1, r).empty();
        if (anyRow) buildingSheetSave(app_);
    }
    recent.add(name);
    markSaved();
    return name;
}

} // namespace pdc

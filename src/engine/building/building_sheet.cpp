#include "engine/building/building_sheet.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/building/archive_text.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/value_ranges.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

constexpr double kNotDefined = std::numeric_limits<double>::quiet_NaN();
constexpr int kLastGridRow = kSheetGridRows - 1;

// A figure right-aligned in its field, or "n.d." in the same width when it could not be computed.
std::string realOrNd(double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        std::string nd = "n.d.";
        return nd.size() < static_cast<std::size_t>(width) ? std::string(width - nd.size(), ' ') + nd : nd;
    }
    return formatReal(value, width, decimals);
}

// The wall-archive element a sheet row refers to; none for code 0 or a code beyond the archive.
const WallRecord* elementOf(const AppState& app, std::uint16_t code) {
    if (code == 0 || code > app.building.wallCount) return nullptr;
    return &app.building.wallArchive[code];
}

double orientationFactor(char letter) {
    switch (letter) {
    case 'N':
        return 1.2;
    case 'E':
        return 1.15;
    case 'W':
    case 'O':
        return 1.1;
    default:
        return 1.0;
    }
}

double storedOr0(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// Consumption and specific consumption from Ht and Hv (steps repeated by the report).
void computeConsumption(AppState& app, BuildingSheetTotals& t) {
    const ProjectRecord& p = app.project;
    t.consumption = p.degreeDays * 0.024 * (t.ht + t.hv) * (1 + p.demandIncreasePct / 100);
    t.specific = p.floorArea != 0 ? t.consumption / p.floorArea : kNotDefined;
    app.project.sheetSpecificDemand = storedOr0(t.specific);
}

} // namespace

bool BuildingSheetTotals::defined() const {
    return std::isfinite(specific);
}

std::string buildingSheetPath(const std::string& projectPath) {
    if (projectPath.size() <= 4) return {};
    return projectPath.substr(0, projectPath.size() - 4) + ".sup";
}

BuildingSheetTotals buildingSheetCompute(AppState& app) {
    BuildingStore& b = app.building;
    TextGrid& g = b.sheetGrid;
    BuildingSheetTotals t;
    int position = 0; // of the nearest row above that has an element
    for (int r = 1; r <= kLastGridRow; ++r) {
        BuildingSheetRow& row = b.buildingSheetRows[r];
        const std::string& description = g.cell(1, r);
        if (description.empty()) {
            row = BuildingSheetRow{};
            continue;
        }
        row.description = cut(description, kSheetDescriptionMax);
        if (const WallRecord* w = elementOf(app, row.wallCode)) position = w->position;

        row.K = cellNumber(g.cell(3, r));
        row.supOrLength = cellNumber(g.cell(6, r));

        char letter = 'S';
        if (!g.cell(4, r).empty()) letter = toUpperAscii(g.cell(4, r).substr(0, 1))[0];
        if (position > 1)
            letter = '-';
        else if (letter == '-' && position == 1)
            letter = 'S';
        row.orientation = std::string(1, letter);
        g.set(4, r, row.orientation);

        double dt;
        if (parseNumber(commasToPoints(g.cell(5, r)), dt)) {
            const double span = 20 - app.project.designOutdoorTemp;
            row.dtFactor = span != 0 ? dt / span : kNotDefined;
        } else {
            row.dtFactor = 1;
        }
        row.ht = row.K * row.supOrLength * orientationFactor(letter) * row.dtFactor;
        g.set(7, r, realOrNd(row.ht, 7, 1));
        t.ht += row.ht;
    }
    b.buildingSheetRows[kSheetRowCapacity] = BuildingSheetRow{}; // beyond the grid's rows

    t.hv = 0.102 * app.project.heatedVolume;
    app.project.sheetHt = storedOr0(t.ht);
    app.project.sheetHv = t.hv;
    computeConsumption(app, t);
    return t;
}

std::string buildingSheetSpreadsheetPath(const AppState& app) {
    const BuildingStore& b = app.building;
    if (b.sheetSpreadsheetOff) return {};
    if (!b.sheetSpreadsheetFolder.empty())
        return b.sheetSpreadsheetFolder +
               (b.sheetSpreadsheetName.empty() ? std::string(kSheetSpreadsheetName) : b.sheetSpreadsheetName);
    const std::string& project = app.project.projectFileName;
    if (project.empty()) return app.folders.projectsFolder + kSheetSpreadsheetName;
    std::size_t slash = project.find_last_of('/');
    return (slash == std::string::npos ? std::string() : project.substr(0, slash + 1)) +
           kSheetSpreadsheetName;
}

void buildingSheetReport(AppState& app) {
    BuildingSheetTotals t = buildingSheetCompute(app);
    ReportBuffer& r = app.report;
    // The spreadsheet copy is a by-product: a folder that cannot take it is told, and the report goes on.
    const std::string spreadsheet = buildingSheetSpreadsheetPath(app);
    std::optional<SpreadsheetCopy> copy;
    if (!spreadsheet.empty()) {
        try {
            copy.emplace(spreadsheet);
        } catch (const IoError& e) {
            app.messages.showError(e.what());
        }
    }
    SpreadsheetCopy* const c = copy ? &*copy : nullptr;
    reportSetColumns(r, {25, 5, 8, 6, 4, 5, 8, 8, 8, 0, 0});
    reportLine(r, c, "parete.....................cod..K.......SUP...OR.FDT...Tipo....O/T.....HT");
    reportLine(r, c, W("................................W/mq°C..mq........°C...................W/°C"));
    static const char* const kTypes[] = {"  Opaco ", "  Trasp ", "  P.T.  "};
    static const char* const kPositions[] = {"  Vert  ", " Or inf ", " Or sup "};
    const BuildingStore& b = app.building;
    for (std::size_t i = 1; i <= kSheetRowCapacity; ++i) {
        const BuildingSheetRow& row = b.buildingSheetRows[i];
        if (row.description.empty()) continue;
        const WallRecord* w = elementOf(app, row.wallCode);
        std::string line = padCut(row.description, 25);
        line += row.wallCode == 0 ? std::string(" --  ") : formatInt(row.wallCode, 5);
        line += formatReal(row.K, 8, 3);
        line += formatReal(row.supOrLength, 6, 1);
        line += padCut("   " + (row.orientation.empty() ? std::string("S") : row.orientation), 4);
        line += row.dtFactor == 1 ? formatReal(1, 5, 1) : realOrNd(row.dtFactor, 5, 2);
        const bool knownType = w && w->wallType >= 1 && w->wallType <= 3;
        const bool knownPosition = w && w->position >= 1 && w->position <= 3;
        line += knownType ? kTypes[w->wallType - 1] : "  --    ";
        line += knownPosition ? kPositions[w->position - 1] : "        ";
        line += realOrNd(row.ht, 8, 1);
        reportLine(r, c, line);
    }
    const ProjectRecord& p = app.project;
    reportLine(r, c, std::string(50, '-'));
    // The totals are not in the table's columns: their spreadsheet cells are the labels and numbers.
    if (c) c->setLineFields(true);
    reportLine(r, c,
               "HT=" + realOrNd(t.ht, 6, 1) + " VOL=" + formatReal(p.heatedVolume, 6, 1) +
                   " mc  HV=" + formatReal(t.hv, 6, 1) + " Ht+Hv=" + realOrNd(t.ht + t.hv, 6, 1));
    reportLine(r, c,
               "gradi giorno=" + formatReal(p.degreeDays, 6, 0) +
                   " maggiorazione % =" + formatReal(p.demandIncreasePct, 6, 1));
    computeConsumption(app, t);
    reportLine(r, c,
               "Consumo[kwh]=" + realOrNd(t.consumption, 6, 0) + " Sup[mq]=" + formatReal(p.floorArea, 6, 0) +
                   "  Consumo specifico[kwh/mq]=" + realOrNd(t.specific, 6, 0));
    if (c) c->setLineFields(false);
    reportLine(r, c, std::string(50, '-'));
    // Saved once the whole section is written: a section that fails half-way leaves the previous file.
    if (!c) return;
    try {
        c->save();
    } catch (const IoError& e) {
        app.messages.showError(e.what());
    }
}

void buildingSheetLoad(AppState& app) {
    app.project.projectFileName = app.ui.projectFileEdit;
    BuildingStore& b = app.building;
    TextGrid& g = b.sheetGrid;
    const std::string path = buildingSheetPath(app.project.projectFileName);
    const bool exists = !path.empty() && fileExists(path);
    if (!path.empty()) app.disk.remember(path);
    // The grid becomes the saved sheet: no row of another project, and no row beyond the file's lines (they
    // would be computed, and saved again, with the project's own rows). Without a file the grid of the same
    // project stays as it was.
    if (exists || b.sheetGridProject != app.project.projectFileName) {
        for (int r = 1; r <= kLastGridRow; ++r)
            for (int c = 1; c < kSheetGridCols; ++c)
                g.set(c, r, "");
        b.buildingSheetRows.reset();
    }
    b.sheetGridProject = app.project.projectFileName;
    if (!exists) return;
    forEachLine(path, [&](std::string_view line, long lineNo) {
        std::vector<std::string> f = splitArchiveFields(line, 9);
        if (lineNo > kLastGridRow) {
            if (f.empty()) return; // trailing blank lines hold no row
            throw RangeError(W("Il file ") + path + W(", riga ") + std::to_string(lineNo) +
                             W(": il foglio edificio ha al massimo ") + std::to_string(kLastGridRow) +
                             W(" righe"));
        }
        const int r = static_cast<int>(lineNo);
        // A short line fills the cells it has; the others of that row are emptied.
        auto field = [&](std::size_t n) { return n <= f.size() ? f[n - 1] : std::string(); };
        BuildingSheetRow& row = b.buildingSheetRows[r];
        row = BuildingSheetRow{};

        g.set(1, r, field(1));
        row.description = cut(field(1), kSheetDescriptionMax);

        // Every number of a row is a number a building can have, or the row is damaged: an element code of
        // the wall archive, a K, a temperature difference ("-" or empty: none) and a surface of more than 0.
        auto number = [&](const std::string& text, const FieldRange& range, const char* what) {
            double v = 0;
            if (text.empty()) return v;
            if (!parseNumber(text, v))
                throw DataError(
                    lineErrorText(path, lineNo, W(what) + W(" non è un numero: ") + quotedText(text)));
            checkRange(v, range, path, lineNo, what);
            return v;
        };
        const double code = number(trim(commasToPoints(field(2))), {0, static_cast<double>(kWallCapacity)},
                                   "il codice della parete (campo 2)");
        if (code != std::trunc(code))
            throw DataError(lineErrorText(path, lineNo,
                                          W("il codice della parete (campo 2) non è un numero intero: ") +
                                              quotedText(field(2))));
        row.wallCode = static_cast<std::uint16_t>(code);
        g.set(2, r, row.wallCode == 0 ? std::string() : formatInt(row.wallCode, 3));

        std::string k = commasToPoints(fieldCell(field(3)));
        g.set(3, r, k);
        row.K = number(trim(k), {0, 100, "W/m²K"}, "K (campo 3)");

        std::string orientation = fieldCell(field(4));
        g.set(4, r, orientation);
        row.orientation = cut(orientation, kSheetOrientationMax);

        std::string dt = commasToPoints(fieldCell(field(5)));
        if (trim(dt) != "-") number(trim(dt), {-100, 100, "°C"}, "la differenza di temperatura (campo 5)");
        g.set(5, r, dt == "-" ? std::string() : dt);

        std::string sup = commasToPoints(fieldCell(field(6)));
        g.set(6, r, sup);
        row.supOrLength = number(trim(sup), {0, 1e6, "m²", false, true}, "la superficie (campo 6)");

        std::string ht = commasToPoints(fieldCell(field(7)));
        g.set(7, r, ht);
        row.ht = number(trim(ht), {-1e9, 1e9, "W/K"}, "Ht (campo 7)");
    });
}

std::vector<std::string> buildingSheetLines(const AppState& app, bool withHt) {
    const BuildingStore& b = app.building;
    const TextGrid& g = b.sheetGrid;
    // A decimal comma typed is saved as a point, as the sheet's numbers are written.
    auto number = [](const std::string& cell) { return commasToPoints(cell); };
    std::vector<std::string> lines;
    for (int r = 1; r <= kLastGridRow; ++r) {
        // A row emptied in the middle is left out; the rows after it are still saved, as they are computed.
        if (g.cell(1, r).empty()) continue;
        const std::string& dt = g.cell(5, r);
        lines.push_back(g.cell(1, r) + ";" + formatInt(b.buildingSheetRows[r].wallCode, 2) + ";" +
                        cellField(number(g.cell(3, r))) + ";" + cellField(g.cell(4, r)) + ";" +
                        (dt.empty() ? std::string("-") : number(dt)) + ";" + cellField(number(g.cell(6, r))) +
                        (withHt ? ";" + cellField(g.cell(7, r)) : std::string()));
    }
    return lines;
}

bool buildingSheetSave(AppState& app) {
    const std::string path = buildingSheetPath(app.project.projectFileName);
    if (path.empty()) {
        app.messages.show(
            W("Il foglio edificio non è stato salvato: il progetto non ha ancora un nome di file"));
        return false;
    }
    writeFileAtomic(path, joinCrLf(buildingSheetLines(app, true)));
    app.disk.remember(path);
    app.building.sheetGridProject = app.project.projectFileName;
    return true;
}

void buildingSheetCheckClick(AppState& app, bool ticked) {
    app.ui.buildingSheetChecked = ticked;
    if (ticked) {
        buildingSheetCompute(app);
        app.project.specificDemand = app.project.sheetSpecificDemand;
    }
    // Row 12 is the specific demand's own row of the parameter grid; row 11 holds the floor area, which the
    // next reading of the grid would otherwise take from this figure.
    app.ui.parameterGrid.set(1, 12, formatReal(app.project.specificDemand, 6, 2));
}

} // namespace pdc

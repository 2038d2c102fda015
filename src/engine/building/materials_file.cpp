#include "engine/building/materials_file.h"

#include <cmath>
#include <vector>

#include "engine/building/archive_text.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/process_files.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/value_ranges.h"
#include "engine/state/app_state.h"

namespace pdc {

std::string materialsFilePath(const AppState& app) {
    return app.folders.archivesFolder + kMaterialsFileName;
}

void sortMaterialsCatalogue(AppState& app) {
    auto& b = app.building;
    sortByName(b.materialsCatalogue, b.materialCount,
               [](const MaterialRecord& m) -> const std::string& { return m.name; });
}

static void readMaterialsWhole(AppState& app) {
    const std::string path = materialsFilePath(app);
    auto& b = app.building;
    auto emptyCatalogue = [&] {
        b.materialsCatalogue.reset();
        b.materialCount = 0;
    };
    std::string bytes;
    if (!readCatalogueFile(app.disk, app.messages, path, bytes, emptyCatalogue)) return;
    try {
        forEachLineOf(
            bytes,
            [&](std::string_view line, long lineNo) {
                std::string_view f[4];
                const std::size_t fields = splitArchiveFieldViews(line, f, 4);
                // A blank line is never written by the system; reading it as a nameless material would put an
                // empty row first in the grid, and the next save would stop there and lose the catalogue.
                if (fields == 0) return;
                if (b.materialCount >= kMaterialCapacity)
                    throw RangeError(W("Il file ") + path + W(" contiene più di ") +
                                     std::to_string(kMaterialCapacity) + W(" materiali: la riga ") +
                                     std::to_string(lineNo) + W(" non è stata letta"));
                // The system writes the four fields of every material; a shorter line is a damaged one.
                if (fields < 4)
                    throw DataError(lineErrorText(path, lineNo,
                                                  W("attesi 4 campi separati da \";\", trovati ") +
                                                      std::to_string(fields)));
                const double lambda = checkedArchiveNumber(f[1], path, lineNo, "lambda (campo 2)");
                // The density is kept as written (2223.8 stays 2223.8): cut to a whole number here, the
                // window would show 2223.0 and the next save would write that over the catalogue's value.
                const double density = checkedArchiveNumber(f[2], path, lineNo, "la densità (campo 3)");
                const double specificHeat =
                    checkedArchiveNumber(f[3], path, lineNo, "il calore specifico (campo 4)");
                // What a building material can have: a conductivity (or a conductance) up to that of copper
                // and beyond, a density up to that of the heaviest metals, a specific heat up to water's
                // twice.
                checkRange(lambda, {0, 1000, "W/mK"}, path, lineNo, "lambda (campo 2)");
                checkRange(density, {0, 25000, "kg/m³"}, path, lineNo, "la densità (campo 3)");
                checkRange(specificHeat, {0, 10000, "J/kgK"}, path, lineNo, "il calore specifico (campo 4)");
                // The slot was emptied with the table: a line is stored whole, once all of it has been read.
                MaterialRecord& m = b.materialsCatalogue[++b.materialCount];
                m.name.assign(f[0].substr(0, kMaterialNameMax));
                m.lambda = lambda;
                m.density = density;
                m.specificHeat = specificHeat;
            },
            kLineMax, path);
    } catch (const PdcError&) {
        sortMaterialsCatalogue(app);
        throw;
    }
    sortMaterialsCatalogue(app);
}

void readMaterialsCatalogue(AppState& app) {
    readingCatalogue(app.catalogues, Catalogue::Materials, materialsFilePath(app),
                     [&] { readMaterialsWhole(app); });
}

int saveMaterialsCatalogue(AppState& app, const TextGrid& grid) {
    refuseSavingUnreadable(app.catalogues, Catalogue::Materials);
    std::vector<std::string> lines;
    const int lastRow = std::min<int>(grid.rowCount() - 1, static_cast<int>(kMaterialCapacity));
    for (int r = 1; r <= lastRow; ++r) {
        // A material is removed by emptying its description: that row is left out and the rows after it
        // are still written (stopping there would drop every material below the removed one).
        const std::string& description = grid.cell(1, r);
        if (description.empty()) continue;
        lines.push_back(toUpperAscii(description) + ";" + cellField(grid.cell(2, r)) + ";" +
                        cellField(grid.cell(3, r)) + ";" + cellField(grid.cell(4, r)));
    }
    FolderLock lock(app.folders.archivesFolder);
    writeFileAtomic(materialsFilePath(app), joinCrLf(lines));
    readMaterialsCatalogue(app);
    return static_cast<int>(lines.size());
}

void materialsCatalogueReport(AppState& app) {
    ReportBuffer& r = app.report;
    reportClear(r);
    reportLine(r, "Materiale...............................lambda....ro........cs........");
    const auto& b = app.building;
    for (std::size_t i = 1; i <= b.materialCount; ++i) {
        const MaterialRecord& m = b.materialsCatalogue[i];
        reportLine(r, padCut(m.name, 40) + padCut(formatReal(m.lambda, 6, 3), 10) +
                          padCut(formatReal(m.density, 6, 0), 10) +
                          padCut(formatReal(m.specificHeat, 6, 1), 10));
    }
    reportLine(r, std::string(56, '-'));
}

} // namespace pdc

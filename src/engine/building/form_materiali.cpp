#include "engine/building/form_materiali.h"

#include "engine/building/materials_file.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/process_files.h"
#include "engine/shell/questions.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"

namespace pdc {

MaterialiModel::MaterialiModel(AppState& app) : app_(app) {}

void MaterialiModel::inizia() {
    const BuildingStore& b = app_.building;
    caption = "materiali numero:" + formatInt(b.materialCount, 4);
    static const char* const kHeadings[] = {"ord", "descrizione", "lambda/cond[w/m K]", "ro[kg/mc]",
                                            "cal sp[j/kg K]"};
    for (int c = 0; c < 5; ++c)
        grid.set(c, 0, kHeadings[c]);
    for (int r = 1; r < grid.rowCount(); ++r) {
        grid.set(0, r, formatInt(r, 2));
        if (r <= b.materialCount) {
            const MaterialRecord& m = b.materialsCatalogue[r];
            // Every decimal a value has is shown (and so saved again): 0.0355 is not 0.036.
            grid.set(1, r, m.name);
            grid.set(2, r, formatExact(m.lambda, 6, 3));
            grid.set(3, r, formatExact(m.density, 6, 1));
            grid.set(4, r, formatExact(m.specificHeat, 6, 1));
        } else {
            for (int c = 1; c < 5; ++c)
                grid.set(c, r, "");
        }
    }
    shown_ = grid;
    refusedRow = refusedCol = 0;
}

bool MaterialiModel::hasUnsavedChanges() const {
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 1; c < 5; ++c)
            if (grid.cell(c, r) != shown_.cell(c, r)) return true;
    return false;
}

bool MaterialiModel::esciClick() {
    if (!hasUnsavedChanges()) return true;
    switch (askSaveChanges(app_.messages, kMaterialsFileName)) {
    case SaveChoice::Save:
        return salvaEdEsciClick();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool MaterialiModel::salvaEdEsciClick() {
    refusedRow = refusedCol = 0;
    for (int r = 1; r < grid.rowCount(); ++r) {
        if (grid.cell(1, r).empty()) continue;
        // The name as the catalogue's reader takes it back: a longer one would push the line past what it
        // reads and lose the material, and the catalogue with it.
        if (std::string why = textRefusal(grid.cell(1, 0) + ", riga " + std::to_string(r), grid.cell(1, r),
                                          kMaterialNameMax);
            !why.empty()) {
            app_.messages.show(why);
            refusedRow = r;
            refusedCol = 1;
            return false;
        }
        for (int c = 2; c < 5; ++c) {
            // What a material can have: a conductivity above 0; a density and a specific heat above 0, or 0
            // where the catalogue holds none (an empty cell is saved so).
            static const ValueRange kRanges[] = {{}, {}, {0, 1000}, {0, 30000, true}, {0, 10000, true}};
            const std::string& text = grid.cell(c, r);
            if (trim(text).empty()) continue; // an empty cell is 0, as the file reader takes it
            const std::string field = grid.cell(c, 0) + ", riga " + std::to_string(r) + " " + grid.cell(1, r);
            double value = 0;
            std::string why = cellNumberRefusal(grid, c, r, field, value);
            if (why.empty()) why = rangeRefusal(field, text, value, kRanges[c]);
            if (!why.empty()) {
                app_.messages.show(why);
                refusedRow = r;
                refusedCol = c;
                return false;
            }
        }
    }
    // Another program saving the same catalogue waits until this one has checked and written it.
    FolderLock lock(app_.folders.archivesFolder);
    switch (confirmOverwrite(app_.disk, app_.messages, {materialsFilePath(app_)})) {
    case DiskChoice::Overwrite:
        break;
    case DiskChoice::Reload:
        // The catalogue as the other program saved it, in place of the edits made here.
        readMaterialsCatalogue(app_);
        inizia();
        return false;
    case DiskChoice::Cancel:
        return false;
    }
    // A decimal comma typed is saved as a point, as the catalogue writes its numbers.
    TextGrid written = grid;
    for (int r = 1; r < written.rowCount(); ++r)
        for (int c = 2; c < 5; ++c)
            if (written.cell(c, r).find(',') != std::string::npos)
                written.set(c, r, commasToPoints(written.cell(c, r)));
    saveMaterialsCatalogue(app_, written);
    return true;
}

void MaterialiModel::stampaClick(WindowOpener& host) {
    host.open(WindowId::PrinterSetup);
    materialsCatalogueReport(app_);
    host.open(WindowId::Report);
}

} // namespace pdc

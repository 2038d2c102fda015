#include "building/form_materiali.h"

#include "app_state.h"
#include "building/materials_file.h"
#include "shell/text.h"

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
            grid.set(1, r, m.name);
            grid.set(2, r, formatReal(m.lambda, 6, 3));
            grid.set(3, r, formatReal(m.density, 6, 1));
            grid.set(4, r, formatReal(m.specificHeat, 6, 1));
        } else {
            for (int c = 1; c < 5; ++c)
                grid.set(c, r, "");
        }
    }
}

bool MaterialiModel::esciClick() {
    return true;
}

bool MaterialiModel::salvaEdEsciClick() {
    saveMaterialsCatalogue(app_, grid);
    return true;
}

void MaterialiModel::stampaClick(BuildingWindowHost& host) {
    host.showPrinterSetup();
    materialsCatalogueReport(app_);
    host.showReport();
}

} // namespace pdc

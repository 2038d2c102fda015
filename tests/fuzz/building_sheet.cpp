// The building sheet's ".sup" file of a project, computed and reported with its spreadsheet copy, over the
// fixture's wall archive.
#include "engine/building/building_sheet.h"
#include "engine/building/walls_file.h"
#include "engine/project/project_defaults.h"
#include "engine/state/report_writer.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    static const bool walls = [&] {
        w.fixture("paretip.csv");
        readWallArchive(*w.app, w.path("paretip.csv"));
        return true;
    }();
    (void)walls;
    AppState& app = *w.app;
    w.put("p.sup", fuzz::bytesOf(data, size));
    setProjectDefaults(app);
    app.ui.projectFileEdit = w.path("p.gen");
    app.building.sheetGridProject.clear();
    fuzz::expected([&] {
        buildingSheetLoad(app);
        reportClear(app.report);
        buildingSheetReport(app);
        buildingSheetSave(app);
    });
    return 0;
}

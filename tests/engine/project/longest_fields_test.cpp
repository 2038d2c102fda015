// Every name a catalogue or a project holds, at the longest its window takes and written with the widest
// characters the files hold (accented letters and "€", one byte each in Windows-1252, up to three in
// UTF-8), is saved and read back unchanged.
#include <gtest/gtest.h>

#include <functional>

#include "engine/building/materials_file.h"
#include "engine/building/walls_file.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/project/project_file.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text_grid.h"
#include "engine/state/app_state.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::TempDir;
using pdc::test::TestApp;

namespace {

// A name of exactly n characters of the files' widest ones, upper case as the catalogues keep names.
std::string widestName(std::size_t n) {
    const std::string pattern = W("€ÈÀÙ Ò-ÌÉ");
    std::string name;
    while (name.size() < n)
        name += pattern[name.size() % pattern.size()];
    return name;
}

} // namespace

TEST(LongestFields, AreSavedAndReadBackUnchanged) {
    struct Case {
        const char* what;
        std::size_t longest;
        std::function<void(AppState&, const std::string&)> save;
        std::function<std::string(AppState&)> readBack;
    } cases[] = {
        {"materiale", kMaterialNameMax,
         [](AppState& a, const std::string& name) {
             TextGrid grid(5, 2);
             grid.set(1, 1, name);
             grid.set(2, 1, "0.035");
             grid.set(3, 1, "40");
             grid.set(4, 1, "1030");
             saveMaterialsCatalogue(a, grid);
         },
         [](AppState& a) {
             readMaterialsCatalogue(a);
             return a.building.materialsCatalogue[1].name;
         }},
        {"parete", kWallNameMax,
         [](AppState& a, const std::string& name) {
             a.building.wallCount = 1;
             a.building.wallArchive[1].name = name;
             a.building.wallArchive[1].K = 0.25;
             saveWallArchive(a);
         },
         [](AppState& a) {
             readWallArchive(a, wallArchiveFilePath(a));
             return a.building.wallArchive[1].name;
         }},
        {"pompa di calore", kNameMax,
         [](AppState& a, const std::string& name) {
             HeatPumpRecord& p = a.heatPumps.heatPumpArchive[1];
             p.name = name;
             p.tableType = kTableUni;
             a.heatPumps.heatPumpCount = 1;
             writeHeatPumpArchive(a);
         },
         [](AppState& a) {
             readHeatPumpArchive(a, "semplificato_nuovo.csv");
             return a.heatPumps.heatPumpArchive[1].name;
         }},
        {"classe di parzializzazione", kNameMax,
         [](AppState& a, const std::string& name) {
             a.heatPumps.partLoadClasses[1].name = name;
             writePartLoadClasses(a);
         },
         [](AppState& a) {
             readPartLoadClasses(a, kPartLoadFileName);
             return a.heatPumps.partLoadClasses[1].name;
         }},
        {"nota del progetto", kLineMax,
         [](AppState& a, const std::string& name) {
             a.ui.notes = {name};
             saveProject(a, a.folders.archivesFolder + "villa.gen");
         },
         [](AppState& a) {
             a.ui.notes.clear();
             loadProject(a, a.folders.archivesFolder + "villa.gen");
             return a.ui.notes.size() == 1 ? a.ui.notes[0]
                                           : std::string("righe: ") + std::to_string(a.ui.notes.size());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        TestApp app;
        app->folders.archivesFolder = dir.folder();
        const std::string name = widestName(c.longest);
        ASSERT_EQ(name.size(), c.longest);
        c.save(*app, name);
        EXPECT_EQ(c.readBack(*app), name);
        EXPECT_TRUE(app->catalogues.unreadableOnes().empty());
    }
}

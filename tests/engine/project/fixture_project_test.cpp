#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::TestApp;

namespace {

// The recipe of tests/fixtures/archivi_pdc/progetto_1.gen (+ .opz), described in the README beside it.
void fixtureProject(AppState& app) {
    setProjectDefaults(app);
    app.project.projectFileName = "C:\\progetti_pdc\\villetta.gen"; // where it was once saved
    app.project.floorArea = 95;
    app.project.specificDemand = 80;
    app.project.flowTemp = 40;
    app.project.heatedVolume = 300;
    app.project.electricityPrice = 0.25;
    app.ui.buildingSheetChecked = false;
    app.ui.temperatureShiftChecked = false;
    app.ui.notes = {"villetta di prova", "riscaldamento a pavimento"};
}

const std::string kFixture = std::string(PDC_FIXTURES_DIR) + "/archivi_pdc/progetto_1.gen";

} // namespace

// The fixture is the recipe saved with this codec. PDC_WRITE_FIXTURES=1 writes it again.
TEST(FixtureProject, IsTheRecipeSaved) {
    TestApp app;
    fixtureProject(*app);
    if (const char* w = std::getenv("PDC_WRITE_FIXTURES"); w && std::string(w) == "1")
        saveProject(*app, kFixture);

    std::string bytes = pdc::test::fileText(kFixture);
    ASSERT_EQ(bytes.size(), 928u);
    EXPECT_EQ(bytes, pdc::test::recordBytes(app->project));
    EXPECT_EQ(pdc::test::fileText(companionPath(kFixture, ".opz")),
              "0\r\n0\r\nvilletta di prova\r\nriscaldamento a pavimento\r\n");

    TestApp back;
    loadProject(*back, kFixture);
    EXPECT_EQ(back->project.floorArea, 95);
    EXPECT_EQ(back->project.specificDemand, 80);
    EXPECT_EQ(back->project.projectFileName, kFixture);
    EXPECT_EQ(back->ui.notes, app->ui.notes);
}

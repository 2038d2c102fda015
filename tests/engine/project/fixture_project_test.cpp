#include <gtest/gtest.h>

#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "fixtures/fixture_recipes.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::TestApp;

namespace {

const std::string kFixture = std::string(PDC_FIXTURES_DIR) + "/archivi_pdc/progetto_1.gen";

} // namespace

// The fixture is the recipe saved with this codec (build/bin/pdc_make_fixtures writes it again).
TEST(FixtureProject, IsTheRecipeSaved) {
    TestApp app;
    fixtures::fixtureProject(*app);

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

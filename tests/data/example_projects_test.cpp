// The stored example projects: each loads as the general-data window's list loads it, calculates, and gives
// figures that suit its climate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/project/dati_generali.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/messages.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

namespace fs = std::filesystem;

// The shipped folders copied to a fresh folder: a calculation saves its project back to its file.
class ExampleProjects : public ::testing::Test {
  protected:
    // The seed and the test's name can both recur in a later run, so whatever an earlier run left
    // under the same folder name is removed before the copy.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pdc_examples_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(PDC_DATA_DIR) / "archivi_pdc", dir / "archivi_pdc", fs::copy_options::recursive);
        fs::create_directories(dir / "progetti_pdc");
        app = std::make_unique<AppState>(messages);
        loadReferenceData(*app, dir.string() + "/");
        // The text after << is evaluated on failure alone, so front() is not called on an empty
        // list. A fatal failure in SetUp also keeps the test body from running on data that loaded
        // with complaints.
        ASSERT_TRUE(messages.texts.empty()) << toUtf8(messages.texts.front());
    }
    void TearDown() override {
        // The state goes before the folder it was loaded from. The error_code form of remove_all
        // keeps a folder that cannot be deleted from throwing here.
        app.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
    // Declared before app, which is constructed on it, so that it is destroyed after app.
    RecordingMessages messages;
    std::unique_ptr<AppState> app;
};

struct Example {
    int n;
    const char* place;     // as the list names it
    const char* reference; // reference province
    bool shift;            // temperature-shift option
};

TEST_F(ExampleProjects, CalculateWithPlausibleSeasonalFigures) {
    const Example examples[] = {
        {1, "BOLOGNA", "BOLOGNA", false}, {2, "OSIMO", "ANCONA", false},
        {3, "OSIMO", "ANCONA", true},     {4, "AGRIGENTO", "AGRIGENTO", false},
        {5, "BELLUNO", "BELLUNO", false}, {6, "SAN BENEDETTO DEL TRONTO", "ANCONA", false},
        {7, "MILANO", "MILANO", false},   {8, "ROMA", "ROMA", false}};
    DatiGeneraliModel window(*app);
    DatiGeneraliHost noWindows; // "Calcola" as the window presses it; the report window is not opened
    // One window serves all the examples in turn, so each carica_esempio must also replace what
    // the one before it left behind.
    window.inizia();
    for (const auto& e : examples) {
        SCOPED_TRACE(e.n);
        window.carica_esempio(e.n);
        const ProjectRecord& p = app->project;
        EXPECT_EQ(toUtf8(p.selectedLocationName), e.place);
        EXPECT_EQ(toUtf8(trimRight(p.referenceLocationName)), e.reference);
        EXPECT_EQ(app->ui.temperatureShiftChecked, e.shift);
        EXPECT_NE(p.selectedHeatPump, 0);
        EXPECT_NE(p.selectedPartLoadClass, 0);
        window.BitBtn11Click(noWindows);
        EXPECT_TRUE(messages.texts.empty()) << toUtf8(messages.texts.front());
        // Emptied so that a complaint about one example is not counted against the next.
        messages.texts.clear();
        std::string report = reportText(app->report);
        std::size_t heating = report.find("Calcolo riscaldamento");
        ASSERT_NE(heating, std::string::npos);
        // Without a "Legenda" after the heading, next is npos and the substr below runs to the end
        // of the report.
        std::size_t next = report.find("Legenda", heating);
        EXPECT_EQ(report.substr(heating, next - heating).find("n.d."), std::string::npos)
            << toUtf8(report.substr(heating));
        const EnergyStore& en = app->energy;
        // These two are divisors below, so a zero must stop the test here.
        ASSERT_GT(en.seasonEea, 0);
        ASSERT_GT(en.seasonHeatingDemand, 0);
        // With 9000 kWh from the pump, 3000 kWh of electricity and a demand of 10000 kWh, scop is
        // 3.0 and coverage 90 %.
        double scop = en.seasonEtf / en.seasonEea, coverage = 100 * en.seasonEtf / en.seasonHeatingDemand;
        std::printf("example %d %s: demand %.0f kWh, heat from the pump %.0f kWh, electricity %.0f kWh, "
                    "seasonal COP %.2f, coverage %.1f %%\n",
                    e.n, e.place, en.seasonHeatingDemand, en.seasonEtf, en.seasonEea, scop, coverage);
        EXPECT_GE(scop, 2.0);
        EXPECT_LE(scop, 5.0);
        EXPECT_GE(coverage, 70.0);
        // The margin allows for rounding when the pump covers the whole demand.
        EXPECT_LE(coverage, 100.0 + 1e-9);
    }
}

} // namespace
} // namespace pdc

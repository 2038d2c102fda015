// Variations of one loaded state calculated on several threads: each gives what a state of its own would
// give, none reaches another or the state they were copied from.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/calculation/run.h"
#include "engine/calculation/variations.h"
#include "engine/project/dati_generali.h"
#include "engine/reference_loading.h"
#include "engine/shell/errors.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

const std::string kFixtures = std::string(PDC_FIXTURES_DIR) + "/";

// The fixture project with heat pump `pump` and the report full or simplified, calculated as "Calcola"
// does without saving; its report text.
std::string calculate(AppState& app, int pump, bool full) {
    DatiGeneraliModel window(app);
    window.loadChosenProject(kFixtures + "archivi_pdc/progetto_1.gen");
    app.project.projectFileName.clear(); // never save into the fixture
    app.project.selectedHeatPump = static_cast<std::uint16_t>(pump);
    window.vai_completo(!full);
    calcolaSequence(app, calculateProject);
    return reportText(app.report);
}

struct Loaded {
    RecordingMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
    Loaded() { loadReferenceData(*app, kFixtures); }
};

TEST(Variations, EachGivesWhatItsOwnStateGives) {
    // Heat pumps 1 to 3 of the fixture catalogue, full and simplified report, twice over in mixed order.
    struct Case {
        int pump;
        bool full;
    };
    std::vector<Case> cases;
    for (int round = 0; round < 2; ++round)
        for (int pump : {3, 1, 2})
            for (bool full : {true, false})
                cases.push_back({pump, full});

    std::vector<std::string> alone;
    for (const Case& c : cases) {
        Loaded own;
        alone.push_back(calculate(*own.app, c.pump, c.full));
    }

    Loaded base;
    std::string baseBefore = reportText(base.app->report);
    for (unsigned threads : {1u, 2u, 3u}) {
        SCOPED_TRACE(threads);
        std::vector<std::string> reports(cases.size());
        auto outcomes = calculateVariations(
            *base.app, cases.size(),
            [&](AppState& app, std::size_t i) { reports[i] = calculate(app, cases[i].pump, cases[i].full); },
            threads);
        ASSERT_EQ(outcomes.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_TRUE(outcomes[i].ok) << outcomes[i].error;
            EXPECT_EQ(reports[i], alone[i]) << "variation " << i;
        }
    }
    // The state copied from is as it was.
    EXPECT_EQ(reportText(base.app->report), baseBefore);
    EXPECT_EQ(base.app->project.selectedHeatPump, 1);
    EXPECT_TRUE(base.messages.texts.empty());
}

TEST(Variations, WhatOneChangesOrFailsStaysWithIt) {
    Loaded base;
    const double power = base.app->heatPumps.heatPumpArchive[1].power[4][1];
    std::vector<std::string> reports(4);
    // One thread, so that every variation runs on the state the one before it used.
    auto outcomes = calculateVariations(
        *base.app, 4,
        [&](AppState& app, std::size_t i) {
            if (i == 0) {
                // Edits the catalogue and fails after telling the user something.
                app.heatPumps.heatPumpArchive[1].power[4][1] = 99;
                app.project.flowTemp = 55;
                app.messages.show("prima");
                throw IoError("ERRORE DI I/O su disco! prova");
            }
            if (i == 2) throw std::runtime_error("altro");
            reports[i] = calculate(app, 1, false);
        },
        1);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].error, "ERRORE DI I/O su disco! prova");
    EXPECT_EQ(outcomes[0].messages, std::vector<std::string>{"prima"});
    EXPECT_TRUE(outcomes[1].ok);
    EXPECT_TRUE(outcomes[1].messages.empty());
    EXPECT_FALSE(outcomes[2].ok);
    EXPECT_EQ(outcomes[2].error, "altro");
    EXPECT_TRUE(outcomes[3].ok);
    Loaded own;
    std::string alone = calculate(*own.app, 1, false);
    EXPECT_EQ(reports[1], alone);
    EXPECT_EQ(reports[3], alone);
    EXPECT_EQ(base.app->heatPumps.heatPumpArchive[1].power[4][1], power);
    EXPECT_TRUE(base.messages.texts.empty());
}

} // namespace
} // namespace pdc

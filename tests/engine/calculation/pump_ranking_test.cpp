#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "engine/calculation/pump_ranking.h"
#include "engine/calculation/run.h"
#include "engine/project/dati_generali.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

// The fixture archive (three provinces with a synthetic year, three heat pumps, the example part-load
// classes), copied so that nothing is written into the fixtures.
class RankingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("pdc_ranking_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        std::filesystem::copy(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc", dir / "archivi_pdc");
        loadReferenceData(*app, dir.generic_string() + "/");
        ASSERT_TRUE(messages.texts.empty());
        DatiGeneraliModel window(*app);
        window.loadChosenProject(app->folders.archivesFolder + "progetto_1.gen");
        app->project.projectFileName.clear(); // not saved by the runs below
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    RecordingMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
};

TEST_F(RankingTest, TheSelectedPumpsRowIsTheProjectsOwnCalculation) {
    for (int selected : {1, 2, 3}) {
        app->project.selectedHeatPump = static_cast<std::uint16_t>(selected);
        calcolaSequence(*app);
        const std::string report = reportText(app->report);
        const int lines = app->report.reportLineCount;
        const EnergyStore energy = app->energy;
        const std::string chart3 = app->charts.graphList[3].title;

        Ranking ranking = rankCatalogue(*app);
        ASSERT_EQ(ranking.rows.size(), 3u);
        for (int pump = 1; pump <= 3; ++pump) {
            const RankingRow& row = ranking.rows[static_cast<std::size_t>(pump - 1)];
            EXPECT_EQ(row.site.pump, pump);
            EXPECT_EQ(row.selected, pump == selected);
        }
        const SiteFigures& own = ranking.rows[static_cast<std::size_t>(selected - 1)].site;
        // To the bit: the same balance, summed in the same order.
        EXPECT_EQ(own.etf, energy.seasonEtf) << selected;
        EXPECT_EQ(own.eea, energy.seasonEea) << selected;
        EXPECT_EQ(own.etc, energy.seasonEtc) << selected;
        EXPECT_EQ(own.hours, energy.seasonPdcHours) << selected;
        EXPECT_EQ(own.demand, energy.seasonHeatingDemand) << selected;
        // And the report's section of the same pump tells the same backup energy.
        const std::string backup =
            "energia integrazione elettrica [kWh]        :" + formatReal(own.backupEnergy, 8, 0) + "\n";
        EXPECT_NE(report.find(backup), std::string::npos) << backup;

        // The open project is left as the calculation left it.
        EXPECT_EQ(app->report.reportLineCount, lines);
        EXPECT_EQ(reportText(app->report), report);
        EXPECT_EQ(app->energy.seasonEtf, energy.seasonEtf);
        EXPECT_EQ(app->charts.graphList[3].title, chart3);
        EXPECT_EQ(app->project.selectedHeatPump, selected);
    }
}

TEST_F(RankingTest, OrderByAColumnWithFiguresThatCannotBeFormedLast) {
    calcolaSequence(*app);
    Ranking ranking = rankCatalogue(*app);
    // The fixture pumps have no declared data: the SCOP column cannot be formed for any of them.
    for (const auto& row : ranking.rows)
        EXPECT_EQ(rankingCell(ranking, row, kRankScop), "n.d.");
    auto costs = [&](bool ascending) {
        std::vector<double> v;
        for (int i : rankingOrder(ranking, kRankCost, ascending))
            v.push_back(ranking.rows[static_cast<std::size_t>(i)].site.totalCost);
        return v;
    };
    std::vector<double> up = costs(true), down = costs(false);
    EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    // Equal (undefined) keys keep the archive order.
    EXPECT_EQ(rankingOrder(ranking, kRankScop, true), (std::vector<int>{0, 1, 2}));

    ranking.rows[1].site.coverage.reset();
    EXPECT_EQ(rankingOrder(ranking, kRankCoverage, true).back(), 1);
    EXPECT_EQ(rankingOrder(ranking, kRankCoverage, false).back(), 1);
}

TEST_F(RankingTest, TextAndSpreadsheetLines) {
    calcolaSequence(*app);
    Ranking ranking = rankCatalogue(*app);
    std::vector<std::string> text = rankingLines(ranking, false);
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[0].rfind("Classifica PDC: UDINE, carico di progetto ", 0), 0u) << text[0];
    std::vector<std::string> csv = rankingLines(ranking, true);
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[0].substr(0, 22), "posto;selezionata;PDC;");
    // Numbers with a decimal comma.
    const RankingRow& first = ranking.rows[0];
    std::string coverage = formatReal(*first.site.coverage, 0, 1);
    coverage[coverage.find('.')] = ',';
    const auto own = std::find_if(csv.begin(), csv.end(), [](const std::string& l) {
        return l.find(";*;Aria-Acqua UNI 6;") != std::string::npos;
    });
    ASSERT_NE(own, csv.end());
    EXPECT_NE(own->find(";" + coverage + ";"), std::string::npos) << *own;
}

// The ranking is ranked: by yearly cost, the cheapest first, with its place; names are whole even where
// two share their first 24 characters; "n.d." stays a text in the spreadsheet form.
TEST(RankingLines, RankedByCostWithFullNames) {
    Ranking ranking;
    ranking.location = "UDINE";
    const char* names[] = {"POMPA DI CALORE ARIA-ACQUA MOD A", "POMPA DI CALORE ARIA-ACQUA MOD B", "PICCOLA"};
    const double costs[] = {900, 500, 700};
    for (int i = 0; i < 3; ++i) {
        RankingRow row;
        row.site.name = names[i];
        row.site.totalCost = costs[i];
        row.site.nominalPower = 6.25;
        row.selected = i == 2;
        ranking.rows.push_back(row);
    }
    std::vector<std::string> text = rankingLines(ranking, false);
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text[2].substr(0, 6 + 32), "  1   POMPA DI CALORE ARIA-ACQUA MOD B") << text[2];
    EXPECT_EQ(text[3].substr(0, 6 + 7), "  2 * PICCOLA") << text[3];
    EXPECT_EQ(text[4].substr(0, 6 + 32), "  3   POMPA DI CALORE ARIA-ACQUA MOD A") << text[4];
    std::vector<std::string> csv = rankingLines(ranking, true);
    ASSERT_EQ(csv.size(), 4u);
    EXPECT_EQ(csv[1].substr(0, 38), "1;;POMPA DI CALORE ARIA-ACQUA MOD B;6,") << csv[1];
    EXPECT_EQ(csv[2].substr(0, 12), "2;*;PICCOLA;") << csv[2];
    // No declared data: the SCOP is "n.d.", never "n,d,".
    for (std::size_t i = 1; i < csv.size(); ++i) {
        EXPECT_NE(csv[i].find(";n.d.;"), std::string::npos) << csv[i];
        EXPECT_EQ(csv[i].find("n,d,"), std::string::npos) << csv[i];
    }
}

} // namespace
} // namespace pdc

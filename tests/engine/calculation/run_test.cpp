// The whole run on the fixture archive (Udine, progetto_1: 95 m², 80 kWh/m², flow 40 °C, see the fixture
// README) and the sections the run writes itself.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/calculation/run.h"
#include "engine/project/project_file.h"
#include "engine/project/run_and_save.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/platform.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loadReferenceData(*app, std::string(PDC_FIXTURES_DIR) + "/");
        ASSERT_TRUE(messages.texts.empty());
        loadProject(*app, std::string(PDC_FIXTURES_DIR) + "/archivi_pdc/progetto_1.gen");
        app->project.projectFileName.clear(); // never save into the fixture
    }
    // "Calcola" without the window: a new report and chart storing on.
    std::string calculate(bool full) {
        reportClear(app->report);
        runCalculation(*app, RunOptions{.fullReport = full, .storeCharts = true});
        return toUtf8(reportText(app->report));
    }
    RecordingMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
};

TEST_F(RunTest, GeneralDataSection) {
    std::string text = calculate(true);
    const char* expected = "----------------------------------------------------------------------------\n"
                           "      Dati generali\n"
                           "Località scelta     :UDINE                Gradi giorno:2323\n"
                           "Località riferimento:UDINE                Gradi giorno:2323\n"
                           "periodo riscaldamento dal 15 Ottobre al 15 Aprile giorni:180\n"
                           "temperatura esterna progetto                       : -5.0\n"
                           "temperatura minima attivazione PDC                 :-10.0\n"
                           "temperatura massima attivazione impianto           : 16.0\n"
                           "altezza slm                                        :  113\n"
                           "gradi giorno                                       : 2323\n"
                           "zona climatica                                     :    E\n"
                           "periodo riscaldamento dal 15 Ottobre al 15 Aprile giorni:180\n"
                           "temperatura mandata riscaldamento                  :   40\n"
                           "temperatura ingresso ACS                           :   55\n"
                           "costo energia elettrica[Euro/kwh]                  : 0.25\n"
                           "superfice appartamento[mq]                         :   95\n"
                           "Fabbisogno termico climatizzazione [kwh/mq]        :   80\n"
                           "volume riscaldato edificio [mc]                    :  300\n"
                           "maggiorazione fabbisogno termico %                 :   20\n"
                           "----------------------------------------------------------------------------\n";
    EXPECT_EQ(text.substr(0, std::string(expected).size()), expected);
    EXPECT_EQ(app->report.reportLineStyles[2], kStyleHeading);
    // The run sets the altitude to 0 (the line shows the location's), the heating days of zone E, and the
    // degree days the working year gives.
    EXPECT_EQ(app->project.altitude, 0);
    EXPECT_EQ(app->project.heatingDays, 180);
    EXPECT_EQ(app->project.degreeDays, 2333);
}

TEST_F(RunTest, PartLoadClassTableListsThePointsInUse) {
    PartLoadClass& c = app->heatPumps.partLoadClasses[3];
    c.name = "PROVA";
    const double load[] = {0, 50, 0, 100, 0, 0, 0, 0, 0, 0}, factor[] = {70, 90, 0, 100, 0, 0, 0, 0, 0, 0};
    for (std::size_t i = 1; i <= 10; ++i) {
        c.load[i] = load[i - 1];
        c.factor[i] = factor[i - 1];
    }
    reportClear(app->report);
    partLoadClassReport(*app, 3);
    // Point 1 always, then only the points whose load is not 0.
    EXPECT_EQ(reportText(app->report),
              "----------------------------------------------------------------------------\n"
              "Fattore correzione COP selezionato:codice archivio 3 =PROVA\n"
              "carico...Fattore correzione\n"
              "%        %\n"
              "       0.0      70.0\n"
              "      50.0      90.0\n"
              "     100.0     100.0\n"
              "----------------------------------------------------------------------------\n");
}

TEST_F(RunTest, StoresTheSevenChartsAndTwoRunsAgree) {
    // The chooser was last opened on the charts: a calculation leaves its mode alone (each button that
    // opens the chooser sets the list it shows).
    app->ui.chooserMode = 3;
    std::string first = calculate(true);
    const char* titles[] = {"distribuzione temperature ",
                            "distribuzione mensile fabbisogni termici Blu=climatizzazione Rosso=ACS",
                            "energia fornibile dalla PDC e fornita",
                            "energia  elettrica assorbita",
                            "COP stagionale medio",
                            "energia fornibile dalla PDC e fabbisogno",
                            "energia  fornita[blu] e fabbisogno energetico[rosso]"};
    for (std::size_t slot = 1; slot <= 7; ++slot)
        EXPECT_EQ(toUtf8(app->charts.graphList[slot].title), titles[slot - 1]) << slot;
    // Slot 1: hours of the 35 bands, whose sum is every banded hour of the period (4392 in the fixture).
    double hours = 0;
    for (std::size_t i = 1; i <= 35; ++i)
        hours += app->charts.graphList[1].series1[i];
    EXPECT_EQ(hours, 4392);
    EXPECT_EQ(app->charts.graphList[1].barCount, 35);
    EXPECT_DOUBLE_EQ(app->charts.graphList[1].categories[1], -15);
    // Slot 2: heating and hot-water demand of each month (7600 kWh a year; 2490 / 12 of hot water).
    double heating = 0;
    for (std::size_t m = 1; m <= 12; ++m)
        heating += app->charts.graphList[2].series1[m];
    EXPECT_NEAR(heating, 7600, 1e-6);
    EXPECT_NEAR(app->charts.graphList[2].series2[6], 207.5, 0.05);
    EXPECT_EQ(app->ui.chooserMode, 3);

    app->charts.graphList[3].title = "vecchio";
    std::string second = calculate(true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(app->charts.graphList[3].title, "energia fornibile dalla PDC e fornita");
}

TEST_F(RunTest, WithoutChartStoringOnlyTheBalanceChartsAreStored) {
    reportClear(app->report);
    runCalculation(*app, RunOptions{.fullReport = true, .storeCharts = false});
    for (std::size_t slot : {1u, 2u, 6u, 7u})
        EXPECT_EQ(app->charts.graphList[slot].title, "") << slot;
    for (std::size_t slot : {3u, 4u, 5u})
        EXPECT_NE(app->charts.graphList[slot].title, "") << slot;
}

TEST_F(RunTest, SimplifiedReportLeavesOutTheFullSectionsAndSlotSix) {
    std::string full = calculate(true);
    AppState& a = *app;
    a.charts.graphList[6] = BarChart{};
    std::string simple = calculate(false);
    EXPECT_EQ(a.charts.graphList[6].title, "");
    EXPECT_LT(simple.size(), full.size());
    for (const char* section :
         {"Analisi dei dati climatici", "Differenze di temperature ", "Temperatura minima annua",
          "Computo ore", "suddivisione  per fascia oraria", "Fabbisogni termici di progetto",
          "pompa di calore selezionata", "Fattore correzione COP", "Verifica energia fornita"}) {
        EXPECT_NE(full.find(section), std::string::npos) << section;
        EXPECT_EQ(simple.find(section), std::string::npos) << section;
    }
    // The energy sections are the same in both.
    EXPECT_EQ(simple.substr(simple.find("Calcolo acqua calda sanitaria")),
              full.substr(full.find("Calcolo acqua calda sanitaria"),
                          full.find("-------------------------------------------------\nVerifica") -
                              full.find("Calcolo acqua calda sanitaria")));
}

TEST_F(RunTest, SavesTheProjectIntoItsFile) {
    static std::atomic<int> counter{0};
    fs::path dir = fs::temp_directory_path() /
                   ("brenvik_run_" + std::to_string(pdc::os::processId()) + "_" + std::to_string(counter++));
    fs::create_directories(dir);
    std::string path = (dir / "villa.gen").generic_string();
    app->project.projectFileName = path;
    calculate(false);
    ASSERT_TRUE(fs::exists(path));
    // Each reading closes the file before the next save: Windows does not replace a file held open.
    auto bytesOf = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    ProjectRecord saved = decodeProjectRecord(bytesOf(path));
    EXPECT_NEAR(saved.ks, 7600.0 / 55992, 1e-5); // 7600 kWh over about 55 992 degree-hours
    EXPECT_DOUBLE_EQ(saved.ks, app->project.ks);
    EXPECT_EQ(saved.projectFileName, path);
    EXPECT_TRUE(fs::exists(dir / "villa.opz"));

    // The ground-source flag, which no window sets, is kept as stored and changes nothing: the cold source
    // stays the outdoor air (no ground-temperature model is defined).
    std::string airReport = reportText(app->report);
    app->project.groundSourceMode = 1;
    calculate(false);
    EXPECT_EQ(reportText(app->report), airReport);
    EXPECT_EQ(static_cast<unsigned char>(bytesOf(path).at(131)), 1u);

    // A file that cannot be written is told as an error naming it and the cause; the report stays whole.
    app->project.projectFileName = (dir / "manca" / "villa.gen").generic_string();
    messages.texts.clear();
    EXPECT_NO_THROW(calculate(false));
    EXPECT_EQ(reportText(app->report), airReport);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "ERRORE DI I/O su disco! " + app->project.projectFileName +
                                     ": impossibile salvare, il file o la sua cartella non esiste");
    fs::remove_all(dir);
}

} // namespace
} // namespace pdc

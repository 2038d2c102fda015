#include <gtest/gtest.h>

#include "energy_test_support.h"
#include "engine/calculation/pump_choice.h"
#include "engine/calculation/run.h"
#include "engine/shell/encoding.h"
#include "engine/state/project_parameters.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

using testing::EnergyFixture;

// A heat pump whose capacity at 35 °C grows on a straight line, P = 5 + 0.25 T kW (2.5 kW at -10 °C,
// 6.75 kW at 7 °C), COP 3 everywhere; the example part-load class; ks 0.2, so the load is 4 - 0.2 T kW.
// The two lines meet at 5 + 0.25 T = 4 - 0.2 T: T = -1 / 0.45 = -2.222 °C.
// Design temperature -5 °C: design load 25 x 0.2 = 5 kW; flow 35 °C.
// The year (zone E, activation -10 .. 16 °C):
//   January, 744 h at -5 °C: load 5, pump 3.75 kW at full load (1.25 kW of electricity), backup 1.25 kW.
//   February, 672 h at +5 °C: load 3, pump 6.25 kW, car 0.48, Y 0.92, COPT 2.76: 3 / 2.76 kW.
//   1 March, first hour at -12 °C: below the pump's minimum, the backup heater gives the whole 6.4 kW.
//   The rest of March at 18 °C, above the plant's maximum: 0.4 kW of demand with the plant off.
//   Every other hour at 25 °C.
class SiteFiguresTest : public ::testing::Test, public EnergyFixture {
  protected:
    void SetUp() override {
        testing::zoneEProject(*app);
        testing::examplePartLoadClass(*app);
        HeatPumpRecord& hp = app->heatPumps.heatPumpArchive[1];
        hp.name = "LINEARE";
        hp.tableType = kTableUni;
        const double rows[] = {-10, -7, 2, 7, 12, 16};
        for (std::size_t i = 1; i <= 6; ++i)
            for (std::size_t j = 1; j <= 3; ++j) {
                hp.power[i][j] = 5 + 0.25 * rows[i - 1];
                hp.cop[i][j] = 3;
            }
        app->heatPumps.heatPumpCount = 1;
        ProjectRecord& p = app->project;
        p.ks = 0.2;
        p.designOutdoorTemp = -5;
        p.demandIncreasePct = 20;
        testing::fillYear(*app, [](int m, int d, int k) {
            if (m == 1) return -5.0;
            if (m == 2) return 5.0;
            if (m == 3) return d == 1 && k == 0 ? -12.0 : 18.0;
            return 25.0;
        });
        p.monthlyHeatingDemand[1] = 744 * 5.0;
        p.monthlyHeatingDemand[2] = 672 * 3.0;
        p.monthlyHeatingDemand[3] = 6.4 + 743 * 0.4;
    }
};

TEST_F(SiteFiguresTest, WorkedOutByHand) {
    SiteFigures f = siteFigures(*app, 1);
    EXPECT_EQ(f.name, "LINEARE");
    EXPECT_NEAR(f.designLoad, 5.0, 1e-12);
    EXPECT_NEAR(f.nominalPower, 6.75, 1e-12);
    EXPECT_NEAR(f.powerAtDesign, 3.75, 1e-12);
    ASSERT_EQ(f.bivalentKind, BivalentKind::found);
    EXPECT_NEAR(f.bivalentTemp, -1 / 0.45, 1e-9);

    EXPECT_NEAR(f.demand, 3720 + 2016 + 303.6, 1e-9);
    EXPECT_NEAR(f.etf, 744 * 3.75 + 672 * 3.0, 1e-9);
    EXPECT_NEAR(f.eea, 744 * 1.25 + 672 * 3.0 / 2.76, 1e-9);
    EXPECT_EQ(f.hours, 744 + 672);
    EXPECT_NEAR(*f.coverage, 100 * 4806 / 6039.6, 1e-9);
    EXPECT_NEAR(*f.seasonalCop, 4806 / (930 + 672 * 3.0 / 2.76), 1e-9);

    EXPECT_NEAR(f.backupEnergy, 744 * 1.25 + 6.4, 1e-9);
    EXPECT_EQ(f.backupHours, 745);
    EXPECT_NEAR(f.backupPeak, 6.4, 1e-12);
    EXPECT_NEAR(f.plantOffDemand, 743 * 0.4, 1e-9);
    // Everything the building needs is the pump's, the heater's or the plant's-off share.
    EXPECT_NEAR(f.etf + f.backupEnergy + f.plantOffDemand, f.demand, 1e-9);

    // The peak is the March hour: no compressor, 6.4 kW of heater, 1.5 kW of base load.
    EXPECT_EQ(f.peakHour, 31 * 24 + 28 * 24 + 1);
    EXPECT_NEAR(f.peakCompressor, 0, 1e-12);
    EXPECT_NEAR(f.peakBackup, 6.4, 1e-12);
    EXPECT_NEAR(f.peakPower, 7.9, 1e-12);
    EXPECT_NEAR(f.availablePower, 3.3, 1e-12);
    EXPECT_FALSE(f.supplyEnough);
    EXPECT_EQ(f.requiredContract, 8.0); // 7.9 / 1.1 = 7.18 kW, in whole kW above 6

    EXPECT_NEAR(f.pumpCost, 0.2 * f.eea, 1e-9);
    EXPECT_NEAR(f.backupCost, 0.2 * 936.4, 1e-9);
    // The plant runs in January, February and the first hour of March: 5742.4 kWh, of which the heater
    // gives 936.4 (83.7 %). The capacity at -5 °C is 3.75 kW against 5 x 1.2 = 6 kW with the margin.
    EXPECT_NEAR(f.loadWithMargin, 6.0, 1e-12);
    EXPECT_NEAR(f.plantOnDemand, 3720 + 2016 + 6.4, 1e-9);
    EXPECT_NEAR(*f.plantOnCoverage, 100 * (1 - 936.4 / 5742.4), 1e-9);
    EXPECT_NEAR(*f.capacityRatio, 0.625, 1e-12);
    EXPECT_FALSE(f.oversized);
    EXPECT_TRUE(f.undersized);
    EXPECT_EQ(app->project.selectedHeatPump, 1);
}

// The verdict is one line, from the capacity at the design conditions against the load with the margin
// and from the heat the plant must give that falls to the heater; the demand of hours with the plant off
// (above its maximum temperature) counts for neither.
TEST_F(SiteFiguresTest, OneSizingVerdict) {
    struct Case {
        const char* what;
        double scale;    // of the pump's capacity
        double maxPlant; // °C
        bool over, under;
        const char* verdict;
    } cases[] = {
        {"too small", 1, 16, false, true,
         "PDC sottodimensionata: copertura a impianto acceso 83.7 %, sotto 95 %"},
        // 13.5 kW at 7/35 °C is 2.7 x the load without margin, but 7.5 kW at -5 °C is 1.25 x 6 kW.
        {"rated high, right at design", 2, 16, false, false,
         "corretto: a -5.0 °C 1.25 x il carico con maggiorazione, copertura 99.9 %"},
        {"large", 3, 16, true, false,
         "PDC sovradimensionata: a -5.0 °C 1.88 x il carico con maggiorazione, oltre 1.5"},
        // February's 2016 kWh at +5 °C fall above a 4 °C plant: not the pump's to give.
        {"large, plant off above 4 °C", 3, 4, true, false,
         "PDC sovradimensionata: a -5.0 °C 1.88 x il carico con maggiorazione, oltre 1.5"},
        {"right, plant off above 4 °C", 2, 4, false, false,
         "corretto: a -5.0 °C 1.25 x il carico con maggiorazione, copertura 99.8 %"},
    };
    for (const auto& c : cases) {
        HeatPumpRecord& hp = app->heatPumps.heatPumpArchive[2];
        hp = app->heatPumps.heatPumpArchive[1];
        for (std::size_t i = 1; i <= 6; ++i)
            for (std::size_t j = 1; j <= 3; ++j)
                hp.power[i][j] *= c.scale;
        app->heatPumps.heatPumpCount = 2;
        app->project.maxPlantTemp = c.maxPlant;
        SiteFigures f = siteFigures(*app, 2);
        EXPECT_EQ(f.oversized, c.over) << c.what;
        EXPECT_EQ(f.undersized, c.under) << c.what;
        EXPECT_EQ(sizingVerdict(f), W(c.verdict)) << c.what;

        app->project.selectedHeatPump = 2;
        int verdicts = 0;
        for (const auto& line : heatPumpChoiceLines(*app)) {
            verdicts += line.text.starts_with("dimensionamento: ");
            EXPECT_LE(line.text.size(), 100U) << line.text;
            // "sottodimensionata" and "sovradimensionata" never together, nor a "covers" line under one.
            if (c.under) {
                EXPECT_EQ(line.text.find("copre il carico di progetto"), std::string::npos);
            }
        }
        EXPECT_EQ(verdicts, 1) << c.what;
    }
}

TEST_F(SiteFiguresTest, TheFiguresOfAnotherPumpLeaveTheProjectsChoice) {
    // Pump 2: twice the capacity (10 + 0.5 T): it meets the load line at -6 / 0.7 = -8.571 °C, below the
    // design temperature; in January it covers 5 kW at car 5 / 7.5.
    HeatPumpRecord& big = app->heatPumps.heatPumpArchive[2];
    big = app->heatPumps.heatPumpArchive[1];
    big.name = "DOPPIA";
    for (std::size_t i = 1; i <= 6; ++i)
        for (std::size_t j = 1; j <= 3; ++j)
            big.power[i][j] *= 2;
    app->heatPumps.heatPumpCount = 2;
    SiteFigures f = siteFigures(*app, 2);
    EXPECT_EQ(app->project.selectedHeatPump, 1);
    ASSERT_EQ(f.bivalentKind, BivalentKind::found);
    EXPECT_NEAR(f.bivalentTemp, -6 / 0.7, 1e-9);
    EXPECT_NEAR(f.backupEnergy, 6.4, 1e-9); // only the hour below the pump's minimum
    EXPECT_NEAR(f.nominalPower, 13.5, 1e-12);
    // (3720 + 2016) / 6039.6 = 94.97 % of the whole demand, as the heating balance counts it; of the
    // plant's hours the pump covers all but the heater's 6.4 kWh.
    EXPECT_NEAR(*f.coverage, 100 * 5736 / 6039.6, 1e-9);
    EXPECT_NEAR(*f.plantOnCoverage, 100 * 5736 / 5742.4, 1e-9);
}

TEST_F(SiteFiguresTest, NoDesignLoadAndNoCapacityAreNotDefined) {
    app->project.ks = 0;
    SiteFigures f = siteFigures(*app, 1);
    EXPECT_EQ(f.bivalentKind, BivalentKind::noLoad);
    EXPECT_EQ(f.designLoad, 0);
    EXPECT_FALSE(f.oversized);
    EXPECT_EQ(f.backupEnergy, 0);

    app->project.ks = 0.2;
    testing::constantPump(*app, 3, 0, 3);
    f = siteFigures(*app, 3);
    EXPECT_EQ(f.bivalentKind, BivalentKind::noCapacity);
    EXPECT_NEAR(f.backupEnergy, f.demand - f.plantOffDemand, 1e-9);
}

TEST_F(SiteFiguresTest, APumpThatCoversTheLoadBelowTheTablesRange) {
    // Capacity 20 kW everywhere against 6 kW of load at -10 °C: no crossing down to -10 °C.
    testing::constantPump(*app, 2, 20, 3);
    SiteFigures f = siteFigures(*app, 2);
    EXPECT_EQ(f.bivalentKind, BivalentKind::belowRange);
    EXPECT_EQ(f.bivalentTemp, -10);
}

TEST(SupplySteps, ContractPowerThatReachesThePeak) {
    struct Case {
        double peak, contract;
    } cases[] = {
        {3.3, 3.0}, {3.31, 4.5},  {4.95, 4.5}, {4.96, 6.0},  {6.6, 6.0},    {6.61, 7.0},
        {7.9, 8.0}, {11.0, 10.0}, {11.01, 15}, {16.5, 15.0}, {16.51, 20.0}, {0.1, 3.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contractPowerFor(c.peak), c.contract) << c.peak;
}

TEST_F(SiteFiguresTest, SectionOfTheReport) {
    app->project.selectedHeatPump = 1;
    app->project.electricityPrice = 0.2;
    heatPumpChoiceReport(*app);
    std::string text = reportText(app->report);
    for (const std::string& line : {
             std::string("Verifica scelta PDC\n"),
             std::string("PDC: LINEARE\n"),
             std::string("LINEARE: dati EN 14825 non disponibili\n"),
             W("carico di progetto a -5.0 °C [kW]           :    5.00  = KS x (20 - T progetto)\n"),
             W("potenza PDC a -5.0 °C, mandata 35 °C [kW]   :    3.75\n"),
             W("temperatura bivalente [°C]                  :    -2.2\n"),
             W("la PDC da sola copre il carico fino a -2.2 °C: sotto serve l'integrazione\n"),
             std::string("energia integrazione elettrica [kWh]        :     936\n"),
             std::string("copertura PDC a impianto acceso [%]         :    83.7\n"),
             std::string("potenza elettrica massima [kW]              :    7.90  1 Marzo, ora  0\n"),
             std::string("  = compressore  0.00 + integrazione  6.40 + carico base  1.50\n"),
             std::string("esito: serve aumentare la potenza a 8.0 kW\n"),
             std::string("dimensionamento: PDC sottodimensionata: copertura a impianto acceso 83.7 %, sotto "
                         "95 %\n"),
         })
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n---\n" << text;
    EXPECT_EQ(text.find("nan"), std::string::npos);
    // A pump without a name: the line says what is missing, with no colon in front.
    app->heatPumps.heatPumpArchive[1].name.clear();
    reportClear(app->report);
    heatPumpChoiceReport(*app);
    text = reportText(app->report);
    EXPECT_NE(text.find("\ndati EN 14825 non disponibili\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(": dati EN 14825"), std::string::npos) << text;
}

TEST_F(SiteFiguresTest, ASectionThatDoesNotFitIsLeftOutWhole) {
    struct Case {
        std::size_t linesBefore;
        bool whole;
        bool note;
    } cases[] = {{10, true, false}, {kReportLines - 5, false, true}, {kReportLines, false, false}};
    for (const auto& c : cases) {
        reportClear(app->report);
        for (std::size_t i = 0; i < c.linesBefore; ++i)
            reportLine(app->report, "riga " + std::to_string(i + 1));
        heatPumpChoiceReport(*app);
        std::string text = reportText(app->report);
        EXPECT_EQ(text.find("Verifica scelta PDC\n") != std::string::npos, c.whole) << c.linesBefore;
        EXPECT_EQ(text.find("Verifica scelta PDC omessa") != std::string::npos, c.note) << c.linesBefore;
        // The lines before the section are all there, the last one included.
        EXPECT_NE(text.find("riga " + std::to_string(c.linesBefore) + "\n"), std::string::npos);
        EXPECT_EQ(app->report.droppedLines, 0);
    }
}

} // namespace
} // namespace pdc

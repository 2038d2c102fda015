/*
 * Checks a yearly comparison of a heat pump with a gas boiler, together with the incentive,
 * printed section and charts drawn from it. The fixture sets up a small artificial year whose
 * totals can be worked out by hand, and its tests change a few inputs before computing. Results
 * are then read from the returned struct, from the text lines, or from the report buffer and the
 * chart slots of the shared app object. Since app, par and declared are shared inputs, they must
 * be changed before the comparison is computed. Later tests check how the declared pump data
 * become the input of the incentive.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>

#include "energy_test_support.h"
#include "engine/calculation/cost_comparison.h"
#include "engine/calculation/cost_report.h"
#include "engine/shell/encoding.h"
#include "engine/state/project_parameters.h"
#include "engine/state/report_writer.h"

namespace pdc {
namespace {

using testing::EnergyFixture;

// Zone E, ks 0.2 kWh/(°C·h), a 10 kW heat pump with COP 4 everywhere and a part-load class of 100 % at
// every load, so the corrected COP is 4. January at 0 °C: load 4 kW, 744 hours, 2 976 kWh of heat and
// 744 kWh of electricity (1 kWh every hour). The other months at 25 °C: no heating. Hot water (when on):
// 100 kWh of heat and 25 kWh of electricity every month.
class CostComparisonTest : public ::testing::Test, public EnergyFixture {
  protected:
    // Runs before each fixture test, and one test calls it again between its cases, so inputs that
    // those cases change have to be set again here. It does not reset everything in declared:
    // lowTemperaturePump, for example, keeps whatever value a test gave it.
    void SetUp() override {
        testing::zoneEProject(*app);
        testing::constantPump(*app, 1, 10, 4);
        // Two points with the same factor make the curve flat. January's 4 kW on a 10 kW pump is a
        // 40 % load, which still has factor 100 and leaves the COP at 4.
        PartLoadClass& c = app->heatPumps.partLoadClasses[1];
        c.name = "COSTANTE";
        c.load[1] = 0, c.factor[1] = 100;
        c.load[2] = 100, c.factor[2] = 100;
        // Multiplied by the gap to 20 °C this gives the January load: 0.2 x (20 - 0) = 4 kW, and 4
        // kW x 744 h = 2 976 kWh.
        app->project.ks = 0.2;
        testing::fillYear(*app, [](int m, int, int) { return m == 1 ? 0.0 : 25.0; });
        hotWater(true);
        // Replaces the whole struct, so band prices, an installation cost or a gas price set
        // earlier are gone. A test must therefore change par after SetUp, not before.
        par = economicParameters(ProjectParameters(), 0.28);
        // Both applications declared: the worked example's pump at 35 °C and at 55 °C.
        declared.prated = {8.0, 8.0};
        declared.scop = {4.5, 3.3};
        declared.etas = {177.0, 129.0};
    }
    // Sets demand, electricity and hours together, because the electricity and hours are written
    // straight into the energy results and must agree with the demand. 100 kWh of heat on 25 kWh
    // of electricity is again a COP of 4, so switching hot water on does not move the seasonal
    // SPF. The month arrays count from 1.
    void hotWater(bool on) {
        for (std::size_t m = 1; m <= 12; ++m) {
            app->project.monthlyDhwDemand[m] = on ? 100 : 0;
            app->energy.dhwEea[m] = on ? 25 : 0;
            app->energy.dhwHours[m] = on ? 10 : 0;
        }
    }
    // Converts the printed section to UTF-8 so that it can be compared with the literals in this
    // source. It passes the current par, which must still hold the values c was computed with, or
    // the text would mix two sets of parameters.
    std::vector<std::string> lines(const CostComparison& c) {
        std::vector<std::string> out;
        for (const auto& l : costComparisonLines(*app, c, par, {}))
            out.push_back(toUtf8(l.text));
        return out;
    }
    // Compares whole lines, so column widths, padding and decimals are checked along with the
    // numbers.
    static bool has(const std::vector<std::string>& lines, const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // The two inputs of costComparison beside app. Tests adjust them after SetUp and before
    // computing.
    EconomicParameters par;
    IncentiveDeclaration declared;
};

// Heat 2 976 + 1 200 = 4 176 kWh, electricity 744 + 300 = 1 044 kWh, SPF 4.
// Boiler: 4 176 / 0.85 / 9.79 = 501.833 Sm³, 511.869 euro, 4 912.94 kWh x 1.05 = 5 158.59 kWh, 988.610 kg.
// Heat pump at 0.28 euro/kWh: 292.32 euro; saving 219.549 euro. Primary energy 1 044 x 1.95 = 2 035.8 kWh,
// in all 1 044 x 2.42 = 2 526.48 kWh. ERES = 4 176 x (1 - 1/4) = 3 132 kWh.
TEST_F(CostComparisonTest, SeasonFiguresOfTheDefaultParameters) {
    CostComparison c = costComparison(*app, par, declared);
    ASSERT_TRUE(c.pumpSelected);
    EXPECT_NEAR(c.heat, 4176, 1e-6);
    EXPECT_NEAR(c.pumpHeat, 2976, 1e-6);
    EXPECT_NEAR(c.backupHeat, 0, 1e-9);
    EXPECT_NEAR(c.electricity, 1044, 1e-6);
    // The boiler figures are optionals, so the test stops here if one is empty, before the lines
    // below dereference them.
    ASSERT_TRUE(c.boiler.gasSm3 && c.boiler.cost && c.boiler.primaryNonRenewable && c.boiler.co2Kg);
    EXPECT_NEAR(*c.boiler.gasSm3, 4176 / 0.85 / 9.79, 1e-6);
    // The default gas price is 1.02 euro/Sm³: 501.833 x 1.02 = 511.869 euro. The CO2 below uses
    // 1.97 kg/Sm³ in the same way: 501.833 x 1.97 = 988.610 kg.
    EXPECT_NEAR(*c.boiler.cost, 511.869, 1e-3);
    EXPECT_NEAR(*c.boiler.primaryNonRenewable, 5158.588, 1e-3);
    EXPECT_NEAR(*c.boiler.co2Kg, 988.610, 1e-3);
    EXPECT_NEAR(c.pumpCost, 292.32, 1e-6);
    EXPECT_FALSE(c.bandPricesGiven);
    ASSERT_TRUE(c.saving);
    // Boiler cost less heat pump cost: 511.869 - 292.32.
    EXPECT_NEAR(*c.saving, 219.549, 1e-3);
    EXPECT_NEAR(c.grid.primaryNonRenewable, 2035.8, 1e-6);
    EXPECT_NEAR(c.grid.primaryTotal, 2526.48, 1e-6);
    // The default parameters hold no CO2 factor for electricity. The figure stays empty instead of
    // becoming 0, and the CO2 saving is empty too, although the boiler's own CO2 is known.
    EXPECT_FALSE(c.grid.co2Kg);
    EXPECT_FALSE(c.co2Saving);
    ASSERT_TRUE(c.renewable.spf);
    // 4 176 / 1 044: the hot water counts on both sides of the ratio.
    EXPECT_NEAR(*c.renewable.spf, 4, 1e-12);
    EXPECT_NEAR(c.renewable.eres, 3132, 1e-6);
    // January: 2 976 + 100 kWh of heat, 769 kWh of electricity.
    EXPECT_NEAR(c.monthlyHeat[1], 3076, 1e-6);
    EXPECT_NEAR(c.monthlyPumpCost[1], 769 * 0.28, 1e-6);
    EXPECT_NEAR(c.monthlyBoilerCost[1], 3076 / 0.85 / 9.79 * 1.02, 1e-6);
    // July has only hot water, so its cost is 25 kWh at the single price, 7 euro.
    EXPECT_NEAR(c.monthlyPumpCost[7], 25 * 0.28, 1e-9);
}

// Only January's heating: 1 kWh every hour of January. In 2026 January has 220 F1, 180 F2 and 344 F3
// hours: at 0.30, 0.25 and 0.20 euro/kWh, 66 + 45 + 68.80 = 179.80 euro, which counts instead of
// 744 x 0.28 = 208.32 euro. With 2025 as the bands' year: 231, 169, 344 hours, 69.30 + 42.25 + 68.80.
TEST_F(CostComparisonTest, CostByBandFromTheHourlyConsumption) {
    // With heating alone at 1 kWh an hour, the kWh in a band equal the number of January hours in
    // that band, which is what the table lists.
    hotWater(false);
    par.bandPrices = {0.30, 0.25, 0.20};
    // Each row adds up to 744 hours. The year changes only how the hours fall on weekdays and
    // holidays: from 2026 to 2025, 11 hours move from F2 to F1 while F3 stays the same.
    struct Case {
        int year;
        double f1, f2, f3;
    } cases[] = {{2026, 220, 180, 344}, {2025, 231, 169, 344}};
    for (const auto& k : cases) {
        par.bandCalendarYear = k.year;
        CostComparison c = costComparison(*app, par, declared);
        ASSERT_TRUE(c.bandPricesGiven);
        EXPECT_NEAR(c.bandEnergy[0], k.f1, 1e-6) << k.year;
        EXPECT_NEAR(c.bandEnergy[1], k.f2, 1e-6) << k.year;
        EXPECT_NEAR(c.bandEnergy[2], k.f3, 1e-6) << k.year;
        // Prices and hours pair up in the order F1, F2, F3. For 2025 this gives 69.30 + 42.25 +
        // 68.80 = 180.35 euro.
        const double cost = 0.30 * k.f1 + 0.25 * k.f2 + 0.20 * k.f3;
        EXPECT_NEAR(c.bandCostTotal, cost, 1e-6);
        EXPECT_NEAR(c.pumpCost, cost, 1e-6);
        // The single-price cost is still worked out when the bands count, so both can be shown;
        // only pumpCost and the monthly costs switch to the bands.
        EXPECT_NEAR(c.singlePriceCost, 208.32, 1e-6);
        EXPECT_NEAR(c.monthlyPumpCost[1], cost, 1e-6);
        auto text = lines(c);
        EXPECT_TRUE(has(text, "  spesa per fasce orarie (calendario " + std::to_string(k.year) +
                                  ": giorni della settimana, Pasquetta e festività nazionali)"));
    }
    // Two prices of three: the single price counts.
    par.bandPrices[2].reset();
    // With F3 missing the bands are given up as a whole: the two remaining prices are not combined
    // with the single price, and the cost returns to 744 x 0.28.
    CostComparison c = costComparison(*app, par, declared);
    EXPECT_FALSE(c.bandPricesGiven);
    EXPECT_NEAR(c.pumpCost, 208.32, 1e-6);
    EXPECT_TRUE(
        has(lines(c), "  spesa per fasce orarie: prezzi F1, F2, F3 non indicati (vale il prezzo unico)"));
}

// The data set and the minimum follow the pump's category, never the project's flow temperature: a
// medium-temperature pump on a 35 °C plant is judged on its 55 °C data against 110 %.
TEST_F(CostComparisonTest, IncentiveFollowsThePumpsCategory) {
    // High enough to keep the 65 % cap out of play: 65 % of 10 000 is 6 500 euro, above both
    // totals in the table.
    par.installationCost = 10000.0;
    // Both totals follow from 13 600 kWh, which is 8 kW x 1 700 h, at 0.15 euro/kWh over two
    // years. At 35 °C: 13 600 x (1 - 1/4.5) x 177/125 = 14 978 kWh, 2 246.72 euro a year, 4 493.44
    // in all. At 55 °C: 13 600 x (1 - 1/3.3) x 129/110 = 11 116 kWh, 1 667.40 euro a year, 3
    // 334.81 in all.
    struct Case {
        double flow;
        bool low, declaredCategory;
        bool dropLow, dropMedium;
        bool eligible;
        double total;
        const char* category;
        const char* application;
    } cases[] = {
        {35, true, true, false, false, true, 4493.44, "  categoria della PDC: bassa temperatura (dichiarata)",
         "  applicazione: dati dichiarati a 35 °C"},
        {35, false, false, false, false, true, 3334.81,
         "  categoria della PDC: media temperatura (non dichiarata: dati a 55 °C presenti)",
         "  applicazione: dati dichiarati a 55 °C"},
        {55, true, false, false, false, true, 4493.44,
         "  categoria della PDC: bassa temperatura (non dichiarata: nessun dato a 55 °C)",
         "  applicazione: dati dichiarati a 35 °C"},
        {45, false, true, true, false, true, 3334.81, "  categoria della PDC: media temperatura (dichiarata)",
         "  applicazione: dati dichiarati a 55 °C"},
        {40, false, true, false, true, false, 0, "  categoria della PDC: media temperatura (dichiarata)",
         "  applicazione: dati dichiarati a 55 °C"},
    };
    for (const auto& k : cases) {
        // A copy for each row, so that a SCOP removed or a problem set in one row does not reach
        // the next.
        IncentiveDeclaration d = declared;
        d.lowTemperaturePump = k.low;
        d.categoryDeclared = k.declaredCategory;
        // Takes away data the pump's category does not use: the 45 °C row is a medium-temperature
        // pump and must still reach 3 334.81 euro without its 35 °C SCOP.
        if (k.dropLow) d.scop[0].reset();
        // Here the data set that does count is marked unusable, so the incentive is refused and
        // the same text must come back as the printed reason.
        if (k.dropMedium) d.problem[1] = W("dati EN 14825 a 55 °C non disponibili");
        // Varied from row to row only to show that it has no effect: the rows at 35 °C and 55 °C
        // with a low-temperature pump give the same total.
        app->project.flowTemp = k.flow;
        CostComparison c = costComparison(*app, par, d);
        EXPECT_EQ(c.incentive.eligible, k.eligible) << k.flow;
        EXPECT_NEAR(c.incentive.total, k.total, 0.005) << k.flow;
        auto text = lines(c);
        EXPECT_TRUE(has(text, k.category)) << k.flow;
        EXPECT_TRUE(has(text, k.application)) << k.flow;
        EXPECT_TRUE(has(text, "  efficienza stagionale minima etas,min [%]         :      " +
                                  std::string(k.low ? "125" : "110")))
            << k.flow;
        EXPECT_TRUE(has(text, "  etas,min 125 %, le altre: dati a 55 °C, etas,min 110 %")) << k.flow;
        if (!k.eligible) {
            EXPECT_TRUE(has(text, "  non ammissibile: dati EN 14825 a 55 °C non disponibili"));
        }
        // Payback: (10 000 - incentive) / 219.55 euro a year; the cash flow adds the incentive in year 1.
        ASSERT_TRUE(c.paybackWithout.years && c.paybackWith.years);
        // About 45.5 years, well past the 15 years of the cash flow, so the payback is not limited
        // by the length of that table.
        EXPECT_NEAR(*c.paybackWithout.years, 10000 / 219.549, 1e-2);
        EXPECT_NEAR(*c.paybackWith.years, (10000 - k.total) / 219.549, 1e-2);
        // Year 0, which holds only the expense, followed by years 1 to 15.
        ASSERT_EQ(c.cashWith.size(), 16u);
        EXPECT_DOUBLE_EQ(c.cashWith[0], -10000);
        EXPECT_NEAR(c.cashWith[1], -10000 + 219.549 + k.total, 1e-2);
        // Without the incentive the flow grows by the saving alone: -10 000 + 3 293.24 = -6 706.76
        // euro after 15 years.
        EXPECT_NEAR(c.cashWithout[15], -10000 + 15 * 219.549, 1e-2);
    }
}

TEST_F(CostComparisonTest, ReportLinesOfTheWorkedExample) {
    app->project.flowTemp = 35;
    // Selects the 35 °C data, hence the 1.416 printed for kp: 177 / 125.
    declared.lowTemperaturePump = true;
    // Low enough for the cap to act: 65 % of 5 000 is 3 250 euro, below the computed 4 493. The
    // payback lines follow from it: 5 000 / 219.549 = 22.8 years without the incentive and 1 750 /
    // 219.549 = 8.0 with it.
    par.installationCost = 5000.0;
    auto text = lines(costComparison(*app, par, declared));
    // Each line is looked up on its own, so neither the order of the section nor its other lines
    // are checked here.
    for (const char* expected : {
             "Confronto economico e ambientale",
             "  calore fornito all'edificio [kWh]                 :     4176",
             "  gas naturale [Sm³]                                :      502",
             "  spesa a 1.020 euro/Sm³ [euro]                     :      512",
             "  spesa a prezzo unico 0.280 euro/kWh [euro]        :      292",
             "  CO2 [kg]                                          :     n.d.  fattore non indicato",
             "  il fattore è quello dei consumi elettrici in Italia (non della produzione) che l'ISPRA",
             "  SPF = calore della PDC / sua energia elettrica    :     4.00",
             "  energia rinnovabile ERES = Q x (1 - 1/SPF) [kWh]  :     3132  SPF oltre la soglia 2.53",
             "  risparmio annuo [euro]                            :      220",
             "  Qu = Prated x Quf [kWh]                           :    13600",
             "  kp = etas / etas,min                              :    1.416",
             "  Ei = Qu x (1 - 1/SCOP) x kp [kWh]                 :    14978",
             "  Ia = Ei x Ci [euro/anno]                          :     2247",
             "  incentivo Ia x anni [euro]                        :     4493",
             "  massimale 65 % della spesa [euro]                 :     3250 (incentivo ridotto al "
             "massimale)",
             "  incentivo totale [euro]                           :     3250",
             "  erogato in un'unica soluzione (totale fino a 15000 euro)",
             "  senza incentivo [anni]                            :     22.8",
             "  con incentivo [anni]                              :      8.0",
             "     0            -5000          -5000",
             "     1            -4780          -1530",
         })
        EXPECT_TRUE(has(text, expected)) << expected;
}

// One electricity price: the general data's unless "Parametri economici" gives one, and the note says
// which; the CO2 factor of the grid says what it is, given or missing.
TEST(CostComparisonPrice, OnePriceAndTheCo2FactorExplained) {
    // No price has been set in these settings, so the one passed as second argument must come
    // through unchanged and be flagged as the general data's.
    ProjectParameters settings;
    EXPECT_EQ(economicParameters(settings, 0.25).electricityPrice, 0.25);
    EXPECT_TRUE(economicParameters(settings, 0.25).generalDataPrice);
    // A price set by key wins over the argument, and the flag turns false with it. That flag
    // selects the wording of the price note.
    settings.set(parameterKey::electricityPrice, 0.31);
    EXPECT_EQ(economicParameters(settings, 0.25).electricityPrice, 0.31);
    EXPECT_FALSE(economicParameters(settings, 0.25).generalDataPrice);
}

TEST_F(CostComparisonTest, ThePriceAndTheCo2FactorAreExplained) {
    struct Case {
        bool generalPrice;
        std::optional<double> co2;
        std::vector<std::string> expected;
    } cases[] = {
        {true,
         std::nullopt,
         {"  prezzo unico: quello dei dati generali, come nelle sezioni precedenti",
          "  CO2 [kg]                                          :     n.d.  fattore non indicato",
          "  pubblica ogni anno, in kg/kWh: si indica in \"Parametri economici\", co2_elettricita"}},
        {false,
         0.25,
         {"  prezzo unico dei Parametri economici (dati generali nelle sezioni precedenti: 0.250 euro/kWh)",
          "  CO2 [kg]                                          :      261",
          "  fattore di emissione dei consumi elettrici (ISPRA), kg/kWh: 0.250"}},
    };
    for (const auto& k : cases) {
        // Set directly, without economicParameters, so only the note changes: par still computes
        // with 0.28 euro/kWh, while the 0.25 in the project is the price quoted for the earlier
        // sections.
        par.generalDataPrice = k.generalPrice;
        app->project.electricityPrice = 0.25;
        // With 0.25 kg/kWh the grid's CO2 is 1 044 x 0.25 = 261 kg; with no factor the line shows
        // n.d. and explains where to enter one.
        par.electricity.co2PerKwh = k.co2;
        auto text = lines(costComparison(*app, par, declared));
        for (const auto& e : k.expected)
            EXPECT_TRUE(has(text, e)) << e;
    }
}

TEST_F(CostComparisonTest, NothingToCompareGivesReasonsNotNumbersThatAreNot) {
    // Each change is applied to a fresh setup. With free gas the boiler costs nothing and the pump
    // still 292.32 euro, so there is no positive saving to divide the expense by.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    } cases[] = {
        {"free gas: no saving",
         [&] { par.boiler.gasPrice = 0; },
         {"  senza incentivo [anni]                            :     n.d. (nessun risparmio annuo)"}},
        {"no heat in the season",
         [&] {
             // Both sources of heat have to go: with ks at 0 alone, the hot water would still
             // supply 1 200 kWh.
             app->project.ks = 0;
             hotWater(false);
         },
         {"  nessun calore fornito nella stagione: confronto non significativo",
          "  SPF = calore della PDC / sua energia elettrica    :     n.d.",
          "  energia rinnovabile ERES = Q x (1 - 1/SPF) [kWh]  :        0  non conteggiata, soglia SPF "
          "2.53"}},
        {"zone outside A-F",
         [&] { app->project.climateZone = "G"; },
         {"  non ammissibile: zona climatica \"G\" fuori da A-F: coefficiente Quf non definito"}},
        {"no declared data",
         [&] { declared = IncentiveDeclaration{}; },
         {"  non ammissibile: dati EN 14825 a 55 °C incompleti"}},
    };
    // The word boundaries keep ordinary words that contain these letters from matching, and
    // ignoring case also catches NaN and INF.
    const std::regex notANumber("\\b(nan|inf)\\b", std::regex::icase);
    for (auto& k : cases) {
        // The test framework runs SetUp once per test, not once per row, so without this call the
        // ks of 0 or the free gas would carry over into the following cases.
        SetUp();
        // Has to come after SetUp, which replaces par. A cost is needed for the payback and
        // incentive lines to have something to work on.
        par.installationCost = 8000.0;
        k.change();
        auto text = lines(costComparison(*app, par, declared));
        for (const auto& e : k.expected)
            EXPECT_TRUE(has(text, e)) << k.what << ": " << e;
        // Goes through every line of the section, not just the expected ones, since a division by
        // zero could show up in any figure.
        for (const auto& l : text) {
            EXPECT_FALSE(std::regex_search(l, notANumber)) << k.what << ": " << l;
        }
    }
}

TEST_F(CostComparisonTest, NoHeatPumpNoComparison) {
    // Pumps are numbered from 1, and 0 means that none is selected.
    app->project.selectedHeatPump = 0;
    CostComparison c = costComparison(*app, par, declared);
    EXPECT_FALSE(c.pumpSelected);
    auto text = lines(c);
    // The section shrinks to four lines with the reason in the third. The assertion also guards
    // the index used next.
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[2], "nessuna PDC selezionata: confronto non calcolato");
}

// The section goes after what the report holds; when it does not fit, one line says so and nothing before
// it moves; a full buffer takes nothing and does not fail.
TEST_F(CostComparisonTest, SectionNeverPushesOutTheReport) {
    // The buffer holds 1 000 lines. After 10 the section fits; after 990 the ten left are too few
    // for it but enough for the notice; after 1 000 not even the notice has room.
    struct Case {
        int before;
        bool whole;
    } cases[] = {{10, true}, {990, false}, {1000, false}};
    for (const auto& k : cases) {
        reportClear(app->report);
        for (int i = 1; i <= k.before; ++i)
            reportLine(app->report, "riga " + std::to_string(i));
        // Takes only app, so the parameters and the declared data come from the project, not from
        // par and declared.
        costComparisonReport(*app);
        const ReportBuffer& r = app->report;
        // Nothing may be counted as dropped even when the section does not fit: the room is judged
        // before writing, not found out by overflowing the buffer.
        EXPECT_EQ(r.droppedLines, 0) << k.before;
        for (int i = 1; i <= k.before; ++i)
            ASSERT_EQ(r.reportLines[static_cast<std::size_t>(i)], "riga " + std::to_string(i));
        if (k.whole) {
            EXPECT_EQ(r.reportLines[static_cast<std::size_t>(k.before) + 2],
                      "Confronto economico e ambientale");
            EXPECT_EQ(r.reportLineStyles[static_cast<std::size_t>(k.before) + 2], kStyleTitle);
            EXPECT_EQ(r.reportLines[r.reportLineCount], std::string(76, '-'));
        } else if (k.before < 1000) {
            // Only the notice is added, so 990 lines become 991 and no half-printed section is
            // left behind.
            EXPECT_EQ(r.reportLineCount, k.before + 1);
            // Searching at position 0 tests the start of the line only; the rest of the notice is
            // free to change.
            EXPECT_EQ(
                r.reportLines[r.reportLineCount].rfind("Confronto economico e ambientale non stampato", 0),
                0u);
        } else {
            EXPECT_EQ(r.reportLineCount, 1000);
        }
    }
}

TEST_F(CostComparisonTest, ChartsOfTheMonthlyCostAndTheCashFlow) {
    // Recovered within the table: -3 000 + 15 x 219.549 = 293 euro. The cash flow therefore has
    // bars on both sides of zero, and both ends of the scale are put to the test.
    par.installationCost = 3000.0;
    CostComparison c = costComparison(*app, par, declared);
    storeCostCharts(app->charts, c);
    const BarChart& monthly = app->charts.graphList[kMonthlyCostChartSlot];
    EXPECT_EQ(monthly.seriesCount, 2);
    EXPECT_EQ(monthly.barCount, 12);
    EXPECT_TRUE(monthly.monthLabels);
    EXPECT_NEAR(monthly.series1[1], c.monthlyPumpCost[1], 1e-9);
    EXPECT_NEAR(monthly.series2[1], c.monthlyBoilerCost[1], 1e-9);
    EXPECT_GE(monthly.yMax, monthly.series2[1]); // the boiler's red bars fit under the scale too
    const BarChart& cash = app->charts.graphList[kCashFlowChartSlot];
    EXPECT_EQ(cash.barCount, 16);
    // The chart counts its bars from 1 and the cash flow its years from 0, so bar n shows year n -
    // 1 and bar 16 matches cashWith[15].
    EXPECT_DOUBLE_EQ(cash.categories[1], 0);
    EXPECT_DOUBLE_EQ(cash.categories[16], 15);
    EXPECT_DOUBLE_EQ(cash.series1[1], -3000);
    EXPECT_NEAR(cash.series2[16], c.cashWith[15], 1e-9);
    EXPECT_LE(cash.yMin, -3000);
    EXPECT_GE(cash.yMax, c.cashWith[15]);
    EXPECT_EQ(toUtf8(cash.title),
              "flusso di cassa cumulato [euro]: blu senza incentivo, rosso con incentivo");
}

} // namespace
} // namespace pdc

namespace pdc {
namespace {

// The incentive is judged on what the selected pump declares in the catalogue's declared data: the figures
// of an application whose data hold together, and for the others the reason they cannot be used.
TEST_F(CostComparisonTest, IncentiveDeclarationFromThePumpsDeclaredData) {
    DeclaredApplication low;
    // The values go in by position, so they depend on the order of the field indexes. The first
    // three are the ones read back below as Prated, SCOP and etas.
    const double values[kDeclaredFieldCount] = {7.65,  4.75, 187,  -7,   -10,  6.78, 3.05, 0.9,
                                                4.05,  4.64, 0.9,  2.65, 6.37, 0.9,  2.97, 6.96,
                                                0.965, 6.78, 3.05, 6.12, 2.91, 0.9};
    for (int f = 0; f < kDeclaredFieldCount; ++f)
        low.value[static_cast<std::size_t>(f)] = values[f];
    DeclaredApplication swapped = low; // the operation limit above the bivalent temperature
    // -4 is above -10, which breaks the order of the two temperatures. All other values stay as in
    // low, so nothing else can be the cause of the rejection.
    swapped.value[kDeclTol] = -4;
    swapped.value[kDeclTbiv] = -10;

    // An empty highProblem means that the 55 °C data must be usable. In the second row the 35 °C
    // data are rejected while the 55 °C ones pass, so the two applications are judged separately.
    struct Case {
        const char* what;
        DeclaredApplication application[2];
        int pump;
        bool lowUsable;
        const char* highProblem;
    } cases[] = {
        {"35 °C declared, 55 °C not", {low, {}}, 1, true, "dati EN 14825 non disponibili"},
        {"inconsistent points", {swapped, low}, 1, false, ""},
        {"no pump selected", {low, low}, 0, false, "dati EN 14825 della PDC non disponibili"},
    };
    for (const Case& c : cases) {
        app->heatPumps.declaredData[1].application = {c.application[0], c.application[1]};
        app->project.selectedHeatPump = static_cast<std::uint16_t>(c.pump);
        IncentiveDeclaration d = incentiveDeclaration(*app);
        EXPECT_EQ(d.problem[0].empty(), c.lowUsable) << c.what << ": " << toUtf8(d.problem[0]);
        if (c.lowUsable) {
            EXPECT_EQ(d.prated[0], 7.65) << c.what;
            EXPECT_EQ(d.scop[0], 4.75) << c.what;
            EXPECT_EQ(d.etas[0], 187) << c.what;
        } else {
            // Rejected data leave the figures empty, so no incentive can be computed from them by
            // mistake.
            EXPECT_FALSE(d.prated[0].has_value()) << c.what;
        }
        if (*c.highProblem) {
            EXPECT_EQ(toUtf8(d.problem[1]), c.highProblem) << c.what;
            EXPECT_FALSE(d.scop[1].has_value()) << c.what;
        } else {
            EXPECT_EQ(d.scop[1], 4.75) << c.what;
        }
    }
    // The category: as declared, else low temperature exactly when nothing is declared at 55 °C.
    struct Category {
        DeclaredApplication medium;
        // Empty when the catalogue does not state the category, and then the presence of 55 °C
        // data decides. A stated category wins in both directions: the third row stays low with 55
        // °C data present, the fourth stays medium without them.
        std::optional<bool> declaredLow;
        bool low, declared;
    } categories[] = {{{}, std::nullopt, true, false},
                      {low, std::nullopt, false, false},
                      {low, true, true, true},
                      {{}, false, false, true}};
    app->project.selectedHeatPump = 1;
    for (const Category& k : categories) {
        app->heatPumps.declaredData[1].application = {low, k.medium};
        app->heatPumps.declaredData[1].lowTemperature = k.declaredLow;
        IncentiveDeclaration d = incentiveDeclaration(*app);
        EXPECT_EQ(d.lowTemperaturePump, k.low);
        EXPECT_EQ(d.categoryDeclared, k.declared);
    }
    app->heatPumps.declaredData[1].lowTemperature.reset();
    // The inconsistent data are named, never used.
    app->heatPumps.declaredData[1].application = {swapped, {}};
    app->project.selectedHeatPump = 1;
    EXPECT_NE(toUtf8(incentiveDeclaration(*app).problem[0]).find("non validi"), std::string::npos);
}

} // namespace
} // namespace pdc

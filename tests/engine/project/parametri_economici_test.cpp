#include <gtest/gtest.h>

#include <cmath>

#include "engine/project/parametri_economici.h"
#include "engine/project/project_defaults.h"
#include "engine/project/project_file.h"
#include "engine/shell/encoding.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::fileText;
using pdc::test::TempDir;
using pdc::test::TestApp;

namespace {

// The text a table row of the window shows in column col.
const std::string& cellOf(const ParametriEconomiciModel& m, std::string_view key, int col) {
    return m.grid.cell(col, m.rowOf(key));
}

// Types text into the value of a setting, as the user does in the window.
void type(ParametriEconomiciModel& m, std::string_view key, std::string text) {
    m.value(m.rowOf(key)) = std::move(text);
}

} // namespace

TEST(ParametriEconomici, RowsShowValueUnitDefaultAndSource) {
    TestApp app;
    ParametriEconomiciModel m(*app);
    m.inizia();
    EXPECT_EQ(m.caption, "Parametri economici");
    EXPECT_EQ(toUtf8(m.grid.cell(2, 0)), "unità");
    EXPECT_EQ(m.grid.cell(4, 0), "fonte (anno)");
    struct Case {
        std::string_view key;
        const char* value;
        const char* unit;
        const char* defaultValue;
        const char* sourceStart;
    } cases[] = {
        {parameterKey::boilerEfficiency, "0,85", "", "0,85", "stima: caldaia tradizionale esistente (2025)"},
        {parameterKey::gasPrice, "1,02", "euro/Sm³", "1,02", "stima: prezzo per le famiglie, fine 2025"},
        {parameterKey::gasHeatingValue, "9,79", "kWh/Sm³", "9,79", "parametri standard nazionali"},
        {parameterKey::electricityPrice, "", "euro/kWh", "vuoto", "vuoto: il prezzo dei dati generali"},
        {parameterKey::priceF1, "", "euro/kWh", "vuoto", "dato del contratto, vuoto: prezzo unico"},
        {parameterKey::electricityPrimaryNonRen, "1,95", "", "1,95", "D.M. 26/06/2015, Allegato 1 (2015)"},
        {parameterKey::electricityCo2, "", "kg/kWh", "vuoto", "dato dell'utente, fattore ISPRA annuale"},
        {parameterKey::incentiveQufE, "1700", "h", "1700", "D.M. 7/8/2025"},
        {parameterKey::incentiveCiSmall, "0,15", "euro/kWh", "0,15", "D.M. 7/8/2025"},
        {parameterKey::incentiveCapShare, "65", "%", "65", "D.M. 7/8/2025"},
        {parameterKey::installationCost, "", "euro", "vuoto", "dato dell'utente"},
    };
    for (const auto& c : cases) {
        ASSERT_GT(m.rowOf(c.key), 0) << c.key;
        EXPECT_EQ(cellOf(m, c.key, 1), c.value) << c.key;
        EXPECT_EQ(toUtf8(cellOf(m, c.key, 2)), c.unit) << c.key;
        EXPECT_EQ(cellOf(m, c.key, 3), c.defaultValue) << c.key;
        const std::string source = toUtf8(cellOf(m, c.key, 4));
        EXPECT_EQ(source.rfind(c.sourceStart, 0), 0u) << c.key << ": " << source;
    }
    // The settings of the heat-pump check are not in this window.
    EXPECT_EQ(m.rowOf(parameterKey::contractPower), 0);
}

TEST(ParametriEconomici, RefusedValuesAreNamedAndChangeNothing) {
    struct Case {
        std::string_view key;
        const char* text;
        const char* message; // the line after the heading
    } cases[] = {
        {parameterKey::gasPrice, "uno",
         "\"prezzo del gas naturale, imposte incluse\" [euro/Sm³]: \"uno\" non è un numero"},
        {parameterKey::gasPrice, "1.02 euro",
         "\"prezzo del gas naturale, imposte incluse\" [euro/Sm³]: \"1.02 euro\" non è un numero"},
        {parameterKey::electricityPrice, "-0,30",
         "\"prezzo unico dell'energia elettrica, tutto incluso\" [euro/kWh]: il valore non può essere "
         "negativo (-0,30)"},
        {parameterKey::boilerEfficiency, "1,25",
         "\"rendimento stagionale della caldaia a gas esistente (sul PCI)\": 1,25 è oltre il massimo ammesso "
         "1,2"},
        {parameterKey::boilerEfficiency, "-0.9",
         "\"rendimento stagionale della caldaia a gas esistente (sul PCI)\": il valore non può essere "
         "negativo (-0.9)"},
        {parameterKey::boilerEfficiency, "0",
         "\"rendimento stagionale della caldaia a gas esistente (sul PCI)\": 0 è sotto il minimo ammesso "
         "0,01"},
        {parameterKey::gasPrice, "",
         "\"prezzo del gas naturale, imposte incluse\" [euro/Sm³]: manca il valore"},
        {parameterKey::priceF2, "abc",
         "\"prezzo in fascia F2 (lunedì-venerdì 7-8 e 19-23, sabato 7-23)\" [euro/kWh]: \"abc\" non è un "
         "numero"},
    };
    for (const auto& c : cases) {
        TestApp app;
        ParametriEconomiciModel m(*app);
        m.inizia();
        const ProjectParameters before = app->parameters;
        // A good change elsewhere is not taken either while a field is refused.
        type(m, c.key, c.text);
        type(m, parameterKey::gasHeatingValue, "10");
        std::optional<std::string> refused = m.conferma();
        ASSERT_TRUE(refused) << c.text;
        EXPECT_EQ(toUtf8(*refused), std::string("Parametri economici non modificati:\n") + c.message);
        EXPECT_TRUE(app->parameters == before) << c.text;
        // The text stays in the window for the user to mend.
        EXPECT_EQ(cellOf(m, c.key, 1), c.text);
    }
}

TEST(ParametriEconomici, AcceptedValuesAreTakenAndSavedWithTheProject) {
    TestApp app;
    setProjectDefaults(*app);
    ParametriEconomiciModel m(*app);
    m.inizia();
    type(m, parameterKey::gasPrice, "0"); // free gas is allowed: the payback says n.d.
    type(m, parameterKey::boilerEfficiency, "1,2");
    type(m, parameterKey::priceF1, " 0,31 ");
    type(m, parameterKey::priceF2, "0.27");
    type(m, parameterKey::priceF3, "0,22");
    type(m, parameterKey::electricityCo2, "0,25");
    type(m, parameterKey::installationCost, "12000");
    ASSERT_FALSE(m.conferma());
    EXPECT_EQ(app->parameters.value(parameterKey::gasPrice), 0.0);
    EXPECT_EQ(app->parameters.value(parameterKey::boilerEfficiency), 1.2);
    EXPECT_EQ(app->parameters.optionalValue(parameterKey::priceF1), 0.31);
    EXPECT_EQ(app->parameters.optionalValue(parameterKey::installationCost), 12000.0);

    TempDir dir;
    saveProject(*app, dir.file("casa.gen"));
    const std::string par = fileText(dir.file("casa.par"));
    for (const char* line : {"prezzo_gas=0\r\n", "rendimento_caldaia=1.2\r\n", "prezzo_f1=0.31\r\n",
                             "co2_elettricita=0.25\r\n", "costo_intervento=12000\r\n"})
        EXPECT_NE(par.find(line), std::string::npos) << line;

    // Read back into a fresh program; emptying a field again is taken too.
    TestApp other;
    loadProject(*other, dir.file("casa.gen"));
    EXPECT_TRUE(other.messages.texts.empty());
    EXPECT_TRUE(other->parameters == app->parameters);
    ParametriEconomiciModel again(*other);
    again.inizia();
    EXPECT_EQ(cellOf(again, parameterKey::priceF1, 1), "0,31");
    type(again, parameterKey::installationCost, "");
    ASSERT_FALSE(again.conferma());
    EXPECT_FALSE(other->parameters.optionalValue(parameterKey::installationCost));
}

TEST(ParametriEconomici, DefaultsButtonRestoresEveryRow) {
    TestApp app;
    app->parameters.set(parameterKey::gasPrice, 1.5);
    app->parameters.set(parameterKey::priceF3, 0.2);
    ParametriEconomiciModel m(*app);
    m.inizia();
    EXPECT_EQ(cellOf(m, parameterKey::gasPrice, 1), "1,5");
    m.defaults();
    EXPECT_EQ(cellOf(m, parameterKey::gasPrice, 1), "1,02");
    EXPECT_EQ(cellOf(m, parameterKey::priceF3, 1), "");
    // Only "Conferma" takes them.
    EXPECT_EQ(app->parameters.value(parameterKey::gasPrice), 1.5);
    ASSERT_FALSE(m.conferma());
    EXPECT_TRUE(app->parameters == ProjectParameters());
}

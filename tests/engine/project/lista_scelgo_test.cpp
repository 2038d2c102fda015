#include <gtest/gtest.h>

#include "engine/project/lista_scelgo.h"
#include "engine/project/project_defaults.h"
#include "engine/shell/encoding.h"
#include "engine/state/report_writer.h"
#include "test_support.h"

using namespace pdc;
using pdc::test::TestApp;

namespace {

// The windows the chooser asks for, with what the graph window would draw.
struct FakeHost : WindowOpener {
    explicit FakeHost(const ChartStore& charts) : charts(charts) {}
    const ChartStore& charts;
    std::vector<std::string> calls;
    void open(WindowId window) override {
        if (window == WindowId::Graph) {
            calls.push_back(
                std::string(charts.chartPainter == ChartPainter::BarChart ? "chart " : "other chart ") +
                std::to_string(charts.graphListSelection));
            return;
        }
        calls.push_back(window == WindowId::Documentation ? "doc"
                        : window == WindowId::Ranking     ? "ranking"
                        : window == WindowId::Studies     ? "studies"
                                                          : "other");
    }
};

// Three provinces and four municipalities. UDINE (class 1, 1 °C per 178 m) is at 113 m:
// COLLINA is 178 m above it (correction -1), MONTE 445 m above (-2.5), PIANO at the same height (0).
// ORFANO has no reference province.
struct Chooser {
    TestApp app;
    Form3Model form{*app};
    Chooser() {
        setProjectDefaults(*app);
        auto& c = app->climate;
        c.provinceCount = 3;
        c.provinces[1] = {"BOLOGNA", "BO", 54, 1, -5, 2259};
        c.provinces[2] = {"ANCONA", "AN", 16, 2, -2, 1688};
        c.provinces[3] = {"UDINE", "UD", 113, 1, -5, 2323};
        c.municipalities[10] = {"COLLINA", 291, 3, 2600, "E", "UD", 0};
        c.municipalities[11] = {"ORFANO", 50, 0, 1500, "D", "XX", 0};
        c.municipalities[12] = {"MONTE", 558, 3, 3100, "F", "UD", 0};
        c.municipalities[13] = {"PIANO", 113, 3, 2323, "E", "UD", 0};
        app->project.selectedMunicipality = 0;
        app->project.referenceProvince = 0;
    }
};

} // namespace

TEST(ListaScelgo, ModeCaptionsListsAndControls) {
    Chooser ch;
    auto& pump = ch.app->heatPumps.heatPumpArchive[1];
    pump.name = "ARIA-ACQUA 8 KW LUNGO";
    pump.tableType = kTableUni;
    for (std::size_t r = 1; r <= kUniRows; ++r)
        for (std::size_t h = 1; h <= kHotColumns; ++h)
            pump.power[r][h] = 8.5;
    ch.app->heatPumps.heatPumpArchive[2].name = "PICCOLA";
    ch.app->heatPumps.heatPumpCount = 2;
    for (int c = 1; c <= 6; ++c)
        ch.app->heatPumps.partLoadClasses[c].name = "classe " + std::to_string(c);
    ch.app->charts.graphList[1].title = "distribuzione temperature ";
    ch.app->charts.graphList[3].title = "energia fornibile dalla PDC e fornita";

    struct Case {
        int mode;
        std::string caption;
        std::vector<std::string> lines;
        bool locationControls;
        ListSize size;
    } cases[] = {
        {1,
         "localit\xE0  ",
         {" 1 BOLOGNA         54 2259   -5", " 2 ANCONA          16 1688   -2",
          " 3 UDINE          113 2323   -5"},
         true,
         {0.26, 0.80}},
        {2,
         "Scelta PDC Wn[kw] a taria=7\xB0"
         "C",
         {"ARIA-ACQUA 8 KW LUNGO  8.5", "PICCOLA                0.0"},
         false,
         {0.26, 0.80}},
        {3,
         "grafici",
         {"distribuzione temperature ", "", "energia fornibile dalla PDC e fornita", "", "", "", "",
          "Studio"},
         false,
         {0.60, 0.25}},
        {4,
         "Scelta Parzializzazione",
         {"classe 1", "classe 2", "classe 3", "classe 4", "classe 5"},
         false,
         {0.26, 0.20}},
    };
    for (const auto& c : cases) {
        ch.app->ui.chooserMode = static_cast<std::uint8_t>(c.mode);
        ch.form.inizia();
        EXPECT_EQ(ch.form.caption, c.caption) << "mode " << c.mode;
        EXPECT_EQ(ch.form.listBox1, c.lines) << "mode " << c.mode;
        EXPECT_EQ(ch.form.locationControlsVisible, c.locationControls) << "mode " << c.mode;
        EXPECT_EQ(ch.form.listBox2Visible, c.locationControls) << "mode " << c.mode;
        EXPECT_EQ(ch.form.listBox1Size.width, c.size.width) << "mode " << c.mode;
        EXPECT_EQ(ch.form.listBox1Size.height, c.size.height) << "mode " << c.mode;
    }
    EXPECT_EQ(ch.form.heading1, "   provincia        H   GG  TEP");
    EXPECT_EQ(ch.form.heading2, "     comune                 GG ZC   H Prov");
    EXPECT_EQ(ch.form.label3, "Localit\xE0 selezionata:");
    EXPECT_EQ(ch.form.label5, "localit\xE0 riferimento:");
    EXPECT_EQ(ch.form.memo2.size(), 4u);
    EXPECT_EQ(ch.form.memo2[0], "Seleziona la casella per aggiungere, per la localit\xE0 selezionata,");
    EXPECT_EQ(ch.form.memo2[1], "al database delle temperature orarie una variazione fissa di ");
}

// Two pumps whose names differ only after the 15th character ("ARIA-ACQUA 6kW " twice) are told apart in
// the list: each line holds the whole name, and the powers stay in one column.
TEST(ListaScelgo, PumpLinesHoldTheWholeName) {
    Chooser ch;
    const std::string names[] = {"ARIA-ACQUA 6kW INVERTER", "ARIA-ACQUA 6kW ON-OFF", "PDC"};
    for (int i = 1; i <= 3; ++i)
        ch.app->heatPumps.heatPumpArchive[static_cast<std::size_t>(i)].name = names[i - 1];
    ch.app->heatPumps.heatPumpCount = 3;
    ch.app->ui.chooserMode = 2;
    ch.form.inizia();
    ASSERT_EQ(ch.form.listBox1.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string& line = ch.form.listBox1[static_cast<std::size_t>(i)];
        EXPECT_EQ(line.substr(0, names[i].size()), names[i]);
        EXPECT_EQ(line.size(), names[0].size() + 5) << line; // the power, width 5, after the longest name
        EXPECT_EQ(line.substr(line.size() - 5), "  0.0") << line;
    }
    EXPECT_EQ(ch.form.listBox1Tips[1], names[1]);
    // A list with room for 20 characters: the long names lose their middle, and still differ.
    ch.form.pumpLineRoom = 20;
    EXPECT_EQ(ch.form.heatPumpLines(),
              (std::vector<std::string>{"ARIA-AC\x85NVERTER  0.0", "ARIA-AC\x85 ON-OFF  0.0",
                                        "PDC              0.0"}));
}

TEST(ListaScelgo, OpeningSelectsTheCurrentPlace) {
    struct Case {
        int municipality, province;
        const char* selected;
        const char* reference;
        int line1, line2;
        const char* label4;
        const char* label6;
        const char* edit1;
    } cases[] = {
        {10, 3, "COLLINA", "UDINE", 3, 10, "COLLINA", "UDINE", "  -1"},
        {12, 3, "MONTE", "UDINE", 3, 12, "MONTE", "UDINE", "  -2"}, // -2.5: halves to the even neighbour
        {13, 3, "PIANO", "UDINE", 3, 13, "PIANO", "UDINE", "   0"},
        {0, 2, "ANCONA", "ANCONA", 2, 0, "ANCONA", "ANCONA", "prima"}, // a province alone: the edit stays
    };
    for (const auto& c : cases) {
        Chooser ch;
        ch.app->ui.chooserMode = 1;
        ch.app->project.selectedMunicipality = static_cast<std::uint16_t>(c.municipality);
        ch.app->project.referenceProvince = static_cast<std::uint16_t>(c.province);
        ch.app->project.selectedLocationName = c.selected;
        ch.app->project.referenceLocationName = c.reference;
        ch.form.edit1 = "prima";
        ch.form.inizia();
        EXPECT_EQ(ch.form.listBox1Index, c.line1) << c.selected;
        EXPECT_EQ(ch.form.listBox2Index, c.line2) << c.selected;
        EXPECT_EQ(ch.form.label4, c.label4) << c.selected;
        EXPECT_EQ(ch.form.label6, c.label6) << c.selected;
        EXPECT_EQ(ch.form.edit1, c.edit1) << c.selected;
    }
}

TEST(ListaScelgo, MunicipalityClickSelectsItsProvince) {
    struct Case {
        int j;
        const char* edit1; // width 5, no decimals
        double designTemp;
        const char* zone;
    } cases[] = {{10, "   -1", -6, "E"}, {12, "   -3", -8, "F"}, {13, "    0", -5, "E"}};
    for (const auto& c : cases) {
        Chooser ch;
        ch.app->ui.chooserMode = 1;
        ch.form.inizia();
        ch.form.ListBox2Click(c.j);
        const auto& name = ch.app->climate.municipalities[static_cast<std::size_t>(c.j)].name;
        EXPECT_EQ(ch.app->project.selectedMunicipality, c.j);
        EXPECT_EQ(ch.app->project.referenceProvince, 3);
        EXPECT_EQ(ch.app->project.selectedLocationName, name);
        EXPECT_EQ(ch.app->project.designOutdoorTemp, c.designTemp);
        EXPECT_EQ(ch.app->project.climateZone, c.zone);
        EXPECT_EQ(ch.form.listBox1Index, 3);
        EXPECT_EQ(ch.form.listBox2Index, c.j);
        EXPECT_EQ(ch.form.label4, name);
        EXPECT_EQ(ch.form.label6, "UDINE");
        EXPECT_EQ(ch.form.edit1, c.edit1);
        EXPECT_TRUE(ch.app.messages.texts.empty());
    }
}

TEST(ListaScelgo, MunicipalityWithoutProvinceKeepsThePreviousPlace) {
    Chooser ch;
    ch.app->ui.chooserMode = 1;
    ch.form.inizia();
    ch.form.ListBox2Click(10);
    ch.form.ListBox2Click(11);
    EXPECT_EQ(ch.app.messages.texts,
              (std::vector<std::string>{"dati della provincia di riferimento non disponibili!",
                                        "DATI LOCALIT\xE0 DI RIFERIMENTO NON DISPONIBILI"}));
    EXPECT_EQ(ch.app->project.selectedMunicipality, 10);
    EXPECT_EQ(ch.app->project.referenceProvince, 3);
    EXPECT_EQ(ch.form.listBox1Index, 3);
    EXPECT_EQ(ch.form.listBox2Index, 10);
    EXPECT_EQ(ch.form.edit1, "   -1");
    EXPECT_EQ(ch.form.label4, "COLLINA");
}

TEST(ListaScelgo, ProvinceClickAfterAMunicipalityMakesTheProvinceAlone) {
    Chooser ch;
    ch.app->ui.chooserMode = 1;
    ch.form.inizia();
    FakeHost host(ch.app->charts);
    ch.form.ListBox2Click(10);
    ch.form.scelgo(1, host);
    EXPECT_EQ(ch.app->project.selectedMunicipality, 0);
    EXPECT_EQ(ch.app->project.referenceProvince, 1);
    EXPECT_EQ(ch.app->project.selectedLocationName, "BOLOGNA");
    EXPECT_EQ(ch.app->project.climateZone, "E"); // 2259 degree days
    EXPECT_EQ(ch.form.listBox2Index, 0);
    EXPECT_EQ(ch.form.edit1, "");
    EXPECT_EQ(ch.form.label4, "BOLOGNA");
    EXPECT_EQ(ch.form.label6, "BOLOGNA");
    EXPECT_TRUE(host.calls.empty());
}

TEST(ListaScelgo, ClicksInThePumpAndClassModes) {
    struct Case {
        int mode;
        int line;
        std::uint16_t ProjectRecord::*field;
    } cases[] = {{2, 2, &ProjectRecord::selectedHeatPump}, {4, 5, &ProjectRecord::selectedPartLoadClass}};
    for (const auto& c : cases) {
        Chooser ch;
        ch.app->heatPumps.heatPumpCount = 3;
        ch.app->ui.chooserMode = static_cast<std::uint8_t>(c.mode);
        ch.form.inizia();
        FakeHost host(ch.app->charts);
        ch.form.scelgo(c.line, host);
        EXPECT_EQ(ch.app->project.*c.field, c.line);
        ch.form.scelgo(0, host); // no line under the click
        ch.form.scelgo(99, host);
        EXPECT_EQ(ch.app->project.*c.field, c.line);
    }
}

TEST(ListaScelgo, ChartModeReplaysAStoredChartOrStartsTheStudies) {
    struct Case {
        int line;
        std::vector<std::string> calls;
    } cases[] = {{1, {"chart 1"}}, {7, {"chart 7"}}, {8, {"studies"}}, {2, {}}}; // slot 2 never filled
    for (const auto& c : cases) {
        Chooser ch;
        ch.app->charts.graphList[1].title = "distribuzione temperature ";
        ch.app->charts.graphList[7].title = "energia  fornita[blu] e fabbisogno energetico[rosso]";
        ch.app->ui.chooserMode = 3;
        ch.form.inizia();
        FakeHost host(ch.app->charts);
        ch.form.scelgo(c.line, host);
        EXPECT_EQ(host.calls, c.calls) << "line " << c.line;
        EXPECT_TRUE(ch.app->report.reportMuted);
        EXPECT_EQ(ch.app->charts.graphListSelection, c.line);
        reportLine(ch.app->report, "muta");
        EXPECT_EQ(ch.app->report.reportLineCount, 0);
    }
}

// The comparison with the gas boiler stores its two charts in slots 9 and 10: they follow "Studio" in the
// list, each line replaying its own slot; a slot not stored has no line.
TEST(ListaScelgo, ComparisonChartsFollowStudio) {
    struct Case {
        bool cashFlowStored;
        int line;
        std::vector<std::string> calls;
        std::size_t lines;
    } cases[] = {{true, 9, {"chart 9"}, 10},
                 {true, 10, {"chart 10"}, 10},
                 {true, 8, {"studies"}, 10},
                 {false, 9, {"chart 9"}, 9},
                 {false, 10, {}, 9}};
    for (const auto& c : cases) {
        Chooser ch;
        ch.app->charts.graphList[1].title = "distribuzione temperature ";
        ch.app->charts.graphList[9].title = "spesa mensile";
        if (c.cashFlowStored) ch.app->charts.graphList[10].title = "flusso di cassa";
        ch.app->ui.chooserMode = 3;
        ch.form.inizia();
        ASSERT_EQ(ch.form.listBox1.size(), c.lines);
        EXPECT_EQ(ch.form.listBox1[7], "Studio");
        EXPECT_EQ(ch.form.listBox1[8], "spesa mensile");
        FakeHost host(ch.app->charts);
        ch.form.scelgo(c.line, host);
        EXPECT_EQ(host.calls, c.calls) << "line " << c.line;
        if (!c.calls.empty() && c.calls[0] != "studies") {
            EXPECT_EQ(ch.app->charts.graphListSelection, c.line) << "line " << c.line;
        }
    }
}

TEST(ListaScelgo, ExitTakesTheShiftOnlyWhenTicked) {
    struct Case {
        bool ticked;
        const char* edit1;
        double shift;
    } cases[] = {
        {true, "-3", -3}, {true, "   -1", -1}, {true, "1.5", 1.5},
        {true, "", 0},    {true, "abc", 4}, // not a number: the shift stays
        {false, "-3", 4},
    };
    for (const auto& c : cases) {
        Chooser ch;
        ch.app->project.temperatureShift = 4;
        ch.form.CheckBox1Click(c.ticked);
        EXPECT_EQ(ch.app->ui.temperatureShiftChecked, c.ticked);
        ch.form.edit1 = c.edit1;
        ch.form.BitBtn1Click();
        EXPECT_EQ(ch.app->project.temperatureShift, c.shift) << c.edit1 << (c.ticked ? " ticked" : "");
    }
}

TEST(ListaScelgo, HelpOpensTopicEight) {
    Chooser ch;
    FakeHost host(ch.app->charts);
    ch.form.BitBtn2Click(host);
    EXPECT_EQ(ch.app->ui.helpTopic, 8);
    EXPECT_EQ(host.calls, std::vector<std::string>{"doc"});
}

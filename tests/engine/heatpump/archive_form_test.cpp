#include <gtest/gtest.h>

#include "engine/heatpump/dati_en14825.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/heatpump/pdc_sempli.h"
#include "engine/heatpump/performance.h"
#include "engine/project/lista_scelgo.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"
#include "heatpump_test_support.h"

using namespace pdc;
using pdc::testing::TempFolder;
using pdc::testing::TestApp;

namespace {

// The fixture catalogue: 1 "Aria-Acqua UNI 6" (type 1), 2 "Inverter 7 kW" (type 2: 7, 6.5, 6 kW and COP
// 4.2, 3.4, 2.8 at 7 °C), 3 "Pompa,X" (type 1); classes 1 "ON-OFF", 2 "INVERTER".
struct ArchiveSetup {
    // By default a private copy of the fixture catalogue, since saving writes into the archives folder.
    ArchiveSetup() { readAll(); }
    explicit ArchiveSetup(const std::string& archives) : t(archives) { readAll(); }
    void readAll() {
        readBaseCurves(app());
        readHeatPumpArchive(app(), "semplificato_nuovo.csv");
        readPartLoadClasses(app(), "onoffinverter.csv");
        t.messages.texts.clear();
    }
    AppState& app() { return *t.app; }
    HeatPumpRecord& pump(int n) { return app().heatPumps.heatPumpArchive[static_cast<std::size_t>(n)]; }
    PartLoadClass& cls(int n) { return app().heatPumps.partLoadClasses[static_cast<std::size_t>(n)]; }
    // A window opened from the main window in mode 1 (heat pumps) or 3 (part-load classes).
    Form4Model& open(int mode) {
        app().ui.archiveWindowMode = static_cast<std::uint8_t>(mode);
        form = std::make_unique<Form4Model>(app());
        form->inizia();
        return *form;
    }
    std::vector<std::string>& messages() { return t.messages.texts; }

    TestApp t;
    std::unique_ptr<Form4Model> form;
};
struct ArchiveFixture : ::testing::Test, ArchiveSetup {};

// Every cell of one grid column below its heading.
std::vector<std::string> column(const FormGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 1; r < g.cells.rowCount(); ++r)
        out.push_back(g.cells.cell(col, r));
    return out;
}
std::vector<std::string> headingRow(const FormGrid& g) {
    std::vector<std::string> out;
    for (int c = 0; c < g.cells.colCount(); ++c)
        out.push_back(g.cells.cell(c, 0));
    return out;
}

using Texts = std::vector<std::string>;

} // namespace

TEST_F(ArchiveFixture, HeatPumpModeShowsTheFirstPumpInUniGrids) {
    Form4Model& f = open(1);
    EXPECT_EQ(f.Caption, "Archivio pompe di calore");
    EXPECT_EQ(f.Label2.caption, "potenza termica[kw]");
    EXPECT_EQ(f.Label4.caption, "elemento: 1 di: 3");
    EXPECT_EQ(f.Edit1, "Aria-Acqua UNI 6");
    EXPECT_EQ(f.RadioGroup1.itemIndex, 0);
    EXPECT_EQ(app().ui.archiveSelectedColumn, 1);

    ASSERT_EQ(f.StringGrid1.cells.colCount(), 4);
    ASSERT_EQ(f.StringGrid1.cells.rowCount(), 7);
    EXPECT_EQ(headingRow(f.StringGrid1), (Texts{"TA/TW", "35", "45", "55"}));
    EXPECT_EQ(column(f.StringGrid1, 0), (Texts{"-10", "-7", "2", "7", "12", "16"}));
    // Power at 35 °C: rows -7..12 as read (6, 7.5, 9, 10); -10 °C is 6 - 1.5 x 3/9 = 5.5 and
    // 16 °C is 10 + 1 x 4/5 = 10.8; 7 characters with 3 decimals.
    EXPECT_EQ(column(f.StringGrid1, 1),
              (Texts{"  5.500", "  6.000", "  7.500", "  9.000", " 10.000", " 10.800"}));
    // At 55 °C: 5 - 1.5/3 = 4.5 and 9 + 0.8 = 9.8.
    EXPECT_EQ(column(f.StringGrid1, 3),
              (Texts{"  4.500", "  5.000", "  6.500", "  8.000", "  9.000", "  9.800"}));
    // COP at 45 °C: 2.1, 2.6, 3.3, 3.8 read; 2.1 - 0.5/3 = 1.9333; 3.8 + 0.5 x 4/5 = 4.2.
    EXPECT_EQ(column(f.StringGrid2, 2),
              (Texts{"  1.933", "  2.100", "  2.600", "  3.300", "  3.800", "  4.200"}));

    EXPECT_TRUE(f.StringGrid2.visible);
    EXPECT_TRUE(f.RadioGroup1.visible);
    EXPECT_TRUE(f.Label5.visible);
    for (const FormControl* c : {&f.Label6, &f.Label8, &f.BitBtn8})
        EXPECT_FALSE(c->visible);
    EXPECT_FALSE(f.StringGrid3.visible);
    EXPECT_FALSE(f.StringGrid4.visible);
    EXPECT_FALSE(f.BitBtn5.visible); // "Indietro" at element 1
    EXPECT_TRUE(f.BitBtn4.visible);
    EXPECT_FALSE(f.BitBtn2.visible);
}

TEST_F(ArchiveFixture, SteppingToATypeTwoPumpShowsSeventeenRowsAndTheValuesAt7) {
    Form4Model& f = open(1);
    f.avanti();
    EXPECT_EQ(f.mode(), 2);
    EXPECT_EQ(f.record(), 2);
    EXPECT_EQ(f.Label4.caption, "elemento: 2 di: 3");
    EXPECT_EQ(f.RadioGroup1.itemIndex, 1);
    EXPECT_TRUE(f.BitBtn5.visible);
    ASSERT_EQ(f.StringGrid1.cells.rowCount(), 18);
    EXPECT_EQ(column(f.StringGrid1, 0), (Texts{"-10", "-8", "-7", "-6", "-4", "-2", "0", "1", "2", "4", "6",
                                               "7", "8", "10", "12", "14", "16"}));
    // Base curve times the value at 7 °C: 0.49 x 7 = 3.43 at -10/35; 1.45 x 6 = 8.7 at 16/55;
    // COP 0.66 x 4.2 = 2.772 at -10/35.
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 1), "  3.430");
    EXPECT_EQ(f.StringGrid1.cells.cell(3, 17), "  8.700");
    EXPECT_EQ(f.StringGrid2.cells.cell(1, 1), "  2.772");
    EXPECT_EQ(headingRow(f.StringGrid3), (Texts{"TW", "35", "45", "55"}));
    EXPECT_EQ(f.StringGrid3.cells.cell(1, 1), "  7.00");
    EXPECT_EQ(f.StringGrid3.cells.cell(2, 1), "  6.50");
    EXPECT_EQ(f.StringGrid4.cells.cell(3, 1), "  2.80");
    for (const FormControl* c : {&f.Label6, &f.Label8, &f.BitBtn8})
        EXPECT_TRUE(c->visible);
    EXPECT_EQ(f.Label6.caption, "potenza termica[kw]");
    EXPECT_TRUE(f.StringGrid3.visible);

    f.indietro(); // back to the type-1 pump: the 7 °C grids go
    EXPECT_EQ(f.mode(), 1);
    EXPECT_EQ(f.StringGrid1.cells.rowCount(), 7);
    EXPECT_FALSE(f.StringGrid3.visible);
}

TEST_F(ArchiveFixture, EditedCellsAreStoredWhenSteppingAndUsedAtOnce) {
    Form4Model& f = open(1);
    f.StringGrid1.cells.set(1, 4, " 9,5");  // 7 °C / 35 °C, decimal comma
    f.StringGrid2.cells.set(2, 3, "2.75 "); // 2 °C / 45 °C
    f.StringGrid2.cells.set(3, 5, "");      // an empty cell is 0
    f.Edit1 = "Rinominata";
    f.avanti();
    EXPECT_EQ(pump(1).power[4][1], 9.5);
    EXPECT_EQ(pump(1).cop[3][2], 2.75);
    EXPECT_EQ(pump(1).cop[5][3], 0.0);
    EXPECT_EQ(pump(1).name, "Rinominata");
    EXPECT_DOUBLE_EQ(heatPumpNominalPower(app(), 1), 9.5);

    f.indietro();
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 4), "  9.500");
    EXPECT_EQ(f.StringGrid2.cells.cell(3, 5), "  0.000");
    EXPECT_EQ(f.Edit1, "Rinominata");
}

TEST_F(ArchiveFixture, NamesAreCutTo40Characters) {
    Form4Model& f = open(1);
    f.Edit1 = std::string(45, 'A');
    f.avanti();
    EXPECT_EQ(pump(1).name, std::string(40, 'A'));
}

TEST_F(ArchiveFixture, ABadCellStopsTheStepAndNamesTheCell) {
    struct Case {
        int col, row;
        const char* text;
        const char* message;
        bool cop = false; // typed in the COP table
    } cases[] = {
        {2, 3, "7.x", "Valore non numerico: \"7.x\" (potenza termica[kw], TA 2, TW 45)"},
        {3, 5, "1e999", "Valore non numerico: \"1e999\" (potenza termica[kw], TA 12, TW 55)"},
        {3, 5, "-6", "Valore non ammesso: \"-6\" (potenza termica[kw], TA 12, TW 55): deve essere almeno 0."},
        {3, 5, "1e308",
         "Valore non ammesso: \"1e308\" (potenza termica[kw], TA 12, TW 55): deve essere al massimo 1000."},
        {3, 5, "6.500",
         "Numero ambiguo: \"6.500\" (potenza termica[kw], TA 12, TW 55): scrivere 6500 oppure 6,5."},
        // A COP the archive could not read back at the next start (0 is the empty cell).
        {3, 5, "0,3",
         "Valore non ammesso: \"0,3\" (COP, TA 12, TW 55): deve essere 0 (nessun valore) oppure almeno 0,5.",
         true},
        {3, 5, "15,5", "Valore non ammesso: \"15,5\" (COP, TA 12, TW 55): deve essere al massimo 15.", true},
    };
    for (const auto& c : cases) {
        Form4Model& f = open(1);
        messages().clear();
        f.StringGrid1.cells.set(1, 2, "1"); // a good edit before the bad one is not stored either
        (c.cop ? f.StringGrid2 : f.StringGrid1).cells.type(c.col, c.row, c.text);
        f.avanti();
        EXPECT_EQ(f.record(), 1) << c.text;
        EXPECT_EQ(messages(), (Texts{c.message}));
        EXPECT_EQ(pump(1).power[2][1], 6.0);
        EXPECT_FALSE(f.BitBtn6Click()); // nor does the save go on
        EXPECT_EQ(app().report.reportLineCount, 0);
    }
}

// The table-type switch is a view: the pump shown keeps its type and its tables.
TEST_F(ArchiveFixture, SwitchingAUniPumpToTheValuesAt7ShowsItThereAndChangesNothing) {
    Form4Model& f = open(1);
    const std::vector<std::string> before = heatPumpArchiveLines(app().heatPumps);
    const HeatPumpRecord original = pump(1);
    f.Edit1 = "Nome nuovo";
    f.vai_commutazione(1);
    EXPECT_EQ(pump(1).tableType, 1);
    EXPECT_EQ(f.mode(), 2);
    EXPECT_EQ(f.RadioGroup1.itemIndex, 1);
    ASSERT_EQ(f.StringGrid1.cells.rowCount(), 18);
    // The 17 rows the calculation reads from its UNI table: -10 °C as read, -8 °C two thirds of the way
    // from 5.5 to 6, 7 °C the UNI row; the values at 7 °C are that row.
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 1), "  5.500");
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 2), "  5.833");
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 12), "  9.000");
    EXPECT_EQ((Texts{f.StringGrid3.cells.cell(1, 1), f.StringGrid3.cells.cell(2, 1),
                     f.StringGrid3.cells.cell(3, 1)}),
              (Texts{"  9.00", "  8.50", "  8.00"}));
    EXPECT_EQ(f.StringGrid4.cells.cell(1, 1), "  4.10");
    EXPECT_FALSE(f.StringGrid1.editable); // the 17 rows follow the values at 7 °C
    EXPECT_TRUE(f.StringGrid3.visible);
    EXPECT_EQ(f.Edit1, "Nome nuovo"); // the name typed is not lost

    f.vai_commutazione(0);
    EXPECT_EQ(f.StringGrid1.cells.rowCount(), 7);
    EXPECT_EQ(column(f.StringGrid1, 1),
              (Texts{"  5.500", "  6.000", "  7.500", "  9.000", " 10.000", " 10.800"}));
    f.Edit1 = original.name;
    f.avanti();
    f.indietro();
    EXPECT_EQ(heatPumpArchiveLines(app().heatPumps), before);
    for (std::size_t r = 1; r <= kTableRows; ++r)
        for (std::size_t h = 1; h <= kHotColumns; ++h) {
            EXPECT_EQ(pump(1).power[r][h], original.power[r][h]) << r << " " << h;
            EXPECT_EQ(pump(1).cop[r][h], original.cop[r][h]) << r << " " << h;
        }
}

// A pump with values at 7 °C looked at in the UNI view: its own rows at -10, -7, 2, 7, 12, 16 °C, and
// leaving changes nothing (the 7 °C row keeps the 7 °C capacity).
TEST_F(ArchiveFixture, ATypeTwoPumpInTheUniViewShowsItsOwnRowsAndKeepsThem) {
    Form4Model& f = open(1);
    f.avanti();
    const HeatPumpRecord original = pump(2);
    f.vai_commutazione(0);
    EXPECT_EQ(f.mode(), 1);
    EXPECT_EQ(pump(2).tableType, 2);
    ASSERT_EQ(f.StringGrid1.cells.rowCount(), 7);
    EXPECT_EQ(column(f.StringGrid1, 0), (Texts{"-10", "-7", "2", "7", "12", "16"}));
    for (int r = 1; r <= 6; ++r) {
        const std::size_t from =
            std::array<std::size_t, 6>{1, 3, 9, 12, 15, 17}[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(f.StringGrid1.cells.cell(1, r), formatReal(original.power[from][1], 7, 3)) << r;
        EXPECT_EQ(f.StringGrid2.cells.cell(3, r), formatReal(original.cop[from][3], 7, 3)) << r;
    }
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 4), "  7.000");
    EXPECT_FALSE(f.hasUnsavedChanges());
    EXPECT_TRUE(f.BitBtn1Click());
    EXPECT_TRUE(messages().empty()); // nothing to ask
    EXPECT_EQ(pump(2).tableType, 2);
    EXPECT_EQ(pump(2).power[12][1], 7.0);
    EXPECT_DOUBLE_EQ(heatPumpNominalPower(app(), 2), 7.0);
}

// Values typed in the other view are a deliberate change: the pump takes that view's type and values.
TEST_F(ArchiveFixture, ValuesTypedInTheOtherViewGiveThePumpThatType) {
    Form4Model& f = open(1);
    f.vai_commutazione(1);
    const char* powers[] = {"10", "9", "8"};
    for (int h = 1; h <= 3; ++h)
        f.StringGrid3.cells.set(h, 1, powers[h - 1]);
    f.avanti();
    EXPECT_EQ(pump(1).tableType, 2);
    EXPECT_EQ(pump(1).nominalPower[2], 9.0);
    EXPECT_EQ(pump(1).nominalCop[1], 4.1);      // not typed: the UNI 7 °C value shown
    EXPECT_DOUBLE_EQ(pump(1).power[1][1], 4.9); // 0.49 x 10
    const std::vector<std::string> lines = heatPumpArchiveLines(app().heatPumps);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Aria-Acqua UNI 6,2"), lines.end());

    // And back: UNI values typed for pump 2 make it a UNI pump, its rows at -10 and 16 °C extrapolated.
    f.vai_commutazione(0);
    f.StringGrid1.cells.set(1, 2, "6");
    f.StringGrid1.cells.set(1, 3, "7,5");
    f.indietro();
    EXPECT_EQ(pump(2).tableType, 1);
    EXPECT_EQ(pump(2).power[2][1], 6.0);
    EXPECT_EQ(pump(2).power[3][1], 7.5);
    EXPECT_DOUBLE_EQ(pump(2).power[1][1], 5.5);
}

TEST_F(ArchiveFixture, UniRowsAtMinus10And16FollowTheOthers) {
    Form4Model& f = open(1);
    EXPECT_EQ(f.StringGrid1.lockedRows, (std::vector<int>{1, 6}));
    f.StringGrid1.cells.set(1, 2, "5");  // -7 °C: 5 and 7.5 at 2 °C give 5 - 2.5/3 at -10 °C
    f.StringGrid1.cells.set(1, 1, "99"); // a locked row typed over anyway is not taken
    f.avanti();
    EXPECT_DOUBLE_EQ(pump(1).power[1][1], 5 - 2.5 / 3);
    EXPECT_DOUBLE_EQ(pump(1).power[6][1], 10.8);
}

TEST_F(ArchiveFixture, CalcolaDerivesTheTablesFromTheValuesAt7WithoutStoring) {
    Form4Model& f = open(1);
    f.avanti(); // pump 2, type 2
    const char* powers[] = {"10", "8", "6"};
    const char* cops[] = {"4", "3", "2,5"};
    for (int h = 1; h <= 3; ++h) {
        f.StringGrid3.cells.set(h, 1, powers[h - 1]);
        f.StringGrid4.cells.set(h, 1, cops[h - 1]);
    }
    f.BitBtn8Click();
    // 6 characters, 3 decimals: 0.49 x 10, 1.00 x 8 at 7 °C, 1.45 x 6 at 16 °C; COP 0.66 x 4, 1.36 x 2.5.
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 1), " 4.900");
    EXPECT_EQ(f.StringGrid1.cells.cell(2, 12), " 8.000");
    EXPECT_EQ(f.StringGrid1.cells.cell(3, 17), " 8.700");
    EXPECT_EQ(f.StringGrid2.cells.cell(1, 1), " 2.640");
    EXPECT_EQ(f.StringGrid2.cells.cell(3, 17), " 3.400");
    EXPECT_EQ(pump(2).nominalPower[1], 7.0);
    EXPECT_DOUBLE_EQ(pump(2).power[1][1], 3.43);

    // Stepping stores the values at 7 °C, and the tables follow them.
    f.avanti();
    EXPECT_EQ(pump(2).nominalPower[1], 10.0);
    EXPECT_EQ(pump(2).nominalCop[3], 2.5);
    EXPECT_DOUBLE_EQ(pump(2).power[1][1], 4.9);
    EXPECT_DOUBLE_EQ(pump(2).cop[17][3], 3.4);
    EXPECT_DOUBLE_EQ(heatPumpNominalPower(app(), 2), 10.0);
}

TEST_F(ArchiveFixture, CalcolaWithABadValueAt7ChangesNothing) {
    Form4Model& f = open(1);
    f.avanti();
    f.StringGrid4.cells.set(2, 1, "tre");
    f.BitBtn8Click();
    EXPECT_EQ(f.StringGrid1.cells.cell(1, 1), "  3.430");
    EXPECT_EQ(messages(), (Texts{W("Valore non numerico: \"tre\" (COP a 7°C, TW 45)")}));
}

TEST_F(ArchiveFixture, ColumnSelectionAndChartChoice) {
    Form4Model& f = open(1);
    int shown = 0;
    WindowOpenerFunction graphWindow([&](WindowId window) { shown += window == WindowId::Graph; });
    app().charts.windows = &graphWindow;
    f.seleziona(2, 4);
    EXPECT_EQ(app().ui.archiveSelectedColumn, 2);
    f.seleziona(0, 4); // the heading column is no hot-source column
    EXPECT_EQ(app().ui.archiveSelectedColumn, 2);

    f.StringGrid1.cells.set(1, 4, "99"); // the chart shows the archive, not the grid edits
    f.BitBtn3Click();
    EXPECT_EQ(app().charts.chartPainter, ChartPainter::HeatPumpChart);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(pump(1).power[4][1], 9.0);

    Form4Model& g = open(3);
    g.BitBtn3Click();
    EXPECT_EQ(app().charts.chartPainter, ChartPainter::PartLoadChart);
}

TEST_F(ArchiveFixture, DocumentationTopicFollowsTheMode) {
    for (int mode : {1, 3}) {
        Form4Model& f = open(mode);
        struct : WindowOpener {
            std::vector<WindowId> opened;
            void open(WindowId window) override { opened.push_back(window); }
        } windows;
        f.opener = &windows;
        f.vai_help();
        EXPECT_EQ(app().ui.helpTopic, mode == 3 ? 6 : 5);
        EXPECT_EQ(windows.opened, std::vector<WindowId>{WindowId::Documentation});
    }
}

TEST_F(ArchiveFixture, SavingTheHeatPumpsAppendsTheArchiveLinesToTheReport) {
    Form4Model& f = open(1);
    f.StringGrid1.cells.set(3, 5, "9.25"); // 12 °C / 55 °C
    f.Edit1 = "PDC 1";
    EXPECT_TRUE(f.BitBtn6Click());
    EXPECT_EQ(reportText(app().report), "PDC 1,1\n"
                                        "6.00 5.50 5.00 7.50 7.00 6.50 9.00 8.50 8.00 10.00 9.50 9.25 \n"
                                        "2.50 2.10 1.80 3.10 2.60 2.20 4.10 3.30 2.70 4.60 3.80 3.10 \n"
                                        "Inverter 7 kW,2\n"
                                        "  7.00;  6.50;  6.00\n"
                                        "  4.20;  3.40;  2.80\n"
                                        "Pompa,X,1\n"
                                        "8.00 7.50 7.00 9.00 8.50 8.00 11.00 10.50 10.00 12.00 11.50 11.00 \n"
                                        "3.50 3.00 2.50 4.00 3.50 3.00 5.00 4.20 3.60 5.50 4.80 4.00 \n");
    EXPECT_EQ(messages(),
              (Texts{"Aggiornamento del file:" + app().folders.archivesFolder + "semplificato_nuovo.csv"}));
}

TEST_F(ArchiveFixture, IndietroIsHiddenAtElementOneInEveryMode) {
    for (int mode : {1, 3}) {
        Form4Model& f = open(mode);
        EXPECT_FALSE(f.BitBtn5.visible);
        f.indietro(); // pressed anyway: nothing happens
        EXPECT_EQ(f.record(), 1);
        f.avanti();
        EXPECT_TRUE(f.BitBtn5.visible);
    }
}

TEST_F(ArchiveFixture, PartLoadModeShowsTheClassPoints) {
    Form4Model& f = open(3);
    EXPECT_EQ(f.Caption, "fattori di correzione COP");
    EXPECT_EQ(f.Label2.caption, "fattori di correzione COP");
    EXPECT_EQ(f.Label4.caption, "elemento: 1 di: 5");
    EXPECT_EQ(f.Edit1, "ON-OFF");
    ASSERT_EQ(f.StringGrid1.cells.colCount(), 3);
    ASSERT_EQ(f.StringGrid1.cells.rowCount(), 8);
    EXPECT_EQ(f.StringGrid1.fixedCols, 0);
    EXPECT_EQ(headingRow(f.StringGrid1), (Texts{"progr", "carico%", "fatt correz"}));
    EXPECT_EQ(column(f.StringGrid1, 0), (Texts{"1", "2", "3", "4", "5", "6", ""}));
    EXPECT_EQ(column(f.StringGrid1, 1), (Texts{"  0.0", " 20.0", " 40.0", " 60.0", " 80.0", "100.0", ""}));
    EXPECT_EQ(column(f.StringGrid1, 2), (Texts{" 80.0", " 85.0", " 90.0", " 95.0", " 98.0", "100.0", ""}));
    EXPECT_FALSE(f.StringGrid2.visible);
    EXPECT_FALSE(f.Label3.visible);
    EXPECT_FALSE(f.RadioGroup1.visible);
    EXPECT_FALSE(f.Label5.visible);
    EXPECT_FALSE(f.StringGrid3.visible);
    EXPECT_FALSE(f.BitBtn8.visible);

    f.avanti();
    EXPECT_EQ(f.Edit1, "INVERTER");
    EXPECT_EQ(f.StringGrid1.cells.cell(2, 1), " 90.5");
}

TEST_F(ArchiveFixture, PartLoadModeStopsAtTheFifthClass) {
    Form4Model& f = open(3);
    for (int i = 0; i < 4; ++i)
        f.avanti();
    EXPECT_EQ(f.record(), 5);
    EXPECT_EQ(f.Label4.caption, "elemento: 5 di: 5");
    EXPECT_FALSE(f.BitBtn4.visible);
    f.avanti();
    EXPECT_EQ(f.record(), 5);
    f.indietro();
    EXPECT_TRUE(f.BitBtn4.visible);
}

// A part-load factor no machine can have is refused where it is typed, naming the limit.
TEST_F(ArchiveFixture, ClassPointsOutsideTheirRangeAreRefused) {
    Form4Model& f = open(3);
    messages().clear();
    f.StringGrid1.cells.set(2, 3, "-0.5");
    f.avanti();
    EXPECT_EQ(f.record(), 1); // the step stopped
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("\"-0.5\""), std::string::npos) << messages()[0];
    EXPECT_NE(messages()[0].find("deve essere almeno 0."), std::string::npos) << messages()[0];
    f.StringGrid1.cells.set(2, 3, "250");
    f.avanti();
    EXPECT_EQ(f.record(), 1); // the step stopped
    EXPECT_NE(messages().back().find("deve essere al massimo 200."), std::string::npos) << messages().back();
}

TEST_F(ArchiveFixture, ClassPointsKeepEveryDecimalTyped) {
    struct Case {
        const char* text;
        double stored;
        const char* shown;
    } cases[] = {{"92.5", 92.5, " 92.5"},
                 {"92,95", 92.95, "92.95"},
                 {" 7 ", 7, "  7.0"},
                 {"0.5", 0.5, "  0.5"},
                 {"", 0, "  0.0"}};
    for (const auto& c : cases) {
        Form4Model& f = open(3);
        f.StringGrid1.cells.set(2, 3, c.text);
        f.avanti();
        EXPECT_EQ(cls(1).factor[3], c.stored) << c.text;
        f.indietro();
        EXPECT_EQ(f.StringGrid1.cells.cell(2, 3), c.shown) << c.text;
    }
}

TEST(ArchiveFormSave, SavedClassesAreReadBackToTheSameContent) {
    TempFolder folder;
    folder.write("onoffinverter.csv", readFileBytes(pdc::testing::fixtureArchives() + "onoffinverter.csv"));
    for (const char* name : {"valori_base3.csv", "semplificato_nuovo.csv"})
        folder.write(name, readFileBytes(pdc::testing::fixtureArchives() + name));
    ArchiveSetup fx(folder.archives());
    Form4Model& f = fx.open(3);
    f.avanti(); // class 2: its 90.5 is kept
    f.avanti(); // class 3 is empty: it gets a name and points
    f.Edit1 = "PROVA";
    const char* points[6][2] = {{"0", "70"},  {"5", "75"},  {"30", "88,5"},
                                {"55", "95"}, {"80", "99"}, {"100", "100"}};
    for (int r = 1; r <= 6; ++r) {
        f.StringGrid1.cells.set(1, r, points[r - 1][0]);
        f.StringGrid1.cells.set(2, r, points[r - 1][1]);
    }
    EXPECT_TRUE(f.BitBtn6Click());

    // The file the next start reads, the previous one kept beside it. Values below 10 take 4 characters,
    // the others 5, one decimal or every decimal they have; classes 4 and 5 have no name.
    EXPECT_EQ(folder.read("onoffinverter.csv"),
              "#ON-OFF\r\n"
              " 0.0; 80.0; 20.0; 85.0; 40.0; 90.0; 60.0; 95.0; 80.0; 98.0;100.0;100.0\r\n"
              "#INVERTER\r\n"
              " 10.0; 90.5; 25.0; 97.0; 50.0;100.0; 75.0;100.0; 90.0; 98.0;100.0; 96.0\r\n"
              "#PROVA\r\n"
              " 0.0; 70.0; 5.0; 75.0; 30.0; 88.5; 55.0; 95.0; 80.0; 99.0;100.0;100.0\r\n");
    EXPECT_EQ(folder.read("onoffinverter.csv.bak"),
              readFileBytes(pdc::testing::fixtureArchives() + "onoffinverter.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder.archives() + "onoffinverter2.csv"));

    TestApp back(folder.archives());
    readPartLoadClasses(*back.app, "onoffinverter.csv");
    for (std::size_t n = 1; n <= 5; ++n) {
        const PartLoadClass& a = fx.cls(static_cast<int>(n));
        const PartLoadClass& b = back.app->heatPumps.partLoadClasses[n];
        EXPECT_EQ(a.name, b.name) << n;
        for (std::size_t i = 1; i <= 6; ++i) {
            EXPECT_EQ(a.load[i], b.load[i]) << n << " " << i;
            EXPECT_EQ(a.factor[i], b.factor[i]) << n << " " << i;
        }
    }
    EXPECT_EQ(back.app->heatPumps.partLoadClasses[3].factor[3], 88.5);
}

TEST_F(ArchiveFixture, ANewPumpInTheFirstEmptySlotJoinsTheArchive) {
    Form4Model& f = open(1);
    f.avanti();
    f.avanti();
    f.avanti(); // slot 4, empty: the layout of pump 3 (type 1) with zeros and no name
    EXPECT_EQ(f.record(), 4);
    EXPECT_EQ(f.Label4.caption, "elemento: 4 di: 3");
    EXPECT_EQ(f.RadioGroup1.itemIndex, -1);
    EXPECT_EQ(f.mode(), 1);
    EXPECT_EQ(f.StringGrid1.cells.rowCount(), 7);
    EXPECT_EQ(f.StringGrid1.cells.cell(2, 3), "  0.000");
    EXPECT_EQ(f.Edit1, "");

    // Without a name and a table type it stays where it is, and is not counted.
    f.avanti();
    EXPECT_EQ(f.record(), 4);
    EXPECT_EQ(app().heatPumps.heatPumpCount, 3);
    EXPECT_EQ(messages(),
              (Texts{W("Elemento vuoto: inserisci la denominazione e scegli il tipo di dati prima di "
                       "passare al successivo.")}));

    f.Edit1 = "Nuova PDC";
    f.vai_commutazione(1);
    const char* powers[] = {"8", "7", "6"};
    const char* cops[] = {"4", "3", "2.5"};
    for (int h = 1; h <= 3; ++h) {
        f.StringGrid3.cells.set(h, 1, powers[h - 1]);
        f.StringGrid4.cells.set(h, 1, cops[h - 1]);
    }
    f.avanti();
    EXPECT_EQ(app().heatPumps.heatPumpCount, 4);
    EXPECT_EQ(f.record(), 5);
    EXPECT_EQ(f.Label4.caption, "elemento: 5 di: 4");
    EXPECT_EQ(pump(4).name, "Nuova PDC");
    // The tables follow the values at 7 °C: 8 kW x base 1.00 at 7/35 °C, 0.49 x 8 at -10 °C.
    EXPECT_DOUBLE_EQ(heatPumpNominalPower(app(), 4), 8.0);
    EXPECT_DOUBLE_EQ(heatPumpPower(app(), 4, -10, 35), 3.92);

    // The chooser offers it: the name padded as the longest of the archive, then the power at 7/35 °C.
    app().ui.chooserMode = 2;
    Form3Model chooser(app());
    chooser.inizia();
    ASSERT_EQ(chooser.listBox1.size(), 4u);
    EXPECT_EQ(chooser.listBox1[3].substr(0, 10), "Nuova PDC ");
    EXPECT_EQ(chooser.listBox1[3].substr(chooser.listBox1[3].size() - 5), "  8.0");
    EXPECT_EQ(chooser.listBox1[3].size(), chooser.listBox1[0].size());
    WindowOpener host;
    chooser.scelgo(4, host);
    EXPECT_EQ(app().project.selectedHeatPump, 4);

    EXPECT_TRUE(f.BitBtn6Click());
    std::string report = reportText(app().report);
    EXPECT_NE(report.find("Nuova PDC,2\n  8.00;  7.00;  6.00\n  4.00;  3.00;  2.50\n"), std::string::npos);
}

TEST_F(ArchiveFixture, AvantiStaysOnTheLastSlot) {
    for (int i = 4; i <= 99; ++i) {
        pump(i).name = "PDC " + std::to_string(i);
        pump(i).tableType = 1;
    }
    app().heatPumps.heatPumpCount = 99;
    Form4Model& f = open(1);
    for (int i = 1; i < 100; ++i)
        f.avanti();
    EXPECT_EQ(f.record(), 100);
    EXPECT_EQ(f.Label4.caption, "elemento:100 di:99");
    f.Edit1 = "Ultima";
    f.vai_commutazione(0);
    f.StringGrid1.cells.set(1, 4, "12");
    f.avanti();
    EXPECT_EQ(f.record(), 100);
    EXPECT_TRUE(f.BitBtn4.visible);
    EXPECT_EQ(app().heatPumps.heatPumpCount, 100);
    EXPECT_EQ(pump(100).power[4][1], 12.0);
    EXPECT_EQ(f.Label4.caption, "elemento:100 di:100");
    EXPECT_EQ(messages(), (Texts{W("L'archivio contiene al massimo 100 pompe di calore: questo è l'ultimo "
                                   "elemento.")}));
    f.indietro();
    EXPECT_EQ(f.record(), 99);
}

// The shipped catalogue, saved without an edit after every pump was looked at in both views, is the same
// file; so are the shipped part-load classes, every decimal kept.
TEST(ArchiveFormSave, SavingTheShippedCataloguesWithoutEditsWritesTheSameFiles) {
    const std::string shipped = std::string(PDC_DATA_DIR) + "/archivi_pdc/";
    TempFolder folder;
    for (const char* name : {"semplificato_nuovo.csv", "valori_base3.csv", "onoffinverter.csv"})
        folder.write(name, readFileBytes(shipped + name));
    {
        ArchiveSetup fx(folder.archives());
        Form4Model& f = fx.open(1);
        const int count = fx.app().heatPumps.heatPumpCount;
        ASSERT_GT(count, 10);
        for (int n = 1; n < count; ++n) {
            f.vai_commutazione(0);
            f.vai_commutazione(1);
            f.avanti();
        }
        EXPECT_FALSE(f.hasUnsavedChanges());
        EXPECT_TRUE(f.BitBtn6Click());
        EXPECT_EQ(folder.read("semplificato_nuovo.csv"), readFileBytes(shipped + "semplificato_nuovo.csv"));
    }
    {
        ArchiveSetup fx(folder.archives());
        Form4Model& f = fx.open(3);
        for (int n = 1; n < 5; ++n)
            f.avanti();
        EXPECT_TRUE(f.BitBtn6Click());
        EXPECT_EQ(folder.read("onoffinverter.csv"), readFileBytes(shipped + "onoffinverter.csv"));
        EXPECT_EQ(fx.cls(1).factor[1], 52.6); // not cut to a whole number
    }
}

TEST(ArchiveFormSave, PartLoadEditSurvivesARestart) {
    TempFolder folder;
    folder.write("onoffinverter.csv", readFileBytes(pdc::testing::fixtureArchives() + "onoffinverter.csv"));
    for (const char* name : {"valori_base3.csv", "semplificato_nuovo.csv"})
        folder.write(name, readFileBytes(pdc::testing::fixtureArchives() + name));
    ArchiveSetup first(folder.archives());
    Form4Model& f = first.open(3);
    f.StringGrid1.cells.set(2, 2, "86,25");
    EXPECT_TRUE(f.BitBtn6Click());
    ArchiveSetup restarted(folder.archives()); // reads "onoffinverter.csv" as start-up does
    EXPECT_EQ(restarted.cls(1).factor[2], 86.25);
    EXPECT_EQ(restarted.cls(2).name, "INVERTER");
}

TEST_F(ArchiveFixture, LeavingWithChangesAsks) {
    struct Case {
        const char* answer;
        bool closes;
        double inMemory; // power at 7/35 °C of pump 1 afterwards
        bool written;
    } cases[] = {
        {"Salva", true, 9.5, true}, {"Non salvare", true, 9.0, false}, {"Annulla", false, 9.5, false}};
    for (const auto& c : cases) {
        ArchiveSetup fx;
        Form4Model& f = fx.open(1);
        const std::string before = readFileBytes(fx.app().folders.archivesFolder + "semplificato_nuovo.csv");
        f.StringGrid1.cells.set(1, 4, "9,5");
        f.avanti(); // stored in memory, not yet in the file
        f.indietro();
        fx.t.messages.answers = {c.answer};
        EXPECT_EQ(f.BitBtn1Click(), c.closes) << c.answer;
        EXPECT_EQ(fx.messages().front(), "Salvare le modifiche a \"semplificato_nuovo.csv\"?") << c.answer;
        EXPECT_EQ(fx.pump(1).power[4][1], c.inMemory) << c.answer;
        const std::string after = readFileBytes(fx.app().folders.archivesFolder + "semplificato_nuovo.csv");
        EXPECT_EQ(after != before, c.written) << c.answer;
    }
    // A grid edit not yet stored counts too; without changes nothing is asked.
    Form4Model& f = open(3);
    f.StringGrid1.cells.set(1, 2, "25");
    EXPECT_TRUE(f.hasUnsavedChanges());
    f.StringGrid1.cells.set(1, 2, " 20.0");
    EXPECT_FALSE(f.hasUnsavedChanges());
    EXPECT_TRUE(f.BitBtn1Click());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ArchiveFixture, SavingOverAFileAnotherCopyChangedAsks) {
    Form4Model& f = open(3);
    const std::string path = app().folders.archivesFolder + "onoffinverter.csv";
    const std::string other = "#DALL'ALTRA COPIA\r\n0;50;20;60;40;70;60;80;80;90;100;100\r\n";
    writeFileAtomic(path, other);
    f.StringGrid1.cells.set(2, 1, "81");
    t.messages.answers = {"Ricarica"};
    EXPECT_FALSE(f.BitBtn6Click());
    EXPECT_EQ(cls(1).name, "DALL'ALTRA COPIA");
    EXPECT_EQ(f.Edit1, "DALL'ALTRA COPIA");
    EXPECT_EQ(readFileBytes(path), other);

    // Read again: the next save writes without asking.
    f.StringGrid1.cells.set(2, 1, "55");
    EXPECT_TRUE(f.BitBtn6Click());
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(
        readFileBytes(path),
        "#DALL'ALTRA COPIA\r\n 0.0; 55.0; 20.0; 60.0; 40.0; 70.0; 60.0; 80.0; 80.0; 90.0;100.0;100.0\r\n");
}

namespace pdc {
namespace {

// Declared EN 14825 data of "Inverter 7 kW" (slot 2) in the declared-data file of the fixture's copy.
const char* const kDeclaredFile =
    "Inverter 7 kW\r\n"
    "35;7.65;4.75;187;-7;-10;6.78;3.05;0.9;4.05;4.64;0.9;2.65;6.37;0.9;2.97;6.96;"
    "0.965;6.78;3.05;6.12;2.91;\r\n";

// The declared data are part of what the archive window keeps: typed in their window and stored, they
// count as unsaved changes of the archive, are asked about when the window is left, saved with the archive
// (the file replaced kept as .bak) or given up with its other changes.
TEST_F(ArchiveFixture, DeclaredDataAreSavedOrGivenUpWithTheArchive) {
    struct Case {
        const char* answer;
        bool closes;
        std::optional<double> scopInMemory;
        bool written;
    } cases[] = {
        {"Salva", true, 4.9, true}, {"Non salvare", true, 4.75, false}, {"Annulla", false, 4.9, false}};
    for (const auto& c : cases) {
        ArchiveSetup fx;
        fx.t.own.write("dati_en14825.csv", kDeclaredFile);
        readDeclaredData(fx.app());
        const std::string path = fx.app().folders.archivesFolder + "dati_en14825.csv";
        Form4Model& f = fx.open(1);
        EXPECT_EQ(f.LabelEn14825.caption, "dati EN 14825 non disponibili"); // pump 1 has none
        f.avanti();
        EXPECT_EQ(f.LabelEn14825.caption,
                  W("EN 14825: 35 °C SCOP 4.75 (ricalcolato 4.75); 55 °C non disponibili"));
        EXPECT_FALSE(f.hasUnsavedChanges());

        // The declared-data window, as the desktop opens it on the pump shown.
        std::vector<WindowId> opened;
        WindowOpenerFunction windows([&](WindowId window) {
            opened.push_back(window);
            FormEn14825Model d(fx.app(), fx.app().ui.declaredDataPump);
            d.inizia();
            d.grid.set(1, 2, "4,9"); // SCOP at 35 °C
            EXPECT_TRUE(d.memorizza());
        });
        f.opener = &windows;
        f.datiEn14825();
        EXPECT_EQ(opened, std::vector<WindowId>{WindowId::DeclaredData});
        EXPECT_EQ(fx.app().ui.declaredDataPump, 2);
        f.opener = nullptr;
        EXPECT_EQ(f.LabelEn14825.caption,
                  W("EN 14825: 35 °C SCOP 4.90 (ricalcolato 4.75); 55 °C non disponibili"));
        EXPECT_TRUE(f.hasUnsavedChanges()) << c.answer;

        fx.t.messages.answers = {c.answer};
        EXPECT_EQ(f.BitBtn1Click(), c.closes) << c.answer;
        EXPECT_EQ(fx.messages().front(), "Salvare le modifiche a \"semplificato_nuovo.csv\"?") << c.answer;
        EXPECT_EQ(fx.app().heatPumps.declaredData[2].application[0].value[kDeclScop], c.scopInMemory)
            << c.answer;
        EXPECT_EQ(readFileBytes(path) != kDeclaredFile, c.written) << c.answer;
        EXPECT_EQ(fileExists(path + ".bak"), c.written) << c.answer;
        if (c.written) {
            EXPECT_EQ(readFileBytes(path + ".bak"), kDeclaredFile);
        }
    }
}

TEST_F(ArchiveFixture, ADeclaredDataFileAnotherCopyChangedIsAskedAbout) {
    t.own.write("dati_en14825.csv", kDeclaredFile);
    readDeclaredData(app());
    const std::string path = app().folders.archivesFolder + "dati_en14825.csv";
    Form4Model& f = open(1);
    const std::string other = "Pompa,X\r\n55;9\r\n";
    writeFileAtomic(path, other);
    app().heatPumps.declaredData[2].application[0].value[kDeclScop] = 5;
    t.messages.answers = {"Ricarica"};
    EXPECT_FALSE(f.BitBtn6Click());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("dati_en14825.csv"), std::string::npos) << messages()[0];
    // The file as the other copy left it, in place of what was edited here.
    EXPECT_TRUE(app().heatPumps.declaredData[2].empty());
    EXPECT_EQ(app().heatPumps.declaredData[3].application[1].value[kDeclPrated], 9);
    EXPECT_EQ(readFileBytes(path), other);
    EXPECT_FALSE(f.hasUnsavedChanges());
}

// The declared-data window: a cell that is not a number is refused naming field and application and
// keeps the cursor on it; leaving with cells typed over asks first.
TEST_F(ArchiveFixture, DeclaredDataWindowRefusesTextAndAsksBeforeLeaving) {
    t.own.write("dati_en14825.csv", kDeclaredFile);
    readDeclaredData(app());
    FormEn14825Model d(app(), 2);
    d.inizia();
    EXPECT_EQ(d.grid.cell(1, 1), "7.65");
    EXPECT_EQ(d.grid.cell(2, 1), "");
    d.grid.set(2, 3, "tanto"); // etas at 55 °C
    EXPECT_FALSE(d.memorizza());
    EXPECT_EQ(messages(), std::vector<std::string>{W("Valore non numerico: \"tanto\" (etas, 55 °C)")});
    EXPECT_EQ(d.refusedRow, 3);
    EXPECT_EQ(d.refusedCol, 2);
    EXPECT_TRUE(app().heatPumps.declaredData[2].application[1].empty());

    struct Case {
        const char* answer;
        bool closes;
        bool stored;
    } cases[] = {{"Annulla", false, false}, {"Non salvare", true, false}, {"Salva", true, true}};
    for (const auto& c : cases) {
        FormEn14825Model e(app(), 2);
        e.inizia();
        EXPECT_TRUE(e.esci()); // nothing typed: nothing asked
        e.grid.set(1, 3, "190");
        messages().clear();
        t.messages.answers = {c.answer};
        EXPECT_EQ(e.esci(), c.closes) << c.answer;
        EXPECT_EQ(messages(),
                  std::vector<std::string>{"Salvare le modifiche a \"dati EN 14825 di Inverter 7 kW\"?"})
            << c.answer;
        EXPECT_EQ(app().heatPumps.declaredData[2].application[0].value[kDeclEtas], c.stored ? 190 : 187)
            << c.answer;
    }
}

} // namespace
} // namespace pdc

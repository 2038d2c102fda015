// Golden outputs: the reports of the eight shipped example projects (full and simplified, as text and as
// spreadsheet lines), the four parametric studies' tables and the data of the seven stored charts and of
// the four study charts of example 1, compared byte for byte with the files kept beside this source.
//
// The reports come from brenvik-calcola run with --non-salvare on a copy of the shipped data (a project with
// a building sheet still writes the sheet's spreadsheet copy beside the archives); the chart data come from
// the same calculation run in this process. An intended change of
// an output is taken in with tests/golden/regenerate.sh, and its diff shows what moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calculation/parametric_studies.h"
#include "engine/calculation/run.h"
#include "engine/project/dati_generali.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/platform.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"
#include "spreadsheet_reading.h"
#include "test_system.h"

namespace fs = std::filesystem;

namespace {

// Set (to anything) to write the outputs into tests/golden instead of comparing them.
bool updating() {
    return std::getenv("PDC_GOLDEN_UPDATE") != nullptr;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    ASSERT_TRUE(out.good()) << "cannot write " << p;
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        bool me = static_cast<bool>(std::getline(e, le));
        bool ma = static_cast<bool>(std::getline(a, la));
        if (!me && !ma) return "texts differ only in their line ends";
        if (!me || !ma || le != la)
            return "line " + std::to_string(line) + "\n  expected: " + (me ? le : "(end)") +
                   "\n  actual:   " + (ma ? la : "(end)");
    }
}

// Compares bytes with the golden file (or writes it when updating).
void checkGolden(const std::string& name, const std::string& actual) {
    fs::path file = fs::path(PDC_GOLDEN_DIR) / name;
    if (updating()) {
        writeAll(file, actual);
        return;
    }
    ASSERT_TRUE(fs::exists(file)) << file << " is missing: run tests/golden/regenerate.sh";
    std::string expected = readAll(file);
    EXPECT_TRUE(expected == actual) << name << " differs from the golden file; "
                                    << firstDifference(expected, actual);
}

// A scratch folder of this process for the program's output files.
fs::path scratch() {
    static std::atomic<int> counter{0};
    fs::path dir = fs::temp_directory_path() / ("brenvik_golden_" + std::to_string(pdc::os::processId()) +
                                                "_" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A copy of the shipped data folders made once for this process (removed at its end).
const fs::path& dataCopy() {
    struct Copy {
        fs::path dir = scratch();
        Copy() {
            fs::copy(fs::path(PDC_DATA_DIR) / "archivi_pdc", dir / "archivi_pdc",
                     fs::copy_options::recursive);
        }
        ~Copy() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    };
    static const Copy copy;
    return copy.dir;
}

// One golden output of the command line: the file under tests/golden, the example, the options.
struct CliCase {
    std::string golden;
    int example;
    std::vector<std::string> options;
    std::string outputName; // -o name in a scratch folder (its extension chooses the form)
};

std::vector<CliCase> cliCases() {
    std::vector<CliCase> cases;
    for (int n = 1; n <= 8; ++n) {
        std::string dir = "progetto_" + std::to_string(n) + "/";
        cases.push_back({dir + "completo.txt", n, {}, "tabulato.txt"});
        cases.push_back({dir + "completo.csv", n, {}, "tabulato.csv"});
        cases.push_back({dir + "semplificato.txt", n, {"--semplificata"}, "tabulato.txt"});
        cases.push_back({dir + "semplificato.csv", n, {"--semplificata"}, "tabulato.csv"});
    }
    cases.push_back({"progetto_1/studi.txt", 1, {"--studi"}, "studi.txt"});
    cases.push_back({"progetto_1/studi.csv", 1, {"--studi"}, "studi.csv"});
    return cases;
}

class GoldenCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(GoldenCli, OutputIsUnchanged) {
    const CliCase& c = GetParam();
    fs::path dir = scratch();
    fs::path out = dir / c.outputName;
    std::vector<std::string> args = {"--non-salvare", "--dati", dataCopy().generic_string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(
        args.end(),
        {"-o", out.generic_string(),
         (dataCopy() / "archivi_pdc" / ("progetto_" + std::to_string(c.example) + ".gen")).generic_string()});
    const int status = pdc::test::runProgram(PDC_CLI_EXE, args, {}, dir / "stderr");
    ASSERT_EQ(status, 0) << readAll(dir / "stderr");
    EXPECT_EQ(readAll(dir / "stderr"), "");
    checkGolden(c.golden, readAll(out));
    // A scratch folder that cannot go yet (under wine the ended program's files may still be closing) is
    // left to the temporary folder: its removal is no part of the output checked.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(ShippedExamples, GoldenCli, ::testing::ValuesIn(cliCases()),
                         [](const ::testing::TestParamInfo<CliCase>& info) {
                             std::string name;
                             for (char ch : info.param.golden)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Every digit a double holds, so that no change of a chart's data passes unseen.
std::string number(double v) {
    if (std::isnan(v)) return "nan";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string seriesLines(const char* what, const pdc::FixedTable<double, pdc::kChartPoints>& x,
                        const pdc::FixedTable<double, pdc::kChartPoints>& s1,
                        const pdc::FixedTable<double, pdc::kChartPoints>& s2,
                        const pdc::FixedTable<double, pdc::kChartPoints>* s3, int count) {
    std::string t = std::string(what) + "\n";
    for (int i = 1; i <= count; ++i) {
        auto k = static_cast<std::size_t>(i);
        t += std::to_string(i) + ";" + number(x[k]) + ";" + number(s1[k]) + ";" + number(s2[k]);
        if (s3 != nullptr) t += ";" + number((*s3)[k]);
        t += "\n";
    }
    return t;
}

// The data of a stored bar chart (not its pixels): titles, y scale, and each category with its bars.
std::string barChartText(int slot, const pdc::BarChart& b) {
    std::string t = "grafico " + std::to_string(slot) + "\n";
    t += "titolo: " + pdc::toUtf8(b.title) + "\n";
    t += "asse x: " + pdc::toUtf8(b.xTitle) + "\n";
    t += "asse y: " + pdc::toUtf8(b.yTitle) + "\n";
    t += "serie: " + std::to_string(b.seriesCount) + " punti: " + std::to_string(b.barCount) +
         " mesi: " + (b.monthLabels ? "si" : "no") + " interi: " + (b.wholeNumbers ? "si" : "no") + "\n";
    t += "y: " + number(b.yMin) + " .. " + number(b.yMax) + " passo " + number(b.yStep) + "\n";
    t += seriesLines("categoria;blu;rosso", b.categories, b.series1, b.series2, nullptr, b.barCount);
    return t + "\n";
}

// The data of the result chart a study shows.
std::string resultChartText(int study, const pdc::ChartStore& c) {
    std::string t = "studio " + std::to_string(study) + "\n";
    t += "titoli: " + pdc::toUtf8(c.chartTitle1) + " | " + pdc::toUtf8(c.chartTitle2) + "\n";
    t += "assi: " + pdc::toUtf8(c.chartXLabel) + " | " + pdc::toUtf8(c.chartYLabel) + " | " +
         pdc::toUtf8(c.chartY2Label) + "\n";
    t += "legende: " + pdc::toUtf8(c.chartLegend1) + " | " + pdc::toUtf8(c.chartLegend2) + " | " +
         pdc::toUtf8(c.chartLegend3) + "\n";
    t += "x: " + number(c.chartXMin) + " .. " + number(c.chartXMax) + (c.chartXRangeFixed ? " fisso" : "") +
         " y: " + number(c.chartYMin) + " .. " + number(c.chartYMax) + " y2: " + number(c.chartY2Min) +
         " .. " + number(c.chartY2Max) + "\n";
    t += seriesLines("x;serie1;serie2;serie3", c.chartX, c.chartSeries1, c.chartSeries2, &c.chartSeries3,
                     c.chartPointCount);
    return t + "\n";
}

// Example 1 calculated as "Calcola" does (full report, charts stored, not saved), then its charts' data.
TEST(GoldenCharts, StoredAndStudyChartsOfExampleOne) {
    pdc::RecordingMessages messages;
    auto app = std::make_unique<pdc::AppState>(messages);
    pdc::loadReferenceData(*app, dataCopy().generic_string() + "/");
    ASSERT_TRUE(messages.texts.empty());
    pdc::DatiGeneraliModel window(*app);
    window.loadChosenProject(app->folders.archivesFolder + "progetto_1.gen");
    window.vai_completo(false);
    pdc::calcolaSequence(*app, pdc::calculateProject);

    std::string text;
    for (int slot = 1; slot <= 7; ++slot)
        text += barChartText(slot, app->charts.graphList[static_cast<std::size_t>(slot)]);

    int shown = 0;
    pdc::WindowOpenerFunction graphWindow(
        [&](pdc::WindowId) { text += resultChartText(++shown, app->charts); });
    app->charts.windows = &graphWindow;
    pdc::reportMute(app->report, true);
    pdc::runParametricStudies(*app, !app->ui.simplifiedReportChecked);
    EXPECT_EQ(shown, 4);
    checkGolden("progetto_1/grafici.txt", text);
}

} // namespace

namespace {

// The spreadsheet form of the sections after the calculation's own ("Verifica scelta PDC" and
// "Confronto economico e ambientale") opens in a spreadsheet with Italian settings with every number a
// number: no figure in parentheses, none with a decimal point.
TEST(GoldenSpreadsheet, TheChoiceAndComparisonSectionsReadAsNumbers) {
    if (updating()) GTEST_SKIP();
    for (int n = 1; n <= 8; ++n)
        for (const char* form : {"completo.csv", "semplificato.csv"}) {
            const std::string name = "progetto_" + std::to_string(n) + "/" + form;
            const std::string text = readAll(fs::path(PDC_GOLDEN_DIR) / name);
            const std::size_t start = text.find("\nVerifica scelta PDC\r\n");
            ASSERT_NE(start, std::string::npos) << name;
            const std::size_t firstLine = static_cast<std::size_t>(std::count(
                                              text.begin(), text.begin() + static_cast<long>(start), '\n')) +
                                          2;
            for (const std::string& fault : pdc::testing::sheetFaults(text, firstLine))
                ADD_FAILURE() << name << ", " << fault;
        }
}

// No line of those sections is cut: each fits the width of the report's widest specified line (100).
TEST(GoldenSpreadsheet, NoLineOfTheChoiceAndComparisonSectionsIsCut) {
    if (updating()) GTEST_SKIP();
    for (int n = 1; n <= 8; ++n)
        for (const char* form : {"completo.txt", "semplificato.txt"}) {
            const std::string name = "progetto_" + std::to_string(n) + "/" + form;
            std::istringstream in(readAll(fs::path(PDC_GOLDEN_DIR) / name));
            bool inside = false;
            int verdicts = 0;
            for (std::string line; std::getline(in, line);) {
                inside = inside || line == "Verifica scelta PDC";
                if (!inside) continue;
                const auto characters = std::count_if(line.begin(), line.end(), [](char c) {
                    return (static_cast<unsigned char>(c) & 0xC0) != 0x80; // UTF-8: not a continuation byte
                });
                EXPECT_LE(characters, 100) << name << ": " << line;
                verdicts += line.rfind("dimensionamento: ", 0) == 0;
            }
            EXPECT_TRUE(inside) << name;
            EXPECT_EQ(verdicts, 1) << name;
        }
}

} // namespace

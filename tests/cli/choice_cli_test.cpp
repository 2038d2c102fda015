// brenvik-calcola --verifica-scop and --classifica, run as a user runs them.
#include <gtest/gtest.h>

#include "engine/shell/platform.h"
#include "test_system.h"
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "spreadsheet_reading.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Result {
    int status = -1;
    std::string out, err;
};

class ChoiceCliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("brenvik_choice_" + std::to_string(pdc::os::processId()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(PDC_FIXTURES_DIR) / "archivi_pdc", dir / "archivi_pdc",
                 fs::copy_options::recursive);
    }
    // As the command-line fixture does: a scratch folder that cannot go yet (under wine the files of a
    // program that has just ended may still be closing) is left to the temporary folder.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    Result run(const std::vector<std::string>& args) {
        Result r;
        r.status = pdc::test::runProgram(PDC_CLI_EXE, args, dir / "stdout", dir / "stderr");
        r.out = readAll(dir / "stdout");
        r.err = readAll(dir / "stderr");
        return r;
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
    }
    fs::path dir;
};

// The columns of one application of the Keymark export, in the order of the program's fields.
const char* const kFields[] = {"prated_kW", "scop",       "eta_s_pct",  "tbiv_C",  "tol_C",   "pdh_m7_kW",
                               "cop_m7",    "cdh_m7",     "pdh_p2_kW",  "cop_p2",  "cdh_p2",  "pdh_p7_kW",
                               "cop_p7",    "cdh_p7",     "pdh_p12_kW", "cop_p12", "cdh_p12", "pdh_tbiv_kW",
                               "cop_tbiv",  "pdh_tol_kW", "cop_tol",    "cdh_tol"};

// A unit whose SCOPon is 4 exactly: capacity 10 kW and COP 4 at every point, no cycling loss, TOL and
// Tbiv -10 °C, Prated 2.6 kW. Fields can be replaced by name.
std::string unitFields(std::map<std::string, std::string> changes) {
    std::string out;
    for (const char* f : kFields) {
        std::string name = f, v;
        if (name.starts_with("pdh"))
            v = "10";
        else if (name.starts_with("cop"))
            v = "4";
        else if (name.starts_with("cdh"))
            v = "1";
        else if (name == "prated_kW")
            v = "2.6";
        else if (name == "scop")
            v = "4.00";
        else if (name == "eta_s_pct")
            v = "157";
        else
            v = "-10";
        if (changes.count(name)) v = changes[name];
        out += "," + v;
    }
    return out;
}

std::string keymarkHeader(const std::string& leave = "") {
    std::string h = "manufacturer,unit_title";
    for (const char* app : {"low35", "med55"})
        for (const char* f : kFields) {
            std::string c = std::string("en14825avg_") + app + "_" + f;
            if (c != leave) h += "," + c;
        }
    return h + ",source_file\n";
}

TEST_F(ChoiceCliTest, VerificaScopRowByRowAndInTotal) {
    std::string file = keymarkHeader();
    file += "Acme,Uno" + unitFields({}) + unitFields({}) + ",x\n";                  // line 2
    file += "Acme,Due" + unitFields({{"pdh_p2_kW", ""}}) + unitFields({}) + ",x\n"; // line 3
    file += "\"Gree Electric, Inc.\",Tre" + unitFields({{"scop", "3.8"}}) + unitFields({{"cop_p7", "abc"}}) +
            ",x\n"; // 4
    file +=
        "Acme,Quattro" + unitFields({{"tol_C", "-5"}}) + unitFields({{"tol_C", "-5"}}) + ",x\r\n"; // line 5
    write("keymark.csv", file);
    Result r = run({"--verifica-scop", (dir / "keymark.csv").generic_string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string& t = r.out;
    EXPECT_TRUE(contains(
        t, "riga 2 Acme Uno  35 °C: SCOP 4.00 SCOPon 4.00 +0.0 %  55 °C: SCOP 4.00 SCOPon 4.00 +0.0 %\n"))
        << t;
    EXPECT_TRUE(contains(t, "riga 3 Acme Due  35 °C: saltata  55 °C: SCOP 4.00 SCOPon 4.00 +0.0 %\n")) << t;
    // 4 / 3.8 = +5.3 %; the quoted name keeps its comma.
    EXPECT_TRUE(
        contains(t, "riga 4 Gree Electric, Inc. Tre  35 °C: SCOP 3.80 SCOPon 4.00 +5.3 %  55 °C: saltata\n"))
        << t;
    EXPECT_TRUE(contains(t, "riga 3 35 °C saltata: dati EN 14825 incompleti: manca Pdh +2 °C (Acme Due)\n"))
        << t;
    EXPECT_TRUE(
        contains(t, "riga 4 55 °C saltata: dati EN 14825 non validi: COP +7 °C non è un numero: \"abc\""))
        << t;
    EXPECT_TRUE(
        contains(t, "riga 5 35 °C non valida: dati EN 14825 non validi: punti non in ordine crescente di "
                    "temperatura: TOL -5 °C sopra Tbiv -10 °C (Acme Quattro)\n"))
        << t;
    EXPECT_TRUE(contains(
        t, "Totale 35 °C: 2 righe calcolate, 1 saltate (campi vuoti o non numerici), 1 con dati non validi\n"
           "  SCOPon entro ±2 % dal SCOP dichiarato: 1 (50.0 %), entro ±5 %: 1 (50.0 %)\n"))
        << t;
    EXPECT_TRUE(contains(
        t, "Totale 55 °C: 2 righe calcolate, 1 saltate (campi vuoti o non numerici), 1 con dati non validi\n"
           "  SCOPon entro ±2 % dal SCOP dichiarato: 2 (100.0 %), entro ±5 %: 2 (100.0 %)\n"))
        << t;
}

// The program's own declared-data file is read as the archive reads it; a unit without Cdh is computed
// with the standard's 0.9 and says so; the spreadsheet form has decimal commas.
TEST_F(ChoiceCliTest, VerificaScopReadsTheProgramsOwnDeclaredDataFile) {
    const std::string scop4 = "35;2.6;4.00;157;-10;-10;10;4;1;10;4;1;10;4;1;10;4;1;10;4;10;4;1\r\n";
    const std::string noCdh = "35;2.6;4,00;157;-10;-10;10;4;;10;4;;10;4;;10;4;;10;4;10;4;\r\n";
    write("dati_en14825.csv", "# dati dichiarati EN 14825\r\nUNO\r\n" + scop4 + "bassa temperatura;si\r\n" +
                                  "SENZA CDH\r\n" + noCdh + "55;1;x\r\n");
    Result r = run({"--verifica-scop", (dir / "dati_en14825.csv").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "riga 2 UNO  35 °C: SCOP 4.00 SCOPon 4.00 +0.0 %\n")) << r.out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m,
                                  std::regex("riga 5 SENZA CDH  35 °C: SCOP 4.00 SCOPon ([0-9.]+) "
                                             "-[0-9.]+ % \\(Cdh 0.9\\)  55 °C: saltata\n")))
        << r.out;
    EXPECT_LT(std::stod(m[1].str()), 4.0);
    EXPECT_TRUE(contains(r.out, "riga 5 55 °C saltata: dati EN 14825 non validi: SCOP non è un numero"))
        << r.out;
    EXPECT_TRUE(contains(r.out, "Totale 35 °C: 2 righe calcolate, 0 saltate")) << r.out;
    EXPECT_TRUE(contains(r.out, "  di cui 1 senza Cdh dichiarato, calcolate con Cdh 0.9")) << r.out;

    Result c = run({"--verifica-scop", (dir / "dati_en14825.csv").string(), "-o", (dir / "v.csv").string()});
    ASSERT_EQ(c.status, 0) << c.err;
    const std::string csv = readAll(dir / "v.csv");
    EXPECT_TRUE(contains(csv, ";\"UNO\";35;4,00;4,000;0,00;dichiarato\r\n")) << csv;
    EXPECT_TRUE(contains(csv, ";\"SENZA CDH\";35;4,00;")) << csv;
    EXPECT_TRUE(contains(csv, ";predefinito 0,9\r\n")) << csv;
    for (const std::string& fault : pdc::testing::sheetFaults(csv))
        ADD_FAILURE() << fault;

    // A file with neither the Keymark columns nor a unit is told, not read as nothing.
    write("altro.csv", "# solo commenti\r\n");
    Result none = run({"--verifica-scop", (dir / "altro.csv").string()});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(contains(none.err, "nessuna PDC con dati EN 14825")) << none.err;
}

// Quoted fields follow the CSV rules: a quote left open is refused naming the line where it opens (it would
// swallow every row after it); a byte-order mark is not part of the first column; a Prated no pump can have
// leaves the row out, told.
TEST_F(ChoiceCliTest, VerificaScopReadsQuotesByTheRulesAndSkipsAMark) {
    std::string rows = "Acme,Uno" + unitFields({}) + unitFields({}) + ",x\n";
    std::string unclosed = keymarkHeader() + rows + "\"Acme,Due" + unitFields({}) + unitFields({}) + ",x\n";
    for (int i = 0; i < 18; ++i)
        unclosed += rows;
    write("aperto.csv", unclosed);
    Result r = run({"--verifica-scop", (dir / "aperto.csv").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(
        contains(r.err, "virgolette non chiuse nel file " + (dir / "aperto.csv").string() + " alla riga 3"))
        << r.err;

    write("marcato.csv", "\xEF\xBB\xBF" + keymarkHeader() + rows);
    Result marked = run({"--verifica-scop", (dir / "marcato.csv").string()});
    ASSERT_EQ(marked.status, 0) << marked.err;
    EXPECT_TRUE(contains(marked.out, "riga 2 Acme Uno  35 °C: SCOP 4.00 SCOPon 4.00 +0.0 %")) << marked.out;

    write("enorme.csv",
          keymarkHeader() + "Acme,Uno" + unitFields({{"prated_kW", "1e308"}}) + unitFields({}) + ",x\n");
    Result huge = run({"--verifica-scop", (dir / "enorme.csv").string()});
    ASSERT_EQ(huge.status, 0) << huge.err;
    EXPECT_FALSE(contains(huge.out, "nan")) << huge.out;
    EXPECT_TRUE(contains(huge.out,
                         "riga 2 35 °C saltata: dati EN 14825 non validi: Prated vale 1e+308, fuori "
                         "dall'intervallo da 0 a 1000 kW"))
        << huge.out;
}

TEST_F(ChoiceCliTest, VerificaScopNamesAMissingColumn) {
    write("corto.csv", keymarkHeader("en14825avg_med55_cop_tbiv") + "Acme,Uno\n");
    Result r = run({"--verifica-scop", (dir / "corto.csv").generic_string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "manca la colonna en14825avg_med55_cop_tbiv")) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(run({"--verifica-scop", (dir / "assente.csv").generic_string()}).status, 1);
    EXPECT_EQ(run({"--verifica-scop"}).status, 2);
}

// The declared SCOP of the whole Keymark file against the SCOPon recomputed from the declared points.
TEST_F(ChoiceCliTest, VerificaScopOnTheWholeKeymarkFile) {
    const std::string keymark = std::string(PDC_SOURCE_DIR) +
                                "/tools/sources/heatpumps/keymark_airwater_4-16kW_en14511_en14825avg.csv";
    Result r = run({"--verifica-scop", keymark});
    ASSERT_EQ(r.status, 0) << r.err;
    std::regex total(
        "Totale (\\d\\d) °C: (\\d+) righe calcolate.*\n  SCOPon entro ±2 % dal SCOP dichiarato: \\d+ "
        "\\(([0-9.]+) %\\), entro ±5 %: \\d+ \\(([0-9.]+) %\\)");
    int applications = 0;
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), total), end; it != end; ++it) {
        const std::smatch& m = *it;
        ++applications;
        SCOPED_TRACE(m[1].str() + " °C");
        EXPECT_GT(std::stoi(m[2].str()), 3400);
        EXPECT_GE(std::stod(m[3].str()), 85.0);
        EXPECT_GE(std::stod(m[4].str()), 93.0);
    }
    EXPECT_EQ(applications, 2) << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
}

TEST_F(ChoiceCliTest, ClassificaOfTheFixtureArchive) {
    Result full = run({"--dati", dir.generic_string(), "--non-salvare",
                       (dir / "archivi_pdc" / "progetto_1.gen").generic_string()});
    ASSERT_EQ(full.status, 0) << full.err;
    const std::string before = readAll(dir / "archivi_pdc" / "progetto_1.gen");

    Result r =
        run({"--classifica", "--dati", dir.generic_string(), "-o", (dir / "classifica.csv").generic_string(),
             (dir / "archivi_pdc" / "progetto_1.gen").generic_string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string csv = readAll(dir / "classifica.csv");
    std::vector<std::string> lines;
    for (std::size_t p = 0, q; (q = csv.find("\r\n", p)) != std::string::npos; p = q + 2)
        lines.push_back(csv.substr(p, q - p));
    ASSERT_EQ(lines.size(), 4u) << csv;
    // Ranked: every pump once, with its place.
    std::map<std::string, std::string> byName;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].starts_with(std::to_string(i) + ";")) << lines[i];
        std::size_t a = lines[i].find(';', lines[i].find(';') + 1), b = lines[i].find(';', a + 1);
        byName[lines[i].substr(a + 1, b - a - 1)] = lines[i];
    }
    ASSERT_EQ(byName.size(), 3u) << csv;
    ASSERT_TRUE(byName.count("Aria-Acqua UNI 6") && byName.count("Inverter 7 kW") && byName.count("Pompa,X"))
        << csv;
    lines[1] = byName["Aria-Acqua UNI 6"];
    EXPECT_NE(lines[1].find(";*;Aria-Acqua UNI 6;"), std::string::npos) << lines[1];

    // The selected pump's row tells the coverage, seasonal COP and electricity of the report.
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(full.out, m, std::regex("percentuale energia fornita dalla PDC: *([0-9.]+)\n")));
    std::string coverage = m[1].str();
    coverage[coverage.find('.')] = ',';
    EXPECT_TRUE(contains(lines[1], ";" + coverage + ";")) << lines[1] << " " << coverage;
    ASSERT_TRUE(std::regex_search(full.out, m,
                                  std::regex("energia integrazione elettrica \\[kWh\\] *: *([0-9]+)\n")));
    EXPECT_TRUE(contains(lines[1], ";" + m[1].str() + ";")) << lines[1];
    // The ranking never saves the project.
    EXPECT_EQ(readAll(dir / "archivi_pdc" / "progetto_1.gen"), before);

    // --non-salvare, which a script passes to every command, changes nothing here.
    Result text = run({"--classifica", "--non-salvare", "--dati", dir.generic_string(),
                       (dir / "archivi_pdc" / "progetto_1.gen").generic_string()});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(contains(text.out, "* Aria-Acqua UNI 6 ")) << text.out;
    EXPECT_TRUE(text.out.starts_with("Classifica PDC: UDINE, carico di progetto ")) << text.out;
}

// Every option the help names is in the manual page, so that the two never drift apart.
TEST_F(ChoiceCliTest, TheManualPageHasEveryOptionOfTheHelp) {
    Result help = run({"--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    std::string page = readAll(fs::path(PDC_SOURCE_DIR) / "packaging" / "brenvik-calcola.1");
    ASSERT_FALSE(page.empty());
    // The page's "\-" is a plain "-".
    for (std::size_t p; (p = page.find("\\-")) != std::string::npos;)
        page.erase(p, 1);
    const std::regex option(R"((^|[\s(])(--?[a-z][a-z-]*))");
    int options = 0;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it) {
        const std::string name = (*it)[2].str();
        ++options;
        const std::regex inPage("(^|[^a-z-])" + name + "([^a-z-]|$)");
        EXPECT_TRUE(std::regex_search(page, inPage)) << name << " is in --help but not in the manual page";
    }
    EXPECT_GE(options, 15);
    // And the exit statuses the help lists.
    for (const char* status : {"\n.B 0\n", "\n.B 1\n", "\n.B 2\n", "\n.B 3\n"})
        EXPECT_TRUE(contains(page, status)) << status;
}

} // namespace

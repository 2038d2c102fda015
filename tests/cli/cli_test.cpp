// brenvik-calcola run on a copy of the fixture archive. The figures checked were computed independently of
// the program by tests/cli/independent_figures.py (the seasonal calculation redone from the synthetic
// climate, the heat-pump tables and the part-load class of the fixture).
#include "cli_fixture.h"
#include "engine/state/project_record.h"

namespace {

using namespace cli_test;

TEST_F(CliTest, FullReportFiguresOfTheFixtureProject) {
    Result r = run({project.generic_string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string& t = r.out;
    // Demand 95 m² x 80 kWh/m² over 55 992 degree-hours.
    EXPECT_TRUE(contains(t, "totale:            55992              7600\nKS=    0.136\n")) << t;
    // Heating: Σ FT, ETC, ETF, EEA, seasonal COP, operating hours; coverage and costs.
    EXPECT_TRUE(contains(t, "Gennaio        1644    3.7   5836   1644    612"));
    EXPECT_TRUE(contains(t, "Aprile          382   12.2   2748    353    106"));
    EXPECT_TRUE(contains(t, "               7600         36273   7536   2618          2.88   4230\n"));
    EXPECT_TRUE(contains(t, "percentuale energia fornita dalla PDC:    99.2\n"
                            "Spesa energia elettrica[euro]        :     654\n"
                            "Costo energia termica:[euro/kwh]     :   0.087\n"));
    // Hot water: 146.7 l a day, 2 490 kWh a year, 207.5 kWh a month.
    EXPECT_TRUE(contains(t, "Il consumo  di ACS è:146.7 Litri/giorno\nEnergia annua per ACS:  2490 kwh\n"));
    EXPECT_TRUE(
        contains(t, "Gennaio            3.7      208     7.01     2.37     2.96     29.6     87.5\n"));
    EXPECT_TRUE(contains(t, "totali                     2490              2.99             286      833\n"));
    // Summary: 863 euro for heating and hot water; January 744 + 29.6 hours is beyond its 744.
    EXPECT_TRUE(
        contains(t, "spesa energia elettrica totale:  863 euro  costo unitario energia:0.086 EURO/kwh\n"));
    EXPECT_TRUE(contains(t, "     744      30     774 >744\n"));
    // Coldest day: 12 January, ER 60.1 kWh against EF 187.7 kWh.
    EXPECT_TRUE(contains(t, "giorno piu freddo: 12 gennaio\n"));
    EXPECT_TRUE(contains(t, "ER=energia richiesta totale       [kwh]:  60.1\n"
                            "EF=energia fornita dalla PDC      [kwh]: 187.7\n"
                            "   Energia richiesta<energia fornita\n"
                            "differenza %:  68.0 kwh:   127.5\n"));
}

TEST_F(CliTest, FullAndSimplifiedReportsHoldTheirSectionsInOrder) {
    struct Section {
        const char* text;
        bool fullOnly;
    };
    const Section sections[] = {
        {"      Dati generali", false},
        {"gradi giorno  della località", false},
        {"Analisi dei dati climatici", true},
        {"Differenze di temperature ", true},
        {"Temperatura minima annua", true},
        {"Suddivisione delle temperature/potenze", false},
        {"Computo ore\n", true},
        {"suddivisione  per fascia oraria", true},
        {"Fabbisogni termici di progetto", true},
        {"pompa di calore selezionata:Aria-Acqua UNI 6", true},
        {"Fattore correzione COP selezionato:codice archivio 1 =ON-OFF", true},
        {"Calcolo acqua calda sanitaria", false},
        {"Calcolo riscaldamento", false},
        {"Riassunto energetico ", false},
        {"Verifica energia fornita e richiesta", true},
        {"      Dati files", false},
    };
    for (bool simplified : {false, true}) {
        SCOPED_TRACE(simplified ? "simplified" : "full");
        std::vector<std::string> args = {project.generic_string(), "--non-salvare"};
        if (simplified) args.push_back("--semplificata");
        Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::size_t at = 0;
        for (const auto& section : sections) {
            std::size_t found = r.out.find(section.text);
            if (simplified && section.fullOnly) {
                EXPECT_EQ(found, std::string::npos) << section.text;
                continue;
            }
            ASSERT_NE(found, std::string::npos) << section.text;
            EXPECT_GT(found, at) << section.text << " out of order";
            at = found;
        }
        // The heating balance does not depend on the report's length.
        EXPECT_TRUE(
            contains(r.out, "               7600         36273   7536   2618          2.88   4230\n"));
    }
}

TEST_F(CliTest, ProjectIsSavedAfterTheRunUnlessAsked) {
    std::string before = readAll(project);
    ASSERT_EQ(before.size(), pdc::kProjectRecordSize);

    Result keep = run({project.generic_string(), "--non-salvare"});
    ASSERT_EQ(keep.status, 0) << keep.err;
    EXPECT_EQ(readAll(project), before);

    Result saved = run({project.generic_string()});
    ASSERT_EQ(saved.status, 0) << saved.err;
    pdc::ProjectRecord rec = pdc::decodeProjectRecord(readAll(project));
    // What the run computed is in the file: ks = 7600 / 55992, hot water 2490 / 12 a month, altitude 0.
    EXPECT_NEAR(rec.ks, 7600.0 / 55992, 1e-4);
    EXPECT_NEAR(rec.monthlyDhwDemand[3], 207.5, 0.05);
    EXPECT_NEAR(rec.monthlyHeatingDemand[1], 1644, 0.5);
    EXPECT_EQ(rec.altitude, 0);
    EXPECT_EQ(rec.projectFileName, project.generic_string());
    EXPECT_NE(readAll(dir / "archivi_pdc" / "progetto_1.opz").find("villetta di prova"), std::string::npos);

    // A second run on the saved project gives the same report.
    Result again = run({project.generic_string()});
    EXPECT_EQ(again.out, saved.out);
}

TEST_F(CliTest, WithoutAProjectCalculatesStoredProjectOne) {
    Result byDefault = run({"--non-salvare"});
    Result named = run({project.generic_string(), "--non-salvare"});
    ASSERT_EQ(byDefault.status, 0) << byDefault.err;
    EXPECT_EQ(byDefault.out, named.out);
}

TEST_F(CliTest, OutputFileAsTextOrSpreadsheet) {
    Result toStdout = run({project.generic_string(), "--non-salvare"});
    Result txt =
        run({project.generic_string(), "--non-salvare", "-o", (dir / "tabulato.txt").generic_string()});
    ASSERT_EQ(txt.status, 0) << txt.err;
    EXPECT_EQ(txt.out, "");
    EXPECT_EQ(readAll(dir / "tabulato.txt"), toStdout.out);

    Result csv =
        run({project.generic_string(), "--non-salvare", "-o", (dir / "tabulato.CSV").generic_string()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::string c = readAll(dir / "tabulato.CSV");
    // Every table in fields, numbers with decimal commas: the heat-pump power table.
    EXPECT_TRUE(contains(c, "\r\nTsf;35,0;45,0;55,0\r\n-10,0;5,50;5,00;4,50\r\n-7,0;6,00;5,50;5,00\r\n"))
        << c;
    // Labels and their values in cells of their own, in UTF-8.
    EXPECT_TRUE(contains(c, "\r\nDati generali\r\nLocalità scelta:;UDINE;Gradi giorno:;")) << c;
    EXPECT_TRUE(contains(c, "\r\nKS=;0,136\r\n")) << c;

    Result rtf =
        run({project.generic_string(), "--non-salvare", "-o", (dir / "tabulato.rtf").generic_string()});
    ASSERT_EQ(rtf.status, 0) << rtf.err;
    std::string doc = readAll(dir / "tabulato.rtf");
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    EXPECT_TRUE(contains(doc, "{\\f0\\fmodern\\fprq1\\fcharset0 Courier New;}"));
    EXPECT_TRUE(contains(doc, "\\paperw11906\\paperh16838")); // A4
    EXPECT_TRUE(contains(doc, "Calcolo riscaldamento"));
    EXPECT_TRUE(contains(doc, "Localit\\'e0 scelta")); // à in code page 1252
}

TEST_F(CliTest, StudiesWriteTheirFourTablesInsteadOfTheReport) {
    Result r = run({project.generic_string(), "--non-salvare", "--studi"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("risultati al variare FT\n", 0), 0u) << r.out.substr(0, 200);
    EXPECT_FALSE(contains(r.out, "Dati generali"));
    // The rows' season analyses are not written between the table lines.
    EXPECT_FALSE(contains(r.out, "Suddivisione delle temperature/potenze"));
    std::size_t at = 0;
    for (const char* heading :
         {"risultati al variare FT", "Risultati per variazione pdc", "Risultati per variazione tmin",
          "risultati per variazione temperatura sorgente calda"}) {
        std::size_t found = r.out.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found;
    }
    // 20 + 15 + 11 + 21 rows of 7-character fields; the heat-pump study lists the empty catalogue slots too,
    // with no power and "n.d." ratios.
    std::istringstream lines(r.out);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line))
        if (line.size() >= 70 && line.find_first_not_of(" 0123456789.-nd") == std::string::npos &&
            line.find_first_of("0123456789") != std::string::npos)
            ++rows;
    EXPECT_EQ(rows, 20 + 15 + 11 + 21);
    EXPECT_TRUE(
        contains(r.out, "\n    0      0      0   4230  n.d.     0.0     n.d. -10.0   n.d.     0.0\n"));
}

TEST_F(CliTest, ErrorsGoToStandardErrorWithAFailureStatus) {
    fs::path shortFile = dir / "corto.gen";
    std::ofstream(shortFile, std::ios::binary) << std::string(100, '\0');
    fs::create_directories(dir / "vuota");
    struct Case {
        std::vector<std::string> args;
        bool withData;
        int status;
        std::string inMessage;
    } cases[] = {
        {{(dir / "manca.gen").generic_string()}, true, 1, "manca.gen"},
        {{shortFile.generic_string()}, true, 1, "corto.gen"},
        {{"--dati", (dir / "vuota").generic_string()}, false, 1, "vuota"},
        {{"--sconosciuta"}, true, 2, "--sconosciuta"},
        {{"-o"}, true, 2, "-o"},
        {{"a.gen", "b.gen"}, true, 2, "-o CARTELLA"}, // several projects write into a folder
    };
    for (const auto& c : cases) {
        Result r = run(c.args, c.withData);
        SCOPED_TRACE(c.inMessage);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(contains(r.err, c.inMessage)) << r.err;
    }
    // A file too short is not overwritten by a save.
    EXPECT_EQ(fs::file_size(shortFile), 100u);
}

TEST_F(CliTest, MissingReferenceFileStopsBeforeCalculating) {
    fs::remove(dir / "archivi_pdc" / "onoffinverter.csv");
    std::string before = readAll(project);
    Result r = run({project.generic_string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(contains(r.err, "onoffinverter.csv NON ESISTE!")) << r.err;
    EXPECT_TRUE(contains(r.err, "dati di riferimento incompleti")) << r.err;
    EXPECT_EQ(readAll(project), before);
}

TEST_F(CliTest, HelpTellsThatTheProjectIsSaved) {
    Result r = run({"--help"}, false);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(contains(r.out, "--non-salvare"));
    EXPECT_TRUE(contains(r.out, "SALVA il progetto"));
    EXPECT_TRUE(contains(r.out, "--semplificata"));
    EXPECT_TRUE(contains(r.out, "-o FILE"));
}

} // namespace

namespace {
// The cells of the spreadsheet line that starts with the given cell.
std::vector<std::string> cellsOf(const std::string& csv, const std::string& first) {
    std::size_t at = csv.find("\r\n" + first + ";");
    if (at == std::string::npos) return {};
    std::string line = csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
    std::vector<std::string> cells;
    std::size_t p = 0;
    for (std::size_t q; (q = line.find(';', p)) != std::string::npos; p = q + 1)
        cells.push_back(line.substr(p, q - p));
    cells.push_back(line.substr(p));
    return cells;
}

// A cell as a spreadsheet with Italian settings reads it: a number when it is digits with a decimal comma.
bool italianNumber(const std::string& cell, double& value) {
    if (cell.empty() || cell.find('.') != std::string::npos) return false;
    std::string c = cell;
    for (char& ch : c)
        if (ch == ',') ch = '.';
    char* end = nullptr;
    value = std::strtod(c.c_str(), &end);
    return end != nullptr && *end == '\0';
}
} // namespace

// The tables a user sums in a spreadsheet: each row a label and its numbers, each number in a cell of its
// own with a decimal comma; the same figures as the text report.
TEST_F(CliTest, SpreadsheetTablesAreNumbersInCells) {
    Result txt = run({project.generic_string(), "--non-salvare"});
    Result csv = run({project.generic_string(), "--non-salvare", "-o", (dir / "t.csv").generic_string()});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string c = readAll(dir / "t.csv");
    for (const char* first : {"Gennaio", "Dicembre", "totali", "TOTALE:"}) {
        std::vector<std::string> cells = cellsOf(c, first);
        ASSERT_GE(cells.size(), 2u) << first;
        for (std::size_t i = 1; i < cells.size(); ++i) {
            double v;
            if (cells[i].empty() || cells[i][0] == '>') continue; // an empty column, a remark
            EXPECT_TRUE(italianNumber(cells[i], v)) << first << " cell " << i << ": " << cells[i];
        }
    }
    // The monthly rows hold the same figures as the report's first monthly table.
    std::size_t at = txt.out.find("\nGennaio");
    ASSERT_NE(at, std::string::npos);
    std::istringstream row(txt.out.substr(at + 1, txt.out.find('\n', at + 1) - at - 1));
    std::string name;
    row >> name;
    std::vector<std::string> cells = cellsOf(c, "Gennaio");
    for (std::size_t i = 1; i < cells.size(); ++i) {
        std::string word;
        ASSERT_TRUE(row >> word) << i;
        double a = 0;
        ASSERT_TRUE(italianNumber(cells[i], a)) << cells[i];
        EXPECT_DOUBLE_EQ(a, std::strtod(word.c_str(), nullptr)) << i;
    }
    // No cell ends inside a word: no line of the sheet holds a cell cut from "minima".
    EXPECT_EQ(c.find("min;ima"), std::string::npos);
    EXPECT_EQ(c.find("Temperatura min|"), std::string::npos);
}

// The PDF of the report: A4 pages, every line of the report whole on one line, "pagina n di m" below.
TEST_F(CliTest, PdfOutputHoldsEveryLineOfTheReport) {
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) needed";
    Result txt = run({project.generic_string(), "--non-salvare"});
    Result pdf = run({project.generic_string(), "--non-salvare", "-o", (dir / "t.pdf").generic_string()});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    ASSERT_EQ(readAll(dir / "t.pdf").rfind("%PDF-1.4", 0), 0u);
    const std::string read = (dir / "t.txt").generic_string();
    ASSERT_EQ(
        std::system(("pdftotext -layout -enc UTF-8 '" + (dir / "t.pdf").generic_string() + "' '" + read + "'")
                        .c_str()),
        0);
    const std::string text = readAll(read);
    auto words = [](const std::string& line) {
        std::istringstream in(line);
        std::vector<std::string> out;
        for (std::string w; in >> w;)
            out.push_back(w);
        return out;
    };
    std::vector<std::vector<std::string>> expected, got;
    std::istringstream reportLines(txt.out);
    for (std::string l; std::getline(reportLines, l);)
        if (!words(l).empty()) expected.push_back(words(l));
    int pages = 0, onPage = 0, repeated = 0;
    std::istringstream pageLines(text);
    for (std::string l; std::getline(pageLines, l);) {
        std::vector<std::string> w = words(l);
        if (w.empty()) continue;
        if (w.size() == 2 && w[0] == "progetto_1") { // the header: project and date
            onPage = 0;
            continue;
        }
        if (w.size() == 4 && w[0] == "pagina" && w[2] == "di") {
            ++pages;
            EXPECT_EQ(w[1], std::to_string(pages));
            continue;
        }
        ++onPage;
        // The first lines of a page may repeat the heading lines of a table that goes on from the page
        // before: copies of lines already printed, not the next line of the report.
        const std::size_t next = got.size();
        if (onPage <= 3 && pages > 0 && (next >= expected.size() || w != expected[next]) &&
            std::find(expected.begin(), expected.begin() + static_cast<long>(std::min(next, expected.size())),
                      w) != expected.begin() + static_cast<long>(std::min(next, expected.size()))) {
            ++repeated;
            continue;
        }
        got.push_back(w);
    }
    EXPECT_GE(pages, 2);
    EXPECT_GT(repeated, 0); // the report's long tables go on over a page and repeat their headings
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
}

// brenvik-calcola with several projects: the reports and saves are those of separate runs, each project in a
// file of its own, a missing or bad project told with the line of its list while the others run.
#include <fstream>

#include "cli/batch.h"
#include "cli_fixture.h"

using namespace cli_test;

namespace {

// The scratch folder of the command-line tests, and projects made from its example in sub-folders.
class BatchTest : public CliTest {
  protected:
    // A copy of the fixture example (with its companions) as folder/name.gen.
    fs::path project(const std::string& folder, const std::string& name) {
        fs::create_directories(dir / folder);
        fs::path gen = dir / folder / (name + ".gen");
        for (const char* ext : {".gen", ".opz", ".sup"})
            fs::copy_file(dir / "archivi_pdc" / (std::string("progetto_1") + ext),
                          dir / folder / (name + ext));
        return gen;
    }
};

TEST_F(BatchTest, ReportsAndSavesAreThoseOfSeparateRuns) {
    // Two projects share a file name in different folders.
    std::vector<fs::path> projects = {project("a", "casa"), project("b", "casa"), project("c", "altro")};
    auto companions = [](fs::path p) {
        std::vector<fs::path> files;
        for (const char* ext : {".gen", ".opz"})
            files.push_back(p.replace_extension(ext));
        return files;
    };
    // Separate runs first (each saves its project), their reports and saved files kept; then the files
    // are put back as they were and the batch runs on the same paths.
    std::vector<std::string> pristine, reports, saved;
    for (const fs::path& p : projects)
        for (const fs::path& f : companions(p))
            pristine.push_back(readAll(f));
    for (std::size_t i = 0; i < projects.size(); ++i) {
        fs::path out = dir / ("separato" + std::to_string(i) + ".csv");
        Result r = run({projects[i].generic_string(), "-o", out.generic_string()});
        ASSERT_EQ(r.status, 0) << r.err;
        reports.push_back(readAll(out));
        for (const fs::path& f : companions(projects[i]))
            saved.push_back(readAll(f));
    }
    std::size_t k = 0;
    for (const fs::path& p : projects)
        for (const fs::path& f : companions(p))
            std::ofstream(f, std::ios::binary) << pristine[k++];

    Result r = run({projects[0].generic_string(), projects[1].generic_string(), projects[2].generic_string(),
                    "-o", (dir / "tabulati").generic_string(), "--formato", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    const char* names[] = {"casa.csv", "casa_2.csv", "altro.csv"};
    k = 0;
    for (std::size_t i = 0; i < projects.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(fs::exists(dir / "tabulati" / names[i]));
        EXPECT_TRUE(readAll(dir / "tabulati" / names[i]) == reports[i]);
        for (const fs::path& f : companions(projects[i]))
            EXPECT_TRUE(readAll(f) == saved[k++]) << f;
    }
    EXPECT_TRUE(contains(reports[0], "Dati generali"));
    // The separate runs did save: the files differ from what they were.
    EXPECT_NE(saved[0], pristine[0]);
}

TEST_F(BatchTest, AListWithMissingAndBadProjectsCalculatesTheOthers) {
    fs::path good = project("lista", "buono");
    std::ofstream(dir / "lista" / "corto.gen", std::ios::binary) << std::string(100, '\0');
    {
        std::ofstream list(dir / "lista" / "elenco.txt", std::ios::binary);
        list << "buono.gen\r\n" // relative to the list's folder
             << "manca.gen\r\n" // line 2: missing
             << "\r\n"          // blank: skipped, still counted
             << "corto.gen\n"   // line 4: too short to be a project
             << (dir / "archivi_pdc" / "progetto_1.gen").generic_string() << "\n";
    }
    Result alone = run({good.generic_string(), "--non-salvare"});
    ASSERT_EQ(alone.status, 0) << alone.err;

    Result r = run({"--elenco", (dir / "lista" / "elenco.txt").generic_string(), "--non-salvare", "-o",
                    (dir / "out").generic_string()});
    EXPECT_EQ(r.status, 3) << r.err; // some failed, the others were calculated
    EXPECT_TRUE(contains(r.err, "elenco.txt, riga 2")) << r.err;
    EXPECT_TRUE(contains(r.err, "manca.gen")) << r.err;
    EXPECT_TRUE(contains(r.err, "elenco.txt, riga 4")) << r.err;
    EXPECT_TRUE(contains(r.err, "corto.gen")) << r.err;
    EXPECT_FALSE(contains(r.err, "riga 1")) << r.err;
    EXPECT_TRUE(contains(r.err, "2 progetti su 4 non calcolati")) << r.err;
    EXPECT_EQ(readAll(dir / "out" / "buono.txt"), alone.out);
    EXPECT_TRUE(fs::exists(dir / "out" / "progetto_1.txt"));
    EXPECT_FALSE(fs::exists(dir / "out" / "manca.txt"));
    EXPECT_EQ(fs::file_size(dir / "lista" / "corto.gen"), 100u); // a bad file is not overwritten
}

// Each project of a batch with its building sheet ticked gets its own spreadsheet copy beside its report.
TEST_F(BatchTest, EachProjectsSheetCopyHasANameOfItsOwn) {
    std::vector<fs::path> projects = {project("a", "casa"), project("b", "casa"), project("c", "altro")};
    for (const fs::path& p : projects) {
        fs::path opz = fs::path(p).replace_extension(".opz");
        std::string bytes = readAll(opz);
        bytes[0] = '1'; // the sheet ticked
        std::ofstream(opz, std::ios::binary) << bytes;
    }
    // The second project's sheet differs from the first's, so that a copy overwritten shows.
    {
        fs::path sup = fs::path(projects[1]).replace_extension(".sup");
        std::string bytes = readAll(sup);
        bytes.replace(bytes.find("20.0"), 4, "30.0");
        std::ofstream(sup, std::ios::binary) << bytes;
    }
    Result r = run({projects[0].string(), projects[1].string(), projects[2].string(), "-o",
                    (dir / "tabulati").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"casa.txt", "casa_2.txt", "altro.txt", "casa_filepareticsv.csv",
                             "casa_2_filepareticsv.csv", "altro_filepareticsv.csv"})
        EXPECT_TRUE(fs::exists(dir / "tabulati" / name)) << name;
    EXPECT_FALSE(fs::exists(dir / "tabulati" / "filepareticsv.csv"));
    EXPECT_TRUE(contains(readAll(dir / "tabulati" / "casa_filepareticsv.csv"), "20,0"));
    EXPECT_TRUE(contains(readAll(dir / "tabulati" / "casa_2_filepareticsv.csv"), "30,0"));
}

// A list that cannot be read says why.
// Output names: a name taken already (in any case of its letters) gets the first free "_2", "_3"...; a
// list of thousands of one name is named as quickly as one of distinct names.
TEST(BatchNames, ACopyGetsTheFirstFreeNumber) {
    using Names = std::vector<std::string>;
    struct Case {
        Names paths, names;
    } cases[] = {
        {{"a.gen", "a.gen", "a.gen"}, {"a.txt", "a_2.txt", "a_3.txt"}},
        {{"a_2.gen", "a.gen", "a.gen"}, {"a_2.txt", "a.txt", "a_3.txt"}},
        {{"a.gen", "a.gen", "a_2.gen"}, {"a.txt", "a_2.txt", "a_2_2.txt"}},
        {{"Villa.gen", "d/VILLA.gen", "e/Villa.gen", "villa_3.gen"},
         {"Villa.txt", "VILLA_2.txt", "Villa_3.txt", "villa_3_2.txt"}},
        {{"x/p.gen", "y/q.gen", "z/p.gen", "q.gen", "p.gen"},
         {"p.txt", "q.txt", "p_2.txt", "q_2.txt", "p_3.txt"}},
    };
    for (const Case& c : cases) {
        std::vector<pdc::BatchProject> projects;
        for (const std::string& p : c.paths)
            projects.push_back({p, ""});
        EXPECT_EQ(pdc::batchOutputNames(projects, "txt"), c.names) << c.paths.front();
    }
    std::vector<pdc::BatchProject> many(8000, pdc::BatchProject{"progetto.gen", ""});
    const Names names = pdc::batchOutputNames(many, "csv");
    EXPECT_EQ(names[1], "progetto_2.csv");
    EXPECT_EQ(names.back(), "progetto_8000.csv");
}

TEST_F(BatchTest, AListThatIsAFolderIsToldSo) {
    fs::create_directories(dir / "elenco.txt");
    Result r = run({"--elenco", (dir / "elenco.txt").string(), "-o", (dir / "tabulati").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, "elenco.txt: impossibile leggere, è una cartella")) << r.err;
}

TEST_F(BatchTest, CommandLineErrors) {
    fs::path p = dir / "archivi_pdc" / "progetto_1.gen";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string inMessage;
    } cases[] = {
        {{p.generic_string(), p.generic_string()}, 2, "-o CARTELLA"},
        {{p.generic_string(), p.generic_string(), "-o", (dir / "o").generic_string(), "--grafico", "1",
          "--dxf", "g.dxf"},
         2,
         "grafici"},
        {{p.generic_string(), "--formato", "doc"}, 2, "--formato"},
        {{"--elenco", (dir / "manca.txt").generic_string(), "-o", (dir / "o").generic_string()},
         1,
         "manca.txt"},
    };
    for (const auto& c : cases) {
        Result r = run(c.args);
        SCOPED_TRACE(c.inMessage);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(contains(r.err, c.inMessage)) << r.err;
    }
}

} // namespace

// Chart images from the command line: PNG and PDF are drawn by the chart-image module, loaded only when an
// image is asked for; without the module the program says so and still writes its report.
#include <cstdint>

#include "cli_fixture.h"

namespace {

using namespace cli_test;

// Width and height from a PNG's header chunk (0 x 0 when the bytes are not a PNG).
std::pair<std::uint32_t, std::uint32_t> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

TEST_F(CliTest, ChartImagesOfAStoredChartAndOfAStudy) {
#ifndef PDC_CHART_IMAGES
    GTEST_SKIP() << "the chart-image module is built with the Qt part";
#endif
    struct Case {
        std::vector<std::string> chart;
        std::string screen;
        std::uint32_t width, height;
    };
    const Case cases[] = {
        {{"--grafico", "1"}, "1280x800", 1280, 800},
        {{"--grafico", "3"}, "1024x768", 1024, 768},
        {{"--studio", "2"}, "1280x800", 1280, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart[0] + " " + c.chart[1] + " " + c.screen);
        fs::remove(dir / "g.png");
        fs::remove(dir / "g.pdf");
        std::vector<std::string> args = {project.string(),
                                         "--non-salvare",
                                         "-o",
                                         (dir / "t.txt").string(),
                                         "--schermo",
                                         c.screen,
                                         "--png",
                                         (dir / "g.png").string(),
                                         "--pdf",
                                         (dir / "g.pdf").string()};
        args.insert(args.end(), c.chart.begin(), c.chart.end());
        Result r = run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(pngSize(readAll(dir / "g.png")), std::make_pair(c.width, c.height));
        EXPECT_EQ(readAll(dir / "g.pdf").rfind("%PDF-", 0), 0u);
    }
}

TEST_F(CliTest, ChartPdfShowsTheChartTitle) {
#ifndef PDC_CHART_IMAGES
    GTEST_SKIP() << "the chart-image module is built with the Qt part";
#endif
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) needed";
    Result r = run({project.string(), "--non-salvare", "-o", (dir / "t.txt").string(), "--grafico", "1",
                    "--pdf", (dir / "g.pdf").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path text = dir / "g.txt";
    ASSERT_EQ(
        std::system(
            ("pdftotext -enc UTF-8 " + quote((dir / "g.pdf").string()) + " " + quote(text.string())).c_str()),
        0);
    EXPECT_TRUE(contains(readAll(text), "distribuzione temperature")) << readAll(text);
}

// The program copied alone into a folder of its own: no module beside it, none in ../lib/brenvik.
TEST_F(CliTest, ChartImagesWithoutTheModuleAreToldInItalian) {
    const fs::path alone = dir / "solo" / "bin" / "brenvik-calcola";
    fs::create_directories(alone.parent_path());
    fs::copy_file(PDC_CLI_EXE, alone);
    const std::string cmd = quote(alone.string()) + " --dati " + quote(dir.string()) + " " +
                            quote(project.string()) + " --non-salvare -o " + quote((dir / "t.txt").string()) +
                            " --grafico 1 --png " + quote((dir / "g.png").string()) + " --dxf " +
                            quote((dir / "g").string()) + " >" + quote((dir / "out").string()) + " 2>" +
                            quote((dir / "err").string()) + " </dev/null";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = readAll(dir / "err");
    EXPECT_TRUE(
        contains(err, "immagini PNG e PDF dei grafici non disponibili: manca il modulo dei grafici (" +
                          (dir / "solo" / "bin" / "libbrenvik_immagini.so").string()))
        << err;
    EXPECT_FALSE(fs::exists(dir / "g.png"));
    // The report and the DXF drawing need no module.
    EXPECT_TRUE(contains(readAll(dir / "t.txt"), "Calcolo riscaldamento"));
    EXPECT_EQ(readAll(dir / "g.DXF").substr(0, 3), "  0");
}

} // namespace

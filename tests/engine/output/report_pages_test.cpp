#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "comma_locale.h"
#include "engine/output/report_pages.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"
#include "output_test_support.h"

namespace pdc {
namespace {

std::vector<PrintLine> linesOfWidth(std::size_t width, int count) {
    std::vector<PrintLine> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back({std::string(width - 4, 'x') + formatInt(i, 4), kStyleNormal});
    return lines;
}

// Every placed report line (not the header, the rule or the footer) ends inside the page's right margin.
double widestRightEnd(const ReportPagination& p) {
    double right = 0;
    for (const auto& page : p.pages)
        for (std::size_t i = 0; i < static_cast<std::size_t>(page.lineCount); ++i) {
            const PlacedText& t = page.texts[i];
            right = std::max(right, t.x + static_cast<double>(t.text.size()) * kMonospaceAdvance * t.sizePt);
        }
    return right;
}

TEST(ReportPages, SizeAndOrientationFollowTheWidestLine) {
    struct Case {
        std::size_t width;
        bool landscape;
        double sizePt;
    } cases[] = {
        {40, false, 12.0},  // short lines keep the window's size
        {76, false, 11.56}, // the general-data lines: portrait, a little smaller
        {100, false, 8.78}, // the band tables: still readable across a portrait page
        {104, true, 12.0},  // below 8.5 pt upright: the page is turned and the size grows again
        {130, true, 9.92},  // the longest line a report can hold
    };
    for (const auto& c : cases) {
        ReportPagination p = paginateReport(linesOfWidth(c.width, 10), "villa", "01/02/2026");
        EXPECT_EQ(p.landscape, c.landscape) << c.width;
        EXPECT_NEAR(p.fontSizePt, c.sizePt, 0.011) << c.width;
        EXPECT_DOUBLE_EQ(p.pageWidthPt, c.landscape ? kA4HeightPt : kA4WidthPt);
        EXPECT_LE(widestRightEnd(p), p.pageWidthPt - kPageSideMarginPt + 1e-6) << c.width;
    }
}

TEST(ReportPages, TrailingBlanksDoNotWidenAndAHeadingShrinksToThePage) {
    std::vector<PrintLine> lines = {{"mese   " + std::string(60, ' '), kStyleNormal},
                                    {std::string(70, 'T'), kStyleHeading},
                                    {std::string(70, 'n'), kStyleNormal}};
    ReportPagination p = paginateReport(lines, "", "");
    // 70 characters decide (the blanks do not): 527.28 / (0.6 × 70) = 12.55, capped at 12.
    EXPECT_DOUBLE_EQ(p.fontSizePt, 12.0);
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(p.pages[0].texts[0].text, "mese");
    // The 14 pt heading of 70 characters would not fit; it takes the largest size that does.
    EXPECT_NEAR(p.pages[0].texts[1].sizePt, 12.55, 0.01);
    EXPECT_TRUE(p.pages[0].texts[1].bold && p.pages[0].texts[1].italic);
    EXPECT_LE(widestRightEnd(p), p.pageWidthPt - kPageSideMarginPt + 1e-6);
}

TEST(ReportPages, PagesCarryHeaderAndFooterAndKeepEveryLineInOrder) {
    ReportPagination p = paginateReport(linesOfWidth(60, 150), "progetto_1", "15/12/2026");
    ASSERT_GE(p.pages.size(), 3u);
    int next = 0;
    const int m = static_cast<int>(p.pages.size());
    for (int n = 1; n <= m; ++n) {
        const ReportPage& page = p.pages[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(page.firstLine, next);
        next += page.lineCount;
        ASSERT_EQ(page.texts.size(), static_cast<std::size_t>(page.lineCount) + 3);
        const PlacedText& project = page.texts[page.texts.size() - 3];
        const PlacedText& date = page.texts[page.texts.size() - 2];
        const PlacedText& footer = page.texts.back();
        EXPECT_EQ(project.text, "progetto_1");
        EXPECT_EQ(date.text, "15/12/2026");
        EXPECT_EQ(footer.text, "pagina " + std::to_string(n) + " di " + std::to_string(m));
        // The lines stand between the rule under the header and the footer.
        for (int i = 0; i < page.lineCount; ++i) {
            EXPECT_GT(page.texts[static_cast<std::size_t>(i)].y, page.ruleY);
            EXPECT_LT(page.texts[static_cast<std::size_t>(i)].y, footer.y - footer.sizePt);
        }
    }
    EXPECT_EQ(next, 150);
    EXPECT_EQ(paginateReport({}, "x", "y").pages.size(), 1u);
    EXPECT_EQ(pageFooter(2, 7), "pagina 2 di 7");
}

// A table that runs over a page break repeats its heading lines at the top of the next page; a title
// is never a page's last line.
TEST(ReportPages, TablesRepeatTheirHeadingsAndTitlesStayWithWhatFollows) {
    std::vector<PrintLine> lines;
    lines.push_back({"Confronto", kStyleTitle});
    lines.push_back({"  anno  senza incentivo  con incentivo", kStyleNormal});
    lines.push_back({"           euro           euro", kStyleNormal});
    for (int y = 0; y < 120; ++y)
        lines.push_back({"  " + formatInt(y, 4) + formatReal(100.0 * y, 17, 0) + formatReal(150.0 * y, 15, 0),
                         kStyleNormal});
    lines.push_back({"", kStyleNormal});
    lines.push_back({"after", kStyleNormal});
    ReportPagination p = paginateReport(lines, "villa", "01/02/2026");
    ASSERT_GE(p.pages.size(), 2u);
    EXPECT_TRUE(p.pages[0].repeated.empty());
    for (std::size_t n = 1; n < p.pages.size(); ++n) {
        const ReportPage& page = p.pages[n];
        if (page.firstLine >= 123) continue; // the page starts after the table
        ASSERT_EQ(page.repeated.size(), 2u) << n;
        EXPECT_EQ(page.repeated[0].text, "  anno  senza incentivo  con incentivo");
        EXPECT_EQ(page.repeated[1].text, "           euro           euro");
        // Above the page's first line, in order.
        const PlacedText& first = page.texts[0];
        EXPECT_LT(page.repeated[0].y, page.repeated[1].y);
        EXPECT_LT(page.repeated[1].y, first.y);
        EXPECT_TRUE(page.texts[0].text.find("  ") == 0) << page.texts[0].text;
    }

    // A title that would fall on the last line of a page goes to the next one, with the line after it.
    const int perPage = p.pages[0].lineCount;
    for (int before : {perPage - 1, perPage - 2}) {
        std::vector<PrintLine> t;
        for (int i = 0; i < before; ++i)
            t.push_back({"riga", kStyleNormal});
        t.push_back({"Titolo", kStyleSubheading});
        t.push_back({"sotto il titolo", kStyleNormal});
        for (int i = 0; i < 5; ++i)
            t.push_back({"riga", kStyleNormal});
        ReportPagination q = paginateReport(t, "", "");
        ASSERT_GE(q.pages.size(), 2u) << before;
        const ReportPage& first = q.pages[0];
        EXPECT_NE(first.texts[static_cast<std::size_t>(first.lineCount - 1)].text, "Titolo") << before;
    }
}

TEST(ReportPages, ProjectNameIsTheFileNameWithoutFolderAndExtension) {
    RecordingMessages m;
    AppState app(m);
    struct Case {
        const char* file;
        const char* name;
    } cases[] = {{"", "progetto senza nome"},
                 {"/home/anna/progetti_pdc/villa rossi.gen", "villa rossi"},
                 {"C:\\progetti\\CASA.GEN", "CASA"},
                 {"relazione", "relazione"}};
    for (const auto& c : cases) {
        app.project.projectFileName = c.file;
        EXPECT_EQ(reportProjectName(app), c.name) << c.file;
    }
}

// What pdftotext reads from the file, page by page.
std::vector<std::string> pdfPages(const std::string& pdf) {
    std::string cmd = "pdftotext -layout -enc UTF-8 '" + pdf + "' - 2>/dev/null";
    std::FILE* pipe = ::popen(cmd.c_str(), "r");
    std::string text;
    if (pipe) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
            text.append(buf, n);
        ::pclose(pipe);
    }
    std::vector<std::string> pages;
    std::size_t start = 0;
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    return pages;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The windows' toolkit sets the user's locale at start: under an Italian one (decimal comma) the page is
// written with the same bytes, every number with its point.
TEST(ReportPdf, TheSameBytesUnderAnItalianLocale) {
    ReportBuffer r;
    reportClear(r);
    reportStyleTitle(r);
    reportLine(r, W("Calcolo riscaldamento"));
    for (int i = 0; i < 70; ++i)
        reportLine(r, formatInt(i, 4) + std::string(i, ' ') + formatReal(i * 1.25, 9, 2));
    ReportPagination p = paginateReport(reportPrintLines(r), "casa", "15/12/2026");
    const std::string inTheCLocale = reportPdf(p, "casa");
    test::CommaLocale italian;
    if (!italian.active()) GTEST_SKIP() << "no Italian locale on this machine";
    EXPECT_EQ(reportPdf(p, "casa"), inTheCLocale);
}

TEST(ReportPdf, ReadBackGivesEveryLineWholeWithHeaderAndFooter) {
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) needed";
    ReportBuffer r;
    reportClear(r);
    reportStyleTitle(r);
    reportLine(r, W("Calcolo riscaldamento"));
    reportLine(r, W("temperatura esterna progetto   : -5.0°C  (Forlì) \\ città"));
    for (int i = 0; i < 90; ++i)
        reportLine(r, formatInt(i, 4) + std::string(20, ' ') + formatReal(i * 1.25, 9, 2) +
                          std::string(60, ' ') + formatReal(-i * 3.5, 9, 1) + std::string(20, ' ') + "FINE");
    reportLine(r, "");
    reportLine(r, W("LEGENDA  energia più fornita"));
    ReportPagination p = paginateReport(reportPrintLines(r), W("casa già vista"), "15/12/2026");
    ASSERT_TRUE(p.landscape); // lines of 126 characters
    test::OutputTempDir dir;
    const std::string pdf = dir.file("tabulato.pdf");
    writeFileAtomic(pdf, reportPdf(p, "casa"));

    std::vector<std::string> pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), p.pages.size());
    std::vector<std::vector<std::string>> read; // the report lines read back, as words
    for (std::size_t n = 0; n < pages.size(); ++n) {
        std::vector<std::string> lines;
        std::istringstream in(pages[n]);
        for (std::string l; std::getline(in, l);)
            if (!words(l).empty()) lines.push_back(l);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(words(lines.front()), (std::vector<std::string>{"casa", "già", "vista", "15/12/2026"}));
        EXPECT_EQ(trim(lines.back()),
                  "pagina " + std::to_string(n + 1) + " di " + std::to_string(pages.size()));
        // A table going on from the page before repeats its heading lines at the top: read, then left out.
        const std::size_t repeated = p.pages[n].repeated.size();
        for (std::size_t k = 0; k < repeated && 1 + k < lines.size(); ++k)
            EXPECT_EQ(words(lines[1 + k]), words(toUtf8(p.pages[n].repeated[k].text))) << n;
        for (std::size_t i = 1 + repeated; i + 1 < lines.size(); ++i)
            read.push_back(words(lines[i]));
    }
    std::vector<std::vector<std::string>> expected;
    for (std::size_t i = 1; i <= r.reportLineCount; ++i)
        if (!words(toUtf8(r.reportLines[i])).empty()) expected.push_back(words(toUtf8(r.reportLines[i])));
    // As many lines as the report has, each with its words on one line: nothing wrapped, nothing lost.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], expected[i]) << i;
}

} // namespace
} // namespace pdc

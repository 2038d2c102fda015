#include <gtest/gtest.h>

#include <filesystem>

#include "engine/output/rtf_writer.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"

#include "expect_error.h"

using pdc::test::throwsNaming;

using namespace pdc;

TEST(RtfWriter, SmallDocumentWholeBytes) {
    RtfRun heading{"Titolo", "COURIER NEW", 14, true, true, 0};
    RtfRun body{"  a {b} \\c", "COURIER NEW", 12, false, false, 0};
    // The typeface by the name word processors know; A4 paper, 12 mm side margins (680 twips).
    std::string expected =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl{\\f0\\fmodern\\fprq1\\fcharset0 "
        "Courier New;}}\r\n"
        "{\\colortbl;\\red0\\green0\\blue0;}\r\n"
        "\\paperw11906\\paperh16838\\margl680\\margr680\\margt720\\margb720\r\n"
        "\\viewkind4\\uc1\r\n"
        "\\pard\\plain\\f0\\fs28\\cf1\\b\\i Titolo\\par\r\n"
        // the blank after \cf1 ends the control word; the two blanks of the line follow it
        "\\pard\\plain\\f0\\fs24\\cf1   a \\{b\\} \\\\c\\par\r\n"
        "}\r\n";
    EXPECT_EQ(rtfDocument({RtfParagraph{{heading}}, RtfParagraph{{body}}}), expected);
}

TEST(RtfWriter, AccentedLettersAndDegreeSignAreCodePage1252Escapes) {
    // °, à, è, ì, ò, ù are 0xB0, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9 in Windows-1252; € is 0x80.
    RtfRun r{W("5°C città è lì può più €"), "COURIER NEW", 12, false, false, 0};
    std::string doc = rtfDocument({RtfParagraph{{r}}});
    EXPECT_NE(doc.find("5\\'b0C citt\\'e0 \\'e8 l\\'ec pu\\'f2 pi\\'f9 \\'80\\par"), std::string::npos)
        << doc;
    for (char c : doc)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << "an RTF file is 7-bit text";
}

TEST(RtfWriter, FontsAndColoursGetTableEntries) {
    RtfRun a{"rosso", "verdana", 10.5, false, true, 0xFF0000};
    RtfRun b{"nero", "COURIER NEW", 12, true, false, 0};
    std::string doc = rtfDocument({RtfParagraph{{a, b}}});
    EXPECT_NE(doc.find("{\\f1\\fmodern\\fprq1\\fcharset0 verdana;}"), std::string::npos) << doc;
    EXPECT_NE(doc.find("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"), std::string::npos)
        << doc;
    // 10.5 pt is 21 half points; red is colour 2 (colour 1 is black).
    EXPECT_NE(doc.find("\\pard\\plain\\f1\\fs21\\cf2\\i rosso\\plain\\f0\\fs24\\cf1\\b nero\\par"),
              std::string::npos)
        << doc;
}

// The sizes of the printout: the normal size fitted to the widest line on A4 (in whole half points,
// rounded down so the line still fits), headings in proportion but never wider than the page; the paper
// turned across where the printout turns it.
TEST(RtfWriter, SizesAndPaperFitTheWidestLine) {
    struct Case {
        std::size_t width;   // characters of the widest normal line
        const char* paper;   // page set-up written
        const char* normal;  // size of a normal line, half points
        const char* heading; // a short heading
    } cases[] = {
        {60, "\\paperw11906\\paperh16838\\margl680\\margr680\\margt720\\margb720\r\n", "\\fs24", "\\fs28"},
        {100, "\\paperw11906\\paperh16838\\margl680\\margr680\\margt720\\margb720\r\n", "\\fs17", "\\fs20"},
        {130, "\\paperw16838\\paperh11906\\margl680\\margr680\\margt720\\margb720\\landscape\r\n", "\\fs19",
         "\\fs23"},
    };
    for (const auto& c : cases) {
        RtfRun heading{"Titolo", "COURIER NEW", 14, true, true, 0};
        RtfRun body{std::string(c.width, '9'), "COURIER NEW", 12, false, false, 0};
        std::string doc = rtfDocument({RtfParagraph{{heading}}, RtfParagraph{{body}}});
        EXPECT_NE(doc.find(c.paper), std::string::npos) << c.width << doc.substr(0, 300);
        EXPECT_NE(doc.find(std::string("\\plain\\f0") + c.normal + "\\cf1 999"), std::string::npos)
            << c.width;
        EXPECT_NE(doc.find(std::string("\\plain\\f0") + c.heading + "\\cf1\\b\\i Titolo"), std::string::npos)
            << c.width;
    }
    // A heading as wide as the page shrinks to fit: 90 characters at 14 × 8.78 / 12 pt would not.
    RtfRun wide{std::string(90, 'T'), "COURIER NEW", 14, true, true, 0};
    RtfRun body{std::string(100, '9'), "COURIER NEW", 12, false, false, 0};
    std::string doc = rtfDocument({RtfParagraph{{wide}}, RtfParagraph{{body}}});
    // 527.28 / (0.6 × 90) = 9.76 pt, 19 half points.
    EXPECT_NE(doc.find("\\plain\\f0\\fs19\\cf1\\b\\i TTT"), std::string::npos) << doc.substr(0, 400);
}

TEST(RtfWriter, ReportParagraphsFollowTheStyleOfEachPosition) {
    ReportBuffer report;
    reportClear(report);
    reportStyleTitle(report);
    reportLine(report, "TITOLO");
    reportLine(report, "riga normale");
    reportStyleSubheading(report);
    reportLine(report, "sottotitolo");
    reportStyleHeading(report);
    reportLine(report, "intestazione");
    auto paragraphs = reportParagraphs(report);
    ASSERT_EQ(paragraphs.size(), 4u);
    struct Expect {
        const char* text;
        bool bold, italic;
        double size;
    } expected[] = {{"TITOLO", true, true, 14},
                    {"riga normale", false, false, 12},
                    {"sottotitolo", true, true, 12},
                    {"intestazione", true, true, 14}};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(paragraphs[i].runs.size(), 1u);
        const RtfRun& r = paragraphs[i].runs[0];
        EXPECT_EQ(r.text, expected[i].text);
        EXPECT_EQ(r.bold, expected[i].bold) << i;
        EXPECT_EQ(r.italic, expected[i].italic) << i;
        EXPECT_EQ(r.sizePt, expected[i].size) << i;
        EXPECT_EQ(r.font, "COURIER NEW");
    }
}

TEST(RtfWriter, SaveNameGetsOneExtension) {
    struct Case {
        const char* chosen;
        const char* saved;
    } cases[] = {{"relazione", "relazione.rtf"},
                 {"relazione.rtf", "relazione.rtf"},
                 {"relazione.RTF", "relazione.RTF"},
                 {"relazione.txt", "relazione.txt.rtf"},
                 {"dir.rtf/relazione", "dir.rtf/relazione.rtf"}};
    for (const auto& c : cases)
        EXPECT_EQ(rtfFileName(c.chosen), c.saved) << c.chosen;
}

TEST(RtfWriter, SaveWritesTheFileOrReportsThePath) {
    auto dir = std::filesystem::temp_directory_path() / "pdc_rtf_writer_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "r.rtf").generic_string();
    RtfRun r{"x", "COURIER NEW", 12, false, false, 0};
    saveRtf(path, {RtfParagraph{{r}}});
    EXPECT_EQ(readFileBytes(path).substr(0, 6), "{\\rtf1");
    std::string bad = (dir / "manca" / "r.rtf").generic_string();
    EXPECT_TRUE(throwsNaming<IoError>([&] { saveRtf(bad, {}); }, bad));
    std::filesystem::remove_all(dir);
}

// A title and the heading lines of a table are kept with the line after them in the word processor too,
// so that neither ends a page alone.
TEST(RtfWriter, TitlesAndTableHeadingsKeepWithTheNextLine) {
    ReportBuffer r;
    reportStyleTitle(r);
    reportLine(r, "Confronto");
    reportStyleNormal(r);
    reportLine(r, "mese         calore   el. PDC");
    reportLine(r, "                kWh       kWh");
    reportLine(r, "Gennaio         2739       778");
    reportLine(r, "Febbraio        2203       605");
    const std::vector<RtfParagraph> p = reportParagraphs(r);
    ASSERT_EQ(p.size(), 5u);
    const bool expected[] = {true, true, true, false, false};
    for (std::size_t i = 0; i < p.size(); ++i)
        EXPECT_EQ(p[i].keepWithNext, expected[i]) << p[i].runs[0].text;
    const std::string doc = rtfDocument(p);
    EXPECT_NE(doc.find("\\pard\\keepn\\plain\\f0\\fs28\\cf1\\b\\i Confronto\\par"), std::string::npos) << doc;
    EXPECT_NE(doc.find("\\pard\\plain\\f0\\fs24\\cf1 Febbraio"), std::string::npos) << doc;
}

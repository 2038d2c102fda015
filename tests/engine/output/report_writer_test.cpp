/*
 * Checks that report lines land in a one-based buffer with the style set for their position, cut
 * at 130 characters, and that their text can be split into spreadsheet fields by column widths.
 * The tests clear a ReportBuffer, write to it through reportLine and read its arrays directly; a
 * SpreadsheetCopy test also compares the bytes saved to disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"

using namespace pdc;

namespace {
// Fills from index 1 and leaves entry 0 at zero, so widths({7, 7}) gives 0, 7, 7, 0 and so on. At
// most eleven values fit: a twelfth would be written past the end of the array.
std::array<std::uint16_t, 12> widths(std::initializer_list<std::uint16_t> w) {
    std::array<std::uint16_t, 12> out{};
    int i = 1;
    for (auto x : w)
        out[i++] = x;
    return out;
}
} // namespace

TEST(ReportWriter, StyleBelongsToTheNextPosition) {
    ReportBuffer r;
    reportClear(r);
    reportStyleHeading(r);
    reportLine(r, "titolo");
    reportLine(r, "testo");
    EXPECT_EQ(r.reportLineCount, 2);
    EXPECT_EQ(r.reportLineStyles[1], kStyleHeading);
    EXPECT_EQ(r.reportLineStyles[2], kStyleNormal);
    reportStyleTitle(r); // never followed by a line
    reportClear(r);
    // The title style was waiting at position 3 after two lines. Clearing has to wipe it too, or a
    // later third line would inherit it.
    EXPECT_EQ(r.reportLineStyles[3], kStyleNormal);
}

TEST(ReportWriter, LinesAreCutAt130AndMutingDropsThem) {
    ReportBuffer r;
    reportClear(r);
    reportLine(r, std::string(131, 'x'));
    reportLine(r, std::string(130, 'y'));
    EXPECT_EQ(r.reportLines[1].size(), 130u);
    EXPECT_EQ(r.reportLines[2].size(), 130u);
    reportMute(r, true);
    reportLine(r, "muto");
    EXPECT_EQ(r.reportLineCount, 2);
    reportClear(r);
    EXPECT_FALSE(r.reportMuted);
}

TEST(ReportWriter, FullBufferDropsInsteadOfOverrunning) {
    ReportBuffer r;
    reportClear(r);
    for (int i = 0; i < 1005; ++i)
        reportLine(r, "riga");
    EXPECT_EQ(r.reportLineCount, 1000);
    EXPECT_EQ(r.droppedLines, 5);
    reportStyleHeading(r); // position 1001 does not exist: ignored
}

TEST(ReportWriter, SpreadsheetFields) {
    struct Case {
        std::array<std::uint16_t, 12> w;
        const char* line;
        const char* expected;
    } cases[] = {
        {widths({7, 7}), "  12.50  3.125   x", "  12,50;  3,125;"},
        {widths({5, 0, 5}), "abcdefghijklm", "abcde;fghij;"},
        {widths({6}), "Word..", "Word..;"},
        {widths({6}), "12.5  ", "12.5  ;"},
        {widths({}), "  12.50 as is", "  12.50 as is"},
        {widths({4, 4}), " 1.5", " 1,5;;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportFileLine(c.line, c.w), c.expected) << c.line;
}

// The copy takes the lines written with it, also while the report is muted, and only those: a line written
// to the report alone, or after the copy is saved, is not in the file.
TEST(SpreadsheetCopy, TakesTheLinesWrittenWithItAlsoWhileTheReportIsMuted) {
    auto path = (std::filesystem::temp_directory_path() / "pdc_report_test.csv").generic_string();
    ReportBuffer r;
    reportClear(r);
    reportSetColumns(r, {4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    SpreadsheetCopy copy(path);
    reportLine(r, "solo nel tabulato");
    reportMute(r, true);
    reportLine(r, &copy, " 1.5ab.c");
    reportMute(r, false);
    copy.save();
    reportLine(r, &copy, "dopo");
    // The first four characters, " 1.5", are a number and get a decimal comma; "ab.c" is text and
    // keeps its point.
    EXPECT_EQ(readFileBytes(path), " 1,5;ab.c;\r\n");
    EXPECT_EQ(r.reportLineCount, 2);
    EXPECT_EQ(r.reportLines[2], "dopo");
    std::filesystem::remove(path);
}

TEST(SpreadsheetCopy, AFolderThatCannotTakeTheFileIsAnIoError) {
    EXPECT_THROW(SpreadsheetCopy("/nonexistent-dir/x.csv"), IoError);
}

#include <gtest/gtest.h>

#include "engine/state/report_writer.h"

namespace pdc {
namespace {

// The spreadsheet form of the whole report cuts each line into the fields it holds, whatever columns
// file mode had when the line was written: no word or number is split.
TEST(ReportSpreadsheetText, EachLineIsCutIntoItsOwnFieldsWhateverTheColumns) {
    ReportBuffer r;
    reportClear(r);
    reportSetColumns(r, {7, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    reportLine(r, "  12.50  3.125   x");
    reportClearColumns(r);
    reportLine(r, "  12.50  3.125   x"); // same text, written unsplit
    reportSetColumns(r, {5, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0});
    reportLine(r, "abcde  1.5rest");
    // The widths changed after the lines were written: the buffer keeps each line's own.
    reportSetColumns(r, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(reportSpreadsheetText(r), "12,50;3,125;x\r\n"
                                        "12,50;3,125;x\r\n"
                                        "abcde;1.5rest\r\n");
}

TEST(ReportSpreadsheetText, ClearedReportGivesNothing) {
    ReportBuffer r;
    reportLine(r, "old");
    reportClear(r);
    EXPECT_EQ(reportSpreadsheetText(r), "");
}

} // namespace
} // namespace pdc

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/state/report_buffer.h"

namespace pdc {

// Starts a new report: no lines, every style 0, not muted.
void reportClear(ReportBuffer& report);

// Appends one line (cut to 130 characters). Lines beyond the 1000th are dropped from the buffer and counted
// in droppedLines.
void reportLine(ReportBuffer& report, std::string_view text);

// The spreadsheet file of a report section, written beside the report (the building sheet's): each line the
// section writes is also taken here in its spreadsheet form, and the file is saved whole at the end.
class SpreadsheetCopy {
  public:
    // Starts the copy of the file at path; throws IoError naming the path and the cause when its folder
    // cannot take the file.
    explicit SpreadsheetCopy(std::string_view path);

    // Takes a line as the report writes it (cut to 130 characters): cut into fields by the column widths,
    // or, while line fields are on, into the labels and numbers it holds.
    void add(std::string_view line, const std::array<std::uint16_t, 12>& columnWidths);
    // On: the following lines do not follow the columns of a table and are cut into the fields seen in them.
    void setLineFields(bool on) { lineFields_ = on; }

    // Saves the file (atomically: a failed save leaves the previous file whole); throws IoError naming the
    // path and the cause when it could not be saved.
    void save() const;

    const std::string& text() const { return text_; }

  private:
    std::string path_;
    std::string text_;
    bool lineFields_ = false;
};

// reportLine, and the line's spreadsheet form into copy when there is one (also while the report is muted).
void reportLine(ReportBuffer& report, SpreadsheetCopy* copy, std::string_view text);

void reportStyleNormal(ReportBuffer& report);
void reportStyleHeading(ReportBuffer& report);
void reportStyleSubheading(ReportBuffer& report);
void reportStyleTitle(ReportBuffer& report);

// While on, lines and styles are discarded from the buffer.
void reportMute(ReportBuffer& report, bool on);

void reportClearColumns(ReportBuffer& report);

// Sets the eleven spreadsheet column widths in characters; 0 leaves a column out.
void reportSetColumns(ReportBuffer& report, const std::array<std::uint16_t, 11>& widths);

// The spreadsheet form of a report line: cut into fields by the column widths (1-based), numbers with a
// decimal comma, each field followed by ";"; the line unchanged when width 1 is 0.
std::string reportFileLine(std::string_view line, const std::array<std::uint16_t, 12>& widths);

// The report lines 1..count as one text, each line ended by "\n" (for tests and headless output).
std::string reportText(const ReportBuffer& report);

// The spreadsheet form of the whole report, lines 1..count, each ended by "\r\n": every line cut into
// the fields a reader sees in it, the fields of each table in the columns of its numbers (headings and
// totals over and under them), numbers with a decimal comma (spreadsheetCells).
std::string reportSpreadsheetText(const ReportBuffer& report);

} // namespace pdc

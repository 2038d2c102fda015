#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/fixed_table.h"

namespace pdc {

// Capacity of the report buffer, lines.
inline constexpr std::size_t kReportLines = 1000;

// Display styles of a report line (font "COURIER NEW").
enum ReportStyle : std::uint8_t {
    kStyleNormal = 0,     // black, 12 pt
    kStyleHeading = 3,    // bold italic, 14 pt
    kStyleSubheading = 4, // bold italic, 12 pt
    kStyleTitle = 5,      // bold italic, 14 pt
};

// The report in preparation: up to 1000 lines of up to 130 characters, each with the style of its position,
// and the spreadsheet copy of file mode.
struct ReportBuffer {
    FixedTable<std::string, kReportLines> reportLines;
    FixedTable<std::uint8_t, kReportLines> reportLineStyles;
    std::uint16_t reportLineCount = 0;
    bool reportMuted = false;
    bool reportToFile = false;
    std::array<std::uint16_t, 12> reportColumnWidths{}; // [1..11]
    // While set, file mode cuts each line into the fields a reader sees in it (lineFields) instead of
    // by the column widths: for the lines that do not follow the columns of a table.
    bool reportLineFields = false;
    // The column widths in force when each stored line was written, so that the spreadsheet form of the
    // whole buffer can be made afterwards (headless runs).
    FixedTable<std::array<std::uint16_t, 12>, kReportLines> reportLineColumns;
    // File mode's file: its path and the lines written so far, saved whole when file mode ends.
    std::string reportFile;
    std::string reportFilePath;
    long droppedLines = 0; // lines refused because the buffer was full

    ReportBuffer() = default;
    ReportBuffer(const ReportBuffer&) = delete;
    ReportBuffer& operator=(const ReportBuffer&) = delete;
};

// Starts a new report: no lines, every style 0, not muted.
void reportClear(ReportBuffer& report);

// Appends one line (cut to 130 characters); in file mode also writes its spreadsheet form.
// Lines beyond the 1000th are dropped from the buffer and counted in droppedLines.
void reportLine(ReportBuffer& report, std::string_view text);

void reportStyleNormal(ReportBuffer& report);
void reportStyleHeading(ReportBuffer& report);
void reportStyleSubheading(ReportBuffer& report);
void reportStyleTitle(ReportBuffer& report);

// While on, lines and styles are discarded from the buffer (file mode still gets the lines).
void reportMute(ReportBuffer& report, bool on);

void reportClearColumns(ReportBuffer& report);

// Sets the eleven spreadsheet column widths in characters; 0 leaves a column out.
void reportSetColumns(ReportBuffer& report, const std::array<std::uint16_t, 11>& widths);

// File mode: cut the following lines into the fields seen in them (on) or by the column widths (off).
void reportSetLineFields(ReportBuffer& report, bool on);

// Starts the spreadsheet file at path and switches file mode on; throws IoError naming the path and the
// cause when its folder cannot take the file.
void reportFileOpen(ReportBuffer& report, std::string_view path);

// Saves the spreadsheet file (atomically: a failed save leaves the previous file whole) and switches file
// mode off; throws IoError naming the path and the cause when it could not be saved.
void reportFileClose(ReportBuffer& report);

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

#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/state/report_buffer.h"

namespace pdc {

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

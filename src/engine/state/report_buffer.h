#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/shell/fixed_table.h"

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

} // namespace pdc

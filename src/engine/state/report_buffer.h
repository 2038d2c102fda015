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

// The report in preparation: up to 1000 lines of up to 130 characters, each with the style of its position.
struct ReportBuffer {
    FixedTable<std::string, kReportLines> reportLines;
    FixedTable<std::uint8_t, kReportLines> reportLineStyles;
    std::uint16_t reportLineCount = 0;
    bool reportMuted = false;
    std::array<std::uint16_t, 12> reportColumnWidths{}; // [1..11]
    // The column widths in force when each stored line was written, so that the spreadsheet form of the
    // whole buffer can be made afterwards (headless runs).
    FixedTable<std::array<std::uint16_t, 12>, kReportLines> reportLineColumns;
    long droppedLines = 0; // lines refused because the buffer was full

    ReportBuffer() = default;
    ReportBuffer(const ReportBuffer&) = delete;
    ReportBuffer& operator=(const ReportBuffer&) = delete;
};

} // namespace pdc

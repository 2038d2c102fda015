#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/text_file.h"
#include "engine/state/report_writer.h"

namespace pdc {

// Typeface of every report line, as the report window names it.
inline constexpr std::string_view kReportFontName = "COURIER NEW";

// Character format of one report style: colour 0xRRGGBB, size in points.
struct ReportStyleFormat {
    bool bold = false;
    bool italic = false;
    int sizePt = 12;
    std::uint32_t colour = 0x000000;
};

// The format of a report style code; codes without a style of their own show as normal lines.
ReportStyleFormat reportStyleFormat(std::uint8_t code);

// A stretch of text (Windows-1252) with one character format.
struct RtfRun {
    std::string text;
    std::string font = std::string(kReportFontName);
    double sizePt = 12;
    bool bold = false;
    bool italic = false;
    std::uint32_t colour = 0x000000; // 0xRRGGBB
};

// One paragraph: its runs in order; an empty paragraph keeps the format of its only (empty) run.
struct RtfParagraph {
    std::vector<RtfRun> runs;
    bool keepWithNext = false; // a title or a table's heading: the word processor keeps it with the next line
};

// The report buffer's lines 1..count as paragraphs, each in the format of its position's style; titles,
// headings and the heading lines of tables are kept with the line after them (as the printed pages do).
std::vector<RtfParagraph> reportParagraphs(const ReportBuffer& report);

// A rich-text (RTF 1.x, code page 1252) document holding the paragraphs with their fonts, sizes, bold,
// italic and colours, as a word processor reads it.
std::string rtfDocument(const std::vector<RtfParagraph>& paragraphs);

// The name a report is saved under: the chosen name with ".rtf" appended, unless it already ends in
// ".rtf" in any case (a second extension would only hide the file from the word processor's filter).
std::string rtfFileName(std::string_view chosen);

// Writes the document to path through the safe save with options (an output's refusals: see
// outputSaveOptions); throws IoError naming the path and the cause.
void saveRtf(std::string_view path, const std::vector<RtfParagraph>& paragraphs,
             const SaveOptions& options = {});

} // namespace pdc

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/report_writer.h"

namespace pdc {
struct AppState;

// A4 paper in points (1/72 inch), portrait.
inline constexpr double kA4WidthPt = 595.276;
inline constexpr double kA4HeightPt = 841.890;
// Paper edge to the text, left and right, points (12 mm).
inline constexpr double kPageSideMarginPt = 34.0;
// Largest size of a normal report line on paper, points (the size the window shows).
inline constexpr double kPrintLargestSizePt = 12.0;
// Smallest size still read comfortably on a portrait page; below it the page is turned across.
inline constexpr double kPrintPortraitLeastSizePt = 8.5;
// Width of a character of the monospaced report font, in units of its size (Courier: 600/1000).
inline constexpr double kMonospaceAdvance = 0.6;

// A line to be printed: its text (Windows-1252) and its report style code.
struct PrintLine {
    std::string text;
    std::uint8_t style = kStyleNormal;
};

// A text placed on a page: its left end on the base line at (x, y) points from the paper's top-left
// corner, in the monospaced report font at sizePt, bold and italic as given.
struct PlacedText {
    std::string text;
    double x = 0, y = 0;
    double sizePt = 12;
    bool bold = false, italic = false;
};

// One page: the report lines that fall on it, the heading lines of a table that goes on from the page
// before (repeated at its top), the header (project and date), the footer; in that order in `texts`.
struct ReportPage {
    std::vector<PlacedText> texts;
    std::vector<PlacedText> repeated; // the repeated heading lines (also in `texts`)
    // Rule under the header, from (ruleX1, ruleY) to (ruleX2, ruleY) points.
    double ruleX1 = 0, ruleX2 = 0, ruleY = 0;
    int firstLine = 0, lineCount = 0; // report lines on this page (0-based index of the first)
};

// The report laid out on A4 paper: orientation and size of the normal lines chosen from the widest line,
// so that no line is ever broken; the same pages for the PDF file, the print preview and the printer.
struct ReportPagination {
    bool landscape = false;
    double pageWidthPt = kA4WidthPt, pageHeightPt = kA4HeightPt;
    double fontSizePt = kPrintLargestSizePt; // size of a normal line; headings keep their 14:12 ratio
    std::vector<ReportPage> pages;
};

// The report buffer's lines 1..count with their styles.
std::vector<PrintLine> reportPrintLines(const ReportBuffer& report);

// Width of the widest line of normal size, in characters; trailing blanks do not count. (Headings are
// larger by 14:12 and shrink, on their own, to the page's width when they would not fit.)
double widestLine(const std::vector<PrintLine>& lines);

// The lines that must not end a page: titles and headings (any style but the normal one) and the heading
// lines of tables (see paginateReport).
std::vector<bool> linesKeptWithNext(const std::vector<PrintLine>& lines);

// Lays the lines out on A4 pages. A title or heading line (any style but the normal one) and the heading
// lines of a table (the lines right above its first row of two or more numbers, up to three, within the
// lines between separators and below a title) are never the last line of a page: they go on to the next page
// with the line after them. A table whose rows go on to the next page repeats its heading lines at the top of
// it. The normal size is the largest (up to 12 pt) at which the widest line fits between the side margins;
// portrait unless that size would fall below 8.5 pt and the page turned across gives a larger one. Each page
// carries "project" at the top left, "date" at the top right, a rule under them, and "pagina n di m" centred
// at the bottom. An empty report gives one empty page.
ReportPagination paginateReport(const std::vector<PrintLine>& lines, std::string_view project,
                                std::string_view date);

// The footer of page n of m: "pagina n di m".
std::string pageFooter(int n, int m);

// The project named in the header of a printed report: the project file's name without folder and
// extension, or "progetto senza nome" when the project has no file yet.
std::string reportProjectName(const AppState& app);

// Today's date as the header shows it: dd/mm/yyyy (local time).
std::string todayText();

// The pages as a PDF document (PDF 1.4) in the standard Courier fonts, with the texts in WinAnsiEncoding
// (the engine's Windows-1252 bytes): nothing embedded, every viewer has these fonts. title goes into the
// document information.
std::string reportPdf(const ReportPagination& pages, std::string_view title);

} // namespace pdc

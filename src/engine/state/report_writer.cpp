/*
 * Collects report lines in a buffer filled from position 1 and turns them into spreadsheet rows,
 * either line by line while the report is written or for the whole buffer at the end. The column
 * widths and the mute flag live in the buffer and act on the lines that come after they are set. A
 * style must be set before its line, since it is stored for the next free position.
 */
#include "engine/state/report_writer.h"

#include <vector>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/spreadsheet_fields.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc {

// Old texts stay in the table but are out of reach, since readers stop at the count. Column widths
// are left as they were.
void reportClear(ReportBuffer& report) {
    report.reportLineCount = 0;
    report.reportLineStyles.fill(kStyleNormal);
    report.reportMuted = false;
    report.droppedLines = 0;
}

std::string reportFileLine(std::string_view line, const std::array<std::uint16_t, 12>& widths) {
    if (widths[1] == 0) return std::string(line.substr(0, kLineMax));
    std::string out;
    std::size_t p = 0;
    // Each width takes the next bytes of the line: widths 5 and 4 cut "Roma 12.5" into "Roma
    // ;12,5;". A column past the end of the line still gives an empty field, so the columns stay
    // aligned.
    for (int i = 1; i <= 11; ++i) {
        std::size_t w = widths[i];
        if (w == 0) continue;
        std::string field = p < line.size() ? std::string(line.substr(p, w)) : std::string();
        double unused;
        if (parseNumber(field, unused))
            for (char& c : field)
                if (c == '.') c = ',';
        p += w;
        out += field;
        out += ';';
    }
    return cut(out, kLineMax);
}

void reportLine(ReportBuffer& report, std::string_view text) {
    std::string_view line = text.substr(0, kLineMax);
    if (!report.reportMuted) {
        if (report.reportLineCount < kReportLines) {
            ++report.reportLineCount;
            report.reportLines[report.reportLineCount] = std::string(line);
            report.reportLineColumns[report.reportLineCount] = report.reportColumnWidths;
        } else {
            ++report.droppedLines;
        }
    }
}

SpreadsheetCopy::SpreadsheetCopy(std::string_view path) : path_(path) {
    // The file is saved whole at the end; a folder that cannot take it is told now, as creating the file
    // would.
    std::string folder(
        path.substr(0, path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    // A name without a slash means the current directory.
    if (folder.empty()) folder = "./";
    if (fileKind(folder) != FileKind::directory)
        throw IoError(ioErrorText(path, W("impossibile salvare, la cartella non esiste")));
}

void SpreadsheetCopy::add(std::string_view text, const std::array<std::uint16_t, 12>& columnWidths) {
    const std::string_view line = text.substr(0, kLineMax);
    // Added separators can make the row longer than the line, so it is cut again; the line end
    // comes after the cut and is never lost.
    text_ +=
        lineFields_ ? cut(spreadsheetRow(lineFields(line)), kLineMax) : reportFileLine(line, columnWidths);
    text_ += "\r\n";
}

void SpreadsheetCopy::save() const {
    writeFileAtomic(path_, text_);
}

void reportLine(ReportBuffer& report, SpreadsheetCopy* copy, std::string_view text) {
    reportLine(report, text);
    if (copy) copy->add(text, report.reportColumnWidths);
}

namespace {
void setStyle(ReportBuffer& report, std::uint8_t code) {
    if (report.reportMuted) return;
    // The next line will land at count + 1; at count 1000 there is no such position, so nothing is
    // stored.
    if (report.reportLineCount < kReportLines) report.reportLineStyles[report.reportLineCount + 1u] = code;
}
} // namespace

void reportStyleNormal(ReportBuffer& report) {
    setStyle(report, kStyleNormal);
}
void reportStyleHeading(ReportBuffer& report) {
    setStyle(report, kStyleHeading);
}
void reportStyleSubheading(ReportBuffer& report) {
    setStyle(report, kStyleSubheading);
}
void reportStyleTitle(ReportBuffer& report) {
    setStyle(report, kStyleTitle);
}

void reportMute(ReportBuffer& report, bool on) {
    report.reportMuted = on;
}

void reportClearColumns(ReportBuffer& report) {
    report.reportColumnWidths.fill(0);
}

void reportSetColumns(ReportBuffer& report, const std::array<std::uint16_t, 11>& widths) {
    report.reportColumnWidths[0] = 0;
    for (int i = 0; i < 11; ++i)
        report.reportColumnWidths[i + 1] = widths[i];
}

std::string reportText(const ReportBuffer& report) {
    std::string out;
    for (std::size_t i = 1; i <= report.reportLineCount; ++i) {
        out += report.reportLines[i];
        out += '\n';
    }
    return out;
}

std::string reportSpreadsheetText(const ReportBuffer& report) {
    std::vector<std::string> lines;
    lines.reserve(report.reportLineCount);
    // The lines go in together because the columns of a table are found across its lines; the
    // stored column widths play no part.
    for (std::size_t i = 1; i <= report.reportLineCount; ++i)
        lines.push_back(report.reportLines[i]);
    std::string out;
    for (const auto& row : spreadsheetCells(lines)) {
        out += spreadsheetRow(row);
        out += "\r\n";
    }
    return out;
}

} // namespace pdc

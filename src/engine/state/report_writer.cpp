#include "engine/state/report_writer.h"

#include <vector>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/spreadsheet_fields.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc {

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
    if (report.reportToFile) {
        report.reportFile += report.reportLineFields ? cut(spreadsheetRow(lineFields(line)), kLineMax)
                                                     : reportFileLine(line, report.reportColumnWidths);
        report.reportFile += "\r\n";
    }
}

namespace {
void setStyle(ReportBuffer& report, std::uint8_t code) {
    if (report.reportMuted) return;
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

void reportSetLineFields(ReportBuffer& report, bool on) {
    report.reportLineFields = on;
}

void reportFileOpen(ReportBuffer& report, std::string_view path) {
    report.reportFile.clear();
    report.reportFilePath = std::string(path);
    report.reportToFile = false;
    // The file is saved whole when file mode ends; a folder that cannot take it is told now, as creating
    // the file would.
    std::string folder(
        path.substr(0, path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    if (folder.empty()) folder = "./";
    if (fileKind(folder) != FileKind::directory)
        throw IoError(ioErrorText(path, W("impossibile salvare, la cartella non esiste")));
    report.reportToFile = true;
}

void reportFileClose(ReportBuffer& report) {
    if (!report.reportToFile) return;
    report.reportToFile = false;
    std::string bytes = std::move(report.reportFile);
    report.reportFile.clear();
    writeFileAtomic(report.reportFilePath, bytes);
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

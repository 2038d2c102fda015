#include "engine/output/rtf_writer.h"

#include <cmath>
#include <cstdio>

#include "engine/output/report_pages.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc {

ReportStyleFormat reportStyleFormat(std::uint8_t code) {
    switch (code) {
    case kStyleHeading:
    case kStyleTitle:
        return {true, true, 14, 0x000000};
    case kStyleSubheading:
        return {true, true, 12, 0x000000};
    default:
        return {false, false, 12, 0x000000};
    }
}

std::vector<RtfParagraph> reportParagraphs(const ReportBuffer& report) {
    std::vector<RtfParagraph> out;
    out.reserve(report.reportLineCount);
    for (std::size_t i = 1; i <= report.reportLineCount; ++i) {
        ReportStyleFormat f = reportStyleFormat(report.reportLineStyles[i]);
        RtfRun run;
        run.text = report.reportLines[i];
        run.sizePt = f.sizePt;
        run.bold = f.bold;
        run.italic = f.italic;
        run.colour = f.colour;
        out.push_back(RtfParagraph{{run}});
    }
    const std::vector<bool> keep = linesKeptWithNext(reportPrintLines(report));
    for (std::size_t i = 0; i < out.size() && i < keep.size(); ++i)
        out[i].keepWithNext = keep[i];
    return out;
}

namespace {

template <class T> int indexOf(std::vector<T>& table, const T& value) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == value) return static_cast<int>(i);
    table.push_back(value);
    return static_cast<int>(table.size() - 1);
}

// Text bytes as RTF: the three special characters escaped, bytes above 127 as \'hh of code page 1252.
void appendText(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (ch == '\t') {
            out += "\\tab ";
        } else if (ch == '\n') {
            out += "\\line "; // a line break inside a paragraph (pasted text)
        } else if (b < 0x20) {
            // other control bytes have no place in a report line
        } else if (b >= 0x80) {
            out += "\\'";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += ch;
        }
    }
}

} // namespace

namespace {

// The name a word processor knows a font by: the report's typeface as "Courier New" (a name written in
// capitals is not matched by every word processor, which then substitutes a font of other widths).
std::string fontTableName(const std::string& font) {
    return toUpperAscii(font) == "COURIER NEW" ? std::string("Courier New") : font;
}

// Twips (1/20 point) of a length in points.
std::string twips(double points) {
    return std::to_string(static_cast<long>(std::lround(points * 20)));
}

} // namespace

std::string rtfDocument(const std::vector<RtfParagraph>& paragraphs) {
    // The paper is A4 with the printout's margins, and the sizes are those of the printout: the normal
    // size fitted to the widest line (headings in proportion, never wider than the page), so that no line
    // is broken and every column stays aligned, whatever the word processor.
    std::vector<PrintLine> lines;
    for (const auto& p : paragraphs) {
        PrintLine line;
        for (const auto& r : p.runs)
            line.text += r.text;
        const bool large = !p.runs.empty() && p.runs.front().sizePt >= 13;
        line.style = large ? kStyleHeading : kStyleNormal;
        lines.push_back(std::move(line));
    }
    const ReportPagination fit = paginateReport(lines, "", "");
    const double scale = fit.fontSizePt / kPrintLargestSizePt;
    const double room = fit.pageWidthPt - 2 * kPageSideMarginPt;

    // Font and colour tables first, from every run; black is always colour 1.
    std::vector<std::string> fonts{std::string(kReportFontName)};
    std::vector<std::uint32_t> colours{0x000000};
    for (const auto& p : paragraphs)
        for (const auto& r : p.runs) {
            indexOf(fonts, r.font);
            indexOf(colours, r.colour);
        }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1040{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fmodern\\fprq1\\fcharset0 ";
        appendText(out, fontTableName(fonts[i]));
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (std::uint32_t c : colours)
        out += "\\red" + std::to_string((c >> 16) & 255) + "\\green" + std::to_string((c >> 8) & 255) +
               "\\blue" + std::to_string(c & 255) + ";";
    out += "}\r\n";
    const std::string side = twips(kPageSideMarginPt), edge = twips(36);
    out += "\\paperw" + twips(fit.pageWidthPt) + "\\paperh" + twips(fit.pageHeightPt) + "\\margl" + side +
           "\\margr" + side + "\\margt" + edge + "\\margb" + edge + (fit.landscape ? "\\landscape" : "") +
           "\r\n\\viewkind4\\uc1\r\n";

    for (const auto& p : paragraphs) {
        out += p.keepWithNext ? "\\pard\\keepn" : "\\pard";
        std::string whole;
        for (const auto& r : p.runs)
            whole += r.text;
        const std::size_t chars = trimRight(whole).size();
        const double widest = chars > 0 ? room / (kMonospaceAdvance * static_cast<double>(chars)) : 1e9;
        for (const auto& r : p.runs) {
            // Whole half points, rounded down so that the line still fits.
            int halfPoints = static_cast<int>(std::floor(std::min(r.sizePt * scale, widest) * 2));
            if (halfPoints <= 0) halfPoints = 24;
            out += "\\plain\\f" + std::to_string(indexOf(fonts, r.font)) + "\\fs" +
                   std::to_string(halfPoints) + "\\cf" + std::to_string(indexOf(colours, r.colour) + 1);
            if (r.bold) out += "\\b";
            if (r.italic) out += "\\i";
            out += ' ';
            appendText(out, r.text);
        }
        out += "\\par\r\n";
    }
    out += "}\r\n";
    return out;
}

std::string rtfFileName(std::string_view chosen) {
    if (endsWithUpper(chosen, ".RTF")) return std::string(chosen);
    return std::string(chosen) + ".rtf";
}

void saveRtf(std::string_view path, const std::vector<RtfParagraph>& paragraphs, const SaveOptions& options) {
    writeFileAtomic(path, rtfDocument(paragraphs), options);
}

} // namespace pdc

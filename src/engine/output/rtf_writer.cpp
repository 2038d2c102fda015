#include "output/rtf_writer.h"

#include <cmath>
#include <cstdio>

#include "shell/text.h"
#include "shell/text_file.h"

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

std::string rtfDocument(const std::vector<RtfParagraph>& paragraphs) {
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
        out += "{\\f" + std::to_string(i) + "\\fmodern\\fcharset0 ";
        appendText(out, fonts[i]);
        out += ";}";
    }
    out += "}\r\n{\\colortbl;";
    for (std::uint32_t c : colours)
        out += "\\red" + std::to_string((c >> 16) & 255) + "\\green" + std::to_string((c >> 8) & 255) + "\\blue" +
               std::to_string(c & 255) + ";";
    out += "}\r\n\\viewkind4\\uc1\r\n";

    for (const auto& p : paragraphs) {
        out += "\\pard";
        for (const auto& r : p.runs) {
            int halfPoints = static_cast<int>(std::lround(r.sizePt * 2));
            if (halfPoints <= 0) halfPoints = 24;
            out += "\\plain\\f" + std::to_string(indexOf(fonts, r.font)) + "\\fs" + std::to_string(halfPoints) +
                   "\\cf" + std::to_string(indexOf(colours, r.colour) + 1);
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

void saveRtf(std::string_view path, const std::vector<RtfParagraph>& paragraphs) {
    writeFileAtomic(path, rtfDocument(paragraphs));
}

} // namespace pdc

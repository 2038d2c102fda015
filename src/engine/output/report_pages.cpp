#include "engine/output/report_pages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/output/rtf_writer.h"
#include "engine/shell/file_name.h"
#include "engine/shell/spreadsheet_fields.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Header and footer: size, and the base lines measured from the paper's top and bottom edges.
constexpr double kHeaderSizePt = 9;
constexpr double kHeaderBaselinePt = 30;
constexpr double kRuleFromTopPt = 35;
constexpr double kBodyFromTopPt = 46;
constexpr double kBodyFromBottomPt = 44;
constexpr double kFooterBaselineFromBottomPt = 24;
// Distance between base lines, in units of the line's size.
constexpr double kLineSpacing = 1.2;

double styleScale(std::uint8_t style) {
    return reportStyleFormat(style).sizePt / kPrintLargestSizePt;
}

double textWidth(std::string_view text, double sizePt) {
    return static_cast<double>(text.size()) * kMonospaceAdvance * sizePt;
}

bool separatorLine(std::string_view text) {
    const std::string t = trim(text);
    return t.empty() || t.find_first_not_of('-') == std::string::npos ||
           t.find_first_not_of('=') == std::string::npos;
}

// A row of a table: two numbers or more on the line.
bool tableRow(std::string_view text) {
    int numbers = 0;
    for (const SheetField& f : lineFields(text))
        numbers += f.number;
    return numbers >= 2;
}

// How the lines hang together across a page break.
struct LineLinks {
    std::vector<bool> keepWithNext; // a title, heading or a table's heading line: never a page's last line
    std::vector<int> headingOf;     // for a table row: the first of its table's heading lines; -1 none
    std::vector<int> headingCount;  // the number of those heading lines
};

// A table is a run of rows; its heading lines are the lines right above its first row, within the same
// block (between separator lines and below a section's title), up to three of them.
LineLinks lineLinks(const std::vector<PrintLine>& lines) {
    const std::size_t n = lines.size();
    LineLinks l{std::vector<bool>(n, false), std::vector<int>(n, -1), std::vector<int>(n, 0)};
    std::vector<bool> row(n), separator(n);
    for (std::size_t i = 0; i < n; ++i) {
        separator[i] = separatorLine(lines[i].text);
        row[i] = !separator[i] && tableRow(lines[i].text);
        l.keepWithNext[i] = lines[i].style != kStyleNormal && !separator[i];
    }
    for (std::size_t i = 0; i < n;) {
        if (!row[i]) {
            ++i;
            continue;
        }
        std::size_t first = i;
        auto sectionTitle = [&](std::size_t k) {
            return lines[k].style == kStyleTitle || lines[k].style == kStyleSubheading;
        };
        while (first > 0 && i - (first - 1) <= 3 && !separator[first - 1] && !row[first - 1] &&
               !sectionTitle(first - 1))
            --first;
        for (std::size_t h = first; h < i; ++h)
            l.keepWithNext[h] = true;
        std::size_t end = i;
        while (end < n && row[end])
            ++end;
        for (std::size_t r = i; r < end; ++r) {
            l.headingOf[r] = first < i ? static_cast<int>(first) : -1;
            l.headingCount[r] = static_cast<int>(i - first);
        }
        i = end;
    }
    return l;
}

} // namespace

std::vector<bool> linesKeptWithNext(const std::vector<PrintLine>& lines) {
    return lineLinks(lines).keepWithNext;
}

std::vector<PrintLine> reportPrintLines(const ReportBuffer& report) {
    std::vector<PrintLine> out;
    out.reserve(report.reportLineCount);
    for (std::size_t i = 1; i <= report.reportLineCount; ++i)
        out.push_back({report.reportLines[i], report.reportLineStyles[i]});
    return out;
}

double widestLine(const std::vector<PrintLine>& lines) {
    double widest = 0;
    for (const auto& l : lines)
        if (styleScale(l.style) <= 1)
            widest = std::max(widest, static_cast<double>(trimRight(l.text).size()));
    return widest;
}

std::string pageFooter(int n, int m) {
    return "pagina " + std::to_string(n) + " di " + std::to_string(m);
}

ReportPagination paginateReport(const std::vector<PrintLine>& lines, std::string_view project,
                                std::string_view date) {
    ReportPagination out;
    const double widest = widestLine(lines);
    auto fitting = [&](double pageWidth) {
        const double room = pageWidth - 2 * kPageSideMarginPt;
        return widest > 0 ? std::min(kPrintLargestSizePt, room / (kMonospaceAdvance * widest))
                          : kPrintLargestSizePt;
    };
    const double portrait = fitting(kA4WidthPt), across = fitting(kA4HeightPt);
    out.landscape = portrait < kPrintPortraitLeastSizePt && across > portrait;
    out.pageWidthPt = out.landscape ? kA4HeightPt : kA4WidthPt;
    out.pageHeightPt = out.landscape ? kA4WidthPt : kA4HeightPt;
    out.fontSizePt = out.landscape ? across : portrait;
    // A size is kept to hundredths of a point, so that every output draws exactly the same.
    out.fontSizePt = std::floor(out.fontSizePt * 100) / 100;

    const double room = out.pageWidthPt - 2 * kPageSideMarginPt;
    const double bodyTop = kBodyFromTopPt, bodyBottom = out.pageHeightPt - kBodyFromBottomPt;
    // Size and advance of every line: a heading is larger than the lines under it, but never wider than
    // the page.
    std::vector<double> sizes(lines.size()), advances(lines.size());
    std::vector<std::string> texts(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ReportStyleFormat f = reportStyleFormat(lines[i].style);
        texts[i] = trimRight(lines[i].text);
        double size = out.fontSizePt * f.sizePt / kPrintLargestSizePt;
        if (!texts[i].empty()) size = std::min(size, std::floor(room / textWidth(texts[i], 1) * 100) / 100);
        sizes[i] = size;
        advances[i] = kLineSpacing * size;
    }
    const LineLinks links = lineLinks(lines);
    // The lines that go together from i: a title or a table's heading with the line after it.
    auto togetherFrom = [&](std::size_t i) {
        double height = 0;
        std::size_t j = i;
        while (j < lines.size()) {
            height += advances[j];
            if (!links.keepWithNext[j]) break;
            ++j;
        }
        return height;
    };
    double cursor = bodyTop;
    out.pages.emplace_back();
    auto place = [&](std::size_t i) {
        const ReportStyleFormat f = reportStyleFormat(lines[i].style);
        cursor += advances[i];
        return PlacedText{texts[i], kPageSideMarginPt, cursor - (kLineSpacing - 1) * sizes[i], sizes[i],
                          f.bold,   f.italic};
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double together = togetherFrom(i);
        // A line that must not end a page moves on with what follows it, when that fits on a new page.
        const bool full =
            cursor + advances[i] > bodyBottom ||
            (together > advances[i] && cursor + together > bodyBottom && bodyTop + together <= bodyBottom);
        if (full && out.pages.back().lineCount > 0) {
            ReportPage next;
            next.firstLine = static_cast<int>(i);
            out.pages.push_back(std::move(next));
            cursor = bodyTop;
            // A table that goes on from the page before repeats its heading lines.
            if (links.headingOf[i] >= 0 && (i == 0 || links.headingOf[i - 1] == links.headingOf[i]))
                for (int h = 0; h < links.headingCount[i]; ++h)
                    out.pages.back().repeated.push_back(
                        place(static_cast<std::size_t>(links.headingOf[i] + h)));
        }
        ReportPage& page = out.pages.back();
        page.texts.push_back(place(i));
        ++page.lineCount;
    }
    // The repeated headings are drawn after the page's own lines, before the header and the footer.
    for (ReportPage& page : out.pages)
        page.texts.insert(page.texts.end(), page.repeated.begin(), page.repeated.end());

    const int m = static_cast<int>(out.pages.size());
    const double right = out.pageWidthPt - kPageSideMarginPt;
    const std::string dateText(date);
    const double dateWidth = textWidth(dateText, kHeaderSizePt);
    // The project name stops two characters short of the date.
    const auto headerRoom = static_cast<std::size_t>(
        std::max(0.0, (right - kPageSideMarginPt - dateWidth) / (kMonospaceAdvance * kHeaderSizePt) - 2));
    const std::string projectText = cut(project, headerRoom);
    for (int n = 1; n <= m; ++n) {
        ReportPage& page = out.pages[static_cast<std::size_t>(n - 1)];
        page.texts.push_back({projectText, kPageSideMarginPt, kHeaderBaselinePt, kHeaderSizePt, true, false});
        page.texts.push_back({dateText, right - dateWidth, kHeaderBaselinePt, kHeaderSizePt, false, false});
        const std::string footer = pageFooter(n, m);
        page.texts.push_back({footer, (out.pageWidthPt - textWidth(footer, kHeaderSizePt)) / 2,
                              out.pageHeightPt - kFooterBaselineFromBottomPt, kHeaderSizePt, false, false});
        page.ruleX1 = kPageSideMarginPt;
        page.ruleX2 = right;
        page.ruleY = kRuleFromTopPt;
    }
    return out;
}

std::string reportProjectName(const AppState& app) {
    std::string path = trimRight(app.project.projectFileName);
    std::size_t slash = path.find_last_of("/\\");
    if (slash != std::string::npos) path.erase(0, slash + 1);
    if (endsWithUpper(path, ".GEN")) path.resize(path.size() - 4);
    return path.empty() ? std::string("progetto senza nome") : withoutNameBytes(path);
}

std::string todayText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[40];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return text;
}

namespace {

// A number as PDF writes it: at most two decimals, no exponent, and a point whatever the C locale (the
// windows' toolkit takes the user's, whose decimal comma would break the page): printf's "%.2f" of the C
// locale, cut to 31 characters.
std::string pdfNumber(double v) {
    char text[400];
    const char* end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2).ptr;
    std::string s(text, std::min<std::size_t>(static_cast<std::size_t>(end - text), 31));
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// A PDF string of Windows-1252 bytes: ( ) \ escaped, bytes outside printable ASCII as octal escapes.
std::string pdfString(std::string_view text) {
    std::string out = "(";
    for (char ch : text) {
        auto b = static_cast<unsigned char>(ch);
        if (ch == '(' || ch == ')' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 0x20 || b >= 0x7F) {
            if (b < 0x20) continue; // control bytes have no glyph
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", b);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out + ")";
}

int fontIndex(const PlacedText& t) {
    return 1 + (t.bold ? 1 : 0) + (t.italic ? 2 : 0);
}

} // namespace

std::string reportPdf(const ReportPagination& pages, std::string_view title) {
    static const char* const kFonts[] = {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"};
    std::vector<std::string> objects; // object n is objects[n - 1]
    const std::size_t pageCount = pages.pages.size();
    // 1 catalogue, 2 page tree, 3..6 fonts, 7 information, then a page and its content per page.
    const std::size_t firstPage = 8;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    for (std::size_t p = 0; p < pageCount; ++p)
        kids += std::to_string(firstPage + 2 * p) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount) + " >>");
    for (const char* f : kFonts)
        objects.push_back(std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + f +
                          " /Encoding /WinAnsiEncoding >>");
    objects.push_back("<< /Title " + pdfString(title) + " /Producer (brenvik) >>");
    const std::string box =
        "[0 0 " + pdfNumber(pages.pageWidthPt) + " " + pdfNumber(pages.pageHeightPt) + "]";
    for (std::size_t p = 0; p < pageCount; ++p) {
        const ReportPage& page = pages.pages[p];
        std::string content;
        content += "0 G 0.5 w " + pdfNumber(page.ruleX1) + " " + pdfNumber(pages.pageHeightPt - page.ruleY) +
                   " m " + pdfNumber(page.ruleX2) + " " + pdfNumber(pages.pageHeightPt - page.ruleY) +
                   " l S\n";
        content += "0 g\n";
        for (const PlacedText& t : page.texts) {
            if (t.text.empty()) continue;
            content += "BT /F" + std::to_string(fontIndex(t)) + " " + pdfNumber(t.sizePt) + " Tf " +
                       pdfNumber(t.x) + " " + pdfNumber(pages.pageHeightPt - t.y) + " Td " +
                       pdfString(t.text) + " Tj ET\n";
        }
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + box +
                          " /Resources << /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >> /Contents " +
                          std::to_string(firstPage + 2 * p + 1) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                          "endstream");
    }

    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t off : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", off);
        out += entry;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
           " /Root 1 0 R /Info 7 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

} // namespace pdc

// The report writer and what is made of the report: the text, the spreadsheet lines (by columns and by the
// fields seen in a line), the RTF document and the PDF pages. Each input line is a report line; its first
// byte chooses the style, the column widths, a spreadsheet copy or its line fields.
#include <array>
#include <optional>

#include "engine/output/report_pages.h"
#include "engine/output/rtf_writer.h"
#include "engine/state/report_writer.h"
#include "fuzz_support.h"

using namespace pdc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World& w = fuzz::world();
    ReportBuffer& r = w.app->report;
    reportClear(r);
    reportClearColumns(r);
    std::optional<SpreadsheetCopy> copy;
    std::string_view input = fuzz::bytesOf(data, size);
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.empty()) {
            reportLine(r, copy ? &*copy : nullptr, "");
            continue;
        }
        const unsigned char op = static_cast<unsigned char>(line[0]);
        line.remove_prefix(1);
        switch (op % 8) {
        case 0:
            reportStyleHeading(r);
            break;
        case 1:
            reportStyleSubheading(r);
            break;
        case 2:
            reportStyleTitle(r);
            break;
        case 3: {
            std::array<std::uint16_t, 11> widths{};
            for (std::size_t i = 0; i < widths.size() && i < line.size(); ++i)
                widths[i] = static_cast<std::uint16_t>(static_cast<unsigned char>(line[i]) % 40);
            reportSetColumns(r, widths);
            continue;
        }
        case 4:
            if (copy) copy->setLineFields(!line.empty() && line[0] % 2);
            continue;
        case 5:
            if (!copy) {
                copy.emplace(w.path("f.csv"));
            } else {
                copy->save();
                copy.reset();
            }
            continue;
        case 6:
            reportMute(r, !r.reportMuted);
            break;
        default:
            reportStyleNormal(r);
            break;
        }
        reportLine(r, copy ? &*copy : nullptr, line);
    }
    if (copy) fuzz::expected([&] { copy->save(); });
    (void)reportText(r);
    (void)reportSpreadsheetText(r);
    (void)rtfDocument(reportParagraphs(r));
    (void)reportPdf(paginateReport(reportPrintLines(r), "prova", "01/01/2025"), "prova");
    return 0;
}

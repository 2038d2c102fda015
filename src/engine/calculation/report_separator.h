#pragma once

namespace pdc {
struct ReportBuffer;

// Separator between the sections of the calculation report: clears the spreadsheet column widths and
// writes a line of 76 "-".
void reportSeparator(ReportBuffer& report);

} // namespace pdc

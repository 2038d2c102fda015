/*
 * Draws the dashed rule between report sections, after dropping the previous section's column
 * widths.
 */
#include "engine/calculation/report_separator.h"

#include <string>

#include "engine/state/report_writer.h"

namespace pdc {

void reportSeparator(ReportBuffer& report) {
    reportClearColumns(report);
    reportLine(report, std::string(76, '-'));
}

} // namespace pdc

#pragma once
#include "engine/output/report_pages.h"

class QPrinter;

namespace pdc::gui {

// Sets the printer to the pagination's paper: A4, its orientation, coordinates from the paper's corner.
void setUpReportPrinter(QPrinter& printer, const pdc::ReportPagination& pages);

// Paints the pages on the printer (or its PDF file) exactly where the PDF writer puts them, in the
// monospaced report font. Throws when the printer cannot be started.
void paintReportPages(QPrinter& printer, const pdc::ReportPagination& pages);

} // namespace pdc::gui

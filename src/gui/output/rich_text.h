#pragma once
#include <QTextCharFormat>
#include <vector>

#include "engine/output/report_pages.h"
#include "engine/output/rtf_writer.h"
#include "engine/state/report_writer.h"

class QTextDocument;

namespace pdc::gui {

// The character format of a report style: "COURIER NEW" (or its metric-compatible substitute) with the
// style's size, bold, italic and colour.
QTextCharFormat reportCharFormat(std::uint8_t styleCode);

// Replaces the document's content with report lines 1..count, one paragraph each, in their styles.
void fillFromReport(QTextDocument& document, const pdc::ReportBuffer& report);

// The document's paragraphs with their runs and formats (engine text), as the RTF writer takes them; what
// the user edited in the window is included.
std::vector<pdc::RtfParagraph> documentParagraphs(const QTextDocument& document);

// The document's paragraphs as lines to print, each with the report style its format shows (what the
// user edited in the window is included).
std::vector<pdc::PrintLine> documentPrintLines(const QTextDocument& document);

} // namespace pdc::gui

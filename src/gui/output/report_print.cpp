/*
 * Prepares a printer for A4 and paints a report that is already divided into pages, placing rules
 * and texts at the positions the pagination computed in points. setUpReportPrinter has to run
 * before paintReportPages, because orientation and full-page mode settle the coordinates the
 * painter starts with. Nothing is measured or wrapped here, so the layout is wholly the
 * pagination's.
 */
#include "gui/output/report_print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "engine/output/rtf_writer.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "gui/shell/gui_context.h"
#include "gui/shell/print_check.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

void setUpReportPrinter(QPrinter& printer, const pdc::ReportPagination& pages) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(pages.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
}

void paintReportPages(QPrinter& printer, const pdc::ReportPagination& pages) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        printFailed(printer);
        throw pdc::PdcError(pdc::W("Stampa non riuscita: controllare la stampante."));
    }
    // Points to the printer's dots; the pagination counts from the paper's top-left corner.
    const double dots = printer.resolution() / 72.0;
    // The painter starts at the corner of the page rectangle. If that lies 100 dots inside the
    // paper, the shift is -100 and the origin moves to the paper's corner; if the two coincide, it
    // is 0.
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    painter.translate(paper.left() - page.left(), paper.top() - page.top());
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QString family = toQString(pdc::kReportFontName);
    for (std::size_t n = 0; n < pages.pages.size(); ++n) {
        // Starting the painter has already opened the first page, so asking for one here too would
        // put out a blank sheet.
        if (n > 0) printer.newPage();
        const pdc::ReportPage& p = pages.pages[n];
        QPen rule(Qt::black);
        // Half a point: at 600 dots per inch a point is 8.33 dots and the rule about 4.2 dots
        // thick.
        rule.setWidthF(0.5 * dots);
        painter.setPen(rule);
        painter.drawLine(QPointF(p.ruleX1 * dots, p.ruleY * dots), QPointF(p.ruleX2 * dots, p.ruleY * dots));
        painter.setPen(Qt::black);
        for (const pdc::PlacedText& t : p.texts) {
            if (t.text.empty()) continue;
            QFont f = systemFont(family, t.sizePt);
            f.setStyleHint(QFont::TypeWriter);
            f.setFixedPitch(true);
            f.setBold(t.bold);
            f.setItalic(t.italic);
            // The size in the printer's dots, so that each character is as wide as on the PDF page.
            f.setPixelSize(std::max(1, static_cast<int>(std::lround(t.sizePt * dots))));
            painter.setFont(f);
            painter.drawText(QPointF(t.x * dots, t.y * dots), toQString(t.text));
        }
    }
    // Ending the painter closes the print job, so the check for a failure comes after it and not
    // before.
    painter.end();
    printFailed(printer);
}

} // namespace pdc::gui

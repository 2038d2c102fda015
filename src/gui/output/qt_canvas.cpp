/*
 * Turns the base canvas's current pen, brush and font into QPainter settings at the moment of the
 * drawing call, so a change made between two calls takes effect on the next one. The painter is
 * borrowed and has to outlive the canvas. Text is measured and drawn with the same font and the
 * same rewritten numbers, so a layout worked out from the extents matches what appears. fitDrawing
 * belongs before the drawing, since it changes the painter's scale, the reported size and the font
 * resolution together.
 */
#include "gui/output/qt_canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "gui/shell/fonts.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/window_numbers.h"

namespace pdc::gui {

namespace {
QColor qColour(pdc::Rgb c) {
    return QColor(c.r, c.g, c.b);
}
} // namespace

QtCanvas::QtCanvas(QPainter& painter, QSizeF size, double dpi) : painter_(painter), size_(size), dpi_(dpi) {
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::usePen() {
    QPen qp(qColour(pen().colour));
    // A width of 0 would make Qt's cosmetic pen, one pixel wide at any scale; with at least 1 the
    // line scales with the drawing.
    qp.setWidthF(std::max(1, pen().width));
    qp.setCapStyle(Qt::RoundCap);
    qp.setJoinStyle(Qt::RoundJoin);
    painter_.setPen(qp);
}

void QtCanvas::line(double x1, double y1, double x2, double y2) {
    usePen();
    painter_.drawLine(QLineF(x1, y1, x2, y2));
}

namespace {
void applyBrush(QPainter& painter, const pdc::Brush& b) {
    switch (b.style) {
    case pdc::BrushStyle::Clear:
        painter.setBrush(Qt::NoBrush);
        break;
    case pdc::BrushStyle::Solid:
        painter.setBrush(QBrush(qColour(b.colour), Qt::SolidPattern));
        break;
    case pdc::BrushStyle::DiagonalCross:
        // A hatched area shows the hatch lines on white, as a hatched brush on a window does.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::white);
        painter.setBrush(QBrush(qColour(b.colour), Qt::DiagCrossPattern));
        break;
    }
}
} // namespace

void QtCanvas::rectangle(double x1, double y1, double x2, double y2) {
    usePen();
    applyBrush(painter_, brush());
    // The corners may come in either order: (10, 20) and (4, 5) give a rectangle at (4, 5), 6 wide
    // and 15 high.
    painter_.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    // The hatched brush switches to opaque mode; without this the background would also be filled
    // in later drawing.
    painter_.setBackgroundMode(Qt::TransparentMode);
}

void QtCanvas::ellipse(double x1, double y1, double x2, double y2) {
    usePen();
    applyBrush(painter_, brush());
    painter_.drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    painter_.setBackgroundMode(Qt::TransparentMode);
}

QFont QtCanvas::qFont() const {
    QFont f = systemFont(QString::fromStdString(font().name), 12);
    // 12 points at 96 dots per inch are 16 pixels, at 600 they are 100. Qt refuses a pixel size of
    // 0, hence the minimum. This size replaces the 12 given to systemFont.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font().size * dpi_ / 72.0))));
    f.setBold(font().bold);
    f.setItalic(font().italic);
    return f;
}

void QtCanvas::text(double x, double y, std::string_view text) {
    QFont f = qFont();
    painter_.setFont(f);
    painter_.setPen(qColour(font().colour));
    painter_.setBackgroundMode(Qt::TransparentMode);
    // y is the top of the text but drawText wants the baseline, so the ascent is added below.
    QFontMetricsF m(f, painter_.device());
    // The chart's numbers with the user's decimal separator (the DXF export keeps the program's texts).
    painter_.drawText(QPointF(x, y + m.ascent()), shownNumbersIn(toQString(text)));
}

pdc::TextExtent QtCanvas::textExtent(std::string_view text) {
    QFontMetricsF m(qFont(), painter_.device());
    return {m.horizontalAdvance(shownNumbersIn(toQString(text))), m.height()};
}

void QtCanvas::fitDrawing(double width, double height) {
    // Written with "not greater" so that a NaN is refused as well as zero and negative sizes.
    if (!(width > 0) || !(height > 0)) return;
    if (std::fabs(width - size_.width()) < 0.5 && std::fabs(height - size_.height()) < 0.5) return;
    // An 800 x 600 drawing on a 1600 x 900 surface gets min(2, 1.5) = 1.5 and covers 1200 x 900
    // from the top-left corner, leaving 400 free on the right.
    double s = std::min(size_.width() / width, size_.height() / height);
    painter_.scale(s, s);
    // From here sizes are in the drawing's own units, so a second call with the same measures
    // changes nothing.
    size_ = QSizeF(width, height);
    dpi_ = 96;
}

} // namespace pdc::gui

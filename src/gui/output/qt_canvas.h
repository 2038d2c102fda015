#pragma once
#include <QFont>
#include <QSizeF>

#include "engine/output/canvas.h"

class QPainter;

namespace pdc::gui {

// The drawing canvas on a QPainter: the graph window's picture, a printer page (and so a PDF file), or an
// image. Font sizes in points become pixels at dpi dots per inch; the font families are the system's with
// their metric-compatible substitutes.
class QtCanvas : public pdc::Canvas {
  public:
    // size: the drawing surface in the painter's device units.
    QtCanvas(QPainter& painter, QSizeF size, double dpi);

    double width() const override { return size_.width(); }
    double height() const override { return size_.height(); }
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void ellipse(double x1, double y1, double x2, double y2) override;
    void text(double x, double y, std::string_view text) override;
    pdc::TextExtent textExtent(std::string_view text) override;
    // Scales a drawing laid out on width x height screen pixels to fit the surface, keeping its
    // proportions; fonts then keep the size they have on that screen (96 dots per inch).
    void fitDrawing(double width, double height) override;

    // The QFont of the canvas font at the canvas resolution.
    QFont qFont() const;

  private:
    void usePen();
    QPainter& painter_;
    QSizeF size_;
    double dpi_;
};

} // namespace pdc::gui

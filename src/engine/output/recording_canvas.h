#pragma once
#include <string>
#include <vector>

#include "engine/output/canvas.h"

namespace pdc {

// What a drawing primitive was asked to draw, with the pen, brush and font in force.
struct DrawnItem {
    enum class Kind : std::uint8_t { Line, Rectangle, Ellipse, Text, Fit } kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // corners or end points; a text's top-left corner in x1, y1
    std::string text;                      // Windows-1252
    Pen pen;
    Brush brush;
    Font font;
};

// A canvas that keeps every primitive drawn on it, for tests and for inspecting a chart without a
// display. Text extent: a text is 4/3 of the font size high and each character half as wide as high.
class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas(double width, double height) : width_(width), height_(height) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void ellipse(double x1, double y1, double x2, double y2) override;
    void text(double x, double y, std::string_view text) override;
    TextExtent textExtent(std::string_view text) override;
    void fitDrawing(double width, double height) override;

    std::vector<DrawnItem> items;

    // The items of one kind, in drawing order.
    std::vector<DrawnItem> ofKind(DrawnItem::Kind kind) const;
    // The texts drawn, in drawing order.
    std::vector<std::string> texts() const;

  private:
    void add(DrawnItem::Kind kind, double x1, double y1, double x2, double y2, std::string_view text = {});
    double width_, height_;
};

} // namespace pdc

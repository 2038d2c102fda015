#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "output/canvas.h"

namespace pdc {

// DXF colour number of a plot colour index (0 black, 1 blue, 2 green, 3 aqua, 4 red, ... 14 olive).
int dxfColourOfIndex(int index);

// DXF colour number of a canvas colour: red 1, olive 2, green 3, aqua 4, blue 5, fuchsia 6, else 7.
int dxfColourOf(Rgb colour);

// A DXF drawing built in memory: the header, then LINE, CIRCLE and TEXT entities on layer "0", each
// numbered one above the last entity written by the program (the counter is kept by the caller, so the
// numbers count on from one export to the next), then the trailer. Coordinates are drawing units with
// y upwards, written with two decimals; lines end with CR LF.
class DxfDrawing {
  public:
    explicit DxfDrawing(std::uint16_t& entityNumber);

    void line(double x1, double y1, double x2, double y2, int colour);
    void circle(double x, double y, double radius, int colour);
    // A text with its insertion point (left end of the base line) at (x, y); height in drawing units.
    void text(double x, double y, double height, std::string_view text, int colour);

    // The whole file: header, entities and trailer.
    std::string fileBytes() const;

  private:
    void begin(std::string_view type, int colour);
    void item(std::string_view value);
    void coordinate(std::string_view code, double value);

    std::uint16_t& entityNumber_;
    std::string body_;
};

// A canvas that draws into a DXF drawing: lines, rectangle outlines with their hatch lines, circles and
// texts. The canvas is height units high with y downwards, the drawing has y upwards, so each y is
// turned over. A solid brush is not filled (a DXF drawing of lines has no areas).
class DxfCanvas : public Canvas {
  public:
    DxfCanvas(DxfDrawing& drawing, double width, double height)
        : drawing_(drawing), width_(width), height_(height) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void line(double x1, double y1, double x2, double y2) override;
    void rectangle(double x1, double y1, double x2, double y2) override;
    void ellipse(double x1, double y1, double x2, double y2) override;
    void text(double x, double y, std::string_view text) override;
    // A text is 4/3 of the font size high (pixels of a screen font) and each character half as wide.
    TextExtent textExtent(std::string_view text) override;
    void fitDrawing(double, double) override {}

    // Distance between hatch lines of a hatched brush, as on the screen.
    static constexpr double kHatchSpacing = 8;

  private:
    DxfDrawing& drawing_;
    double width_, height_;
};

} // namespace pdc

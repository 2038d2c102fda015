#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/output/canvas.h"

namespace pdc {

// DXF colour number of a plot colour index (0 black 7, 1 blue 5, 2 green 3, 3 aqua 5, 4 red 1, 5 fuchsia 6,
// 7 gray 8, 11 4, 14 olive 2, else 7): black and blue, the first two curves of a chart, stay apart in CAD.
int dxfColourOfIndex(int index);

// Width of a character of a DXF text, in units of its height: generous, so that a CAD program's font
// (its standard one is about this wide, spacing included) never reaches past the extents or a neighbour.
inline constexpr double kDxfCharWidth = 1.0;

// DXF colour number of a canvas colour: red 1, olive 2, green 3, aqua 4, blue 5, fuchsia 6, else 7.
int dxfColourOf(Rgb colour);

// A DXF drawing built in memory: the header, then LINE, CIRCLE and TEXT entities on layer "0", each
// numbered one above the last entity written by the program (the counter is kept by the caller, so the
// numbers count on from one export to the next), then the trailer. Lines end with CR LF.
//
// The drawing is in millimetres on an A4 sheet across (297 x 210 mm): the area the chart is laid out on
// (setArea, in the chart's own units with y upwards) is scaled to the largest size that fits within 11 mm
// of each edge and centred, text heights with it. The header names the units (millimetres) and the
// extents of what is drawn, so a CAD program opens the chart at its paper size. Coordinates are written
// with two decimals.
//
// Texts are measured kDxfCharWidth of their height per character: a text that would reach past the sheet's
// margin is made smaller to fit, and texts on one base line at one height (the labels of an axis) that
// would run into each other are made smaller together until a gap of a fifth of their height parts them.
class DxfDrawing {
  public:
    explicit DxfDrawing(std::uint16_t& entityNumber);

    // The chart's area in its own units: a plot's 500 x 300, a bar chart's screen pixels.
    void setArea(double width, double height);
    // Millimetres per unit of the area.
    double scale() const { return scale_; }

    void line(double x1, double y1, double x2, double y2, int colour);
    void circle(double x, double y, double radius, int colour);
    // A text with its insertion point (left end of the base line) at (x, y); height in drawing units.
    void text(double x, double y, double height, std::string_view text, int colour);

    // The whole file: header, entities and trailer.
    std::string fileBytes() const;

    // A4 across, and the margin kept from each edge, millimetres.
    static constexpr double kSheetWidth = 297, kSheetHeight = 210, kSheetMargin = 11;

  private:
    void begin(std::string_view type, int colour);
    void item(std::string_view value);
    void coordinate(std::string_view code, double value);
    double mmX(double x) const { return offsetX_ + scale_ * x; }
    double mmY(double y) const { return offsetY_ + scale_ * y; }
    void extend(double x, double y);

    // A TEXT entity as asked for, written when the file is made (its height may still shrink).
    struct PendingText {
        double x, y, height;
        std::string text;
        int colour;
        std::uint16_t number;
        std::size_t at; // where in body_ it goes
    };
    void fitTexts(std::vector<PendingText>& texts) const;

    std::uint16_t& entityNumber_;
    std::string body_;
    std::vector<PendingText> texts_;
    double scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    bool drawn_ = false;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0; // extents in millimetres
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

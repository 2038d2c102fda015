#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pdc {

// A colour as red, green and blue intensities 0..255.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kAqua{0, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kFuchsia{255, 0, 255};
inline constexpr Rgb kMaroon{128, 0, 0};
inline constexpr Rgb kGray{128, 128, 128};
inline constexpr Rgb kOlive{128, 128, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// Outline of lines, rectangles and ellipses; width in device units.
struct Pen {
    Rgb colour = kBlack;
    int width = 1;
};

// Filling of rectangles and ellipses: none, plain, or diagonal cross hatch lines in the brush colour.
enum class BrushStyle : std::uint8_t { Clear, Solid, DiagonalCross };
struct Brush {
    Rgb colour = kWhite;
    BrushStyle style = BrushStyle::Solid;
};

// Font of texts; size in points.
struct Font {
    std::string name = "Times New Roman";
    int size = 8;
    Rgb colour = kBlack;
    bool bold = false;
    bool italic = false;
};

// Width and height of a text written in the current font, device units.
struct TextExtent {
    double width = 0;
    double height = 0;
};

// One drawing surface: the graph window, a printer page, an image, a DXF drawing, or a recording for
// tests. Coordinates are device units with x to the right and y downwards from the top-left corner;
// texts are Windows-1252. The canvas keeps its pen, brush and font like a window's canvas does, and
// each primitive uses the ones in force when it is drawn.
class Canvas {
  public:
    virtual ~Canvas() = default;

    // Size of the drawing surface in device units.
    virtual double width() const = 0;
    virtual double height() const = 0;

    const Pen& pen() const { return pen_; }
    const Brush& brush() const { return brush_; }
    const Font& font() const { return font_; }
    void setPen(const Pen& pen) { pen_ = pen; }
    void setPenColour(Rgb colour) { pen_.colour = colour; }
    void setPenWidth(int width) { pen_.width = width; }
    void setBrush(const Brush& brush) { brush_ = brush; }
    void setFont(const Font& font) { font_ = font; }
    void setFontName(std::string_view name) { font_.name = std::string(name); }
    void setFontSize(int size) { font_.size = size; }
    void setFontColour(Rgb colour) { font_.colour = colour; }

    // A straight line between two points.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A rectangle with corners (x1, y1) and (x2, y2), filled with the brush and outlined with the pen.
    virtual void rectangle(double x1, double y1, double x2, double y2) = 0;
    // The ellipse inscribed in the box with corners (x1, y1) and (x2, y2), filled and outlined likewise.
    virtual void ellipse(double x1, double y1, double x2, double y2) = 0;
    // A text with the top-left corner of its box at (x, y), in the font and its colour.
    virtual void text(double x, double y, std::string_view text) = 0;
    // Size the text would take in the current font.
    virtual TextExtent textExtent(std::string_view text) = 0;
    // The drawing that follows was laid out on a surface of width x height units: a canvas of another
    // size shows it scaled to fit, with its proportions and with fonts as on a screen of that size.
    virtual void fitDrawing(double width, double height) = 0;

  private:
    Pen pen_;
    Brush brush_;
    Font font_;
};

} // namespace pdc

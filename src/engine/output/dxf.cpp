#include "output/dxf.h"

#include <algorithm>
#include <cmath>

#include "shell/text.h"

namespace pdc {

int dxfColourOfIndex(int index) {
    switch (index) {
    case 2:
        return 3;
    case 3:
        return 5;
    case 4:
        return 1;
    case 11:
        return 4;
    case 14:
        return 2;
    default:
        return 7;
    }
}

int dxfColourOf(Rgb c) {
    if (c == kRed) return 1;
    if (c == kOlive) return 2;
    if (c == kGreen) return 3;
    if (c == kAqua) return 4;
    if (c == kBlue) return 5;
    if (c == kFuchsia) return 6;
    return 7;
}

DxfDrawing::DxfDrawing(std::uint16_t& entityNumber) : entityNumber_(entityNumber) {}

void DxfDrawing::item(std::string_view value) {
    body_.append(value);
    body_.append("\r\n");
}

void DxfDrawing::coordinate(std::string_view code, double value) {
    item(code);
    item(formatReal(value, 0, 2));
}

void DxfDrawing::begin(std::string_view type, int colour) {
    // The counter is 16 bits wide; after the last number it starts again from 1, as 0 is no entity.
    entityNumber_ = entityNumber_ == 65535 ? 1 : static_cast<std::uint16_t>(entityNumber_ + 1);
    item(type);
    item("  8");
    item("0");
    item(" 62");
    item("     " + std::to_string(colour));
    item("  5");
    item(std::to_string(entityNumber_));
}

void DxfDrawing::line(double x1, double y1, double x2, double y2, int colour) {
    begin("LINE", colour);
    coordinate(" 10", x1);
    coordinate(" 20", y1);
    item(" 30");
    item("0.0");
    coordinate(" 11", x2);
    coordinate(" 21", y2);
    item(" 31");
    item("0.0");
    item("  0");
}

void DxfDrawing::circle(double x, double y, double radius, int colour) {
    begin("CIRCLE", colour);
    coordinate(" 10", x);
    coordinate(" 20", y);
    item(" 30");
    item("0.0");
    coordinate(" 40", radius);
    item("  0");
}

void DxfDrawing::text(double x, double y, double height, std::string_view text, int colour) {
    begin("TEXT", colour);
    coordinate(" 10", x);
    coordinate(" 20", y);
    item(" 30");
    item("0.0");
    item(" 40");
    item(formatReal(height, 4, 1));
    item("  1");
    item(text);
    item("  0");
}

std::string DxfDrawing::fileBytes() const {
    std::string out = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
    out += body_;
    out += "ENDSEC\r\n  0\r\nEOF\r\n";
    return out;
}

void DxfCanvas::line(double x1, double y1, double x2, double y2) {
    drawing_.line(x1, height_ - y1, x2, height_ - y2, dxfColourOf(pen().colour));
}

void DxfCanvas::rectangle(double x1, double y1, double x2, double y2) {
    double left = std::min(x1, x2), right = std::max(x1, x2);
    double bottom = height_ - std::max(y1, y2), top = height_ - std::min(y1, y2);
    if (brush().style == BrushStyle::DiagonalCross && right > left && top > bottom) {
        // Hatch lines at 45 degrees both ways, on a grid fixed to the drawing as a brush pattern is.
        const double s = kHatchSpacing;
        int colour = dxfColourOf(brush().colour);
        // Lines x - y = c.
        for (double k = std::ceil((left - top) / s); k * s <= right - bottom; ++k) {
            double c = k * s;
            double ya = std::max(bottom, left - c), yb = std::min(top, right - c);
            if (yb > ya) drawing_.line(ya + c, ya, yb + c, yb, colour);
        }
        // Lines x + y = c.
        for (double k = std::ceil((left + bottom) / s); k * s <= right + top; ++k) {
            double c = k * s;
            double ya = std::max(bottom, c - right), yb = std::min(top, c - left);
            if (yb > ya) drawing_.line(c - ya, ya, c - yb, yb, colour);
        }
    }
    int colour = dxfColourOf(pen().colour);
    drawing_.line(left, bottom, right, bottom, colour);
    drawing_.line(right, bottom, right, top, colour);
    drawing_.line(right, top, left, top, colour);
    drawing_.line(left, top, left, bottom, colour);
}

void DxfCanvas::ellipse(double x1, double y1, double x2, double y2) {
    double radius = (std::fabs(x2 - x1) + std::fabs(y2 - y1)) / 4;
    drawing_.circle((x1 + x2) / 2, height_ - (y1 + y2) / 2, radius, dxfColourOf(pen().colour));
}

void DxfCanvas::text(double x, double y, std::string_view text) {
    // The box's top-left corner becomes the base line's left end: the base line lies at four fifths of
    // the text height, and the capitals are about as high as the font size.
    TextExtent e = textExtent(text);
    drawing_.text(x, height_ - (y + 0.8 * e.height), font().size, text, dxfColourOf(font().colour));
}

TextExtent DxfCanvas::textExtent(std::string_view text) {
    double h = font().size * 4.0 / 3.0;
    return {static_cast<double>(text.size()) * h / 2, h};
}

} // namespace pdc

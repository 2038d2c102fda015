#include "engine/output/dxf.h"

#include <algorithm>
#include <cmath>

#include "engine/shell/text.h"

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

DxfDrawing::DxfDrawing(std::uint16_t& entityNumber) : entityNumber_(entityNumber) {
    setArea(500, 300);
}

void DxfDrawing::setArea(double width, double height) {
    if (!(width > 0) || !(height > 0)) return;
    const double roomX = kSheetWidth - 2 * kSheetMargin, roomY = kSheetHeight - 2 * kSheetMargin;
    scale_ = std::min(roomX / width, roomY / height);
    offsetX_ = (kSheetWidth - scale_ * width) / 2;
    offsetY_ = (kSheetHeight - scale_ * height) / 2;
}

void DxfDrawing::extend(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    if (!drawn_) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
        drawn_ = true;
        return;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}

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
    x1 = mmX(x1);
    y1 = mmY(y1);
    x2 = mmX(x2);
    y2 = mmY(y2);
    extend(x1, y1);
    extend(x2, y2);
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
    x = mmX(x);
    y = mmY(y);
    radius *= scale_;
    extend(x - radius, y - radius);
    extend(x + radius, y + radius);
    begin("CIRCLE", colour);
    coordinate(" 10", x);
    coordinate(" 20", y);
    item(" 30");
    item("0.0");
    coordinate(" 40", radius);
    item("  0");
}

void DxfDrawing::text(double x, double y, double height, std::string_view text, int colour) {
    x = mmX(x);
    y = mmY(y);
    height *= scale_;
    // A text reaches about as far as its characters, each some 0.6 of its height wide.
    extend(x, y);
    extend(x + 0.6 * height * static_cast<double>(text.size()), y + height);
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
    auto pair = [](std::string& out, std::string_view code, std::string_view value) {
        out.append(code);
        out.append("\r\n");
        out.append(value);
        out.append("\r\n");
    };
    auto point = [&](std::string& out, std::string_view name, double x, double y) {
        pair(out, "  9", name);
        pair(out, " 10", formatReal(x, 0, 2));
        pair(out, " 20", formatReal(y, 0, 2));
        pair(out, " 30", "0.0");
    };
    std::string out;
    pair(out, "  0", "SECTION");
    pair(out, "  2", "HEADER");
    pair(out, "  9", "$ACADVER");
    pair(out, "  1", "AC1009");
    // Drawing units: millimetres, metric.
    pair(out, "  9", "$INSUNITS");
    pair(out, " 70", "     4");
    pair(out, "  9", "$MEASUREMENT");
    pair(out, " 70", "     1");
    // The entities carry numbers (handles): above every number the program writes.
    pair(out, "  9", "$HANDLING");
    pair(out, " 70", "     1");
    pair(out, "  9", "$HANDSEED");
    pair(out, "  5", "100000");
    point(out, "$EXTMIN", drawn_ ? minX_ : 0, drawn_ ? minY_ : 0);
    point(out, "$EXTMAX", drawn_ ? maxX_ : kSheetWidth, drawn_ ? maxY_ : kSheetHeight);
    point(out, "$LIMMIN", 0, 0);
    point(out, "$LIMMAX", kSheetWidth, kSheetHeight);
    pair(out, "  0", "ENDSEC");
    out += "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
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

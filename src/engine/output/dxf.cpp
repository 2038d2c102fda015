#include "engine/output/dxf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/shell/text.h"

namespace pdc {

int dxfColourOfIndex(int index) {
    switch (index) {
    case 1:
        return 5;
    case 5:
        return 6;
    case 7:
        return 8;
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
    // The entity takes its number now, in the order of the drawing; it is written when the file is made.
    entityNumber_ = entityNumber_ == 65535 ? 1 : static_cast<std::uint16_t>(entityNumber_ + 1);
    texts_.push_back(
        {mmX(x), mmY(y), height * scale_, std::string(text), colour, entityNumber_, body_.size()});
}

void DxfDrawing::fitTexts(std::vector<PendingText>& texts) const {
    auto width = [](const PendingText& t) {
        return kDxfCharWidth * t.height * static_cast<double>(t.text.size());
    };
    // A smaller height is written rounded down to the tenth the file keeps, so that it still fits.
    auto shrink = [](PendingText& t, double factor) {
        t.height = std::max(0.1, std::floor(t.height * factor * 10) / 10);
    };
    // Labels of one row: the same base line and height; neighbours part by a fifth of the height.
    std::vector<std::size_t> order(texts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const PendingText &x = texts[a], &y = texts[b];
        if (std::fabs(x.y - y.y) > 1e-6) return x.y < y.y;
        if (std::fabs(x.height - y.height) > 1e-6) return x.height < y.height;
        return x.x < y.x;
    });
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && std::fabs(texts[order[end]].y - texts[order[first]].y) <= 1e-6 &&
               std::fabs(texts[order[end]].height - texts[order[first]].height) <= 1e-6)
            ++end;
        double factor = 1;
        for (std::size_t k = first; k + 1 < end; ++k) {
            const PendingText &a = texts[order[k]], &b = texts[order[k + 1]];
            const double room = b.x - a.x, needed = width(a) + 0.2 * a.height;
            if (needed > room && room > 0) factor = std::min(factor, room / needed);
        }
        if (factor < 1)
            for (std::size_t k = first; k < end; ++k)
                shrink(texts[order[k]], factor);
        first = end;
    }
    // Any two texts that still run into each other (value labels of neighbouring bars at different
    // heights): the left one is made smaller until it ends a gap short of the right one.
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        for (PendingText& a : texts)
            for (const PendingText& b : texts) {
                if (&a == &b || b.x <= a.x) continue;
                const bool across = a.y < b.y + b.height && b.y < a.y + a.height;
                const double room = b.x - a.x;
                if (across && a.x + width(a) + 0.2 * a.height > b.x && room > 0) {
                    const double before = a.height;
                    shrink(a, room / (width(a) + 0.2 * a.height));
                    changed = changed || a.height < before;
                }
            }
        if (!changed) break;
    }
    // Every text within the sheet's margin.
    const double right = kSheetWidth - kSheetMargin / 2;
    for (PendingText& t : texts) {
        const double w = width(t);
        if (t.x + w > right && t.x < right && w > 0) shrink(t, (right - t.x) / w);
    }
}

std::string DxfDrawing::fileBytes() const {
    // The texts, fitted, go into the entities at the places they were drawn.
    std::vector<PendingText> texts = texts_;
    fitTexts(texts);
    double minX = minX_, minY = minY_, maxX = maxX_, maxY = maxY_;
    bool drawn = drawn_;
    std::string body;
    std::size_t from = 0;
    for (const PendingText& t : texts) {
        body.append(body_, from, t.at - from);
        from = t.at;
        // Extents from the height as written.
        const double height = std::strtod(formatReal(t.height, 4, 1).c_str(), nullptr);
        const double w = kDxfCharWidth * height * static_cast<double>(t.text.size());
        for (const auto& [px, py] : {std::pair{t.x, t.y}, std::pair{t.x + w, t.y + height}}) {
            if (!drawn) {
                minX = maxX = px;
                minY = maxY = py;
                drawn = true;
            }
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            minY = std::min(minY, py);
            maxY = std::max(maxY, py);
        }
        auto add = [&](std::string_view v) {
            body.append(v);
            body.append("\r\n");
        };
        add("TEXT");
        add("  8");
        add("0");
        add(" 62");
        add("     " + std::to_string(t.colour));
        add("  5");
        add(std::to_string(t.number));
        add(" 10");
        add(formatReal(t.x, 0, 2));
        add(" 20");
        add(formatReal(t.y, 0, 2));
        add(" 30");
        add("0.0");
        add(" 40");
        add(formatReal(t.height, 4, 1));
        add("  1");
        add(t.text);
        add("  0");
    }
    body.append(body_, from, std::string::npos);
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
    point(out, "$EXTMIN", drawn ? minX : 0, drawn ? minY : 0);
    point(out, "$EXTMAX", drawn ? maxX : kSheetWidth, drawn ? maxY : kSheetHeight);
    point(out, "$LIMMIN", 0, 0);
    point(out, "$LIMMAX", kSheetWidth, kSheetHeight);
    pair(out, "  0", "ENDSEC");
    out += "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
    out += body;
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

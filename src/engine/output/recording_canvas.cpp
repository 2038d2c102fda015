/*
 * Stores each drawing call as an item instead of showing it. The primitives all go through add,
 * which appends to items, and the two queries filter that list without changing it.
 */
#include "engine/output/recording_canvas.h"

namespace pdc {

void RecordingCanvas::add(DrawnItem::Kind kind, double x1, double y1, double x2, double y2,
                          std::string_view text) {
    DrawnItem item;
    item.kind = kind;
    item.x1 = x1;
    item.y1 = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.text = std::string(text);
    // Pen, brush and font are copied per item, so later changes to the canvas leave recorded items
    // as they were.
    item.pen = pen();
    item.brush = brush();
    item.font = font();
    items.push_back(std::move(item));
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2) {
    add(DrawnItem::Kind::Line, x1, y1, x2, y2);
}

void RecordingCanvas::rectangle(double x1, double y1, double x2, double y2) {
    add(DrawnItem::Kind::Rectangle, x1, y1, x2, y2);
}

void RecordingCanvas::ellipse(double x1, double y1, double x2, double y2) {
    add(DrawnItem::Kind::Ellipse, x1, y1, x2, y2);
}

void RecordingCanvas::text(double x, double y, std::string_view text) {
    add(DrawnItem::Kind::Text, x, y, x, y, text);
}

TextExtent RecordingCanvas::textExtent(std::string_view text) {
    // Size 12 gives a height of 16, so "COP" measures 24 wide. Bytes are counted, which suits
    // one-byte Windows-1252 text.
    double h = font().size * 4.0 / 3.0;
    return {static_cast<double>(text.size()) * h / 2, h};
}

void RecordingCanvas::fitDrawing(double width, double height) {
    // Recorded in sequence like a primitive, with the size in x2 and y2.
    add(DrawnItem::Kind::Fit, 0, 0, width, height);
}

std::vector<DrawnItem> RecordingCanvas::ofKind(DrawnItem::Kind kind) const {
    std::vector<DrawnItem> out;
    for (const auto& i : items)
        if (i.kind == kind) out.push_back(i);
    return out;
}

std::vector<std::string> RecordingCanvas::texts() const {
    std::vector<std::string> out;
    for (const auto& i : items)
        if (i.kind == DrawnItem::Kind::Text) out.push_back(i.text);
    return out;
}

} // namespace pdc

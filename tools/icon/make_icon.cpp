// Draws the program's icon: a house on a blue tile with the fan of a heat pump's outdoor unit in it. The
// same few shapes are written as SVG text and painted with QPainter into the PNG sizes of the desktop's
// icon theme, so the scalable and the bitmap icons are one drawing.
//
//   pdc_make_icon OUTDIR   writes OUTDIR/brenvik.svg and OUTDIR/brenvik_N.png for N = 16 ... 512
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kCanvas = 256; // the drawing's own units

// One filled shape of the drawing.
struct Shape {
    enum Kind { roundedRect, polygon, circle, blade } kind;
    QColor fill;
    std::vector<QPointF> points; // roundedRect: top-left, size; polygon: corners; circle/blade: centre
    double a = 0, b = 0,
           angle = 0; // roundedRect: corner radius; circle: radius; blade: half-width, half-length, degrees
};

const QColor kTile("#1d4e89");
const QColor kWhite("#ffffff");
const QColor kWarm("#f39c12");
const QPointF kHub(128, 166);

std::vector<Shape> drawing() {
    std::vector<Shape> s;
    s.push_back({Shape::roundedRect, kTile, {{8, 8}, {240, 240}}, 48});
    s.push_back({Shape::polygon,
                 kWhite,
                 {{36, 126}, {128, 42}, {220, 126}, {194, 126}, {194, 214}, {62, 214}, {62, 126}}});
    s.push_back({Shape::circle, kTile, {kHub}, 40});
    for (double angle : {0.0, 120.0, 240.0})
        s.push_back({Shape::blade, kWarm, {kHub}, 10, 17, angle});
    s.push_back({Shape::circle, kWhite, {kHub}, 7});
    return s;
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string svgOf(const std::vector<Shape>& shapes) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <title>brenvik</title>\n";
    for (const Shape& sh : shapes) {
        const std::string fill = " fill=\"" + sh.fill.name().toStdString() + "\"";
        const QPointF p = sh.points.front();
        switch (sh.kind) {
        case Shape::roundedRect:
            out += "  <rect x=\"" + num(p.x()) + "\" y=\"" + num(p.y()) + "\" width=\"" +
                   num(sh.points[1].x()) + "\" height=\"" + num(sh.points[1].y()) + "\" rx=\"" + num(sh.a) +
                   "\" ry=\"" + num(sh.a) + "\"" + fill + "/>\n";
            break;
        case Shape::polygon: {
            std::string pts;
            for (const QPointF& q : sh.points)
                pts += (pts.empty() ? "" : " ") + num(q.x()) + "," + num(q.y());
            out += "  <polygon points=\"" + pts + "\"" + fill + "/>\n";
            break;
        }
        case Shape::circle:
            out += "  <circle cx=\"" + num(p.x()) + "\" cy=\"" + num(p.y()) + "\" r=\"" + num(sh.a) + "\"" +
                   fill + "/>\n";
            break;
        case Shape::blade:
            // A blade stands above the hub, its centre half a blade away, turned about the hub.
            out += "  <ellipse cx=\"" + num(p.x()) + "\" cy=\"" + num(p.y() - sh.b - 3) + "\" rx=\"" +
                   num(sh.a) + "\" ry=\"" + num(sh.b) + "\"" + fill + " transform=\"rotate(" + num(sh.angle) +
                   " " + num(p.x()) + " " + num(p.y()) + ")\"/>\n";
            break;
        }
    }
    return out + "</svg>\n";
}

QImage imageOf(const std::vector<Shape>& shapes, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kCanvas, size / kCanvas);
    painter.setPen(Qt::NoPen);
    for (const Shape& sh : shapes) {
        painter.setBrush(sh.fill);
        const QPointF p = sh.points.front();
        switch (sh.kind) {
        case Shape::roundedRect:
            painter.drawRoundedRect(QRectF(p, QSizeF(sh.points[1].x(), sh.points[1].y())), sh.a, sh.a);
            break;
        case Shape::polygon:
            painter.drawPolygon(QPolygonF(QList<QPointF>(sh.points.begin(), sh.points.end())));
            break;
        case Shape::circle:
            painter.drawEllipse(p, sh.a, sh.a);
            break;
        case Shape::blade:
            painter.save();
            painter.translate(p);
            painter.rotate(sh.angle);
            painter.drawEllipse(QPointF(0, -sh.b - 3), sh.a, sh.b);
            painter.restore();
            break;
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "uso: pdc_make_icon CARTELLA\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<Shape> shapes = drawing();
    std::ofstream svg(dir + "/brenvik.svg", std::ios::binary);
    svg << svgOf(shapes);
    if (!svg.flush()) {
        std::fprintf(stderr, "pdc_make_icon: impossibile scrivere %s/brenvik.svg\n", dir.c_str());
        return 1;
    }
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        QString name = QString::fromStdString(dir) + QString("/brenvik_%1.png").arg(size);
        if (!imageOf(shapes, size).save(name, "PNG")) {
            std::fprintf(stderr, "pdc_make_icon: impossibile scrivere %s\n", name.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}

// The chart-image module (libbrenvik_immagini.so), loaded by brenvik-calcola only when an image is asked
// for: charts drawn with Qt on an offscreen surface, PNG as the graph window shows the chart, PDF as it
// prints it. The engine's drawing routines come from the program, through the call.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/chart_image_call.h"
#include "engine/state/app_state.h"
#include "gui/output/qt_canvas.h"

namespace pdc {

namespace {

// Fonts and painting need a GUI application; without a display it runs on the offscreen platform.
QtMessageHandler previousHandler = nullptr;

// Qt's remarks about the run-time folder of a session without a desktop say nothing about the chart.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith("QStandardPaths:")) return;
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// A PNG of the image's pixels as 8-bit RGB, each row unfiltered, deflated at level 1. A chart is mostly
// flat colour, which deflate takes quickly as it stands; the filter choice of a general PNG writer cost
// more than all the rest of the image. The pixels are those drawn, at 96 dots per inch.
QByteArray chartPng(const QImage& image) {
    static const auto crcTable = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    auto put32 = [](QByteArray& to, quint32 v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        to.append(b, 4);
    };
    auto chunk = [&](const char* type, const QByteArray& data) {
        put32(png, static_cast<quint32>(data.size()));
        const qsizetype start = png.size();
        png.append(type, 4);
        png.append(data);
        quint32 crc = 0xFFFFFFFFu;
        for (qsizetype i = start; i < png.size(); ++i)
            crc = crcTable[(crc ^ static_cast<quint8>(png[i])) & 0xFF] ^ (crc >> 8);
        put32(png, crc ^ 0xFFFFFFFFu);
    };
    const int w = image.width(), h = image.height();
    QByteArray header;
    put32(header, static_cast<quint32>(w));
    put32(header, static_cast<quint32>(h));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter method, no interlace
    chunk("IHDR", header);
    QByteArray density;
    put32(density, 3780); // 96 dots per inch, in dots per metre
    put32(density, 3780);
    density.append('\x01');
    chunk("pHYs", density);
    QByteArray rows(static_cast<qsizetype>(h) * (3 * w + 1), Qt::Uninitialized);
    char* at = rows.data();
    for (int y = 0; y < h; ++y) {
        *at++ = 0; // filter: none
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            *at++ = static_cast<char>(qRed(line[x]));
            *at++ = static_cast<char>(qGreen(line[x]));
            *at++ = static_cast<char>(qBlue(line[x]));
        }
    }
    // qCompress puts the length before the zlib stream; the stream itself is the image data.
    chunk("IDAT", qCompress(rows, 1).mid(4));
    chunk("IEND", QByteArray());
    return png;
}

void ensureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    previousHandler = qInstallMessageHandler(quietHandler);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "brenvik-calcola";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

bool drawPng(const ChartImageCall& call, AppState& app, std::string& bytes, std::string& error) {
    ensureGuiApplication();
    const int W = app.charts.screenWidth, H = app.charts.screenHeight;
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        gui::QtCanvas canvas(painter, QSizeF(W, H), 96);
        call.paintWindow(app, canvas);
    }
    const QByteArray data = chartPng(image);
    if (data.isEmpty()) {
        error = "impossibile comporre l'immagine PNG del grafico";
        return false;
    }
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

bool drawPdf(const ChartImageCall& call, AppState& app, std::string& bytes, std::string& error) {
    ensureGuiApplication();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setResolution(300);
        writer.setTitle(QString::fromUtf8("grafico"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "impossibile comporre la pagina PDF del grafico";
            return false;
        }
        gui::QtCanvas canvas(painter, QSizeF(writer.width(), writer.height()), writer.logicalDpiY());
        call.print(app, canvas);
        painter.end();
    }
    bytes.assign(data.constData(), static_cast<std::size_t>(data.size()));
    return true;
}

} // namespace

} // namespace pdc

// The module's one entry: 0 with the image in call->bytes, otherwise the reason in call->error.
extern "C" __attribute__((visibility("default"))) int brenvik_chart_image_2(pdc::ChartImageCall* call) {
    if (call->stateSize != sizeof(pdc::AppState)) {
        call->error = "il modulo dei grafici non è di questa versione del programma";
        return 1;
    }
    try {
        bool ok = call->kind == pdc::ChartImageKind::png
                      ? pdc::drawPng(*call, *call->app, call->bytes, call->error)
                      : pdc::drawPdf(*call, *call->app, call->bytes, call->error);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        call->error = e.what();
        return 1;
    }
}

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
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 80 is deflate level 1 for Qt's PNG writer: a chart of flat colours is hardly larger than at
    // the default level 6, and written several times faster. The pixels are the same.
    constexpr int kPngQuality = 80;
    if (!image.save(&buffer, "PNG", kPngQuality)) {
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

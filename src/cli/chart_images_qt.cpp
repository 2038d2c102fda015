// The chart-image module (libbrenvik_immagini.so), loaded by brenvik-calcola only when an image is asked
// for: charts drawn with Qt on an offscreen surface, PNG as the graph window shows the chart, PDF as it
// prints it. The engine's drawing routines come from the program, through the call.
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

bool writePng(const ChartImageCall& call, AppState& app, const std::string& path, std::string& error) {
    ensureGuiApplication();
    const int W = app.charts.screenWidth, H = app.charts.screenHeight;
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        gui::QtCanvas canvas(painter, QSizeF(W, H), 96);
        call.paintWindow(app, canvas);
    }
    if (!image.save(QString::fromStdString(path), "PNG")) {
        error = "impossibile scrivere il file " + path;
        return false;
    }
    return true;
}

bool writePdf(const ChartImageCall& call, AppState& app, const std::string& path, std::string& error) {
    ensureGuiApplication();
    QPdfWriter writer(QString::fromStdString(path));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    writer.setTitle(QString::fromUtf8("grafico"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "impossibile scrivere il file " + path;
        return false;
    }
    gui::QtCanvas canvas(painter, QSizeF(writer.width(), writer.height()), writer.logicalDpiY());
    call.print(app, canvas);
    painter.end();
    return true;
}

} // namespace

} // namespace pdc

// The module's one entry: 0 when the image was written, otherwise the reason in call->error.
extern "C" __attribute__((visibility("default"))) int brenvik_chart_image_1(pdc::ChartImageCall* call) {
    if (call->stateSize != sizeof(pdc::AppState)) {
        call->error = "il modulo dei grafici non è di questa versione del programma";
        return 1;
    }
    try {
        const std::string path = call->path;
        bool ok = call->kind == pdc::ChartImageKind::png
                      ? pdc::writePng(*call, *call->app, path, call->error)
                      : pdc::writePdf(*call, *call->app, path, call->error);
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        call->error = e.what();
        return 1;
    }
}

// Chart images drawn with Qt on an offscreen surface: PNG as the graph window shows the chart, PDF as it
// prints it.
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/chart_images.h"
#include "engine/output/graph_window.h"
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

} // namespace

bool writeChartPng(AppState& app, const std::string& path, std::string& error) {
    ensureGuiApplication();
    const int W = app.charts.screenWidth, H = app.charts.screenHeight;
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        gui::QtCanvas canvas(painter, QSizeF(W, H), 96);
        paintGraphWindow(app, canvas);
    }
    if (!image.save(QString::fromStdString(path), "PNG")) {
        error = "impossibile scrivere il file " + path;
        return false;
    }
    return true;
}

bool writeChartPdf(AppState& app, const std::string& path, std::string& error) {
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
    printChart(app, canvas);
    painter.end();
    return true;
}

} // namespace pdc

/*
 * Shows the engine's current chart on the full screen and offers it for printing and DXF export.
 * Each time the program shows the window, inizia() stores the screen size in the shared app.charts
 * and records the chart in a QPicture, which paintEvent() then replays. Printing and export do not
 * use that picture: they call the engine again for their own output. The constructor also
 * registers the opener in app.charts, and the destructor withdraws it.
 */
#include "gui/output/grafgen.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>

#include "engine/output/graph_window.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "gui/output/qt_canvas.h"
#include "gui/shell/guard.h"
#include "gui/shell/print_check.h"
#include "gui/shell/qt_file_name.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

TForm8::TForm8(Gui& gui, QWidget* parent) : QDialog(parent), gui_(gui) {
    allowMaximized(*this);
    setObjectName("Form8");
    setModal(true);
    setWindowTitle(QString::fromUtf8("  "));
    setFont(systemFont("Times New Roman", 8));
    QFont windowFont = font();
    windowFont.setBold(true);
    windowFont.setItalic(true);
    setFont(windowFont);
    // With this set Qt fills the window with the white chosen below before the chart is drawn on
    // it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Button1 = new QPushButton(QString::fromUtf8("continua"), this);
    Button1->setObjectName("Button1");
    BitBtn2 = new QPushButton(QString::fromUtf8("STAMPA"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn1 = new QPushButton(QString::fromUtf8("dxf"), this);
    BitBtn1->setObjectName("BitBtn1");
    for (QPushButton* b : {Button1, BitBtn2, BitBtn1})
        b->setAutoDefault(false);

    // Wraps a handler so that it runs inside guarded(). The handler is captured by value because
    // the connections outlive this local variable.
    auto guard = [this](auto handler) { return [this, handler] { guarded(gui_.messages(), handler); }; };
    connect(Button1, &QPushButton::clicked, this, guard([this] { termina(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guard([this] { stampagrafico(); }));
    connect(BitBtn1, &QPushButton::clicked, this, guard([this] { faidxf(); }));

    // Charts prepared from now on are laid out for this screen; the engine opens this window to show them.
    QSize screen = gui_.screen();
    gui_.app.charts.screenWidth = screen.width();
    gui_.app.charts.screenHeight = screen.height();
    gui_.app.charts.windows = &opener_;
}

TForm8::~TForm8() {
    // Another window may have registered its own opener since; clearing the pointer without this
    // test would cut that one off.
    if (gui_.app.charts.windows == &opener_) gui_.app.charts.windows = nullptr;
}

void TForm8::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; the recorded picture still serves then.
    if (!event->spontaneous()) guarded(gui_.messages(), [this] { inizia(); });
}

void TForm8::inizia() {
    Button1->setVisible(true);
    BitBtn2->setVisible(true);
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    // Set again at each showing, before the chart is painted, so that the engine's layout and the
    // canvas below use the same size.
    gui_.app.charts.screenWidth = W;
    gui_.app.charts.screenHeight = H;
    // The caption names the chart shown.
    setWindowTitle(toQString(pdc::graphWindowCaption(gui_.app)));

    // The three buttons stand 70 pixels above the bottom edge. Printing and the DXF export stay offered
    // beside "Uscita": users expect to print and export the chart they see.
    const int top = H - 70, height = part(H, 0.04);
    Button1->setText(QString::fromUtf8("Uscita"));
    // On a width of 1000 the buttons cover 50 to 250, 350 to 650 and 750 to 950, so they do not
    // overlap.
    Button1->setGeometry(part(W, 0.35), top, part(W, 0.3), height);
    BitBtn2->setGeometry(part(W, 0.05), top, part(W, 0.2), height);
    BitBtn1->setGeometry(part(W, 0.75), top, part(W, 0.2), height);
    for (QPushButton* b : {Button1, BitBtn2, BitBtn1}) {
        b->setFont(systemFont("Times New Roman", 16));
        b->setVisible(true);
    }

    // Starts from an empty picture so that nothing of an earlier chart remains.
    picture_ = QPicture();
    {
        // The painter lives in its own block: it must finish recording before the picture can be
        // replayed.
        QPainter painter(&picture_);
        QtCanvas canvas(painter, QSizeF(W, H), logicalDpiY());
        pdc::paintGraphWindow(gui_.app, canvas);
    }
    update();
}

void TForm8::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.drawPicture(0, 0, picture_);
}

void TForm8::termina() {
    close();
}

void TForm8::stampagrafico() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromUtf8("grafico"));
    // A chart is wider than high: the page is offered across.
    printer.setPageOrientation(QPageLayout::Landscape);
    // Cancelling the print set-up prints nothing.
    if (!gui_.dialogs.printSetup(this, printer)) return;
    // The drawing is passed as a function and takes its size and resolution from the device it is
    // given, which need not be the printer itself.
    printOrSaveFile(gui_.app, printer, [&](QPagedPaintDevice& device) {
        QPainter painter;
        // If the device cannot be opened nothing is drawn, and the exception takes the place of a
        // silent return.
        if (!painter.begin(&device)) {
            printFailed(printer);
            throw pdc::PdcError(pdc::W("Stampa non riuscita: controllare la stampante."));
        }
        QtCanvas canvas(painter, QSizeF(device.width(), device.height()), device.logicalDpiY());
        pdc::printChart(gui_.app, canvas);
        painter.end();
    });
}

void TForm8::faidxf() {
    QString chosen = gui_.dialogs.saveFileName(this, toQString(gui_.app.folders.projectsFolder), QString(),
                                               QString::fromUtf8("salva come dxf (*.dxf)"));
    // Cancelling the save dialog writes nothing.
    if (chosen.isEmpty()) return;
    exportDxf(chosen);
}

// Kept apart from the dialog, so a chart can be exported to a name that is already known.
void TForm8::exportDxf(const QString& chosenName) {
    pdc::exportChartDxf(gui_.app, toEngineName(chosenName));
}

} // namespace pdc::gui

/*
 * Shows a heat pump's declared data in a bound grid, beside the model's texts and three buttons.
 * inizia() starts the form model, then push() copies its texts into the widgets and layOut()
 * places them from the screen size. The buttons call the model through handle(), and the window
 * closes only when the model answers true.
 */
#include "gui/heatpump/dati_en14825.h"

#include <QLabel>
#include <QPushButton>

#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"
#include "gui/shell/window_numbers.h"

namespace pdc::gui {

namespace {
const QString kVerdana = "verdana";
const QString kCourier = "courier new";
} // namespace

TFormEn14825::TFormEn14825(Gui& gui, int pump, QWidget* parent)
    : FormWindow(gui, parent), model_(gui.app, pump) {
    setObjectName("Form_en14825");
    setModal(true);
    Label1 = makeLabel(this, "Label1", kVerdana, 10);
    Label1->setWordWrap(true);
    Label2 = makeLabel(this, "Label2", kCourier, 11, Qt::blue);
    Label3 = makeLabel(this, "Label3", kCourier, 11, Qt::blue);
    for (QLabel* l : {Label2, Label3})
        l->setWordWrap(true);
    StringGrid1 = new GridView(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setFont(systemFont(kCourier, 10));
    // Only the two value columns are aligned right; column 0 holds the row headings.
    for (int c = 1; c <= 2; ++c)
        StringGrid1->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The grid receives the address of the model's cells, so push() can call showGrid() without
    // handing them over again.
    StringGrid1->bind(&model_.grid); // the headings in row 0 and column 0
    BitBtn1 = makeButton(this, "BitBtn1", kCourier, 12);
    BitBtn2 = makeButton(this, "BitBtn2", kCourier, 12);
    BitBtn3 = makeButton(this, "BitBtn3", kCourier, 12, Qt::red);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { handle([&] { model_.verifica(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        // Starts false, so a memorizza() that ends in an exception leaves the window open.
        bool stored = false;
        handle([&] { stored = model_.memorizza(); });
        if (stored) accept();
    });
}

void TFormEn14825::reject() {
    bool close = false;
    handle([&] { close = model_.esci(); });
    // The base version is named on purpose: a plain reject() would call this method again without
    // end.
    if (close) QDialog::reject();
}

void TFormEn14825::handled() {
    // Row 0 holds headings, so it can stand for "nothing refused". With refusedRow 3 and
    // refusedCol 2 the cursor goes to that cell.
    if (model_.refusedRow == 0) return;
    StringGrid1->setCurrentCell(model_.refusedRow, model_.refusedCol);
    StringGrid1->setFocus();
}

void TFormEn14825::inizia() {
    // The model comes first because push() reads its texts and layOut() its row count; the
    // captions must be set before they are fitted.
    guard([&] { model_.inizia(); });
    guard([&] { push(); });
    guard([&] { layOut(); });
    StringGrid1->setCurrentCell(1, 1);
    StringGrid1->setFocus();
}

void TFormEn14825::push() {
    setWindowTitle(toQString(model_.Caption));
    Label1->setText(toQString(model_.Label1));
    Label2->setText(shownNumbersIn(toQString(model_.Esito[0])));
    Label3->setText(shownNumbersIn(toQString(model_.Esito[1])));
    BitBtn1->setText(toQString(model_.BitBtn1Caption));
    BitBtn2->setText(toQString(model_.BitBtn2Caption));
    BitBtn3->setText(toQString(model_.BitBtn3Caption));
    StringGrid1->showGrid();
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        if (b->width() > 0) fitCaption(*b, kCourier, 12);
}

// The grid on the left, as tall as its 23 rows; the explanation and the recomputed figures on the right;
// the buttons at the bottom right.
void TFormEn14825::layOut() {
    const QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    const int x0 = part(W, 0.01);
    const int rowH = part(H, 0.034);
    StringGrid1->setRowHeights(rowH);
    const int nameW = part(W, 0.16), valueW = part(W, 0.09);
    for (int c = 0; c < 3; ++c)
        StringGrid1->setColumnWidth(c, c == 0 ? nameW : valueW);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // On a screen 1000 high a row is 34, so 23 rows take 782 plus the frame. Beyond 950 the height
    // is cut and the vertical scroll bar appears.
    const int gridH = std::min(model_.grid.rowCount() * rowH + 2 * StringGrid1->frameWidth(), part(H, 0.95));
    StringGrid1->setGeometry(x0, part(H, 0.02), nameW + 2 * valueW + 2 * StringGrid1->frameWidth(), gridH);

    // QRect::right() is the last pixel inside, hence the + 1.
    const int rx = StringGrid1->geometry().right() + 1 + part(W, 0.03), rw = part(W, 0.98) - rx;
    Label1->setGeometry(rx, part(H, 0.02), rw, part(H, 0.12));
    Label2->setGeometry(rx, part(H, 0.16), rw, part(H, 0.10));
    Label3->setGeometry(rx, part(H, 0.27), rw, part(H, 0.10));
    const int by = part(H, 0.86), bh = part(H, 0.07), gap = part(W, 0.01);
    // Three buttons share the width less two gaps: with rw 600 and gap 10 each gets 193.
    const int bw = (rw - 2 * gap) / 3;
    BitBtn2->setGeometry(rx, by, bw, bh);
    BitBtn3->setGeometry(rx + bw + gap, by, bw, bh);
    BitBtn1->setGeometry(rx + 2 * (bw + gap), by, bw, bh);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        fitCaption(*b, kCourier, 12);
}

} // namespace pdc::gui

/*
 * Shows the engine's materials catalogue in an editable grid and passes the three buttons' clicks
 * to the model through handle. Both exits close the window only when the model answers true, and
 * the window's own close button takes the same path as BitBtn1. push refreshes the grid and the
 * title, while handled brings the cursor back to a refused cell.
 */
#include "gui/building/form_materiali.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"

namespace pdc::gui {

Tmateriali::Tmateriali(Gui& gui, QWidget* parent) : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("materiali");
    setModal(true);
    StringGrid1 = new GridView(this);
    StringGrid1->setObjectName("StringGrid1");
    pdc::gui::GridLook look = headedSheet();
    // The name as the catalogue holds it; the numbers short enough for the catalogue's line.
    look.maxLength = [](int col) {
        return col == 1 ? static_cast<int>(pdc::kMaterialNameMax) : kNumberCellMax;
    };
    StringGrid1->bind(&model_.grid, look);
    StringGrid1->setLineWidth(2);
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName("BitBtn3");
    // QDialog lets the Enter key press an auto-default button, which here could leave the window
    // or start a printout.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { esciClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { salvaEdEsciClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { stampaClick(); });
}

void Tmateriali::push() {
    StringGrid1->showGrid();
    setWindowTitle(toQString(model_.caption));
}

// A value refused keeps the cursor, so the user can mend it at once.
void Tmateriali::handled() {
    // Row 0 is the heading, so a refusedRow of 0 means that nothing was refused.
    if (model_.refusedRow > 0) {
        StringGrid1->selectCell(model_.refusedCol, model_.refusedRow);
        StringGrid1->setFocus();
    }
}

void Tmateriali::reject() {
    esciClick();
}

void Tmateriali::inizia() {
    handle([this] {
        layOut();
        model_.inizia();
    });
}

// The escape key would close the window and drop the edits: only the buttons close it.
void Tmateriali::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void Tmateriali::layOut() {
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);

    StringGrid1->setFont(systemFont("courier new", 12));
    StringGrid1->horizontalHeader()->setFont(systemFont("courier new", 12));
    StringGrid1->setSizes(part(W, 0.12), pdc::MaterialiModel::kColumnFactors, H / 30);
    StringGrid1->setGeometry(0, 0, part(W, 0.925), part(H, 0.85));
    StringGrid1->setCurrentCell(0, 1);

    // QRect::bottom is the last row of pixels inside the rectangle, hence the 1 before the gap of
    // 5: a grid 918 pixels high ends at 917, and the buttons start at 923.
    const int top = StringGrid1->geometry().bottom() + 1 + 5;
    const int width = part(W, 0.20), height = part(H, 0.06);
    int left = 2;
    struct Button {
        QPushButton* button;
        const std::string& caption;
    } row[] = {
        {BitBtn1, model_.esciCaption}, {BitBtn2, model_.salvaCaption}, {BitBtn3, model_.stampaCaption}};
    for (const auto& b : row) {
        b.button->setGeometry(left, top, width, height);
        b.button->setText(toQString(b.caption));
        fitCaption(*b.button, "Arial", 16);
        // With buttons 384 pixels wide the three start at 2, 391 and 780.
        left += width + 5;
    }
}

void Tmateriali::esciClick() {
    bool closing = false;
    handle([&] { closing = model_.esciClick(); });
    // The base class's reject is named in full because the one of this class calls esciClick,
    // which would ask the model again.
    if (closing) QDialog::reject();
}

// Works as esciClick does, with the model's saving exit: an answer of false leaves the window
// open.
void Tmateriali::salvaEdEsciClick() {
    bool closing = false;
    handle([&] { closing = model_.salvaEdEsciClick(); });
    if (closing) QDialog::reject();
}

void Tmateriali::stampaClick() {
    // The host opens windows over this one and lasts only until this method returns, so the model
    // must not keep it.
    WindowOpenerOver host(gui_, this);
    handle([&] { model_.stampaClick(host); });
}

} // namespace pdc::gui

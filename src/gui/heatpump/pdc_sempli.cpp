/*
 * Keeps the archive window and its form model in step. Clicks and cell moves are passed to the
 * model through handle() or guard(); pull() gives it the typed name, and push() copies captions,
 * visibility, tables and the radio choice back into the widgets. push() ends with layOut(),
 * because the positions depend on the table sizes and label texts just set. While push() runs,
 * mirroring_ keeps the signals of the radio buttons and of the first two tables from being taken
 * for user events. The window's own ways out, reject() and BitBtn6Click(), close it only if the
 * model agrees.
 */
#include "gui/heatpump/pdc_sempli.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "engine/shell/encoding.h"
#include "engine/state/app_state.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"
#include "gui/shell/window_numbers.h"
#include "gui/viewers/browser_unit.h"

namespace pdc::gui {

namespace {

// The parent given to these three helpers owns the widget and deletes it, so nothing here has to.
QLabel* newLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

GridView* newGrid(QWidget* parent, const char* name) {
    auto* grid = new GridView(parent);
    grid->setObjectName(name);
    // No scroll bars are needed because sizeGrid() makes the table as large as all its cells
    // together.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

QPushButton* newButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so without this Enter in the name field could
    // click one of them.
    button->setAutoDefault(false);
    return button;
}

void setRed(QLabel* label) {
    // The palette is copied and only the text colour changed, so the label keeps its other
    // colours.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(p);
}

// How a model grid shows: row 0 and column 0 are cells of the grid, as the headings of a string grid are;
// values derived from others are shown on the window's colour and cannot be typed over.
GridLook lookOf(const pdc::FormGrid& grid) {
    GridLook look;
    look.fixedCols = grid.fixedCols;
    look.fixedRows = grid.fixedRows;
    // The function outlives this call, so it holds copies of the flag and the locked rows, not
    // references to the grid. With editable true and row 3 locked, row 2 takes typing and row 3
    // does not; with editable false no cell does. The column plays no part.
    look.editable = [editable = grid.editable, locked = grid.lockedRows](int, int row) {
        return editable && std::find(locked.begin(), locked.end(), row) == locked.end();
    };
    look.shadeLocked = true;
    return look;
}

// A model grid into its table: the texts, which cells take typing, and whether it shows at all. As in a
// string grid, the cell under the cursor is never a heading.
void showFormGrid(GridView& table, pdc::FormGrid& grid) {
    // The look is built again at each call, so a change in the locked rows or heading counts takes
    // effect with the next push(). Binding comes first because the heading counts that the cursor
    // must respect arrive with the look.
    table.bind(&grid.cells, lookOf(grid));
    table.keepCursorOffHeadings();
    table.setVisible(grid.visible);
}

// Copies a caption and visibility to a widget of either kind. qobject_cast gives null for the
// wrong type, so one branch at most applies; only label texts go through shownNumbersIn().
void mirrorControl(QWidget& widget, const pdc::FormControl& control) {
    if (auto* label = qobject_cast<QLabel*>(&widget))
        label->setText(shownNumbersIn(toQString(control.caption)));
    if (auto* button = qobject_cast<QPushButton*>(&widget)) button->setText(toQString(control.caption));
    widget.setVisible(control.visible);
}

// The size of a table whose cells are all shown: colCount columns of colWidth, rows of rowHeight.
void sizeGrid(GridView& table, int left, int top, int colWidth, int rowHeight, const QFont& font) {
    table.setFont(font);
    // The counts are read from the table itself, so it must already be bound to its cells; push()
    // sees to that by calling showFormGrid() before layOut().
    for (int c = 0; c < table.columnCount(); ++c)
        table.setColumnWidth(c, colWidth);
    for (int r = 0; r < table.rowCount(); ++r)
        table.setRowHeight(r, rowHeight);
    // The frame takes room on both sides. Three columns of 75 and eleven rows of 36 with a frame
    // of 1 give 227 by 398; without the addition the last row and column would be clipped.
    const int frame = 2 * table.frameWidth();
    table.setGeometry(left, top, table.columnCount() * colWidth + frame,
                      table.rowCount() * rowHeight + frame);
}

} // namespace

TForm4::TForm4(Gui& gui, QWidget* parent) : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("Form4");
    setModal(true);
    // Closing only hides the window; the object lives until its owner destroys it.
    setAttribute(Qt::WA_DeleteOnClose, false);

    Label1 = newLabel(this, "Label1");
    Label2 = newLabel(this, "Label2");
    Label3 = newLabel(this, "Label3");
    Label4 = newLabel(this, "Label4");
    Label5 = newLabel(this, "Label5");
    Label6 = newLabel(this, "Label6");
    Label8 = newLabel(this, "Label8");
    setRed(Label4);
    setRed(Label5);
    StringGrid1 = newGrid(this, "StringGrid1");
    StringGrid2 = newGrid(this, "StringGrid2");
    StringGrid3 = newGrid(this, "StringGrid3");
    StringGrid4 = newGrid(this, "StringGrid4");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // The length limit and the validator take the same constant and have to change together.
    Edit1->setMaxLength(static_cast<int>(pdc::kNameMax));
    Edit1->setValidator(new EngineTextValidator(static_cast<int>(pdc::kNameMax), Edit1));

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName("RadioGroup1");
    // The group gives the buttons the ids 0 and 1, the same numbering that vai_commutazione()
    // receives and that push() compares with itemIndex.
    radioButtons_ = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        RadioItem[i] = new QRadioButton(RadioGroup1);
        RadioItem[i]->setObjectName(QString("RadioItem%1").arg(i));
        radioButtons_->addButton(RadioItem[i], i);
    }

    BitBtn1 = newButton(this, "BitBtn1");
    BitBtn2 = newButton(this, "BitBtn2");
    BitBtn3 = newButton(this, "BitBtn3");
    BitBtn4 = newButton(this, "BitBtn4");
    BitBtn5 = newButton(this, "BitBtn5");
    BitBtn6 = newButton(this, "BitBtn6");
    BitBtn7 = newButton(this, "BitBtn7");
    BitBtn8 = newButton(this, "BitBtn8");
    LabelEn14825 = newLabel(this, "LabelEn14825");
    LabelEn14825->setWordWrap(true);
    BitBtnEn14825 = newButton(this, "BitBtnEn14825");

    // "Esci", the close button and Esc all leave through reject(), which asks about unsaved changes.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { avanti(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { indietro(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { vai_help(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(BitBtnEn14825, &QPushButton::clicked, this, [this] { handle([&] { model_.datiEn14825(); }); });
    connect(radioButtons_, &QButtonGroup::idClicked, this, [this](int id) {
        if (!mirroring_) vai_commutazione(id);
    });
    // Both signals are needed: moving by keyboard changes the current cell without a click, and
    // clicking the cell already current does not change it. A click on another cell raises both,
    // so seleziona() may run twice for it.
    for (GridView* grid : {StringGrid1, StringGrid2}) {
        connect(grid, &QTableWidget::cellClicked, this, [this](int row, int col) {
            if (!mirroring_) seleziona(col, row);
        });
        connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
            // Qt reports row and column as -1 when there is no current cell; that must not reach
            // the model as a selection.
            if (!mirroring_ && row >= 0 && col >= 0) seleziona(col, row);
        });
    }

    // opener_ is declared after model_ and so is built after it. Its address is handed over here,
    // when both exist.
    model_.opener = &opener_;
}

// The model must be started before push() reads it. No separate layout step is needed, since
// push() does the placing itself.
void TForm4::inizia() {
    guard([&] { model_.inizia(); });
    guard([&] { push(); });
}

void TForm4::avanti() {
    handle([&] { model_.avanti(); });
}
void TForm4::indietro() {
    handle([&] { model_.indietro(); });
}
void TForm4::BitBtn3Click() {
    handle([&] { model_.BitBtn3Click(); });
}
void TForm4::BitBtn8Click() {
    handle([&] { model_.BitBtn8Click(); });
}
void TForm4::vai_commutazione(int item) {
    handle([&] { model_.vai_commutazione(item); });
}
void TForm4::vai_help() {
    handle([&] { model_.vai_help(); });
}
// The column comes first here, while the Qt signals give the row first; the two are both int, so
// the compiler would not notice a swap.
void TForm4::seleziona(int col, int row) {
    guard([&] { model_.seleziona(col, row); });
}

void TForm4::reject() {
    // Stays false if the model's call ends in an exception, so the window remains open with its
    // contents.
    bool close = false;
    handle([&] { close = model_.BitBtn1Click(); });
    if (close) QDialog::reject();
}

void TForm4::BitBtn6Click() {
    bool close = false;
    handle([&] { close = model_.BitBtn6Click(); });
    // Closes with accept() and not reject(): the dialog result is then Accepted, and the model's
    // question in BitBtn1Click() is not reached.
    if (close) accept();
}

void TForm4::pull() {
    // Only the name has to be fetched. The tables are bound to the model's own cells, and the
    // radio choice arrives through vai_commutazione().
    model_.Edit1 = toEngineText(Edit1->text());
}

void TForm4::push() {
    // Raised before any widget is touched: binding a table or moving its cursor can change the
    // current cell, which would call seleziona() halfway through the filling. It is lowered on the
    // last line, so no early return may be added in between.
    mirroring_ = true;
    setWindowTitle(toQString(model_.Caption));
    // A label or button missing from this table would never get its caption or visibility from the
    // model.
    const std::pair<QWidget*, const pdc::FormControl*> controls[] = {{Label1, &model_.Label1},
                                                                     {Label2, &model_.Label2},
                                                                     {Label3, &model_.Label3},
                                                                     {Label4, &model_.Label4},
                                                                     {Label5, &model_.Label5},
                                                                     {Label6, &model_.Label6},
                                                                     {Label8, &model_.Label8},
                                                                     {BitBtn1, &model_.BitBtn1},
                                                                     {BitBtn2, &model_.BitBtn2},
                                                                     {BitBtn3, &model_.BitBtn3},
                                                                     {BitBtn4, &model_.BitBtn4},
                                                                     {BitBtn5, &model_.BitBtn5},
                                                                     {BitBtn6, &model_.BitBtn6},
                                                                     {BitBtn7, &model_.BitBtn7},
                                                                     {BitBtn8, &model_.BitBtn8},
                                                                     {LabelEn14825, &model_.LabelEn14825},
                                                                     {BitBtnEn14825, &model_.BitBtnEn14825}};
    for (const auto& [widget, control] : controls)
        mirrorControl(*widget, *control);
    showFormGrid(*StringGrid1, model_.StringGrid1);
    showFormGrid(*StringGrid2, model_.StringGrid2);
    showFormGrid(*StringGrid3, model_.StringGrid3);
    showFormGrid(*StringGrid4, model_.StringGrid4);
    // This replaces whatever is in the field, so typed text that pull() has not yet taken is lost
    // here.
    Edit1->setText(toQString(model_.Edit1));

    RadioGroup1->setTitle(toQString(model_.RadioGroup1.caption));
    RadioGroup1->setVisible(model_.RadioGroup1.visible);
    // No item is checked on an empty slot: an exclusive group cannot show that, so it is lifted meanwhile.
    radioButtons_->setExclusive(false);
    for (int i = 0; i < 2; ++i) {
        RadioItem[i]->setText(toQString(model_.RadioGroup1.items[static_cast<std::size_t>(i)]));
        // With itemIndex 1 the second item alone is checked; a value other than 0 and 1 leaves
        // both unchecked.
        RadioItem[i]->setChecked(model_.RadioGroup1.itemIndex == i);
    }
    radioButtons_->setExclusive(true);
    // Comes after the filling because table sizes follow the row and column counts, and label
    // sizes follow their texts.
    layOut();
    mirroring_ = false;
}

// Everything is placed from the screen size: grid rows a thirtieth of its height, the power and COP tables
// side by side on the left, the element's name, counter, table type and values at 7 °C on the right, the
// buttons in one row at the bottom.
void TForm4::layOut() {
    const QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);

    const int rowH = part(H, 1.0 / 30);
    QFont gridFont = systemFont("courier new", 10);
    // The text follows the row height: a screen 1080 high gives rows of 36 and letters of about 21
    // pixels. The floor of 8 matters on very low screens, where a row of 10 would give only 6.
    gridFont.setPixelSize(std::max(8, part(rowH, 0.6)));
    const QFont heading = systemFont("verdana", 16);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label6, Label8}) {
        l->setFont(heading);
        // A label keeps its old size when its font or text changes. The sizes must be right before
        // the tables below are placed from the labels' bottom edges.
        l->adjustSize();
    }
    Label2->setFont(systemFont("verdana", 18));
    Label2->adjustSize();

    const int left = part(W, 0.01);
    const int labelTop = part(H, 0.02);
    const int gridTop = part(H, 0.07);
    const bool classes = model_.mode() == 3;

    // The part-load classes of mode 3 get wider columns than the heat pumps.
    const int colW = classes ? part(W, 0.10) : part(W, 0.075);
    sizeGrid(*StringGrid1, left, gridTop, colW, rowH, gridFont);
    Label2->move(left, labelTop);
    // The second table starts where the first ends, so the first must be sized before this line.
    // On a width of 1000, four columns of 75 with a frame of 1 end at 312, and the second starts
    // at 332.
    const int secondLeft = StringGrid1->geometry().right() + 1 + part(W, 0.02);
    sizeGrid(*StringGrid2, secondLeft, gridTop, colW, rowH, gridFont);
    Label3->move(secondLeft, labelTop);

    const int panelLeft = part(W, 0.66);
    const int panelWidth = part(W, 0.32);
    Label1->move(panelLeft, labelTop);
    Edit1->setFont(systemFont("verdana", 14));
    // The field is a table row high, or higher if the font needs it, with 8 pixels to spare around
    // the text.
    Edit1->setGeometry(panelLeft, gridTop, panelWidth,
                       std::max(rowH, QFontMetrics(Edit1->font()).height() + 8));
    Label4->move(panelLeft, Edit1->geometry().bottom() + 1 + part(H, 0.02));
    RadioGroup1->setFont(systemFont("verdana", 12));
    RadioGroup1->setGeometry(panelLeft, part(H, 0.20), panelWidth, part(H, 0.12));
    // The title line is taken off and the rest halved: a box of 120 with a title of 20 gives items
    // of 50, at 20 and 70. These positions count from the box, which is the items' parent, not
    // from the window.
    const int itemH = (RadioGroup1->height() - QFontMetrics(RadioGroup1->font()).height()) / 2;
    for (int i = 0; i < 2; ++i)
        RadioItem[i]->setGeometry(10, QFontMetrics(RadioGroup1->font()).height() + i * itemH, panelWidth - 20,
                                  itemH);

    const int smallColW = part(W, 0.075);
    Label6->move(panelLeft, part(H, 0.35));
    // From here to BitBtn8 each item is placed from the bottom edge of the one before, so the
    // order of these calls matters and a longer table moves down all that follows.
    sizeGrid(*StringGrid3, panelLeft, Label6->geometry().bottom() + 1 + part(H, 0.01), smallColW, rowH,
             gridFont);
    Label8->move(panelLeft, StringGrid3->geometry().bottom() + 1 + part(H, 0.02));
    sizeGrid(*StringGrid4, panelLeft, Label8->geometry().bottom() + 1 + part(H, 0.01), smallColW, rowH,
             gridFont);
    const int calcTop = StringGrid4->geometry().bottom() + 1 + part(H, 0.03);
    BitBtn8->setGeometry(panelLeft, calcTop, part(W, 0.15), part(H, 0.065));
    fitCaption(*BitBtn8, "verdana", 14);

    // The declared EN 14825 data at the foot of the right-hand panel.
    LabelEn14825->setFont(systemFont("verdana", 9));
    // These two stand at fixed heights and do not move with the tables, so the items above must
    // end before 70% of the screen height.
    LabelEn14825->setGeometry(panelLeft, part(H, 0.70), panelWidth, part(H, 0.065));
    BitBtnEn14825->setGeometry(panelLeft, part(H, 0.77), part(W, 0.15), part(H, 0.06));
    fitCaption(*BitBtnEn14825, "verdana", 14);

    const int buttonTop = part(H, 0.86);
    Label5->setFont(systemFont("verdana", 12));
    Label5->adjustSize();
    // Placed upwards from the buttons, so its height must be known first. On a height of 1000,
    // with a label 20 high, its top is 860 - 20 - 20 = 820.
    Label5->move(left, buttonTop - Label5->height() - part(H, 0.02));

    // One row: Indietro, Avanti, grafico, Esci e salva, Esci, Documentazione.
    const int buttonW = part(W, 0.15), buttonH = part(H, 0.075), gap = part(W, 0.01);
    int x = left;
    // On a width of 1000 the six start at 10, 170, 330, 490, 650 and 810. A hidden button keeps
    // its place, so the others do not shift when the model hides one.
    for (QPushButton* b : {BitBtn5, BitBtn4, BitBtn3, BitBtn6, BitBtn1, BitBtn7}) {
        b->setGeometry(x, buttonTop, buttonW, buttonH);
        fitCaption(*b, "verdana", 16);
        x += buttonW + gap;
    }
    BitBtn2->setGeometry(x, buttonTop, buttonW, buttonH);
}

} // namespace pdc::gui

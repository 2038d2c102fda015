/*
 * Shows the engine's heat-loss sheet in a grid with an element list, and passes clicks and cell
 * selections to the model through handle. The model holds the data and the captions; push copies
 * its state to the widgets, and handled brings the cursor back to a refused cell. The ways out go
 * through closeIf, where the model decides whether the window may close. On activation the layout
 * comes before the loading of the sheet.
 */
#include "gui/building/form_edificio.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <functional>

#include "engine/state/app_state.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"

namespace pdc::gui {

Tform_fabbr::Tform_fabbr(Gui& gui, QWidget* parent) : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("form_fabbr");
    setModal(true);
    StringGrid1 = new GridView(this);
    StringGrid1->setObjectName("StringGrid1");
    pdc::gui::GridLook look = headedSheet();
    // The description as the sheet's file holds it, the orientation's letters, the numbers short enough for
    // the file's line.
    look.maxLength = [](int col) {
        return col == 1   ? static_cast<int>(pdc::kSheetDescriptionMax)
               : col == 4 ? static_cast<int>(pdc::kSheetOrientationMax)
                          : kNumberCellMax;
    };
    StringGrid1->bind(&model_.grid(), look);
    StringGrid1->onCellSelected = [this](int col, int row) { handle([&] { model_.selectCell(col, row); }); };

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setUniformItemSizes(true);
    // A line longer than the list loses its middle, not its K; the whole line is its tooltip.
    showLinesWhole(*ListBox1);
    // List rows count from 0 and the model's elements from 1, so a click on the first line calls
    // elementClick(1).
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { handle([&] { model_.elementClick(ListBox1->row(item) + 1); }); });

    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");
    // Qt sends clicked for the user's clicks but not for setChecked, so refreshing the box does
    // not call the model.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this](bool ticked) { handle([&] { model_.checkBoxClick(ticked); }); });
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");

    QPushButton** buttons[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6, &BitBtn7};
    // The array holds the addresses of the members, so one loop can create them: i = 0 fills
    // BitBtn1 and gives it that object name. Auto-default is off because QDialog lets the Enter
    // key press such a button.
    for (int i = 0; i < 7; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(QString("BitBtn%1").arg(i + 1));
        (*buttons[i])->setAutoDefault(false);
    }
    // The action is copied into the connection, since the parameter no longer exists when the
    // click comes.
    auto bind = [this](QPushButton* b, std::function<void()> action) {
        connect(b, &QPushButton::clicked, this, [this, action] { handle(action); });
    };
    connect(BitBtn1, &QPushButton::clicked, this, [this] { closeIf(&pdc::FormFabbrModel::esciESalvaClick); });
    bind(BitBtn2, [this] {
        // The host exists only while this action runs, so the model may use it during the
        // calculation but must not keep it.
        WindowOpenerOver host(gui_, this);
        model_.calcolaClick(host);
    });
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { closeIf(&pdc::FormFabbrModel::esciSenzaSalvareClick); });
    bind(BitBtn4, [this] { model_.cancelloRigaClick(); });
    bind(BitBtn5, [this] { model_.inseriscoRigaClick(); });
    bind(BitBtn6, [this] { model_.stampaClick(); });
    bind(BitBtn7, [this] {
        WindowOpenerOver host(gui_, this);
        model_.helpClick(host);
    });
}

// A value refused keeps the cursor, so the user can mend it at once.
void Tform_fabbr::handled() {
    // Row 0 is the heading, so a refusedRow of 0 means that no value was refused, and the cursor
    // stays where it is.
    if (model_.refusedRow > 0) {
        StringGrid1->selectCell(model_.refusedCol, model_.refusedRow);
        StringGrid1->setFocus();
    }
}

// Runs one of the model's exit handlers and closes the window only if it answers true; closing
// starts as false, so without an answer the window stays open. The base class's reject is called
// by its full name because the one of this class leads back here and would ask the model again.
void Tform_fabbr::closeIf(bool (pdc::FormFabbrModel::*handler)()) {
    bool closing = false;
    handle([&] { closing = (model_.*handler)(); });
    if (closing) QDialog::reject();
}

// QDialog turns the window's close button into a call of reject, so closing that way has the same
// effect as BitBtn3.
void Tform_fabbr::reject() {
    closeIf(&pdc::FormFabbrModel::esciSenzaSalvareClick);
}

// The escape key would close the window and drop the sheet's edits: only the buttons close it.
void Tform_fabbr::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void Tform_fabbr::inizia() {
    handle([this] {
        // The layout goes first because it gives the model elementLineRoom, which is then in place
        // when the sheet is loaded.
        layOut();
        model_.inizia();
    });
    // The window is kept between openings, so the cursor and the scroll position are put back to
    // the first row under the heading each time.
    StringGrid1->selectCell(1, 1);
    StringGrid1->scrollToTop();
}

void Tform_fabbr::layOut() {
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    setWindowTitle(toQString(model_.caption));
    const int margin = part(W, 0.01);

    // The grid: 21 rows of a twenty-sixth of the screen height, wide enough for its eight columns.
    const int rowHeight = H / 26;
    StringGrid1->setFont(systemFont("courier new", 16));
    StringGrid1->horizontalHeader()->setFont(systemFont("courier new", 16));
    StringGrid1->setSizes(W / 5, pdc::FormFabbrModel::kColumnFactors, rowHeight);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The width is added up from the columns as setSizes left them, so this must come after it.
    // The frame counts on both sides, and the vertical scroll bar is included because it is always
    // shown. The horizontal bar can stay off, as the columns fit.
    int gridWidth = 2 * StringGrid1->frameWidth() + StringGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        gridWidth += StringGrid1->columnWidth(c);
    // On a screen 1080 pixels high a row takes 1080 / 26 = 41 pixels, and the grid 21 * 41 = 861.
    StringGrid1->setGeometry(0, 0, gridWidth, 21 * rowHeight);

    // Beside the grid: the element list.
    const int listLeft = gridWidth + margin;
    ListBox1->setFont(systemFont("courier new", 14));
    ListBox1->setGeometry(listLeft, 0, W - listLeft - margin, 21 * rowHeight);
    // Measured after the font and the geometry are set, so that it describes the list as it is
    // shown.
    model_.elementLineRoom = lineRoom(*ListBox1);

    // Under the grid: the check box and its label, then one row of seven buttons.
    const int checkTop = 21 * rowHeight + part(H, 0.01), checkHeight = part(H, 0.045);
    CheckBox1->setFont(systemFont("Arial", 12));
    CheckBox1->setText(toQString(model_.checkBoxCaption));
    CheckBox1->setGeometry(margin, checkTop, part(W, 0.60), checkHeight);
    Label1->setFont(systemFont("Arial", 12));
    Label1->setText(toQString(model_.label));
    Label1->setGeometry(margin + part(W, 0.62), checkTop, part(W, 0.15), checkHeight);

    struct Button {
        QPushButton* button;
        const std::string& caption;
    } buttons[] = {{BitBtn1, model_.esciESalvaCaption},
                   {BitBtn2, model_.calcolaCaption},
                   {BitBtn3, model_.esciSenzaSalvareCaption},
                   {BitBtn4, model_.cancelloRigaCaption},
                   {BitBtn5, model_.inseriscoRigaCaption},
                   {BitBtn6, model_.stampaCaption},
                   {BitBtn7, model_.helpCaption}};
    const int buttonTop = checkTop + checkHeight + part(H, 0.01);
    // Seven buttons have six gaps of 5 pixels between them. With W = 1920 and a margin of 19 each
    // button is (1920 - 38 - 30) / 7 = 264 pixels wide, and the remainder stays free at the right.
    const int buttonWidth = (W - 2 * margin - 6 * 5) / 7, buttonHeight = part(H, 0.065);
    for (int i = 0; i < 7; ++i) {
        buttons[i].button->setGeometry(margin + i * (buttonWidth + 5), buttonTop, buttonWidth, buttonHeight);
        buttons[i].button->setText(toQString(buttons[i].caption));
        fitCaption(*buttons[i].button, "Arial", 12);
    }
}

void Tform_fabbr::push() {
    StringGrid1->showGrid();
    mirrorLines(*ListBox1, model_.elementList);
    setTips(*ListBox1, model_.elementTips);
    // The tick is taken from the application's interface state. The blocker silences the box until
    // the end of the method, so this change does not pass for one made by the user.
    const QSignalBlocker block(CheckBox1);
    CheckBox1->setChecked(gui_.app.ui.buildingSheetChecked);
}

} // namespace pdc::gui

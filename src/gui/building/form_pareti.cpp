/*
 * Fits a modal, screen-filling window over a KappaModel, which holds the wall being edited, the
 * two lists and the captions. Clicks and cell moves become model calls wrapped in handle(), while
 * push() copies the model's state back into the widgets and handled() returns the cursor to a
 * refused cell. The name field alone writes straight into the model, with showingModel_ telling
 * typing from the window's own update. On activation layOut() runs before model_.inizia(), so the
 * model already knows how wide an element line may be. The exit buttons and reject() all pass
 * through closeIf(), which closes only when the model's handler returns true.
 */
#include "gui/building/form_pareti.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"

namespace pdc::gui {

namespace {

// Builds an empty group box with three radio buttons and hands the button group and the buttons
// back through the reference parameters. The box is the parent of them all, so they are destroyed
// with it. Texts and positions are left to layOut().
QGroupBox* radioGroup(QWidget* parent, const char* name, QButtonGroup*& group,
                      std::array<QRadioButton*, 3>& items) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    group = new QButtonGroup(box);
    for (int i = 0; i < 3; ++i) {
        items[i] = new QRadioButton(box);
        // Ids run from 1 to 3 because the model counts its choices from 1; push() subtracts 1
        // again to find the button.
        group->addButton(items[i], i + 1);
    }
    return box;
}

} // namespace

Tkappa::Tkappa(Gui& gui, QWidget* parent) : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("kappa");
    setModal(true);
    StringGrid1 = new GridView(this);
    StringGrid1->setObjectName("StringGrid1");
    // Rows 9 and 10 show the surface resistance and the result: they take no typing.
    StringGrid1->bind(&model_.editor.grid,
                      headedSheet([](int, int row) { return row <= static_cast<int>(pdc::kWallLayers); }));
    // The grid reports every change of current cell here, so the model's current row follows the
    // keyboard as well as the mouse.
    StringGrid1->onCellSelected = [this](int col, int row) { handle([&] { model_.selectCell(col, row); }); };

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName("ListBox2");
    // A line longer than its list loses its middle, not its K; the whole line is its tooltip.
    for (QListWidget* l : {ListBox1, ListBox2}) {
        l->setUniformItemSizes(true);
        showLinesWhole(*l);
    }
    // List rows count from 0 and the model's lines from 1: a click on the first material calls
    // materialClick(1). The element list below does the same.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        handle([&] { model_.materialClick(ListBox1->row(item) + 1); });
    });
    connect(ListBox2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { handle([&] { model_.elementClick(ListBox2->row(item) + 1); }); });

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

    RadioGroup1 = radioGroup(this, "RadioGroup1", positionGroup_, positionItems);
    RadioGroup2 = radioGroup(this, "RadioGroup2", typeGroup_, typeItems);
    // idClicked comes only from a click by the user, not from setChecked(), so push() can set the
    // buttons without calling the model back.
    connect(positionGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { handle([&] { model_.positionClick(id); }); });
    connect(typeGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { handle([&] { model_.typeClick(id); }); });

    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMaxLength(static_cast<int>(pdc::kWallNameMax));
    Edit1->setValidator(new EngineTextValidator(static_cast<int>(pdc::kWallNameMax), Edit1));
    // textChanged also fires when push() calls setText(); the flag keeps that echo from being
    // written back to the model. A real keystroke is stored at once, so the model has the name
    // whichever button is pressed next.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!showingModel_) model_.editor.nameEdit = toEngineText(text);
    });
    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");

    QPushButton** buttons[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4,
                               &BitBtn5, &BitBtn6, &BitBtn7, &BitBtn8};
    // Auto-default is switched off because a QDialog would otherwise let the Enter key press one
    // of these buttons while the user is typing in the grid or the name.
    for (int i = 0; i < 8; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(QString("BitBtn%1").arg(i + 1));
        (*buttons[i])->setAutoDefault(false);
    }
    // The action is captured by copy, so it lives as long as the connection and not just as long
    // as this constructor.
    auto bind = [this](QPushButton* b, std::function<void()> action) {
        connect(b, &QPushButton::clicked, this, [this, action] { handle(action); });
    };
    bind(BitBtn1, [this] { model_.calcolaClick(); });
    bind(BitBtn2, [this] { model_.cancellaRigaClick(); });
    bind(BitBtn3, [this] { model_.inserisceRigaClick(); });
    bind(BitBtn4, [this] {
        // The opener is a local of this click: stampaClick() can use it only until it returns. The
        // help button follows the same pattern.
        WindowOpenerOver host(gui_, this);
        model_.stampaClick(host);
    });
    bind(BitBtn5, [this] {
        WindowOpenerOver host(gui_, this);
        model_.helpClick(host);
    });
    // The two exits do not use bind(), because their handlers return whether the window may close
    // and that answer is needed after handle().
    connect(BitBtn6, &QPushButton::clicked, this,
            [this] { closeIf(&pdc::KappaModel::esciSenzaSalvareClick); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { closeIf(&pdc::KappaModel::esciESalvaClick); });
    bind(BitBtn8, [this] { model_.nuovaPareteClick(); });
}

// A value refused keeps the cursor, so the user can mend it at once.
void Tkappa::handled() {
    // Row 0 is the heading row, so a refusedRow of 0 stands for no refusal and the cursor stays
    // where it is.
    if (model_.refusedRow > 0) {
        StringGrid1->selectCell(model_.refusedCol, model_.refusedRow);
        StringGrid1->setFocus();
    }
}

// Runs one of the model's exit handlers and closes the window if it returns true. The flag starts
// as false, so a handler that does not complete leaves the window open.
void Tkappa::closeIf(bool (pdc::KappaModel::*handler)()) {
    bool closing = false;
    handle([&] { closing = (model_.*handler)(); });
    // The base class version is called by name: plain reject() is overridden here to call
    // closeIf(), and would run the exit handler again without end.
    if (closing) QDialog::reject();
}

// QDialog sends the title bar's close button here too, so that way out asks the model exactly as
// BitBtn6 does.
void Tkappa::reject() {
    closeIf(&pdc::KappaModel::esciSenzaSalvareClick);
}

// The escape key would close the window and drop the element being edited: only the buttons close it.
void Tkappa::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void Tkappa::inizia() {
    handle([this] {
        // The layout comes first because it stores elementLineRoom in the model before
        // model_.inizia() runs.
        layOut();
        model_.inizia();
    });
    // The current cell is row 1, as the current row.
    StringGrid1->selectCell(1, 1);
}

void Tkappa::layOut() {
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    const int margin = part(W, 0.01);

    // Layer grid, top left: 11 rows (the heading row included) of a thirtieth of the screen height.
    const int rowHeight = H / 30;
    StringGrid1->setFont(systemFont("courier new", 12));
    StringGrid1->horizontalHeader()->setFont(systemFont("courier new", 12));
    StringGrid1->setSizes(W / 11, pdc::KappaModel::kColumnFactors, rowHeight);
    // The width is summed from the columns as they were really set, plus the frame on both sides.
    // The scroll bars are off, so a narrower grid would hide part of its last column.
    int gridWidth = 2 * StringGrid1->frameWidth();
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        gridWidth += StringGrid1->columnWidth(c);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setGeometry(margin, part(H, 0.02), gridWidth,
                             11 * rowHeight + 2 * StringGrid1->frameWidth());
    // The left part takes at least half the screen, and more if the grid is wider; the lists on
    // the right get what remains.
    const int leftWidth = std::max(gridWidth, part(W, 0.50));

    // Under the grid: the current row, the element name, the two radio groups.
    int top = StringGrid1->geometry().bottom() + 1 + part(H, 0.01);
    const int lineHeight = part(H, 0.04);
    Label4->setFont(systemFont("courier new", 12));
    Label4->setGeometry(margin, top, leftWidth, lineHeight);
    top += lineHeight + part(H, 0.01);
    Label3->setFont(systemFont("Arial", 12));
    Label3->setGeometry(margin, top, part(W, 0.13), lineHeight);
    Edit1->setFont(systemFont("courier new", 12));
    Edit1->setGeometry(margin + part(W, 0.13), top, leftWidth - part(W, 0.13), lineHeight);
    top += lineHeight + part(H, 0.015);
    // Two boxes and one margin fill the left part. With leftWidth 1000 and margin 20 each box is
    // 490 wide, and the second starts at 530 and ends at 1020, level with the left part's edge.
    const int groupWidth = (leftWidth - margin) / 2;
    const int groupHeight = part(H, 0.80) - part(H, 0.015) - top;
    struct Group {
        QGroupBox* box;
        const std::string& caption;
        std::array<QRadioButton*, 3>& items;
        const std::array<std::string, 3>& texts;
        int left;
    } groups[] = {
        {RadioGroup1, model_.positionCaption, positionItems, model_.positionItems, margin},
        {RadioGroup2, model_.typeCaption, typeItems, model_.typeItems, margin + groupWidth + margin}};
    for (const auto& g : groups) {
        g.box->setFont(systemFont("Arial", 11));
        g.box->setTitle(toQString(g.caption));
        g.box->setGeometry(g.left, top, groupWidth, groupHeight);
        // The title's height is kept free and the rest is split in three. A box 200 high with a 20
        // pixel font gives itemTop 24 and itemHeight 57, so the buttons start at 24, 81 and 138.
        const int itemTop = QFontMetrics(g.box->font()).height() + 4;
        const int itemHeight = (groupHeight - itemTop - 4) / 3;
        for (int i = 0; i < 3; ++i) {
            g.items[i]->setText(toQString(g.texts[i]));
            g.items[i]->setGeometry(10, itemTop + i * itemHeight, groupWidth - 20, itemHeight);
        }
    }

    // On the right: the materials list with the note under it, and the element list.
    // The materials list takes the larger share: its names run to 40 characters, the element lines to 29.
    const int listsLeft = margin + leftWidth + 2 * margin;
    // Two margins are held back: one becomes the gap between the lists, the other stays free at
    // the screen's edge.
    const int listsWidth = W - listsLeft - 2 * margin;
    const int listWidth = part(listsWidth, 0.58), elementsWidth = listsWidth - listWidth;
    const int headingTop = part(H, 0.02), headingHeight = part(H, 0.035);
    const int listTop = headingTop + headingHeight;
    const int bottom = part(H, 0.80) - part(H, 0.015);
    const int noteHeight = part(H, 0.22);
    for (QLabel* l : {Label1, Label2})
        l->setFont(systemFont("Arial", 12));
    for (QListWidget* l : {ListBox1, ListBox2})
        l->setFont(systemFont("courier new", 10));
    Label1->setText(toQString(model_.materialListHeading));
    Label1->setGeometry(listsLeft, headingTop, listWidth, headingHeight);
    ListBox1->setGeometry(listsLeft, listTop, listWidth, bottom - noteHeight - margin - listTop);
    Memo1->setFont(systemFont("courier new", 10));
    Memo1->setGeometry(listsLeft, bottom - noteHeight, listWidth, noteHeight);
    QStringList note;
    for (const auto& line : model_.note)
        note << toQString(line);
    Memo1->setPlainText(note.join('\n'));
    const int elementsLeft = listsLeft + listWidth + margin;
    Label2->setText(toQString(model_.elementListHeading));
    Label2->setGeometry(elementsLeft, headingTop, elementsWidth, headingHeight);
    ListBox2->setGeometry(elementsLeft, listTop, elementsWidth, bottom - listTop);
    // Measured only now, since the room for a line depends on the font and width given to the list
    // above.
    model_.elementLineRoom = lineRoom(*ListBox2);

    Label3->setText(toQString(model_.nameLabel));

    // Two rows of four buttons along the bottom.
    struct Button {
        QPushButton* button;
        const std::string& caption;
    } buttons[] = {{BitBtn1, model_.calcolaCaption},          {BitBtn2, model_.cancellaCaption},
                   {BitBtn3, model_.inserisceCaption},        {BitBtn8, model_.nuovaPareteCaption},
                   {BitBtn4, model_.stampaCaption},           {BitBtn5, model_.helpCaption},
                   {BitBtn6, model_.esciSenzaSalvareCaption}, {BitBtn7, model_.esciESalvaCaption}};
    // Four buttons and three gaps of 5 pixels span the width between the margins. The array is in
    // screen order, so BitBtn8 stands fourth in the upper row and BitBtn4 opens the lower one.
    const int buttonWidth = (W - 2 * margin - 3 * 5) / 4, buttonHeight = part(H, 0.07);
    for (int i = 0; i < 8; ++i) {
        const int rowTop = part(H, 0.80) + (i / 4) * (buttonHeight + part(H, 0.015));
        buttons[i].button->setGeometry(margin + (i % 4) * (buttonWidth + 5), rowTop, buttonWidth,
                                       buttonHeight);
        buttons[i].button->setText(toQString(buttons[i].caption));
        fitCaption(*buttons[i].button, "Arial", 12);
    }
}

void Tkappa::push() {
    setWindowTitle(toQString(model_.caption));
    StringGrid1->showGrid();
    QString name = toQString(model_.editor.nameEdit);
    showingModel_ = true;
    // An unchanged name is not set again, because setText() would move the cursor to the end while
    // the user is typing.
    if (Edit1->text() != name) Edit1->setText(name);
    showingModel_ = false;
    Label4->setText(toQString(model_.rowLabel));
    mirrorLines(*ListBox1, model_.materialList);
    mirrorLines(*ListBox2, model_.elementList);
    // Tooltips belong to the list items, so they are set after mirrorLines(), which may have
    // replaced those items.
    setTips(*ListBox2, model_.elementTips);
    // A value outside 1 to 3 has no button; the check avoids indexing outside the array and leaves
    // the present choice showing.
    if (model_.editor.position >= 1 && model_.editor.position <= 3)
        positionItems[model_.editor.position - 1]->setChecked(true);
    if (model_.editor.wallType >= 1 && model_.editor.wallType <= 3)
        typeItems[model_.editor.wallType - 1]->setChecked(true);
}

} // namespace pdc::gui

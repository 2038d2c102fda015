#include "gui/project/lista_scelgo.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "engine/calculation/parametric_studies.h"
#include "engine/climate/climate_files.h"
#include "engine/shell/encoding.h"
#include "engine/state/app_state.h"
#include "gui/heatpump/classifica_pdc.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"
#include "gui/viewers/browser_unit.h"

namespace pdc::gui {

namespace {
const QString kCourier = "courier new";
const QColor kRed(Qt::red);
} // namespace

TForm3::TForm3(Gui& gui, QWidget* parent) : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("Form3");
    setModal(true);
    Label1 = makeLabel(this, "Label1", kCourier, 10);
    Label2 = makeLabel(this, "Label2", kCourier, 10);
    ListBox1 = makeList(this, "ListBox1", kCourier, 10);
    ListBox2 = makeList(this, "ListBox2", kCourier, 10);
    Label3 = makeLabel(this, "Label3", kCourier, 10, kRed);
    Label4 = makeLabel(this, "Label4", kCourier, 10);
    Label5 = makeLabel(this, "Label5", kCourier, 10, kRed);
    Label6 = makeLabel(this, "Label6", kCourier, 10);
    Label7 = makeLabel(this, "Label7", kCourier, 10, kRed);
    Label7->setWordWrap(true);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName("Memo2");
    Memo2->setFont(systemFont(kCourier, 9));
    Memo2->setReadOnly(true);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");
    QPalette red = CheckBox1->palette();
    red.setColor(QPalette::WindowText, kRed);
    CheckBox1->setPalette(red);
    Edit1 = makeEdit(this, "Edit1", kCourier, 10, false);
    BitBtn1 = makeButton(this, "BitBtn1", kCourier, 12);
    BitBtn2 = makeButton(this, "BitBtn2", kCourier, 12);
    // The help button has no caption: its picture says what it is.
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    BitBtn2->setToolTip(QString::fromUtf8("Documentazione"));
    // The option's caption names what it does; the explanation beside it and the tooltip say it in full.
    CheckBox1->setText(QString::fromUtf8("&Aggiungi la differenza"));
    CheckBox1->setFont(systemFont(kCourier, 10));
    CheckBox1->setToolTip(
        QString::fromUtf8("Aggiungi alle temperature orarie della località la differenza di "
                          "temperatura di progetto dalla provincia di riferimento"));
    Label8 = makeLabel(this, "Label8", kCourier, 10);
    Label8->setText(QString::fromUtf8("&Cerca comune:"));
    Edit2 = makeEdit(this, "Edit2", kCourier, 10, false);
    Edit2->setPlaceholderText(QString::fromUtf8("nome o sigla provincia"));
    Edit2->setClearButtonEnabled(true);
    Label8->setBuddy(Edit2);
    connect(Edit2, &QLineEdit::textChanged, this,
            [this](const QString& text) { searchMunicipalities(text); });
    // Enter in the search chooses the first line found, as a click on it does.
    connect(Edit2, &QLineEdit::returnPressed, this, [this] {
        for (int row = 0; row < ListBox2->count(); ++row)
            if (!ListBox2->isRowHidden(row)) {
                ListBox2->setCurrentRow(row);
                emit ListBox2->itemClicked(ListBox2->item(row));
                return;
            }
    });
    // The current choice stays highlighted when the list does not have the keyboard.
    for (QListWidget* list : {ListBox1, ListBox2}) {
        QPalette pal = list->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight,
                     pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        list->setPalette(pal);
    }
    BitBtnClassifica = makeButton(this, "BitBtnClassifica", kCourier, 12);

    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int n = ListBox1->row(item) + 1;
        handle([this, n] { model_.scelgo(n, *this); });
    });
    connect(ListBox2, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int j = ListBox2->row(item) + 1;
        handle([this, j] { model_.ListBox2Click(j); });
    });
    // Enter on a line chooses it as a click does; moving with the arrows only moves the selection.
    ListBox1->installEventFilter(this);
    ListBox2->installEventFilter(this);
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this](bool ticked) { handle([this, ticked] { model_.CheckBox1Click(ticked); }); });
    connect(Edit1, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.edit1 = toEngineText(text); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        handle([this] {
            model_.BitBtn1Click();
            close();
        });
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { handle([this] { model_.BitBtn2Click(*this); }); });
    connect(BitBtnClassifica, &QPushButton::clicked, this,
            [this] { handle([this] { model_.classificaClick(*this); }); });
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* list = static_cast<QListWidget*>(watched);
            if (QListWidgetItem* item = list->currentItem()) {
                emit list->itemClicked(item);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::searchMunicipalities(const QString& text) {
    std::vector<int> found = model_.municipalitySearch(toEngineText(text));
    std::vector<bool> shown(static_cast<std::size_t>(ListBox2->count()), false);
    for (int j : found)
        if (j >= 1 && j <= ListBox2->count()) shown[static_cast<std::size_t>(j - 1)] = true;
    ListBox2->setUpdatesEnabled(false);
    for (int row = 0; row < ListBox2->count(); ++row)
        ListBox2->setRowHidden(row, !shown[static_cast<std::size_t>(row)]);
    ListBox2->setUpdatesEnabled(true);
    if (!found.empty())
        ListBox2->scrollToItem(ListBox2->item(found.front() - 1), QAbstractItemView::PositionAtTop);
}

void TForm3::inizia() {
    setWindowTitle(toQString(pdc::W("località:   attendere caricamento lista comuni ..")));
    guard([&] { model_.inizia(); });
    guard([&] {
        layOut();
        // The heat-pump lines are made for the room the list has: a name too long for it loses its middle.
        if (gui_.app.ui.chooserMode == 2) {
            model_.pumpLineRoom = lineRoom(*ListBox1);
            model_.listBox1 = model_.heatPumpLines();
        }
        setLines(*ListBox1, model_.listBox1);
        for (std::size_t i = 0; i < model_.listBox1Tips.size() && i < model_.listBox1.size(); ++i)
            ListBox1->item(static_cast<int>(i))->setToolTip(toQString(model_.listBox1Tips[i]));
        // The municipality list is built when first asked for: it is put into the window at the first
        // opening.
        if (!municipalitiesShown_) {
            const auto& list = pdc::municipalityList(gui_.app.climate);
            std::vector<std::string> texts;
            texts.reserve(list.capacity());
            for (std::size_t j = 1; j <= list.capacity(); ++j)
                texts.push_back(list[j]);
            setLines(*ListBox2, texts);
            municipalitiesShown_ = true;
        }
        // Edit1 keeps its text between openings of the window unless the model sets it.
        Edit1->setText(toQString(model_.edit1));
    });
    guard([&] { push(); });
}

void TForm3::layOut() {
    const QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);

    const int x0 = part(W, 0.01);
    const int headTop = part(H, 0.015), headH = part(H, 0.035);
    const int listTop = part(H, 0.055);
    // A heading's letters start where its list's lines do: past the list's frame and the items' margin.
    const int textInset =
        ListBox1->frameWidth() + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, ListBox1) + 1;
    Label1->setGeometry(x0 + textInset, headTop, part(W, 0.26) - textInset, headH);
    ListBox1->setGeometry(x0, listTop, part(W, model_.listBox1Size.width),
                          part(H, model_.listBox1Size.height));
    const int x2 = x0 + part(W, 0.26) + part(W, 0.01);
    Label2->setGeometry(x2 + textInset, headTop, part(W, 0.46) - textInset, headH);
    ListBox2->setGeometry(x2, listTop, part(W, 0.46), part(H, 0.80));

    const int rx = x2 + part(W, 0.46) + part(W, 0.01), rw = part(W, 0.99) - rx;
    Label3->setGeometry(rx, listTop, rw, headH);
    Label4->setGeometry(rx, listTop + headH, rw, headH);
    Label5->setGeometry(rx, listTop + part(H, 0.09), rw, headH);
    Label6->setGeometry(rx, listTop + part(H, 0.09) + headH, rw, headH);
    Memo2->setGeometry(rx, part(H, 0.25), rw, part(H, 0.25));
    // The option with its caption on the left of the row, the help button on the right.
    CheckBox1->setGeometry(rx, part(H, 0.52), rw - part(W, 0.06), headH);
    BitBtn2->setGeometry(rx + rw - part(W, 0.05), part(H, 0.515), part(W, 0.05), part(H, 0.05));
    Label7->setGeometry(rx, part(H, 0.58), rw, part(H, 0.07));
    Edit1->setGeometry(rx, part(H, 0.66), part(W, 0.08), headH);
    // The search stands over the municipality list, in the room of its heading's row on the right.
    const int searchTop = listTop + part(H, 0.80) + part(H, 0.01);
    Label8->setGeometry(x2, searchTop, part(W, 0.12), part(H, 0.045));
    Edit2->setGeometry(x2 + part(W, 0.12), searchTop, part(W, 0.46) - part(W, 0.12), part(H, 0.045));

    const int listBottom = ListBox1->geometry().bottom() + 1;
    BitBtn1->setGeometry(x0, listBottom + part(H, 0.01), part(W, 0.26), part(H, 0.06));
    // Beside the heat-pump list, where the municipality list stands in the location mode.
    BitBtnClassifica->setGeometry(x2, listTop, part(W, 0.2), part(H, 0.06));
}

void TForm3::push() {
    setWindowTitle(toQString(model_.caption));
    Label1->setText(toQString(model_.heading1));
    Label2->setText(toQString(model_.heading2));
    Label3->setText(toQString(model_.label3));
    Label4->setText(toQString(model_.label4));
    Label5->setText(toQString(model_.label5));
    Label6->setText(toQString(model_.label6));
    Label7->setText(toQString(model_.label7));
    if (Memo2->toPlainText().isEmpty()) {
        // The explanation's lines break mid-sentence; in this narrower column they read as one paragraph.
        QString text;
        for (const auto& line : model_.memo2) {
            QString part = toQString(line);
            if (!text.isEmpty() && !text.endsWith(' ')) text += ' ';
            text += part;
        }
        Memo2->setPlainText(text);
    }
    if (toEngineText(Edit1->text()) != model_.edit1) Edit1->setText(toQString(model_.edit1));
    BitBtn1->setText(toQString(model_.bitBtn1Caption));
    BitBtnClassifica->setText(toQString(model_.classificaCaption));
    BitBtnClassifica->setVisible(model_.classificaVisible);
    {
        QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(gui_.app.ui.temperatureShiftChecked);
    }
    const bool location = model_.locationControlsVisible;
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3, Label4, Label5, Label6, Label7, Memo2,
                                                      CheckBox1, Edit1, BitBtn2, Label8, Edit2})
        w->setVisible(location);
    Label1->setVisible(location);
    ListBox2->setVisible(model_.listBox2Visible);
    selectLine(*ListBox1, model_.listBox1Index);
    if (model_.listBox2Visible) selectLine(*ListBox2, model_.listBox2Index);
}

void TForm3::open(pdc::WindowId window) {
    openWindow(gui_, window, this);
}

void runStudies(Gui& gui) {
    // The studies run on this thread; the main window's caption, repainted at each row, is their progress.
    QWidget* mainWindow = gui.windows.mainWindow;
    QString previous = mainWindow != nullptr ? mainWindow->windowTitle() : QString();
    pdc::runParametricStudies(gui.app, !gui.app.ui.simplifiedReportChecked, [&gui, mainWindow] {
        if (mainWindow != nullptr) mainWindow->setWindowTitle(toQString(gui.app.ui.mainCaption));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (mainWindow != nullptr) mainWindow->setWindowTitle(previous);
}

} // namespace pdc::gui

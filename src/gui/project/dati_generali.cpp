/*
 * Shows the general data of a project as a view over model_: clicks and menu entries call the
 * model through handle, and the window passes itself along so that the model can ask it for
 * dialogs and other windows. pull copies what the user typed into the shared UI state, and push
 * writes that state and the model's captions into the controls. inizia sets the order: the model
 * first, since caption widths place the edits, then layOut, then push, which needs the buttons'
 * sizes. The recent projects live in the model and are mirrored to the user's settings.
 */
#include "gui/project/dati_generali.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/project/restore_examples.h"
#include "engine/shell/encoding.h"
#include "gui/building/form_edificio.h"
#include "gui/heatpump/classifica_pdc.h"
#include "gui/output/stampa_unit.h"
#include "gui/project/lista_scelgo.h"
#include "gui/project/parametri_economici.h"
#include "gui/shell/qt_file_name.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"
#include "gui/viewers/browser_unit.h"

namespace pdc::gui {

namespace {
const QString kCourier = "courier new";
const QString kVerdana = "verdana";
const QColor kRed(Qt::red);
const QColor kBlue(Qt::blue);

// Asks which stored projects to put back as shipped: a box per project of the list (names as the list
// shows them), "Tutti" ticking every box. The numbers ticked (1..8) when the user confirms, else none.
std::vector<int> chooseExamplesToRestore(QWidget* parent, const std::vector<std::string>& names) {
    // The dialog is local and owns its controls, so the pointers in ticks are good until this
    // function returns and not beyond.
    QDialog box(parent);
    box.setObjectName("ripristinaEsempi");
    box.setWindowTitle(QString::fromUtf8("Ripristina esempi"));
    auto* layout = new QVBoxLayout(&box);
    auto* text =
        new QLabel(QString::fromUtf8("Progetti memorizzati da rimettere come forniti con il programma.\n"
                                     "Le modifiche fatte a quelli scelti andranno perse."),
                   &box);
    layout->addWidget(text);
    std::vector<QCheckBox*> ticks;
    for (std::size_t k = 0; k < names.size(); ++k) {
        ticks.push_back(new QCheckBox(toQString(names[k]), &box));
        layout->addWidget(ticks.back());
    }
    auto* buttons = new QDialogButtonBox(&box);
    QPushButton* all = buttons->addButton("Tutti", QDialogButtonBox::ActionRole);
    QPushButton* restore = buttons->addButton("Ripristina", QDialogButtonBox::AcceptRole);
    // Enter puts nothing back: the stored projects are overwritten only by a click on "Ripristina".
    QPushButton* cancel = buttons->addButton("Annulla", QDialogButtonBox::RejectRole);
    // An auto-default button with the focus takes Enter over from the default one. These two give
    // that up, so Enter stays with "Annulla".
    for (QPushButton* b : {all, restore})
        b->setAutoDefault(false);
    cancel->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(all, &QPushButton::clicked, &box, [&ticks] {
        for (QCheckBox* t : ticks)
            t->setChecked(true);
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    std::vector<int> chosen;
    // Cancelling and confirming with no box ticked both give an empty list, which the caller takes
    // as nothing to do.
    if (box.exec() != QDialog::Accepted) return chosen;
    // Boxes count from 0 and stored projects from 1: ticking the first and third gives {1, 3}.
    for (std::size_t k = 0; k < ticks.size(); ++k)
        if (ticks[k]->isChecked()) chosen.push_back(static_cast<int>(k) + 1);
    return chosen;
}
} // namespace

// Creates and connects the controls; their places come later from layOut and the model's texts
// from push, both run by inizia. Until then the buttons have no caption of their own.
Tdatigenerali::Tdatigenerali(Gui& gui, QWidget* parent) : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("datigenerali");
    setModal(true);

    Label2 = makeLabel(this, "Label2", kCourier, 11, kRed);
    Edit2 = makeEdit(this, "Edit2", kCourier, 11, true);
    Label3 = makeLabel(this, "Label3", kCourier, 11, kRed);
    Edit3 = makeEdit(this, "Edit3", kCourier, 11, true);
    Label4 = makeLabel(this, "Label4", kCourier, 11, kBlue);

    // The parameters from grid row 1: a description (a heading) and a value per row.
    StringGrid3 = new GridView(this);
    StringGrid3->setObjectName("StringGrid3");
    StringGrid3->setFont(systemFont(kVerdana, 10));
    StringGrid3->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // With no fixed rows and the first row at 1, table row 0 shows grid row 1. Code that moves the
    // cursor has to subtract 1 from a grid row, as handled does.
    GridLook parameters;
    parameters.fixedRows = 0;
    parameters.firstRow = 1;
    StringGrid3->bind(&gui_.app.ui.parameterGrid, parameters);
    Label8 = makeLabel(this, "Label8", kVerdana, 10);

    Label9 = makeLabel(this, "Label9", kCourier, 11, kRed);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setFont(systemFont(kVerdana, 10));
    Label10 = makeLabel(this, "Label10", kCourier, 11);
    ListBox1 = makeList(this, "ListBox1", kVerdana, 10);

    Label1 = makeLabel(this, "Label1", kCourier, 11, kRed);
    Edit1 = makeEdit(this, "Edit1", kCourier, 11, true);
    Label6 = makeLabel(this, "Label6", kCourier, 11, kRed);
    Edit4 = makeEdit(this, "Edit4", kCourier, 11, true);
    Label7 = makeLabel(this, "Label7", kCourier, 11, kRed);
    // pull reads this edit back into the UI state; Edit1 to Edit4 are filled by push and not read.
    Edit5 = makeEdit(this, "Edit5", kCourier, 11, false);
    CheckBox1 = new QCheckBox(this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setFont(systemFont(kCourier, 11));

    // The array is used from 1, so the index matches the button's name. Buttons 11 and 12 are
    // larger, and push repeats the same test when it fits captions: change the sizes in both
    // places.
    for (int i = 1; i <= 12; ++i) {
        const bool large = i == 11 || i == 12;
        BitBtn[i] = makeButton(this, QString("BitBtn%1").arg(i).toLatin1().constData(), kCourier,
                               large ? 16 : 11, large ? kRed : QColor());
    }

    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    // Keeps the bar inside the window on macOS too, where it would otherwise move to the top of
    // the screen. layOut counts on it being here when it shifts the other controls down.
    menuBar->setNativeMenuBar(false);
    menuProgetto = menuBar->addMenu("&Progetto");
    menuProgetto->setObjectName("menuProgetto");
    actionNuovo = menuProgetto->addAction("Nuovo progetto");
    // The standard keys follow the platform, such as Ctrl+N on Windows; "Salva con nome" has its
    // combination written out.
    actionNuovo->setShortcut(QKeySequence::New);
    actionApri = menuProgetto->addAction(QString::fromUtf8("Apri…"));
    actionApri->setShortcut(QKeySequence::Open);
    actionSalva = menuProgetto->addAction("Salva");
    actionSalva->setShortcut(QKeySequence::Save);
    actionSalvaConNome = menuProgetto->addAction(QString::fromUtf8("Salva con nome…"));
    actionSalvaConNome->setShortcut(QKeySequence("Ctrl+Shift+S"));
    menuProgetto->addSeparator();
    menuRecenti = menuProgetto->addMenu("Progetti recenti");
    menuRecenti->setObjectName("menuRecenti");
    menuProgetto->addSeparator();
    QAction* actionRipristinaEsempi = menuProgetto->addAction(QString::fromUtf8("Ripristina esempi…"));
    actionRipristinaEsempi->setObjectName("actionRipristinaEsempi");
    connect(actionRipristinaEsempi, &QAction::triggered, this, [this] {
        // The question comes before handle, so cancelling it runs no handler at all.
        const std::vector<int> chosen = chooseExamplesToRestore(this, model_.listBox1);
        if (chosen.empty()) return;
        // chosen is captured by reference, which is valid as long as handle runs the function
        // before it returns.
        handle([this, &chosen] {
            const pdc::RestoredExamples done = pdc::restoreStoredExamples(gui_.app, chosen);
            // The open project, when it is one of those put back, is shown as it now is on disk.
            for (int k : done.restored) {
                // Builds the same text the open project's name is compared with: project 3 gives
                // the archives folder followed by "progetto_3.gen". The comparison is of exact
                // text, so another spelling of the same path does not match.
                const std::string path =
                    gui_.app.folders.archivesFolder + "progetto_" + std::to_string(k) + ".gen";
                if (gui_.app.project.projectFileName == path) model_.loadChosenProject(path);
            }
            // Told after the reload, so the restored project is already loaded when the message
            // appears.
            gui_.messages().show(done.message);
        });
    });
    connect(actionNuovo, &QAction::triggered, this,
            [this] { handle([this] { model_.nuovoProgetto(*this); }); });
    connect(actionApri, &QAction::triggered, this,
            [this] { handle([this] { model_.BitBtn7Click(*this); }); });
    connect(actionSalva, &QAction::triggered, this, [this] { handle([this] { model_.salva(*this); }); });
    connect(actionSalvaConNome, &QAction::triggered, this,
            [this] { handle([this] { model_.BitBtn8Click(*this); }); });
    BtnEconomici = makeButton(this, "BtnEconomici", kCourier, 11);
    BitBtnClassifica = makeButton(this, "BitBtnClassifica", kCourier, 11);

    // Sends a button's click through handle. The handler is copied into the connection, since the
    // local lambda passed in is gone once the constructor ends.
    auto bind = [this](QPushButton* b, auto handler) {
        connect(b, &QPushButton::clicked, this, [this, handler] { handle(handler); });
    };
    // Goes to reject and not through bind, so this button and the Esc key take the same path and
    // ask the model before leaving.
    connect(BitBtn[1], &QPushButton::clicked, this, [this] { reject(); });
    bind(BitBtn[3], [this] { model_.BitBtn3Click(*this); });
    bind(BitBtn[4], [this] { model_.scelgoloc(*this); });
    bind(BitBtn[6], [this] { model_.BitBtn6Click(*this); });
    bind(BitBtn[9], [this] { model_.scelgo_parz(*this); });
    bind(BitBtn[7], [this] { model_.BitBtn7Click(*this); });
    bind(BitBtn[8], [this] { model_.BitBtn8Click(*this); });
    bind(BitBtn[10], [this] { model_.vai_help(*this); });
    bind(BitBtn[11], [this] { model_.BitBtn11Click(*this); });
    bind(BitBtn[12], [this] { model_.BitBtn12Click(*this); });
    bind(BtnEconomici, [this] { model_.parametriEconomici(*this); });
    bind(BitBtnClassifica, [this] { model_.classificaClick(*this); });
    // clicked comes from the user's action alone; push sets the tick with setChecked, which does
    // not send it.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this](bool ticked) { handle([this, ticked] { model_.vai_completo(ticked); }); });
    // List rows count from 0 and stored projects from 1, so the third line loads project 3.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int k = ListBox1->row(item) + 1;
        handle([this, k] { model_.carica_esempio(k, *this); });
    });
    // The title carries the mark for unsaved changes, so an edited cell updates it at once.
    // Changes made by push are skipped in refreshTitle.
    connect(StringGrid3, &QTableWidget::cellChanged, this, [this] { refreshTitle(); });
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        // A character the project's files cannot hold (an emoji) is taken back at once and told, so the notes
        // are never saved with a "?" in its place.
        if (const QString refused = firstCharacterWithoutByte(Memo1->toPlainText()); !refused.isEmpty()) {
            // Undo takes back the whole last step, so a paste with one such character goes
            // entirely. It changes the text again, so this handler runs a second time inside the
            // first and refreshes the title there too.
            Memo1->undo();
            gui_.messages().show(pdc::characterNotHeldText(refused.toStdString()));
        }
        refreshTitle();
    });
    // Comes last because it fills menuRecenti, which has to exist by then.
    loadRecent();
}

Tdatigenerali::~Tdatigenerali() = default;

void Tdatigenerali::handled() {
    // An action may have opened or saved a project and so changed the recent list; storeRecent
    // writes the settings just when it did.
    storeRecent();
    // A value refused keeps the cursor, so the user can mend it at once.
    if (model_.refusedRow > 0) {
        // refusedRow counts grid rows from 1, with 0 meaning no refusal. Grid row 5 is table row
        // 4, and its value is in column 1.
        StringGrid3->setCurrentCell(model_.refusedRow - 1, 1);
        StringGrid3->setFocus();
    }
}

// leave starts as false and changes with the model's answer, so if the model fails before
// answering the window stays open.
void Tdatigenerali::reject() {
    bool leave = false;
    handle([&] { leave = model_.BitBtn1Click(*this); });
    if (leave) QDialog::reject();
}

// Asks the same kind of question for closing the program. As in reject, no answer counts as no.
bool Tdatigenerali::confirmQuit() {
    bool quit = false;
    handle([&] { quit = model_.confermaUscita(*this); });
    return quit;
}

void Tdatigenerali::refreshTitle() {
    // push changes controls one by one and their signals arrive here. A pull at that moment would
    // copy a half-updated window into the UI state.
    if (pushing_) return;
    guard([&] {
        // Comes before title(), so that the mark for unsaved changes takes in what was typed just
        // now.
        pull();
        setWindowTitle(toQString(model_.title()));
    });
}

// A setting that does not exist reads as an empty list, so on a first run the model gets no paths
// and the submenu is disabled.
void Tdatigenerali::loadRecent() {
    std::vector<std::string> paths;
    for (const QString& p : userSettings(gui_)->value("progettiRecenti").toStringList())
        paths.push_back(toEngineName(p));
    model_.recent.setPaths(paths);
    fillRecentMenu();
}

void Tdatigenerali::storeRecent() {
    QStringList paths;
    for (const std::string& p : model_.recent.paths())
        paths << toQString(p);
    // Runs after each handled action, so the file is written just when the list differs. The order
    // counts too: opening the second project of the list again can move it and cause a write.
    if (userSettings(gui_)->value("progettiRecenti").toStringList() != paths) {
        // The list is a convenience: a settings file that cannot be written is told, the window goes on.
        try {
            storeUserSetting(gui_, "progettiRecenti", paths);
        } catch (const pdc::IoError& e) {
            gui_.messages().show(e.what());
        }
    }
    // Rebuilt even when the settings could not be written, since the model's list holds for this
    // session.
    fillRecentMenu();
}

void Tdatigenerali::fillRecentMenu() {
    menuRecenti->clear();
    const auto lines = model_.recent.menuLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An entry keeps its position in the list and not its path, so the menu has to be rebuilt
        // whenever the list may have changed. A leftover entry would open whatever project now
        // stands at its number.
        QAction* a = menuRecenti->addAction(toQString(lines[i]));
        connect(a, &QAction::triggered, this,
                [this, i] { handle([this, i] { model_.apriRecente(i, *this); }); });
    }
    menuRecenti->setEnabled(!lines.empty());
}

void Tdatigenerali::inizia() {
    // A stored project 1 that cannot be read is told; the window stays open with the values shown so far
    // (the captions are set before the project is read).
    guard([&] { model_.inizia(); });
    // Loading, layout and filling are guarded one by one, so a failed load still gives a laid-out
    // window. Layout precedes filling because push fits a caption only to a button that has a
    // width.
    guard([&] { layOut(); });
    guard([&] { push(); });
    // The keyboard starts on the first value, the first cell the user can edit.
    StringGrid3->setCurrentCell(0, 1);
    StringGrid3->setFocus();
}

// Places the controls by shares of the screen as if there were no menu bar, then moves them down
// by its height at the end. Each position is set afresh before that move, so a second call does
// not push them further down.
void Tdatigenerali::layOut() {
    const QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);

    const int x0 = part(W, 0.01);
    const int leftRight = part(W, 0.545); // right edge of the left column
    const int lineH = part(H, 0.036);
    // A caption followed by its edit up to the right edge given; the edit starts where the caption ends.
    auto pair = [&](QLabel* label, QLineEdit* edit, int y, int right, const QString& caption) {
        label->setText(caption);
        // A caption 150 pixels wide gives a label of 156. With x0 at 19 the edit starts at 175,
        // and with a right edge at 1046 it is 871 wide.
        const int w = QFontMetrics(label->font()).horizontalAdvance(caption) + 6;
        label->setGeometry(x0, y, w, lineH);
        edit->setGeometry(x0 + w, y, right - x0 - w, lineH);
    };
    pair(Label2, Edit2, part(H, 0.015), leftRight, toQString(model_.label2));
    pair(Label3, Edit3, part(H, 0.015) + lineH + part(H, 0.006), leftRight, toQString(model_.label3));
    Label4->setGeometry(x0, part(H, 0.015) + 2 * (lineH + part(H, 0.006)), leftRight - x0, lineH);

    const int gridTop = part(H, 0.14);
    const int rowH = part(H, 0.037);
    // Room for 14 rows plus the frame above and below; with more rows the vertical scroll bar
    // appears.
    StringGrid3->setGeometry(x0, gridTop, leftRight - x0, 14 * rowH + 2 * StringGrid3->frameWidth());
    StringGrid3->setRowHeights(rowH);
    StringGrid3->setColumnCount(2);
    const int valueW = part(W, 0.09);
    StringGrid3->setColumnWidth(1, valueW);
    // The description column takes what the value column and the two frame edges leave, so the
    // columns fill the grid exactly and no horizontal bar is needed.
    StringGrid3->setColumnWidth(0, leftRight - x0 - valueW - 2 * StringGrid3->frameWidth());
    StringGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int gridBottom = StringGrid3->geometry().bottom() + 1;
    Label8->setGeometry(x0, gridBottom + part(H, 0.008), leftRight - x0, lineH);

    const int rx = part(W, 0.56), rw = part(W, 0.99) - rx;
    Label9->setGeometry(rx, part(H, 0.015), rw, lineH);
    Memo1->setGeometry(rx, part(H, 0.055), rw, part(H, 0.27));
    Label10->setGeometry(rx, part(H, 0.34), rw, lineH);
    ListBox1->setGeometry(rx, part(H, 0.38), rw, part(H, 0.22));
    // The second button is placed from the right edge, so a pixel lost in the division falls into
    // the gap: 826 wide with a gap of 19 gives two buttons of 403 and 20 between them.
    const int bigW = (rw - part(W, 0.01)) / 2;
    BitBtn[11]->setGeometry(rx, part(H, 0.615), bigW, part(H, 0.08));
    BitBtn[12]->setGeometry(rx + rw - bigW, part(H, 0.615), bigW, part(H, 0.08));
    CheckBox1->setGeometry(rx, part(H, 0.715), rw, lineH);
    BtnEconomici->setGeometry(rx, part(H, 0.715) + lineH + part(H, 0.006), bigW, lineH + part(H, 0.006));
    // The ranking of the catalogue beside it, under "Grafici".
    BitBtnClassifica->setGeometry(rx + rw - bigW, part(H, 0.715) + lineH + part(H, 0.006), bigW,
                                  lineH + part(H, 0.006));

    const int linesTop = part(H, 0.715);
    // The third line runs across both columns, so the right column has to end above it. On a
    // height of 1000 the step is 44 and that line starts at 803, while the buttons beside it end
    // at 799. Changing either spacing needs this checked again.
    const int step = lineH + part(H, 0.008);
    pair(Label1, Edit1, linesTop, leftRight, toQString(model_.label1));
    pair(Label6, Edit4, linesTop + step, leftRight, toQString(model_.label6));
    pair(Label7, Edit5, linesTop + 2 * step, part(W, 0.99), toQString(model_.label7));

    // The command row along the bottom, "&Esci" first.
    const int row[] = {1, 3, 4, 6, 9, 7, 8, 10};
    const int gap = part(W, 0.005);
    // Eight buttons and seven gaps share the row. A width of 1000 gives (980 - 35) / 8 = 118 each,
    // and the pixel left over stays free at the right end.
    const int bw = (part(W, 0.98) - 7 * gap) / 8;
    const int by = part(H, 0.875), bh = part(H, 0.07);
    for (int i = 0; i < 8; ++i)
        BitBtn[row[i]]->setGeometry(x0 + i * (bw + gap), by, bw, bh);
    // Buttons 2 and 5 have no place in this layout. Their zero width also keeps them out of the
    // shift below and out of the caption fitting in push.
    BitBtn[2]->setGeometry(0, 0, 0, 0);
    BitBtn[5]->setGeometry(0, 0, 0, 0);

    // The project menu across the top; the window's own controls below it.
    const int menuH = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, W, menuH);
    // Direct children alone are moved, because the controls' inner widgets travel with their
    // parent and would otherwise shift twice.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child != menuBar && child->geometry().width() > 0) child->move(child->x(), child->y() + menuH);
}

// Takes the notes and the file name from their controls. The parameter grid is not read here, as
// StringGrid3 was bound to ui.parameterGrid in the constructor.
void Tdatigenerali::pull() {
    pdc::UiState& ui = gui_.app.ui;
    // Notes the user did not touch stay as the project holds them (a memo cannot show a last empty line).
    if (Memo1->toPlainText() != memoShown_) ui.notes = memoLines(*Memo1);
    ui.projectFileEdit = toEngineName(Edit5->text());
}

void Tdatigenerali::push() {
    const pdc::UiState& ui = gui_.app.ui;
    pushing_ = true;
    // Clears pushing_ on leaving push, also when a call below throws. Left set, it would stop
    // refreshTitle from pulling and from updating the title for good.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{pushing_};
    Label1->setText(toQString(model_.label1));
    Label2->setText(toQString(model_.label2));
    Label3->setText(toQString(model_.label3));
    Label6->setText(toQString(model_.label6));
    Label7->setText(toQString(model_.label7));
    Label8->setText(toQString(model_.label8));
    Label9->setText(toQString(model_.label9));
    Label10->setText(toQString(model_.label10));
    Label4->setText(toQString(ui.degreeDayLabel));
    Edit1->setText(toQString(ui.heatPumpEdit));
    Edit2->setText(toQString(ui.locationEdit));
    Edit3->setText(toQString(ui.referenceEdit));
    Edit4->setText(toQString(ui.partLoadEdit));
    Edit5->setText(toQString(ui.projectFileEdit));
    // Setting a text leaves the cursor at its end, which would scroll a long one; at 0 its
    // beginning is visible.
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5})
        e->setCursorPosition(0);

    StringGrid3->showGrid();
    setMemoLines(*Memo1, ui.notes);
    // Read back from the control and not from ui.notes, because the two can differ without an
    // edit. pull compares with this text to tell whether the user changed the notes, so it has to
    // follow setMemoLines.
    memoShown_ = Memo1->toPlainText();
    // Filled again just when the number of entries changes, so an ordinary push leaves the
    // selected line and the scroll position alone.
    if (ListBox1->count() != static_cast<int>(model_.listBox1.size())) setLines(*ListBox1, model_.listBox1);

    {
        // Keeps the control silent while the model's state is copied into it, so the copy cannot
        // set off an action.
        QSignalBlocker block(CheckBox1);
        CheckBox1->setText(toQString(model_.checkBox1Caption));
        CheckBox1->setChecked(model_.checkBox1Checked);
    }
    for (int i = 1; i <= 12; ++i) {
        BitBtn[i]->setText(toQString(model_.bitBtnCaption[i]));
        BitBtn[i]->setVisible(model_.bitBtnVisible[i]);
        const bool large = i == 11 || i == 12;
        // A button without width, such as 2 and 5 or a button not yet laid out, has no room to fit
        // a caption into.
        if (BitBtn[i]->width() > 0) fitCaption(*BitBtn[i], kCourier, large ? 16 : 11);
    }
    BtnEconomici->setText(toQString(model_.economicButtonCaption));
    if (BtnEconomici->width() > 0) fitCaption(*BtnEconomici, kCourier, 11);
    BitBtnClassifica->setText(toQString(model_.classificaCaption));
    if (BitBtnClassifica->width() > 0) fitCaption(*BitBtnClassifica, kCourier, 11);
    // An empty caption leaves the main window's title as it is, and that window may not exist.
    if (!ui.mainCaption.empty() && gui_.windows.mainWindow)
        gui_.windows.mainWindow->setWindowTitle(toQString(ui.mainCaption));
    // The project's file and, while it has unsaved changes, a mark.
    setWindowTitle(toQString(model_.caption.empty() ? std::string("Dati generali") : model_.title()));
}

void Tdatigenerali::open(pdc::WindowId window) {
    openWindow(gui_, window, this);
}

// Saves under a chosen name on behalf of a window lying over this one. dialogOwner_ passes that
// window to chooseProjectToSave, which has no parameter for it.
bool Tdatigenerali::saveProjectAs(QWidget* over) {
    // The window's own widgets hold what its last handler left (the grid and the notes were taken before
    // the window over it opened): the model saves what the stores hold, and the controls follow when that
    // handler ends.
    dialogOwner_ = over;
    // Stays false when the save fails before the model answers, so the caller does not take the
    // project as saved.
    bool saved = false;
    guard([&] { saved = model_.BitBtn8Click(*this); });
    // Reset once the save is over, so later save dialogs open over this window again and no
    // pointer to a window since closed is kept.
    dialogOwner_ = nullptr;
    return saved;
}

std::optional<std::string> Tdatigenerali::chooseProjectToOpen(std::string_view folder,
                                                              std::string_view filter) {
    QString chosen = gui_.dialogs.openFileName(this, toQString(folder), qtFilter(filter));
    // A cancelled dialog gives an empty name, turned into no value so that the model need not test
    // for an empty path.
    if (chosen.isEmpty()) return std::nullopt;
    return toEngineName(chosen);
}

std::optional<std::string> Tdatigenerali::chooseProjectToSave(std::string_view folder,
                                                              std::string_view filter,
                                                              std::string_view proposed) {
    // Normally this window; the other one during saveProjectAs, so that the dialog opens in front
    // of it and not behind.
    QWidget* owner = dialogOwner_ != nullptr ? dialogOwner_ : this;
    QString chosen =
        gui_.dialogs.saveFileName(owner, toQString(folder), toQString(proposed), qtFilter(filter));
    if (chosen.isEmpty()) return std::nullopt;
    return toEngineName(chosen);
}

} // namespace pdc::gui

#include "output/stampa_unit.h"

#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

#include "output/rich_text.h"
#include "output/rtf_writer.h"
#include "shell/guard.h"
#include "shell/print_check.h"
#include "shell/qt_text.h"

namespace pdc::gui {

TForm_stampa::TForm_stampa(Gui& gui, QWidget* parent) : QDialog(parent), gui_(gui) {
    setObjectName("Form_stampa");
    setModal(true);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setAcceptRichText(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Report lines are fixed-width columns: they are not wrapped on screen, so the columns stay aligned.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName("BitBtn3");
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setAutoDefault(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    auto guard = [this](auto handler) { return [this, handler] { guarded(gui_.messages(), handler); }; };
    PopupMenu1->addAction(QString::fromUtf8("taglia"), this, guard([this] { RichEdit1->cut(); }));
    PopupMenu1->addAction(QString::fromUtf8("copia"), this, guard([this] { RichEdit1->copy(); }));
    PopupMenu1->addAction(QString::fromUtf8("incolla"), this, guard([this] { RichEdit1->paste(); }));
    connect(RichEdit1, &QTextEdit::customContextMenuRequested, this,
            guard([this] { PopupMenu1->popup(QPoint(100, 100)); }));

    connect(BitBtn1, &QPushButton::clicked, this, guard([this] { close(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guard([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, guard([this] { BitBtn3Click(); }));
}

void TForm_stampa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) guarded(gui_.messages(), [this] { inizia(); });
}

void TForm_stampa::inizia() {
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, screen);
    setWindowTitle(QString::fromUtf8("stampa"));

    RichEdit1->setFont(systemFont(toQString(pdc::kReportFontName), 12));
    RichEdit1->setGeometry(0, 0, part(W, 0.985), part(H, 0.85));

    const int top = RichEdit1->geometry().bottom() + 1 + 5;
    const int width = part(W, 0.30), height = part(H, 0.06);
    int left = 2;
    struct Button {
        QPushButton* button;
        const char* caption;
    } row[] = {{BitBtn1, "Esci"}, {BitBtn2, "&Stampa"}, {BitBtn3, "salva su &File"}};
    for (const auto& b : row) {
        b.button->setGeometry(left, top, width, height);
        b.button->setText(QString::fromUtf8(b.caption));
        b.button->setFont(systemFont("Arial", 16));
        left += width + 5;
    }

    fillFromReport(*RichEdit1->document(), gui_.app.report);
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TForm_stampa::BitBtn2Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString());
    // Cancelling the print set-up prints nothing.
    if (!gui_.dialogs.printSetup(this, printer)) return;
    // The page is narrower than the window: the printed copy wraps long lines instead of cutting them.
    std::unique_ptr<QTextDocument> copy(RichEdit1->document()->clone());
    QTextOption option = copy->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    copy->setDefaultTextOption(option);
    copy->print(&printer);
    printFailed(printer);
}

void TForm_stampa::BitBtn3Click() {
    QString chosen = gui_.dialogs.saveFileName(this, toQString(gui_.app.folders.projectsFolder), QString(),
                                               QString::fromUtf8("file word (*.rtf)"));
    if (chosen.isEmpty()) return;
    saveAs(chosen);
}

void TForm_stampa::saveAs(const QString& chosenName) {
    std::string path = pdc::rtfFileName(toEngineText(chosenName));
    pdc::saveRtf(path, documentParagraphs(*RichEdit1->document()));
}

} // namespace pdc::gui

/*
 * Shows the report buffer in an editable window and sends the text as it then stands to the
 * printer, to an RTF file or to a PDF file. The outputs read the editor's document and not the
 * buffer, so edits made in the window are in them. Printing and PDF export go through pages(),
 * which lays the text out on paper, while RTF takes the paragraphs with their runs. Button and
 * menu actions run inside guarded, which is given the program's messages.
 */
#include "gui/output/stampa_unit.h"

#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

#include "engine/output/rtf_writer.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/output_files.h"
#include "gui/output/report_print.h"
#include "gui/output/rich_text.h"
#include "gui/shell/guard.h"
#include "gui/shell/print_check.h"
#include "gui/shell/qt_file_name.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

TForm_stampa::TForm_stampa(Gui& gui, QWidget* parent) : QDialog(parent), gui_(gui) {
    allowMaximized(*this);
    setObjectName("Form_stampa");
    setModal(true);
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    // Pasted text keeps its formatting, which the outputs then read from the document.
    RichEdit1->setAcceptRichText(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Report lines are fixed-width columns: they are not wrapped on screen, so the columns stay aligned.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    // Replaces the editor's standard menu by a signal, to which PopupMenu1 answers below.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);

    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn3 = new QPushButton(this);
    BitBtn3->setObjectName("BitBtn3");
    BitBtn4 = new QPushButton(this);
    BitBtn4->setObjectName("BitBtn4");
    // Buttons in a dialog are auto-default by default, and pressing Enter could then click one of
    // them.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // Wraps a handler in a slot without arguments, so it also fits signals that pass some, such as
    // clicked. The handler is copied into the slot because it must outlive this constructor.
    auto guard = [this](auto handler) { return [this, handler] { guarded(gui_.messages(), handler); }; };
    PopupMenu1->addAction(QString::fromUtf8("taglia"), this, guard([this] { RichEdit1->cut(); }));
    PopupMenu1->addAction(QString::fromUtf8("copia"), this, guard([this] { RichEdit1->copy(); }));
    PopupMenu1->addAction(QString::fromUtf8("incolla"), this, guard([this] { RichEdit1->paste(); }));
    connect(RichEdit1, &QTextEdit::customContextMenuRequested, this,
            guard([this] { PopupMenu1->popup(QPoint(100, 100)); }));

    connect(BitBtn1, &QPushButton::clicked, this, guard([this] { close(); }));
    connect(BitBtn2, &QPushButton::clicked, this, guard([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, guard([this] { BitBtn3Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, guard([this] { BitBtn4Click(); }));
}

void TForm_stampa::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Filling the editor again on those would throw away the user's edits.
    if (!event->spontaneous()) guarded(gui_.messages(), [this] { inizia(); });
}

// Runs at each showing by the program. The text is taken from the buffer again, so edits from an
// earlier showing are lost unless they were saved or exported.
void TForm_stampa::inizia() {
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    setWindowTitle(QString::fromUtf8("stampa"));

    RichEdit1->setFont(systemFont(toQString(pdc::kReportFontName), 12));
    RichEdit1->setGeometry(0, 0, part(W, 0.985), part(H, 0.85));

    // bottom() is the last row inside the rectangle, so 1 is added to get below it and 5 for a
    // gap: an editor 850 high ends at row 849 and the buttons start at 855.
    const int top = RichEdit1->geometry().bottom() + 1 + 5;
    // Four buttons in the row: the three of the window and the PDF export, each under a quarter of it.
    const int width = part(W, 0.24), height = part(H, 0.06);
    // With buttons 240 wide the left edges fall at 2, 247, 492 and 737, and the row ends at 977 of
    // a width of 1000.
    int left = 2;
    struct Button {
        QPushButton* button;
        const char* caption;
    } row[] = {
        {BitBtn1, "Esci"}, {BitBtn2, "&Stampa"}, {BitBtn3, "salva su &File"}, {BitBtn4, "Esporta &PDF"}};
    for (const auto& b : row) {
        b.button->setGeometry(left, top, width, height);
        b.button->setText(QString::fromUtf8(b.caption));
        b.button->setFont(systemFont("Arial", 16));
        left += width + 5;
    }

    fillFromReport(*RichEdit1->document(), gui_.app.report);
    // Puts the cursor back at the top, so a long report opens on its first line.
    RichEdit1->moveCursor(QTextCursor::Start);
}

// Lays out the editor's text afresh at each call and puts today's date in, so two calls differ
// after an edit or a change of day. A caller that needs the same pages twice has to keep the
// result.
pdc::ReportPagination TForm_stampa::pages() const {
    return pdc::paginateReport(documentPrintLines(*RichEdit1->document()), pdc::reportProjectName(gui_.app),
                               pdc::todayText());
}

void TForm_stampa::BitBtn2Click() {
    // The pages are laid out once: the preview, the printer and the PDF export show the same ones. The
    // size and orientation fit the widest line, so no line is broken.
    const pdc::ReportPagination laidOut = pages();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(toQString(pdc::reportProjectName(gui_.app)));
    // Done before the preview opens, so that it starts with the paper and orientation of the
    // pages.
    setUpReportPrinter(printer, laidOut);
    // Cancelling the preview (or its print set-up) prints nothing.
    // Printed to a PDF file, the pages are the document "Esporta PDF" writes, saved as every output is.
    gui_.dialogs.printPreview(this, printer, [&](QPrinter& p) {
        // laidOut is held by reference, so this callback may run only while the method has not yet
        // returned.
        if (printsToPdfFile(p))
            pdc::writeOutputFile(gui_.app, toEngineName(p.outputFileName()),
                                 pdc::reportPdf(laidOut, pdc::reportProjectName(gui_.app)));
        else
            paintReportPages(p, laidOut);
    });
}

void TForm_stampa::BitBtn3Click() {
    QString chosen = gui_.dialogs.saveFileName(this, toQString(gui_.app.folders.projectsFolder), QString(),
                                               QString::fromUtf8("file word (*.rtf)"));
    // An empty name means the dialog was cancelled, and no file is written.
    if (chosen.isEmpty()) return;
    saveAs(chosen);
}

void TForm_stampa::BitBtn4Click() {
    QString chosen = gui_.dialogs.saveFileName(this, toQString(gui_.app.folders.projectsFolder),
                                               toQString(pdc::reportProjectName(gui_.app)) + ".pdf",
                                               QString::fromUtf8("documento PDF (*.pdf)"));
    if (chosen.isEmpty()) return;
    exportPdf(chosen);
}

void TForm_stampa::exportPdf(const QString& chosenName) {
    std::string path = toEngineName(chosenName);
    // "relazione" becomes "relazione.pdf", while "relazione.PDF" is left as it is.
    if (!pdc::endsWithUpper(path, ".PDF")) path += ".pdf";
    pdc::writeOutputFile(gui_.app, path, pdc::reportPdf(pages(), pdc::reportProjectName(gui_.app)));
}

// The runs go to the writer as they are, so a line with mixed formats keeps them in RTF; the
// printed pages have one style per line.
void TForm_stampa::saveAs(const QString& chosenName) {
    std::string path = pdc::rtfFileName(toEngineName(chosenName));
    pdc::saveRtf(path, documentParagraphs(*RichEdit1->document()), pdc::outputSaveOptions(gui_.app));
}

} // namespace pdc::gui

#include "gui/viewers/browser_unit.h"

#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QTextBrowser>

#include "engine/shell/text_file.h"
#include "engine/viewers/documentation.h"
#include "gui/shell/guard.h"
#include "gui/shell/print_check.h"
#include "gui/shell/qt_text.h"

namespace pdc::gui {

Tmiobrowser::Tmiobrowser(Gui& gui, QWidget* parent) : QDialog(parent), gui_(gui) {
    allowMaximized(*this);
    setObjectName("miobrowser");
    setModal(true);
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName("WebBrowser1");
    WebBrowser1->setOpenExternalLinks(true);
    SpeedButton2 = new QPushButton(this);
    SpeedButton2->setObjectName("SpeedButton2");
    BitBtn1 = new QPushButton(this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setEnabled(false);
    for (QPushButton* b : {SpeedButton2, BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, WebBrowser1, &QTextBrowser::backward);
    connect(WebBrowser1, &QTextBrowser::backwardAvailable, BitBtn2, &QPushButton::setEnabled);
    // The caption names the section shown, also after a link to another section.
    connect(WebBrowser1, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.isLocalFile())
            setWindowTitle(toQString(pdc::helpCaption(pdc::helpTopicOfAnchor(url.fragment().toStdString()))));
    });
    connect(SpeedButton2, &QPushButton::clicked, this,
            [this] { guarded(gui_.messages(), [this] { SpeedButton2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { guarded(gui_.messages(), [this] { BitBtn1Click(); }); });
}

void Tmiobrowser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) guarded(gui_.messages(), [this] { inizia(); });
}

void Tmiobrowser::inizia() {
    const std::string& folder = gui_.app.folders.documentationFolder;
    const int topic = gui_.app.ui.helpTopic;
    std::string address = pdc::helpAddress(folder, topic);

    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    // The caption names the topic (the address is in the page itself).
    setWindowTitle(toQString(pdc::helpCaption(topic)));

    WebBrowser1->setGeometry(0, 0, part(W, 0.975), part(H, 0.825));
    const int top = WebBrowser1->geometry().bottom() + 1 + 5;
    const int height = part(H, 0.06), width = part(W, 0.20);
    SpeedButton2->setGeometry(2, top, width, height);
    BitBtn1->setGeometry(2 + width + 5, top, width, height);
    BitBtn2->setGeometry(2 + 2 * (width + 5), top, width, height);
    SpeedButton2->setText(QString::fromUtf8("Esci"));
    BitBtn1->setText(QString::fromUtf8("stampa"));
    BitBtn2->setText(QString::fromUtf8("&Indietro"));
    for (QPushButton* b : {SpeedButton2, BitBtn1, BitBtn2})
        b->setFont(systemFont("Arial", 16));

    std::string file = folder + std::string(pdc::kDocumentationFile);
    if (!pdc::fileExists(file)) {
        // As a browser shows a missing page: the page says what is missing, the window reports nothing.
        WebBrowser1->setHtml(
            QString("<h2>Pagina non trovata</h2><p>%1</p>").arg(toQString(address).toHtmlEscaped()));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(toQString(file)).absoluteFilePath());
    std::string anchor = pdc::helpAnchor(topic);
    if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor.substr(1)));
    WebBrowser1->setSource(QUrl());
    WebBrowser1->setSource(url);
    // Each opening starts a history of its own: "Indietro" goes back only over the links followed here.
    WebBrowser1->clearHistory();
    BitBtn2->setEnabled(false);
}

void Tmiobrowser::SpeedButton2Click() {
    close();
}

void Tmiobrowser::BitBtn1Click() {
    QPrinter printer(QPrinter::HighResolution);
    if (!gui_.dialogs.printSetup(this, printer)) return;
    printOrSaveFile(gui_.app, printer, [&](QPagedPaintDevice& device) { WebBrowser1->print(&device); });
}

} // namespace pdc::gui

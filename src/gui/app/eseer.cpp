#include "gui/app/eseer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTimer>

#include "engine/climate/data_folders.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text_file.h"
#include "gui/app/start_up.h"
#include "gui/building/form_materiali.h"
#include "gui/building/form_pareti.h"
#include "gui/heatpump/pdc_sempli.h"
#include "gui/project/dati_generali.h"
#include "gui/shell/guard.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"
#include "gui/viewers/browser_unit.h"

namespace pdc::gui {

Teseer_form::Teseer_form(Gui& gui) : QWidget(nullptr), gui_(gui) {
    setObjectName("eseer_form");
    fillScreen(*this, gui);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);
    QPushButton** buttons[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5, &BitBtn6, &BitBtn7};
    for (int i = 0; i < 7; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(QString("BitBtn%1").arg(i + 1));
        (*buttons[i])->setAutoDefault(false);
    }
    BitBtn8 = new QPushButton(this);
    BitBtn8->setObjectName("BitBtn8");
    BitBtn8->setAutoDefault(false);
    auto bind = [this](QPushButton* b, void (Teseer_form::*handler)()) {
        connect(b, &QPushButton::clicked, this,
                [this, handler] { guarded(gui_.messages(), [&] { (this->*handler)(); }); });
    };
    bind(BitBtn1, &Teseer_form::uscita);
    bind(BitBtn2, &Teseer_form::BitBtn3Click);
    bind(BitBtn3, &Teseer_form::fattore);
    bind(BitBtn4, &Teseer_form::BitBtn4Click);
    bind(BitBtn5, &Teseer_form::input);
    bind(BitBtn6, &Teseer_form::vai_materiali);
    bind(BitBtn7, &Teseer_form::EXCEL);
    bind(BitBtn8, &Teseer_form::ripristinaArchivi);
}

void Teseer_form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Activation runs once the window is on screen, so the messages of the start-up stand over it.
    if (!event->spontaneous()) QTimer::singleShot(0, this, [this] { inizia(); });
}

void Teseer_form::inizia() {
    guarded(gui_.messages(), [&] { layOut(); });
    // The reference data are read at the first activation only. A failure there is shown, and the window
    // stays laid out so the user can act.
    if (!referenceDataLoaded_) {
        referenceDataLoaded_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        guarded(gui_.messages(), [&] { startUp(gui_); });
        QApplication::restoreOverrideCursor();
    }
    // A missing picture is told to the user; the rest of the window is there all the same.
    guarded(gui_.messages(), [&] { loadPicture(); });
}

void Teseer_form::layOut() {
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    laidOutFor_ = screen;

    const int top = part(H, 0.86);
    const int height = part(H, 0.075);
    const int w = static_cast<int>(W / 7.25);
    struct Button {
        QPushButton* button;
        double widthFactor;
        const char* caption;
        // One letter per button: the heat-pump archive answers to P, the documentation to O (A and D belong
        // to the part-load archive and the project data).
    } row[] = {{BitBtn1, 1.0, "&Uscita"},         {BitBtn2, 1.1, "archivio &PDC"},
               {BitBtn3, 1.1, "&Archivio Parz"},  {BitBtn4, 1.0, "&Dati progetto"},
               {BitBtn5, 0.9, "Pa&reti "},        {BitBtn6, 1.0, "&Materiali"},
               {BitBtn7, 1.15, "D&ocumentazione"}};
    int left = 0;
    for (const auto& b : row) {
        int width = b.widthFactor == 1.0 ? w : part(w, b.widthFactor);
        b.button->setGeometry(left, top, width, height);
        b.button->setText(QString::fromUtf8(b.caption));
        // Size 20 as designed; a smaller size only where a caption would not fit its button (small screens).
        fitCaption(*b.button, "Times New Roman", 20);
        left += width;
    }
    // The restore button stands apart from the row, right-aligned in the room between picture and row.
    const int restoreWidth = part(w, 1.15);
    BitBtn8->setGeometry(W - restoreWidth, part(H, 0.785), restoreWidth, part(H, 0.05));
    BitBtn8->setText(QString::fromUtf8("R&ipristina archivi"));
    fitCaption(*BitBtn8, "Times New Roman", 12);
    BitBtn8->setToolTip(QString::fromUtf8("rimette pompe di calore, classi di parzializzazione, materiali e "
                                          "pareti come forniti con il programma"));
    BitBtn4->setToolTip(QString::fromUtf8("inizia qui il progetto o vedi progetti memorizzati"));
    BitBtn1->setFocus();
    setWindowTitle(QString::fromUtf8("Programma calcolo pompe di calore"));
}

void Teseer_form::loadPicture() {
    std::string path = gui_.app.folders.referenceFolder() + "immagine2.bmp";
    picture_ = QImage();
    Image1->clear();
    placePicture();
    if (!pdc::fileExists(path)) {
        gui_.messages().show(pdc::missingFileText(path));
        return;
    }
    QImageReader reader(toQString(path));
    QImage image = reader.read();
    if (image.isNull())
        throw pdc::IoError(pdc::ioErrorText(path, pdc::W("impossibile leggere, non è un'immagine")));
    picture_ = image;
    Image1->setPixmap(QPixmap::fromImage(image));
    placePicture();
}

void Teseer_form::placePicture() {
    QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    const int left = part(W, 0.10);
    Image1->move(left, 0);
    Image1->resize(part(W, 0.95), part(H, 0.75));
    if (picture_.isNull()) {
        Image1->hide();
        return;
    }
    // The picture shows at its own size at the computed place; one larger than the room above the buttons
    // is scaled down, keeping its proportions, so that it never covers them.
    QSize size = picture_.size();
    QSize room(std::min(part(W, 0.95), W - left), part(H, 0.75));
    if (size.width() > room.width() || size.height() > room.height())
        size = size.scaled(room, Qt::KeepAspectRatio);
    Image1->resize(size);
    Image1->show();
}

void Teseer_form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window manager maximized the window inside its frame: the frame is now known, and the window is
    // laid out again for the room it really has (the windows opened later start with it).
    if (!isVisible()) return;
    learnFrame(gui_, *this);
    if (size() != gui_.screen() || laidOutFor_ == size()) return;
    guarded(gui_.messages(), [&] {
        layOut();
        placePicture();
    });
}

void Teseer_form::uscita() {
    close();
}

void Teseer_form::closeEvent(QCloseEvent* event) {
    if (gui_.windows.datigenerali && !gui_.windows.datigenerali->confirmQuit()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Teseer_form::showArchiveWindow(std::uint8_t mode) {
    gui_.app.ui.archiveWindowMode = mode;
    // A new archive window for each opening, as its activation starts from element 1 of the mode.
    TForm4 form(gui_, this);
    form.exec();
}

void Teseer_form::BitBtn3Click() {
    showArchiveWindow(1);
}

void Teseer_form::fattore() {
    showArchiveWindow(3);
}

void Teseer_form::BitBtn4Click() {
    openWindow(gui_, pdc::WindowId::ProjectData, this);
}

void Teseer_form::input() {
    openWindow(gui_, pdc::WindowId::Walls, this);
}

void Teseer_form::vai_materiali() {
    openWindow(gui_, pdc::WindowId::Materials, this);
}

void Teseer_form::EXCEL() {
    gui_.app.ui.helpTopic = 0;
    openWindow(gui_, pdc::WindowId::Documentation, this);
}

void Teseer_form::ripristinaArchivi() {
    const pdc::Folders& folders = gui_.app.folders;
    if (!pdc::hasShippedOriginals(folders)) {
        gui_.messages().show(pdc::noShippedOriginalsText(folders));
        return;
    }
    QMessageBox ask(
        QMessageBox::Question, QApplication::applicationDisplayName(),
        QString::fromUtf8("Ripristinare gli archivi originali?\n\n"
                          "Pompe di calore, classi di parzializzazione, materiali e pareti tornano "
                          "come forniti con il programma: le modifiche fatte a questi archivi "
                          "andranno perse. I progetti non vengono toccati."),
        QMessageBox::NoButton, this);
    QPushButton* yes = ask.addButton(QString::fromUtf8("Ripristina"), QMessageBox::AcceptRole);
    QPushButton* no = ask.addButton(QString::fromUtf8("Annulla"), QMessageBox::RejectRole);
    ask.setDefaultButton(no);
    ask.exec();
    if (ask.clickedButton() != yes) return;
    std::vector<std::string> restored = pdc::restoreShippedCatalogues(folders);
    pdc::reloadUserCatalogues(gui_.app);
    std::string names;
    for (const auto& n : restored)
        names += (names.empty() ? "" : ", ") + n;
    gui_.messages().show(pdc::W("Archivi originali ripristinati in ") + folders.archivesFolder + ": " +
                         names);
}

} // namespace pdc::gui

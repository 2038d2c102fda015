/*
 * Puts file choice, print set-up and print preview to the user through Qt's modal dialogs and
 * turns each outcome into a plain value, an empty name or false standing for a cancel.
 * printPreview can also end by rethrowing what its paint callback threw.
 */
#include "gui/shell/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>

namespace pdc::gui {

QString QtDialogs::openFileName(QWidget* parent, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& folder, const QString& proposed,
                                const QString& filter) {
    // With folder "/lavori" and proposed "a.gen" the dialog opens on "/lavori/a.gen"; an absolute
    // proposed name is used as it is, without the folder.
    QString start = proposed.isEmpty() ? folder : QDir(folder).filePath(proposed);
    return QFileDialog::getSaveFileName(parent, QString(), start, filter);
}

bool QtDialogs::printSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace pdc::gui

namespace pdc::gui {

bool QtDialogs::printPreview(QWidget* parent, QPrinter& printer,
                             const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QString::fromUtf8("Anteprima di stampa"));
    if (parent != nullptr) dialog.resize(parent->size() * 0.9);
    // A failure while painting (the printer could not start) is told once the preview has closed: it must
    // not cross the dialog's own event handling.
    std::exception_ptr failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* p) {
        try {
            paint(*p);
        } catch (...) {
            // The preview can request painting more than once, so the first failure is kept and
            // later ones are dropped.
            if (!failure) failure = std::current_exception();
            dialog.reject();
        }
    });
    const bool printed = dialog.exec() == QDialog::Accepted;
    // exec() has returned by now, so the failure reaches the caller without unwinding through Qt,
    // and it takes precedence over the result.
    if (failure) std::rethrow_exception(failure);
    return printed;
}

} // namespace pdc::gui

#include "shell/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace pdc::gui {

QString QtDialogs::openFileName(QWidget* parent, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& folder, const QString& proposed,
                                const QString& filter) {
    QString start = proposed.isEmpty() ? folder : QDir(folder).filePath(proposed);
    return QFileDialog::getSaveFileName(parent, QString(), start, filter);
}

bool QtDialogs::printSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace pdc::gui

#include "shell/box_messages.h"

#include <QApplication>
#include <QMessageBox>

#include "shell/qt_text.h"

namespace pdc::gui {

namespace {
void box(QMessageBox::Icon icon, std::string_view text) {
    QMessageBox mb(icon, QApplication::applicationDisplayName(), toQString(text), QMessageBox::Ok,
                   QApplication::activeWindow());
    mb.exec();
}
} // namespace

void BoxMessages::show(std::string_view text) { box(QMessageBox::Information, text); }

void BoxMessages::showError(std::string_view text) { box(QMessageBox::Critical, text); }

} // namespace pdc::gui

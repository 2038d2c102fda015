#include "gui/shell/box_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "gui/shell/qt_text.h"

namespace pdc::gui {

namespace {
void box(QMessageBox::Icon icon, std::string_view text) {
    QMessageBox mb(icon, QApplication::applicationDisplayName(), toQString(text), QMessageBox::Ok,
                   QApplication::activeWindow());
    mb.exec();
}
} // namespace

void BoxMessages::show(std::string_view text) {
    box(QMessageBox::Information, text);
}

void BoxMessages::showError(std::string_view text) {
    box(QMessageBox::Critical, text);
}

std::size_t BoxMessages::ask(std::string_view text, const std::vector<std::string>& buttons) {
    QMessageBox mb(QMessageBox::Question, QApplication::applicationDisplayName(), toQString(text),
                   QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<QAbstractButton*> added;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The last button is the one that changes nothing (every question puts it there): Enter and Esc
        // press it, so no file is written over and no edit is dropped by a key pressed in haste.
        const auto role = i == 0                    ? QMessageBox::AcceptRole
                          : i + 1 == buttons.size() ? QMessageBox::RejectRole
                                                    : QMessageBox::DestructiveRole;
        added.push_back(mb.addButton(toQString(buttons[i]), role));
    }
    if (!added.empty()) {
        mb.setDefaultButton(qobject_cast<QPushButton*>(added.back()));
        mb.setEscapeButton(added.back());
    }
    mb.exec();
    for (std::size_t i = 0; i < added.size(); ++i)
        if (mb.clickedButton() == added[i]) return i;
    return buttons.empty() ? 0 : buttons.size() - 1;
}

} // namespace pdc::gui

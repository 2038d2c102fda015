#include "gui/shell/form_window.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QShowEvent>

namespace pdc::gui {

void commitOpenEdit(QAbstractItemView& view) {
    // The editor stands on the viewport: the one of the current cell, or the one that has the keyboard.
    QWidget* editor = view.indexWidget(view.currentIndex());
    if (!editor) editor = QApplication::focusWidget();
    if (!editor || editor == view.viewport() || !view.viewport()->isAncestorOf(editor)) return;
    // What the delegate itself says when Enter is pressed: the text into the cell, the editor closed.
    QAbstractItemDelegate* delegate = view.itemDelegateForIndex(view.currentIndex());
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void commitOpenEdits(QWidget& window) {
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        commitOpenEdit(*view);
}

FormWindow::FormWindow(Gui& gui, QWidget* parent) : QDialog(parent), gui_(gui) {
    allowMaximized(*this);
}

void FormWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) inizia();
}

} // namespace pdc::gui

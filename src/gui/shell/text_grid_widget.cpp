/*
 * Shows an engine text grid in a Qt table and copies the user's edits back. Table row r stands for
 * grid row r + firstRow_ in both directions, while the fixed counts are measured on the grid.
 * Showing fills the cells in display form, and reading first closes any open edit, then asks each
 * editable cell for its program text.
 */
#include "gui/shell/text_grid_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>

#include "gui/shell/qt_text.h"
#include "gui/shell/window_numbers.h"

namespace pdc::gui {

TextGridWidget::TextGridWidget(int fixedCols, int fixedRows, int firstRow, QWidget* parent)
    : QTableWidget(parent), fixedCols_(fixedCols), fixedRows_(fixedRows), firstRow_(firstRow) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setWordWrap(false);
}

void TextGridWidget::showGrid(const pdc::TextGrid& grid) {
    // Filling the cells would otherwise fire the table's change signals as if the user had typed.
    QSignalBlocker block(this);
    const int rows = grid.rowCount() - firstRow_;
    setColumnCount(grid.colCount());
    // A grid with fewer rows than firstRow_ gives a negative count, which becomes an empty table.
    setRowCount(std::max(rows, 0));
    const QBrush headingBrush = palette().brush(QPalette::Button);
    for (int r = 0; r < rows; ++r) {
        const int gridRow = r + firstRow_;
        for (int c = 0; c < grid.colCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            // With fixedRows_ 1 and firstRow_ 1, table row 0 is grid row 1 and can be edited: the
            // heading row is left out, not moved down.
            const bool fixed = c < fixedCols_ || gridRow < fixedRows_;
            // A grid that takes no typing (the ranking) has no cell to edit.
            const bool typed = editTriggers() != QAbstractItemView::NoEditTriggers;
            if (fixed) {
                it->setFlags(Qt::ItemIsEnabled);
                it->setBackground(headingBrush);
            } else {
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                             (typed ? Qt::ItemIsEditable : Qt::NoItemFlags));
            }
            // Numbers with the user's decimal separator, read back with either; a cell left alone gives
            // back the program's text as it was (the flags first: a cell that takes no typing shows the
            // numbers inside its text so too).
            showInCell(*it, toQString(grid.cell(c, gridRow)));
            // Alignments are applied only here, so one set after the grid is shown waits for the
            // next showGrid.
            if (alignments_.contains(c)) it->setTextAlignment(alignments_.value(c));
        }
    }
}

void TextGridWidget::commitEditing() {
    if (state() != QAbstractItemView::EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) editor = QApplication::focusWidget();
    // The widget with the focus may belong to another part of the window; only one inside this
    // table is committed.
    if (editor && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TextGridWidget::readGrid(pdc::TextGrid& grid) {
    commitEditing();
    // The grid may have changed size since it was shown, so only the cells both sides have are
    // copied.
    const int rows = std::min(rowCount(), grid.rowCount() - firstRow_);
    const int cols = std::min(columnCount(), grid.colCount());
    for (int r = 0; r < rows; ++r) {
        const int gridRow = r + firstRow_;
        if (gridRow < fixedRows_) continue;
        for (int c = fixedCols_; c < cols; ++c)
            if (QTableWidgetItem* it = item(r, c)) grid.set(c, gridRow, toEngineText(programTextOf(*it)));
    }
}

void TextGridWidget::setColumnAlignment(int col, Qt::Alignment alignment) {
    alignments_[col] = alignment;
}

void TextGridWidget::setRowHeight(int pixels) {
    // The header's own minimum would otherwise hold back small heights.
    verticalHeader()->setMinimumSectionSize(1);
    // The default serves rows added later, and the loop sets those already there.
    verticalHeader()->setDefaultSectionSize(pixels);
    for (int r = 0; r < rowCount(); ++r)
        QTableWidget::setRowHeight(r, pixels);
}

} // namespace pdc::gui

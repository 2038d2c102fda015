#include "gui/building/grid_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "engine/shell/text_grid.h"
#include "gui/shell/gui_context.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/window_numbers.h"

namespace pdc::gui {

namespace {

// A number as the program writes it in a cell ("-5", " 0.150"): it stands at the right of its cell, as the
// blanks of the program's fixed widths put it; any other text at the left.
bool isProgramNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^ *[+-]?([0-9]+|[0-9]*\\.[0-9]+) *$"));
    return number.match(text).hasMatch();
}

void alignByText(QTableWidgetItem& item) {
    const Qt::Alignment side = isProgramNumber(programTextOf(item)) ? Qt::AlignRight : Qt::AlignLeft;
    if (item.textAlignment() != int(side | Qt::AlignVCenter)) item.setTextAlignment(side | Qt::AlignVCenter);
}

// Draws the cells, widens the grid lines to the chosen width, and remembers the open editor so that a
// button pressed from the keyboard still finds what was typed.
class GridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int lineWidth = 1;
    mutable QPointer<QWidget> editor;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
        return editor;
    }
    // The text is drawn two pixels inside the cell's edge on its side (numbers at the right, texts at the
    // left) and clipped at the cell's edges, as in the grids of the system.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        painter->save();
        const QRect r = opt.rect.adjusted(2, 0, -1, 0);
        const bool right = (opt.displayAlignment & Qt::AlignHorizontal_Mask) == Qt::AlignRight;
        painter->setClipRect(r);
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(
            opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(right ? r.adjusted(0, 0, -2, 0) : r,
                          (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine,
                          text);
        painter->restore();
        if (lineWidth < 2) return;
        // The view draws a one-pixel line right of and below each cell; the extra pixels lie inside it.
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Mid), lineWidth - 1));
        painter->drawLine(r.topRight() + QPoint(1, 0), r.bottomRight() + QPoint(1, 0));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

GridTable::GridTable(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(true);

    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (mirroring_ || !grid_) return;
        // What was typed reaches the grid as the program writes it: a decimal comma becomes its point.
        grid_->set(item->column(), item->row() + 1, toEngineText(programTextOf(*item)));
        mirroring_ = true;
        alignByText(*item);
        mirroring_ = false;
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (mirroring_ || row < 0 || col < 0 || !onCellSelected) return;
        onCellSelected(col, row + 1);
    });
}

void GridTable::bind(pdc::TextGrid* grid, std::function<bool(int col, int row)> editable) {
    grid_ = grid;
    editable_ = std::move(editable);
    mirroring_ = true;
    clear();
    setColumnCount(grid->colCount());
    setRowCount(grid->rowCount() - 1);
    for (int c = 0; c < grid->colCount(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem());
    const QBrush fixed = palette().brush(QPalette::Button);
    for (int r = 1; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->colCount(); ++c) {
            auto* item = new QTableWidgetItem();
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            } else if (editable_ && !editable_(c, r)) {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            setItem(r - 1, c, item);
        }
    mirroring_ = false;
    showGrid();
}

void GridTable::showGrid() {
    if (!grid_) return;
    mirroring_ = true;
    for (int c = 0; c < grid_->colCount(); ++c) {
        QString heading = toQString(grid_->cell(c, 0));
        if (horizontalHeaderItem(c)->text() != heading) horizontalHeaderItem(c)->setText(heading);
    }
    for (int r = 1; r < grid_->rowCount(); ++r)
        for (int c = 0; c < grid_->colCount(); ++c) {
            QTableWidgetItem* it = itemAt(c, r);
            const QString text = toQString(grid_->cell(c, r));
            // A cell that already holds the grid's text (shown by an earlier pass, or as the user typed it)
            // is left alone, so that what the user typed stays as typed.
            if (programTextOf(*it) == text) continue;
            // Numbers with the user's decimal separator and without the blanks that pad the program's fixed
            // widths; a cell left alone gives back the program's text exactly.
            showInCell(*it, text);
            alignByText(*it);
            // A description longer than its column is clipped, as in the grids of the system; the whole text
            // shows when the pointer rests on it.
            if (c > 0) it->setToolTip(it->text());
        }
    mirroring_ = false;
}

void GridTable::commitEdit() {
    auto* delegate = static_cast<GridDelegate*>(itemDelegate());
    if (state() != QAbstractItemView::EditingState || !delegate->editor) return;
    QWidget* editor = delegate->editor;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void GridTable::setSizes(int defaultColumnWidth, std::span<const double> factors, int rowHeight) {
    horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, c < static_cast<int>(factors.size()) ? part(defaultColumnWidth, factors[c])
                                                               : defaultColumnWidth);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
}

void GridTable::setLineWidth(int width) {
    static_cast<GridDelegate*>(itemDelegate())->lineWidth = width;
    viewport()->update();
}

QTableWidgetItem* GridTable::itemAt(int col, int row) {
    return item(row - 1, col);
}

QString GridTable::cellText(int col, int row) const {
    return programTextOf(*item(row - 1, col));
}

QString GridTable::shownText(int col, int row) const {
    return item(row - 1, col)->text();
}

void GridTable::typeCell(int col, int row, const QString& text) {
    itemAt(col, row)->setText(text);
}

void GridTable::selectCell(int col, int row) {
    setCurrentCell(row - 1, col);
}

void mirrorLines(QListWidget& list, const std::vector<std::string>& lines) {
    bool same = list.count() == static_cast<int>(lines.size());
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == shownNumbersIn(toQString(lines[i]));
    if (same) return;
    const QSignalBlocker block(&list);
    const int current = list.currentRow();
    list.clear();
    for (const auto& line : lines)
        list.addItem(shownNumbersIn(toQString(line)));
    if (current >= 0 && current < list.count()) list.setCurrentRow(current);
}

} // namespace pdc::gui

#include "gui/shell/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "gui/shell/form_window.h"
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

// Draws the cells and widens the grid lines to the chosen width.
class GridDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int lineWidth = 1;
    std::function<int(int col)> maxLength;

    // The editor of a cell takes what the cell's file can hold, and no more.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const int most = maxLength ? maxLength(index.column()) : static_cast<int>(pdc::kLineMax);
            line->setMaxLength(most);
            line->setValidator(new EngineTextValidator(most, line));
        }
        return editor;
    }

    // The text is drawn two pixels inside the cell's edge on its side and clipped at the cell's edges, as
    // in the grids of the system.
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
        const Qt::Alignment side = opt.displayAlignment & Qt::AlignHorizontal_Mask;
        const Qt::Alignment drawn = side == Qt::AlignRight     ? Qt::AlignRight
                                    : side == Qt::AlignHCenter ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
        painter->setClipRect(r);
        painter->setFont(opt.font);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->setPen(
            opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(drawn == Qt::AlignRight ? r.adjusted(0, 0, -2, 0) : r,
                          drawn | Qt::AlignVCenter | Qt::TextSingleLine, text);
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

GridLook headedSheet(std::function<bool(int col, int row)> editable) {
    GridLook look;
    look.firstRow = 1;
    look.headerRow = true;
    look.editable = std::move(editable);
    return look;
}

GridView::GridView(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    horizontalHeader()->hide();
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
        if (mirroring_ || !grid_ || !(item->flags() & Qt::ItemIsEditable)) return;
        const int row = item->row() + look_.firstRow;
        if (row >= grid_->rowCount() || item->column() >= grid_->colCount()) return;
        // What was typed reaches the grid as the program writes it: a decimal comma becomes its point
        // (unless the grid is shown as written).
        // A number that reads two ways ("1.200": twelve hundred to an Italian, 1.2 to the program) reaches
        // it as typed and marked as the user's, for the window to refuse and say how to write it.
        const std::string typed = toEngineText(item->text());
        if (pdc::isAmbiguousNumber(typed))
            grid_->type(item->column(), row, typed);
        else
            grid_->set(item->column(), row, toEngineText(gridTextOf(*item)));
        mirroring_ = true;
        align(*item, item->column());
        mirroring_ = false;
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (mirroring_ || row < 0 || col < 0 || !onCellSelected) return;
        onCellSelected(col, row + look_.firstRow);
    });
}

void GridView::bind(pdc::TextGrid* grid, GridLook look) {
    grid_ = grid;
    setLook(std::move(look));
}

void GridView::setLook(GridLook look) {
    look_ = std::move(look);
    static_cast<GridDelegate*>(itemDelegate())->maxLength = look_.maxLength;
    if (!look_.typing) setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setVisible(look_.headerRow);
    showGrid();
}

bool GridView::isHeading(int col, int row) const {
    return col < look_.fixedCols || row < look_.fixedRows;
}

bool GridView::takesTyping(int col, int row) const {
    return look_.typing && !isHeading(col, row) && (!look_.editable || look_.editable(col, row));
}

QString GridView::gridTextOf(const QTableWidgetItem& item) const {
    return look_.asWritten ? item.text() : programTextOf(item);
}

void GridView::align(QTableWidgetItem& item, int col) {
    const Qt::Alignment side = alignments_.contains(col)           ? alignments_.value(col)
                               : isProgramNumber(gridTextOf(item)) ? Qt::AlignRight | Qt::AlignVCenter
                                                                   : Qt::AlignLeft | Qt::AlignVCenter;
    if (item.textAlignment() != int(side)) item.setTextAlignment(side);
}

void GridView::showGrid() {
    if (!grid_) return;
    const QSignalBlocker block(this);
    mirroring_ = true;
    const int rows = std::max(grid_->rowCount() - look_.firstRow, 0);
    if (columnCount() != grid_->colCount()) setColumnCount(grid_->colCount());
    if (rowCount() != rows) setRowCount(rows);
    if (look_.headerRow && grid_->rowCount() > 0)
        for (int c = 0; c < grid_->colCount(); ++c) {
            QTableWidgetItem* header = horizontalHeaderItem(c);
            if (!header) {
                header = new QTableWidgetItem;
                setHorizontalHeaderItem(c, header);
            }
            const QString heading = toQString(grid_->cell(c, 0));
            if (header->text() != heading) header->setText(heading);
        }
    const QBrush headingBrush = palette().brush(QPalette::Button);
    const QBrush lockedBrush = palette().brush(QPalette::Window);
    for (int r = 0; r < rows; ++r) {
        const int gridRow = r + look_.firstRow;
        for (int c = 0; c < grid_->colCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            if (!it) {
                it = new QTableWidgetItem;
                setItem(r, c, it);
            }
            const bool heading = isHeading(c, gridRow);
            const bool typed = takesTyping(c, gridRow);
            const Qt::ItemFlags flags = heading ? Qt::ItemIsEnabled
                                        : typed
                                            ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                            : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            // A cell that takes typing shows a number alone so, one that does not the numbers in its text:
            // a cell whose kind changes is shown again.
            bool reshow = false;
            if (it->flags() != flags) {
                it->setFlags(flags);
                reshow = true;
            }
            const QBrush brush = heading                         ? headingBrush
                                 : (!typed && look_.shadeLocked) ? lockedBrush
                                                                 : QBrush();
            if (it->background() != brush) it->setBackground(brush);
            const QString text = toQString(grid_->cell(c, gridRow));
            // A cell that already holds the grid's text (shown by an earlier pass, or as the user typed it)
            // is left alone, so that what the user typed stays as typed.
            if (reshow || gridTextOf(*it) != text) {
                // Numbers with the user's decimal separator and without the blanks that pad the program's
                // fixed widths; a cell left alone gives back the program's text exactly.
                if (look_.asWritten)
                    it->setText(text);
                else
                    showInCell(*it, text);
                // A text longer than its column is clipped, as in the grids of the system; the whole text
                // shows when the pointer rests on it.
                if (!heading) it->setToolTip(it->text());
            }
            align(*it, c);
        }
    }
    mirroring_ = false;
}

void GridView::commitEdit() {
    commitOpenEdit(*this);
}

void GridView::keepCursorOffHeadings() {
    const QModelIndex current = currentIndex();
    const int firstRow = std::max(look_.fixedRows - look_.firstRow, 0);
    if (current.isValid() && current.row() >= firstRow && current.column() >= look_.fixedCols) return;
    if (firstRow < rowCount() && look_.fixedCols < columnCount()) setCurrentCell(firstRow, look_.fixedCols);
}

void GridView::setSizes(int defaultColumnWidth, std::span<const double> factors, int rowHeight) {
    horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, c < static_cast<int>(factors.size()) ? part(defaultColumnWidth, factors[c])
                                                               : defaultColumnWidth);
    horizontalHeader()->setMinimumSectionSize(1);
    setRowHeights(rowHeight);
    horizontalHeader()->setFixedHeight(rowHeight);
}

void GridView::setRowHeights(int rowHeight) {
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int r = 0; r < rowCount(); ++r)
        QTableWidget::setRowHeight(r, rowHeight);
}

void GridView::setColumnAlignment(int col, Qt::Alignment alignment) {
    alignments_[col] = alignment;
    mirroring_ = true;
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem* it = item(r, col)) align(*it, col);
    mirroring_ = false;
}

void GridView::setLineWidth(int width) {
    static_cast<GridDelegate*>(itemDelegate())->lineWidth = width;
    viewport()->update();
}

QTableWidgetItem* GridView::cellItem(int col, int row) const {
    return item(row - look_.firstRow, col);
}

QString GridView::cellText(int col, int row) const {
    return gridTextOf(*cellItem(col, row));
}

QString GridView::shownText(int col, int row) const {
    return cellItem(col, row)->text();
}

void GridView::typeCell(int col, int row, const QString& text) {
    cellItem(col, row)->setText(text);
}

void GridView::selectCell(int col, int row) {
    setCurrentCell(row - look_.firstRow, col);
}

} // namespace pdc::gui

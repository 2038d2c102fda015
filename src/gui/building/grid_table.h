#pragma once
#include <QTableWidget>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace pdc {
class TextGrid;
}

namespace pdc::gui {

// A string grid shown as a table: it mirrors a TextGrid whose row 0 holds the headings (shown as the
// column headers, so they stay in view while the rows scroll) and whose column 0 holds the row numbers
// (fixed, grey, not editable). Table row i shows grid row i + 1. Numbers show with the user's decimal
// separator, without padding blanks, at the right of their cells; cells the user edits are written back to
// the grid as engine text, and a cell left alone keeps the grid's text exactly.
class GridTable : public QTableWidget {
    Q_OBJECT
  public:
    explicit GridTable(QWidget* parent = nullptr);

    // The grid mirrored; editable(col, row) says which cells of columns 1.. take typing (all by default).
    void bind(pdc::TextGrid* grid, std::function<bool(int col, int row)> editable = {});
    // The grid's texts into the cells (only those that differ, so the user's place is kept).
    void showGrid();
    // An edit in progress goes into the grid, as the grid of the system holds every key typed at once.
    void commitEdit();
    // Column widths as factors of a default width, every row (and the heading row) rowHeight pixels.
    void setSizes(int defaultColumnWidth, std::span<const double> factors, int rowHeight);
    // Grid lines drawn width pixels wide (1 or 2).
    void setLineWidth(int width);

    // The program's text of grid cell (col, row), what the grid holds for it (" 0.150"), and the text the
    // window shows ("0,150": the user's decimal separator, no padding blanks).
    QString cellText(int col, int row) const;
    QString shownText(int col, int row) const;
    // Typing a text into grid cell (col, row) as the user does (the grid takes it).
    void typeCell(int col, int row, const QString& text);
    // Makes grid cell (col, row) the current cell, as a click on it does.
    void selectCell(int col, int row);

    // Called with the grid cell the user moves to.
    std::function<void(int col, int row)> onCellSelected;

  private:
    QTableWidgetItem* itemAt(int col, int row);
    pdc::TextGrid* grid_ = nullptr;
    std::function<bool(int, int)> editable_;
    bool mirroring_ = false;
};

// Shows lines (engine texts) in a list box, their numbers with the user's decimal separator; a list that
// already shows them is left as it is, so its selection and scrolling stay where the user put them.
void mirrorLines(QListWidget& list, const std::vector<std::string>& lines);

} // namespace pdc::gui

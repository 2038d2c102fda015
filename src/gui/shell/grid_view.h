#pragma once
#include <QMap>
#include <QTableWidget>
#include <functional>
#include <span>

#include "engine/shell/text_grid.h"

namespace pdc::gui {

// The characters a number cell takes: more than any value needs, and few enough for the lines of the files.
inline constexpr int kNumberCellMax = 24;

// How a window shows its TextGrid: which rows and columns are headings and which cells take typing.
struct GridLook {
    int fixedCols = 1; // columns of headings at the left: grey, never typed in
    int fixedRows = 1; // rows of headings at the top
    int firstRow = 0;  // the grid rows above it are not cells of the table
    // Grid row 0 shown as the column headers (with firstRow 1), so the headings stay in view while the rows
    // scroll.
    bool headerRow = false;
    bool typing = true; // false: a table to read and click, no cell takes typing
    // Which cells past the headings take typing (every one when empty); grid coordinates.
    std::function<bool(int col, int row)> editable;
    // Cells that take no typing (values derived from others) shown on the window's colour.
    bool shadeLocked = false;
    // The cells show the grid's texts exactly and what the user types reaches the grid exactly as typed:
    // for a model that writes its numbers with the decimal comma itself (a name such as "Conto Termico 3.0"
    // stays as it is), reads the comma and quotes the user's own text when it refuses a value.
    bool asWritten = false;
    // The characters a cell of column col takes: what its file reads back (a material's name 50); a line of
    // the files (130) when not set. Characters the files cannot hold (an emoji) are never taken.
    std::function<int(int col)> maxLength;
};

// A sheet: row 0 holds the column headings, shown as the table's column headers so that they stay in view
// while the rows scroll, and column 0 the row numbers; editable says which other cells take typing.
GridLook headedSheet(std::function<bool(int col, int row)> editable = {});

// The string grid of every window: a table mirroring an engine TextGrid. Headings are grey and never
// typed in; numbers show with the user's decimal separator, without the blanks that pad the program's fixed
// widths, at the right of their cells (texts at the left, unless the window aligns a column); what the user
// types reaches the grid at once, a decimal comma as the program's point, and a cell left alone keeps the
// grid's text byte for byte. Typing starts an edit, as do F2, a double click and a click on the current
// cell; the edit still open is committed before every handler of the window (commitOpenEdits).
class GridView : public QTableWidget {
    Q_OBJECT
  public:
    explicit GridView(QWidget* parent = nullptr);

    // The grid mirrored, and how; shows it.
    void bind(pdc::TextGrid* grid, GridLook look = {});
    // A new look for the grid bound (a window whose headings or locked rows change); shows it.
    void setLook(GridLook look);
    // The grid's texts into the cells (only those that differ, so the user's place and what was typed are
    // kept); the table takes the grid's size.
    void showGrid();
    // An edit in progress goes into the grid.
    void commitEdit();
    // Where the current cell is a heading or none, the first cell past the headings becomes current.
    void keepCursorOffHeadings();

    // Column widths as factors of a default width, every row (and the heading row) rowHeight pixels.
    void setSizes(int defaultColumnWidth, std::span<const double> factors, int rowHeight);
    // Every row rowHeight pixels.
    void setRowHeights(int rowHeight);
    // How the cells of a column are aligned, instead of by their text.
    void setColumnAlignment(int col, Qt::Alignment alignment);
    // Grid lines drawn width pixels wide (1 or 2).
    void setLineWidth(int width);

    // The program's text of grid cell (col, row), what the grid holds for it (" 0.150"), and the text the
    // window shows ("0,150").
    QString cellText(int col, int row) const;
    QString shownText(int col, int row) const;
    // Typing a text into grid cell (col, row) as the user does (the grid takes it).
    void typeCell(int col, int row, const QString& text);
    // Makes grid cell (col, row) the current cell, as a click on it does.
    void selectCell(int col, int row);
    // The table's item of grid cell (col, row).
    QTableWidgetItem* cellItem(int col, int row) const;

    // Called with the grid cell the user moves to.
    std::function<void(int col, int row)> onCellSelected;

  private:
    bool isHeading(int col, int row) const;
    bool takesTyping(int col, int row) const;
    void align(QTableWidgetItem& item, int col);
    // The grid's text a cell stands for: the program's text, or the cell's own in a grid shown as written.
    QString gridTextOf(const QTableWidgetItem& item) const;

    pdc::TextGrid* grid_ = nullptr;
    GridLook look_;
    QMap<int, Qt::Alignment> alignments_;
    bool mirroring_ = false;
};

} // namespace pdc::gui

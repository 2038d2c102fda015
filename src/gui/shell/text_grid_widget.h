#pragma once
#include <QMap>
#include <QTableWidget>

#include "engine/shell/text_grid.h"

namespace pdc::gui {

// A string grid: a table whose cells mirror an engine TextGrid. The fixed rows and columns (headings) look
// like headings and cannot be edited; firstRow lets a window leave out a heading row it does not show.
class TextGridWidget : public QTableWidget {
    Q_OBJECT
  public:
    TextGridWidget(int fixedCols, int fixedRows, int firstRow, QWidget* parent = nullptr);

    // Puts every cell of grid (from firstRow) into the table, resizing it to the grid.
    void showGrid(const pdc::TextGrid& grid);
    // Copies the editable cells back into grid (engine text); an edit still open is taken first.
    void readGrid(pdc::TextGrid& grid);
    // Takes the text of an editor still open into its cell.
    void commitEditing();
    // Row height in pixels.
    void setRowHeight(int pixels);
    // How the cells of a column are aligned (numbers written to a width read best right-aligned in a
    // proportional font).
    void setColumnAlignment(int col, Qt::Alignment alignment);

  private:
    int fixedCols_;
    int fixedRows_;
    int firstRow_;
    QMap<int, Qt::Alignment> alignments_;
};

} // namespace pdc::gui

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/errors.h"

namespace pdc {

// A string grid as the windows show it: cells are texts addressed (column, row) from 0, row 0 and
// column 0 being the fixed headings where a grid has them. Numbers are parsed from and formatted into
// cells where each window says.
class TextGrid {
  public:
    TextGrid() = default;
    TextGrid(int colCount, int rowCount) { resize(colCount, rowCount); }

    void resize(int colCount, int rowCount) {
        std::vector<std::string> cells(static_cast<std::size_t>(colCount) * rowCount);
        std::vector<bool> typed(cells.size(), false);
        for (int c = 0; c < std::min(colCount, cols_); ++c)
            for (int r = 0; r < std::min(rowCount, rows_); ++r) {
                const std::size_t at = static_cast<std::size_t>(r) * colCount + c;
                cells[at] = cell(c, r);
                typed[at] = typed_[index(c, r)];
            }
        cells_ = std::move(cells);
        typed_ = std::move(typed);
        cols_ = colCount;
        rows_ = rowCount;
    }
    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }

    std::string& cell(int col, int row) { return cells_[index(col, row)]; }
    const std::string& cell(int col, int row) const { return cells_[index(col, row)]; }
    // The program writes a cell: its text is the program's own (numbers with a decimal point).
    void set(int col, int row, std::string_view text) {
        cell(col, row) = std::string(text);
        typed_[index(col, row)] = false;
    }
    // The user's text as he typed it, unconverted (an Italian "1.200" may mean 1200): the window reads it
    // as his until the program writes the cell again.
    void type(int col, int row, std::string_view text) {
        cell(col, row) = std::string(text);
        typed_[index(col, row)] = true;
    }
    bool typed(int col, int row) const { return typed_[index(col, row)]; }

    void clear() {
        for (auto& c : cells_)
            c.clear();
        typed_.assign(typed_.size(), false);
    }

  private:
    std::size_t index(int col, int row) const {
        if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
            throw RangeError("Cella fuori dalla griglia: " + std::to_string(col) + "," + std::to_string(row));
        return static_cast<std::size_t>(row) * cols_ + col;
    }
    int cols_ = 0;
    int rows_ = 0;
    std::vector<std::string> cells_;
    std::vector<bool> typed_; // by cell: the text was typed by the user
};

} // namespace pdc

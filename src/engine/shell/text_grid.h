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
        for (int c = 0; c < std::min(colCount, cols_); ++c)
            for (int r = 0; r < std::min(rowCount, rows_); ++r)
                cells[static_cast<std::size_t>(r) * colCount + c] = cell(c, r);
        cells_ = std::move(cells);
        cols_ = colCount;
        rows_ = rowCount;
    }
    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }

    std::string& cell(int col, int row) { return cells_[index(col, row)]; }
    const std::string& cell(int col, int row) const { return cells_[index(col, row)]; }
    void set(int col, int row, std::string_view text) { cell(col, row) = std::string(text); }

    void clear() {
        for (auto& c : cells_)
            c.clear();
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
};

} // namespace pdc

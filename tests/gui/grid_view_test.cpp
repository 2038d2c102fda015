#include <gtest/gtest.h>

#include <QHeaderView>
#include <string>
#include <vector>

#include "engine/shell/encoding.h"
#include "engine/shell/text_grid.h"
#include "gui/shell/grid_view.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// A small materials sheet as the program writes it: headings in row 0, row numbers in column 0, numbers
// padded to their fixed widths.
TextGrid materialsSheet() {
    TextGrid grid(3, 4);
    const char* cells[4][3] = {
        {"n", "nome", "lambda"}, {"1", "MATTONE PIENO", " 0.720"}, {"2", "ARIA", " 0.026"}, {"3", "", ""}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            grid.set(c, r, cells[r][c]);
    return grid;
}

bool editable(const GridView& view, int col, int row) {
    return view.cellItem(col, row)->flags() & Qt::ItemIsEditable;
}

Qt::Alignment side(const GridView& view, int col, int row) {
    return Qt::Alignment(view.cellItem(col, row)->textAlignment()) & Qt::AlignHorizontal_Mask;
}

} // namespace

TEST(GridView, ASheetShowsTheProgramsTextsAndTakesTypingCellByCell) {
    ItalianLocale italian;
    TextGrid grid = materialsSheet();
    GridView view;
    // Row 2 is derived (the air layer): shown, never typed in.
    view.bind(&grid, headedSheet([](int, int row) { return row != 2; }));

    EXPECT_EQ(view.rowCount(), 3); // row 0 is over the columns
    EXPECT_EQ(view.horizontalHeaderItem(2)->text(), "lambda");
    EXPECT_EQ(view.shownText(2, 1), "0,720");
    EXPECT_EQ(view.cellText(2, 1), " 0.720"); // the program's text, blanks kept, while left alone
    EXPECT_EQ(side(view, 2, 1), Qt::AlignRight);
    EXPECT_EQ(side(view, 1, 1), Qt::AlignLeft);
    EXPECT_FALSE(editable(view, 0, 1)); // the row numbers
    EXPECT_TRUE(editable(view, 1, 1));
    EXPECT_FALSE(editable(view, 2, 2));

    // What is typed reaches the grid at once, the decimal comma as the program's point; the cell moves to
    // the side of what it now holds.
    view.typeCell(2, 3, "0,035");
    view.typeCell(1, 3, "LANA DI ROCCIA");
    EXPECT_EQ(grid.cell(2, 3), "0.035");
    EXPECT_EQ(grid.cell(1, 3), "LANA DI ROCCIA");
    EXPECT_EQ(side(view, 2, 3), Qt::AlignRight);
    view.typeCell(2, 1, "molto");
    EXPECT_EQ(grid.cell(2, 1), "molto");
    EXPECT_EQ(side(view, 2, 1), Qt::AlignLeft);

    // The model changes a cell: it is shown; the cells typed stay as typed, the others as they were.
    grid.set(2, 1, " 0.800");
    view.showGrid();
    EXPECT_EQ(view.shownText(2, 1), "0,800");
    EXPECT_EQ(view.shownText(2, 3), "0,035");
    EXPECT_EQ(view.cellText(2, 2), " 0.026");
    EXPECT_EQ(grid.cell(2, 2), " 0.026"); // showing writes nothing back

    // The grid grows: the table follows.
    grid.resize(3, 5);
    grid.set(0, 4, "4");
    view.showGrid();
    EXPECT_EQ(view.rowCount(), 4);
    EXPECT_TRUE(editable(view, 2, 4));
}

// A table to read (the ranking): no cell takes typing, so the numbers inside every text show with the
// user's separator; the headings are a row of cells.
TEST(GridView, ATableToReadTakesNoTyping) {
    ItalianLocale italian;
    TextGrid grid(2, 3);
    grid.set(0, 0, "PDC");
    grid.set(1, 0, "bivalente");
    grid.set(0, 1, "Aria 7.5 kW");
    grid.set(1, 1, "<-10.0");
    grid.set(0, 2, "Aria 9 kW");
    grid.set(1, 2, "-3.5");
    GridLook ranking;
    ranking.fixedCols = 0;
    ranking.typing = false;
    GridView view;
    view.bind(&grid, ranking);
    EXPECT_EQ(view.rowCount(), 3);
    EXPECT_EQ(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(view.shownText(0, 1), "Aria 7,5 kW");
    EXPECT_EQ(view.shownText(1, 1), "<-10,0");
    EXPECT_EQ(view.shownText(1, 2), "-3,5");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_FALSE(editable(view, c, r)) << c << "," << r;
}

/*
 * Shows a ranking of heat pumps as a settings grid, a sortable table and a scatter chart of yearly
 * cost against nominal power, all fed from one model. Buttons and table clicks call the model
 * through handle(), and push() copies the results back into labels, grids and chart. While push()
 * runs, pushing_ silences the table's signals, so a selection made by the program is not taken for
 * the user's. On activation the model is filled first, then layOut() measures its texts, and
 * push() comes last because the captions are fitted to buttons that already have their size.
 */
#include "gui/heatpump/classifica_pdc.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "engine/output/nice_scale.h"
#include "engine/shell/encoding.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/widgets.h"
#include "gui/shell/window_numbers.h"

namespace pdc::gui {

namespace {
const QString kVerdana = "verdana";
const QString kCourier = "courier new";
} // namespace

RankingChart::RankingChart(QWidget* parent) : QWidget(parent) {
    setObjectName("Chart");
    // A child widget paints its palette's Window colour only with this switched on; without it the
    // white set below would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// The chart keeps its own points, so later changes in the model show only after another call.
// update() just schedules a repaint.
void RankingChart::setPoints(std::vector<pdc::RankingChartPoint> points) {
    points_ = std::move(points);
    update();
}

// Draws from back to front: grid lines, frame, labels, the ordinary points, then the selected
// ones. The scales are worked out afresh on each paint from the points and the widget's current
// size.
void RankingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(systemFont(kVerdana, 9));
    const QFontMetrics fm(painter.font());
    // The left margin leaves room for a cost label of five digits, the lower one for two lines of
    // text: the tick labels and the axis title.
    const int left = fm.horizontalAdvance("00000") + 12, bottom = height() - 2 * fm.height() - 8;
    const int top = fm.height() + 10, right = width() - 12;
    painter.drawText(QRect(0, 2, width(), fm.height()), Qt::AlignHCenter,
                     QString::fromUtf8("costo annuo del riscaldamento [euro]"));
    // Without points only the title is drawn. Leaving here also protects front() below from an
    // empty list and the mapping from a plot area with no size.
    if (points_.empty() || right <= left || bottom <= top) return;

    double xMin = points_.front().nominalPower, xMax = xMin, yMin = points_.front().cost, yMax = yMin;
    for (const auto& p : points_) {
        xMin = std::min(xMin, p.nominalPower), xMax = std::max(xMax, p.nominalPower);
        yMin = std::min(yMin, p.cost), yMax = std::max(yMax, p.cost);
    }
    // A single point, or points nearly alike, would give a scale of no width and a division by
    // zero in px and py. One pump of 8 kW costing 700 euro gets the ranges 7.5 to 8.5 and 695 to
    // 705.
    if (xMax - xMin < 1) xMin -= 0.5, xMax += 0.5;
    if (yMax - yMin < 10) yMin -= 5, yMax += 5;
    // The cost axis starts 5% of the range below the cheapest point, but not below zero: costs
    // from 600 to 900 ask for a scale from 585 to 900.
    pdc::NiceScale sx = pdc::niceScale(xMin, xMax),
                   sy = pdc::niceScale(std::max(0.0, yMin - 0.05 * (yMax - yMin)), yMax);
    // About eight labels per axis, whatever the step of the scale.
    double stepX = sx.step * std::max(1.0, std::ceil((sx.hi - sx.lo) / sx.step / 8));
    // The label step is a whole multiple of the scale's step, so labels stay on its own values. A
    // scale from 0 to 1000 by 50 has 20 steps; 20 / 8 rounds up to 3, giving labels every 150,
    // from 0 to 900.
    double stepY = sy.step * std::max(1.0, std::ceil((sy.hi - sy.lo) / sy.step / 8));
    auto px = [&](double x) { return left + (x - sx.lo) / (sx.hi - sx.lo) * (right - left); };
    // Pixel rows grow downwards, so the cost is subtracted from the bottom: sy.lo falls on bottom
    // and sy.hi on top.
    auto py = [&](double y) { return bottom - (y - sy.lo) / (sy.hi - sy.lo) * (bottom - top); };

    painter.setPen(QPen(QColor(220, 220, 220), 1));
    // The small tolerance keeps the line at the upper end, which repeated additions of the step
    // could otherwise overshoot by a rounding error. The label loops use the same bound, so each
    // line has its label.
    for (double x = sx.lo; x <= sx.hi + 1e-9; x += stepX)
        painter.drawLine(QPointF(px(x), top), QPointF(px(x), bottom));
    for (double y = sy.lo; y <= sy.hi + 1e-9; y += stepY)
        painter.drawLine(QPointF(left, py(y)), QPointF(right, py(y)));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(QRectF(left, top, right - left, bottom - top));
    for (double x = sx.lo; x <= sx.hi + 1e-9; x += stepX)
        painter.drawText(QRectF(px(x) - 30, bottom + 2, 60, fm.height()), Qt::AlignHCenter,
                         QString::number(x, 'g', 4));
    for (double y = sy.lo; y <= sy.hi + 1e-9; y += stepY)
        painter.drawText(QRectF(0, py(y) - fm.height() / 2.0, left - 4, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(y, 'f', 0));
    painter.drawText(QRect(left, bottom + fm.height() + 4, right - left, fm.height()), Qt::AlignHCenter,
                     QString::fromUtf8("potenza nominale (7/35 °C) [kW]"));

    // The dots grow with the font but keep a radius of at least 3 pixels; a font 16 pixels high
    // gives 4, and 6.4 for a selected dot.
    const double r = std::max(3.0, fm.height() / 4.0);
    for (const auto& p : points_) {
        if (p.selected) continue;
        painter.setPen(QPen(Qt::blue, 1));
        painter.setBrush(QColor(90, 120, 255));
        painter.drawEllipse(QPointF(px(p.nominalPower), py(p.cost)), r, r);
    }
    // The selected points have a pass of their own, so that no ordinary dot covers them or their
    // names.
    for (const auto& p : points_) {
        if (!p.selected) continue;
        const QPointF c(px(p.nominalPower), py(p.cost));
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::red);
        painter.drawEllipse(c, 1.6 * r, 1.6 * r);
        const QString name = toQString(p.name);
        const int w = fm.horizontalAdvance(name);
        // The name goes to the right of its dot unless it would reach the frame. With r 4, the dot
        // at 480, a name 100 wide and right 560, it would end at 588, so it starts at 372 instead
        // and ends at 472.
        const double x = c.x() + 2 * r + w < right ? c.x() + 2 * r : c.x() - 2 * r - w;
        // The text's baseline is held at least one ascent below the frame's top, so the name of
        // the dearest pump is not drawn over the title.
        painter.drawText(QPointF(x, std::max<double>(top + fm.ascent(), c.y() - 2 * r)), name);
    }
}

TFormClassifica::TFormClassifica(Gui& gui, QWidget* parent) : FormWindow(gui, parent), model_(gui.app) {
    setObjectName("Form_classifica");
    setModal(true);
    Label1 = makeLabel(this, "Label1", kCourier, 11, Qt::blue);
    Label2 = makeLabel(this, "Label2", kCourier, 11, Qt::red);
    Label3 = makeLabel(this, "Label3", kVerdana, 9);
    for (QLabel* l : {Label1, Label3})
        l->setWordWrap(true);
    // The settings: description, value (typed), unit.
    StringGrid1 = new GridView(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setFont(systemFont(kVerdana, 10));
    StringGrid1->setColumnAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    GridLook settings;
    settings.editable = [](int col, int) { return col == 1; };
    StringGrid1->bind(&model_.parameterGrid, settings);
    // The ranking: read and clicked, never typed in.
    StringGrid2 = new GridView(this);
    StringGrid2->setObjectName("StringGrid2");
    StringGrid2->setFont(systemFont(kVerdana, 9));
    StringGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The figures stand at the right; the name in column 0 and the columns from kRankFlags on keep
    // the default alignment.
    for (int c = 1; c < pdc::kRankFlags; ++c)
        StringGrid2->setColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    GridLook ranking;
    // Column 0 holds the names here and not row labels, so it is no fixed column; push() makes its
    // cell the current one.
    ranking.fixedCols = 0;
    ranking.typing = false;
    StringGrid2->bind(&model_.rankingGrid, ranking);
    Chart = new RankingChart(this);
    BitBtn1 = makeButton(this, "BitBtn1", kCourier, 12);
    BitBtn2 = makeButton(this, "BitBtn2", kCourier, 12);
    BitBtn3 = makeButton(this, "BitBtn3", kCourier, 12, Qt::red);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { reject(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { handle([this] { model_.ricalcola(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { handle([this] { model_.usaSelezionata(); }); });
    // The headings are row 0 of the table itself, so table rows and the model's rows have the same
    // numbers. A click on a heading sorts by that column, and one on another row selects it.
    connect(StringGrid2, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (pushing_) return;
        if (row == 0)
            handle([this, col] { model_.ordina(col); });
        else
            handle([this, row] { model_.seleziona(row); });
    });
    // Moving with the arrow keys gives no click, so the model learns of the new row here, without
    // handle(). A mouse click on another row passes here first and then selects the same row again
    // through cellClicked.
    connect(StringGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        if (!pushing_ && row > 0) model_.seleziona(row);
    });
}

// The order matters: layOut() measures texts that model_.inizia() has put in the grids, and push()
// fits captions to the button widths that layOut() has set.
void TFormClassifica::inizia() {
    guard([&] { model_.inizia(); });
    guard([&] { layOut(); });
    guard([&] { push(); });
}

void TFormClassifica::push() {
    // Set before any widget is touched and cleared at the very end, because selecting the row
    // below emits currentCellChanged.
    pushing_ = true;
    setWindowTitle(toQString(model_.Caption));
    Label1->setText(shownNumbersIn(toQString(model_.Label1)));
    Label2->setText(shownNumbersIn(toQString(model_.Label2)));
    Label3->setText(toQString(model_.Label3));
    BitBtn1->setText(toQString(model_.BitBtn1Caption));
    BitBtn2->setText(toQString(model_.BitBtn2Caption));
    BitBtn3->setText(toQString(model_.BitBtn3Caption));
    StringGrid1->showGrid();
    // The grids are written before the sort mark is added, since the mark is appended to whatever
    // text the heading holds at that moment.
    StringGrid2->showGrid();
    // The heading of the column the table is ordered by carries the direction.
    if (QTableWidgetItem* h = StringGrid2->item(0, model_.sortColumn))
        h->setText(h->text() + (model_.ascending ? QString::fromUtf8(" ▲") : QString::fromUtf8(" ▼")));
    // Headings are centred cell by cell, since they are ordinary cells and would otherwise follow
    // the alignment of their column.
    for (int c = 0; c < StringGrid2->columnCount(); ++c)
        if (QTableWidgetItem* h = StringGrid2->item(0, c)) h->setTextAlignment(Qt::AlignCenter);
    // Row 0 is the headings, so a selectedRow of 0 selects nothing; the upper bound covers a row
    // number beyond the present table.
    if (model_.selectedRow > 0 && model_.selectedRow < StringGrid2->rowCount()) {
        StringGrid2->setCurrentCell(model_.selectedRow, 0);
        StringGrid2->selectRow(model_.selectedRow);
    }
    Chart->setPoints(model_.chart);
    // The captions were just replaced, so their fit is worked out again; a button without a width
    // has nothing to be fitted to.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3})
        if (b->width() > 0) fitCaption(*b, kCourier, 12);
    pushing_ = false;
}

// The settings and the project line on top, the table below on the left two thirds, the chart on the
// right, the buttons along the bottom; everything in fractions of the screen.
// The project across the top; the settings and "Ricalcola" on the left, the chart on the right; the table
// across the whole width below them, so that every column is seen without scrolling; the buttons at the
// bottom.
void TFormClassifica::layOut() {
    // Positions are worked out from top to bottom: the number of settings decides where BitBtn2
    // ends, and the table starts under that button or the chart, whichever reaches lower.
    const QSize screen = gui_.screen();
    const int W = screen.width(), H = screen.height();
    fillScreen(*this, gui_);
    const int x0 = part(W, 0.01), right = part(W, 0.99);
    const int lineH = part(H, 0.035);

    Label1->setGeometry(x0, part(H, 0.01), right - x0, 2 * lineH);
    const int rowH = part(H, 0.032);
    const int settingsRows = model_.parameterGrid.rowCount();
    StringGrid1->setRowHeights(rowH);
    StringGrid1->setColumnCount(3);
    // Each column as wide as its longest text, the whole no wider than the left half.
    const QFontMetrics sfm(StringGrid1->font());
    int descW = 0, unitW = sfm.horizontalAdvance(toQString(model_.parameterGrid.cell(2, 0))) + 16;
    // The widths come from the model's texts, with 16 pixels to spare for the space around them in
    // the cell.
    for (int r = 0; r < settingsRows; ++r) {
        descW = std::max(descW, sfm.horizontalAdvance(toQString(model_.parameterGrid.cell(0, r))) + 16);
        unitW = std::max(unitW, sfm.horizontalAdvance(toQString(model_.parameterGrid.cell(2, r))) + 16);
    }
    const int valueW = part(W, 0.07);
    // The grid's right edge stops at 60% of the screen. With W 2000, x0 20, descW 1100, valueW
    // 140, unitW 60 and a frame of 1, the sum is 1302 but the limit is 1180.
    const int settingsW = std::min(descW + valueW + unitW + 2 * StringGrid1->frameWidth(), part(W, 0.6) - x0);
    StringGrid1->setGeometry(x0, part(H, 0.13), settingsW,
                             settingsRows * rowH + 2 * StringGrid1->frameWidth());
    StringGrid1->setColumnWidth(1, valueW);
    StringGrid1->setColumnWidth(2, unitW);
    // The description column absorbs any shortage, so that values and units stay whole; in the
    // case above it gets 978 pixels instead of 1100.
    StringGrid1->setColumnWidth(0, settingsW - valueW - unitW - 2 * StringGrid1->frameWidth());
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int settingsBottom = StringGrid1->geometry().bottom() + 1;
    BitBtn2->setGeometry(x0, settingsBottom + part(H, 0.015), part(W, 0.14), part(H, 0.06));

    // The chart begins at the middle of the screen, or further right when the settings grid
    // extends past it.
    const int chartLeft = std::max(x0 + settingsW, part(W, 0.5)) + part(W, 0.02);
    Label2->setGeometry(x0, part(H, 0.09), chartLeft - part(W, 0.01) - x0, lineH);
    const int chartBottom = part(H, 0.44);
    Chart->setGeometry(chartLeft, part(H, 0.09), right - chartLeft, chartBottom - part(H, 0.09));

    const int tableTop = std::max(chartBottom, BitBtn2->geometry().bottom() + 1) + part(H, 0.01);
    Label3->setGeometry(x0, tableTop, right - x0, lineH);
    const int gridTop = tableTop + lineH + part(H, 0.005);
    // The lower edge is fixed, so a longer settings grid that pushes the table down also makes it
    // shorter, and the buttons below keep their place.
    const int gridBottom = part(H, 0.86);
    const int tableW = right - x0;
    StringGrid2->setGeometry(x0, gridTop, tableW, gridBottom - gridTop);
    StringGrid2->setRowHeights(part(H, 0.028));
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The name gets what the figures leave; the figures share the rest by their heading's length.
    StringGrid2->setColumnCount(pdc::kRankColumnCount);
    // Room for the vertical scroll bar is set aside even when it is not showing, so its appearance
    // does not force sideways scrolling.
    const int usable = tableW - 2 * StringGrid2->frameWidth() -
                       StringGrid2->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QFontMetrics fm(StringGrid2->font());
    // Each figure as wide as its heading (with the sort mark) or its widest cell.
    const pdc::TextGrid& cells = model_.rankingGrid;
    int used = 0;
    // Every heading is measured with the sort mark, as a click can order the table by whichever
    // column it hits; the mark then moves without a heading being cut.
    for (int c = 1; c < pdc::kRankColumnCount; ++c) {
        int w = fm.horizontalAdvance(toQString(pdc::rankingHeading(c)) + QString::fromUtf8(" ▲"));
        for (int r = 1; r < cells.rowCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(toQString(cells.cell(c, r))));
        w += 10;
        StringGrid2->setColumnWidth(c, w);
        used += w;
    }
    int nameW = fm.horizontalAdvance(toQString(pdc::rankingHeading(0)));
    for (int r = 1; r < cells.rowCount(); ++r)
        nameW = std::max(nameW, fm.horizontalAdvance(toQString(cells.cell(0, r))));
    // With usable 1900, used 1400 and nameW 300 the names get 500 pixels. If the figures used
    // 1700, only 200 would be left, so the names keep 310 and the table scrolls sideways.
    StringGrid2->setColumnWidth(0, std::max(nameW + 10, usable - used));

    // The row starts at 88% of the height, just under the table's end at 86%. BitBtn2 is not part
    // of it, having been placed under the settings it recalculates from.
    const int by = part(H, 0.88), bh = part(H, 0.07), bw = part(W, 0.2);
    BitBtn3->setGeometry(x0, by, bw, bh);
    BitBtn1->setGeometry(right - bw, by, bw, bh);
}

} // namespace pdc::gui

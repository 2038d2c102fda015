#pragma once
#include <QWidget>
#include <vector>

#include "engine/calculation/classifica_pdc.h"
#include "gui/shell/form_window.h"
#include "gui/shell/grid_view.h"

class QLabel;
class QPushButton;

namespace pdc::gui {

// The chart of the ranking: every heat pump as a point of yearly heating cost against nominal power, the
// project's one marked in red with its name.
class RankingChart : public QWidget {
    Q_OBJECT
  public:
    explicit RankingChart(QWidget* parent = nullptr);
    void setPoints(std::vector<pdc::RankingChartPoint> points);
    const std::vector<pdc::RankingChartPoint>& points() const { return points_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<pdc::RankingChartPoint> points_;
};

// The ranking window ("Classifica PDC"), opened from the general-data window and from the chooser's
// heat-pump list: the check's settings, the sortable table of the whole catalogue for the open project
// and the chart. It mirrors FormClassificaModel; each opening builds a new one.
class TFormClassifica : public FormWindow {
    Q_OBJECT
  public:
    TFormClassifica(Gui& gui, QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3;
    GridView* StringGrid1; // the settings
    GridView* StringGrid2; // the ranking
    RankingChart* Chart;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    const pdc::FormClassificaModel& model() const { return model_; }
    // Activation: the ranking computed, the controls filled and laid out.
    void inizia() override;

  private:
    void push() override;
    void layOut();

    pdc::FormClassificaModel model_;
    bool pushing_ = false;
};

} // namespace pdc::gui

#pragma once
#include <string>
#include <vector>

#include "engine/calculation/pump_ranking.h"
#include "engine/shell/text_grid.h"

namespace pdc {
struct AppState;

// A point of the ranking chart: a heat pump's nominal power against its yearly heating cost.
struct RankingChartPoint {
    double nominalPower = 0; // kW
    double cost = 0;         // euro per year, heat pump and backup heater
    bool selected = false;   // the project's heat pump
    std::string name;
};

// The ranking window ("Classifica PDC"): the settings of the check, the catalogue ranked for the open
// project in a sortable table, and the chart of cost against nominal power. It works on a copy of the
// state (rankCatalogue), so the open project's report and charts stay as they are; only "Usa la PDC
// selezionata" and the settings change the project.
class FormClassificaModel {
  public:
    explicit FormClassificaModel(AppState& app);

    std::string Caption;
    std::string Label1;         // the project: location, design load, flow temperature, part-load class
    std::string Label2;         // heading of the settings
    std::string Label3;         // heading of the table: how it is ordered; the chosen row's verdict
    std::string BitBtn1Caption; // "Esci"
    std::string BitBtn2Caption; // "Ricalcola"
    std::string BitBtn3Caption; // "Usa la PDC selezionata"
    TextGrid parameterGrid;     // heading row, then one row per setting: description, value, unit
    TextGrid rankingGrid;       // heading row, then one row per heat pump in the order shown
    std::vector<RankingChartPoint> chart;
    int sortColumn = kRankCost;
    bool ascending = true;
    int selectedRow = 0; // grid row 1..n of the highlighted heat pump; 0 = none

    // Activation: the settings shown, the catalogue ranked, ordered by yearly cost, the project's pump
    // highlighted.
    void inizia();
    // Click on the heading of a column: ordered by it (a second click reverses the order).
    void ordina(int column);
    // Click on a row of the table (1..n).
    void seleziona(int row);
    // "Ricalcola": the settings typed into the grid become the project's (a cell that is not a number, or
    // out of range, is told and keeps its value), then the ranking is computed again.
    void ricalcola();
    // "Usa la PDC selezionata": the highlighted heat pump becomes the project's. False when none is.
    bool usaSelezionata();

    // The archive index of the heat pump on grid row 1..n.
    int pumpOfRow(int row) const;
    const Ranking& ranking() const { return ranking_; }

  private:
    void fillParameters();
    void fillTable();
    AppState& app_;
    Ranking ranking_;
    std::vector<int> order_; // row index into ranking_.rows for each grid row
};

} // namespace pdc

/*
 * Holds the state and actions of the ranking window, without drawing anything. inizia ranks the
 * catalogue and fills the settings, the chart and the table; ordina only rearranges that result,
 * while ricalcola stores the edited settings and ranks again. The ranked rows stay in ranking_ in
 * their own order, order_ maps table rows to them, and grid rows are one higher because of the
 * heading. The chart follows the order of ranking_.rows, not that of the table. Since fillTable
 * resets the highlighted row, actions that must keep it put it back afterwards.
 */
#include "engine/calculation/classifica_pdc.h"

#include <cmath>

#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"
#include "engine/state/project_parameters.h"

namespace pdc {

namespace {

// The settings the window edits: those of the heat-pump check.
std::vector<const ProjectParameterDef*> checkSettings() {
    return projectParametersOfGroup("verifica");
}

// Indexed by sortColumn, so the names must stand in the order of the ranking columns, one for
// each.
const char* const kOrderNames[kRankColumnCount] = {"nome",
                                                   "potenza nominale",
                                                   "temperatura bivalente",
                                                   "copertura",
                                                   "COP stagionale",
                                                   "energia di integrazione",
                                                   "energia elettrica PDC",
                                                   "costo annuo",
                                                   "potenza di picco",
                                                   "SCOP",
                                                   "classe energetica",
                                                   "note"};

} // namespace

FormClassificaModel::FormClassificaModel(AppState& app) : app_(app) {
    Caption = "Classifica PDC";
    Label2 = "Parametri della verifica (salvati con il progetto)";
    BitBtn1Caption = "Esci";
    BitBtn2Caption = "Ricalcola";
    BitBtn3Caption = "Usa la PDC selezionata";
}

void FormClassificaModel::fillParameters() {
    auto settings = checkSettings();
    parameterGrid.resize(3, static_cast<int>(settings.size()) + 1);
    parameterGrid.set(0, 0, "parametro");
    parameterGrid.set(1, 0, "valore");
    parameterGrid.set(2, 0, W("unità"));
    // Setting i goes on grid row i + 1. ricalcola reads the cells back by the same rule, so both
    // must take the settings from checkSettings in the same order.
    for (std::size_t i = 0; i < settings.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        parameterGrid.set(0, row, W(settings[i]->description));
        parameterGrid.set(1, row, parameterValueText(app_.parameters.value(settings[i]->key)));
        parameterGrid.set(2, row, W(settings[i]->unit));
    }
}

// Rebuilds order_ and the whole table from ranking_ and the current sort choice, without computing
// the ranking again. It moves the highlight to the project's heat pump, or to 0 when that is not
// in the ranking.
void FormClassificaModel::fillTable() {
    order_ = rankingOrder(ranking_, sortColumn, ascending);
    rankingGrid.resize(kRankColumnCount, static_cast<int>(order_.size()) + 1);
    for (int c = 0; c < kRankColumnCount; ++c)
        rankingGrid.set(c, 0, rankingHeading(c));
    selectedRow = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const RankingRow& r = ranking_.rows[static_cast<std::size_t>(order_[i])];
        const int row = static_cast<int>(i) + 1;
        for (int c = 0; c < kRankColumnCount; ++c) {
            std::string cell = rankingCell(ranking_, r, c);
            if (c == kRankName && r.selected) cell = "* " + cell;
            rankingGrid.set(c, row, cell);
        }
        if (r.selected) selectedRow = row;
    }
    Label3 = W("Ordinata per ") + kOrderNames[sortColumn] + (ascending ? " crescente" : " decrescente") +
             W(" (clic sull'intestazione di una colonna per cambiare); * = PDC del progetto");
}

void FormClassificaModel::inizia() {
    fillParameters();
    // Set before fillTable, which sorts by these two fields.
    sortColumn = kRankCost;
    ascending = true;
    ranking_ = rankCatalogue(app_);
    const ProjectRecord& p = app_.project;
    const PartLoadClass& cls = app_.heatPumps.partLoadClasses[p.selectedPartLoadClass];
    Label1 = ranking_.location + ": carico di progetto " + formatReal(ranking_.designLoad, 0, 2) + " kW a " +
             formatReal(ranking_.designTemp, 0, 1) + W(" °C, mandata ") + formatReal(p.flowTemp, 0, 0) +
             W(" °C, ") + cls.name + ", " + std::to_string(ranking_.rows.size()) + " PDC in archivio";
    // One point per ranked row, in the same order; usaSelezionata relies on this to update the
    // marks by index.
    chart.clear();
    for (const RankingRow& r : ranking_.rows)
        chart.push_back({r.site.nominalPower, r.site.totalCost, r.selected, r.site.name});
    fillTable();
}

void FormClassificaModel::ordina(int column) {
    if (column < 0 || column >= kRankColumnCount) return;
    // Remembers the heat pump rather than the row, because the new order gives the rows other
    // numbers.
    const int pump = pumpOfRow(selectedRow);
    if (column == sortColumn)
        ascending = !ascending;
    else {
        sortColumn = column;
        // Figures where more is better start from the best.
        ascending =
            !(column == kRankCoverage || column == kRankCop || column == kRankScop || column == kRankLabel);
    }
    fillTable();
    // The highlighted heat pump stays highlighted in its new place.
    for (int row = 1; row <= static_cast<int>(order_.size()); ++row)
        if (pumpOfRow(row) == pump) selectedRow = row;
}

void FormClassificaModel::seleziona(int row) {
    if (row >= 1 && row <= static_cast<int>(order_.size())) selectedRow = row;
}

// Goes from grid row through order_ to the ranked row: with order_[2] equal to 7, grid row 3 shows
// ranking_.rows[7]. The heading row and rows past the end give 0, which usaSelezionata takes as no
// choice.
int FormClassificaModel::pumpOfRow(int row) const {
    if (row < 1 || row > static_cast<int>(order_.size())) return 0;
    return ranking_.rows[static_cast<std::size_t>(order_[static_cast<std::size_t>(row - 1)])].site.pump;
}

void FormClassificaModel::ricalcola() {
    auto settings = checkSettings();
    // Each setting is judged on its own: a refused cell is reported and skipped, and the others
    // are still stored. The limit on rows keeps the loop inside the grid if it is shorter than the
    // list.
    for (std::size_t i = 0; i < settings.size() && static_cast<int>(i) + 1 < parameterGrid.rowCount(); ++i) {
        const ProjectParameterDef& def = *settings[i];
        std::string text = trim(parameterGrid.cell(1, static_cast<int>(i) + 1));
        double v = 0;
        // Only a cell typed by the user is tested for ambiguity; text placed there by
        // fillParameters goes straight to the parser.
        if (parameterGrid.typed(1, static_cast<int>(i) + 1) && isAmbiguousNumber(text)) {
            app_.messages.show(ambiguityText(W(def.description), text));
            continue;
        }
        if (!parseTypedNumber(text, v) || !std::isfinite(v)) {
            app_.messages.show(refusalText(W(def.description), text));
            continue;
        }
        if (v < def.minimum || v > def.maximum) {
            app_.messages.show(W("Valore fuori dai limiti ") + parameterValueText(def.minimum) + "..." +
                               parameterValueText(def.maximum) + ": " + text + " (" + W(def.description) +
                               ")");
            continue;
        }
        app_.parameters.set(def.key, v);
    }
    // inizia goes back to ordering by cost and highlights the project's pump, so the user's
    // choices are saved here and restored after it. It also rewrites the settings grid, which puts
    // the stored value back in a refused cell.
    const int pump = pumpOfRow(selectedRow);
    const int column = sortColumn;
    const bool up = ascending;
    inizia();
    sortColumn = column;
    ascending = up;
    fillTable();
    for (int row = 1; row <= static_cast<int>(order_.size()); ++row)
        if (pumpOfRow(row) == pump) selectedRow = row;
}

// Changes the project's heat pump without ranking again, so only the marks in the rows, the chart
// and the table are renewed.
bool FormClassificaModel::usaSelezionata() {
    const int pump = pumpOfRow(selectedRow);
    if (pump == 0) {
        app_.messages.show("Nessuna PDC selezionata nella tabella.");
        return false;
    }
    app_.project.selectedHeatPump = static_cast<std::uint16_t>(pump);
    // The mark follows the choice; the figures of every row stay those just computed.
    for (RankingRow& r : ranking_.rows)
        r.selected = r.site.pump == pump;
    for (RankingChartPoint& c : chart)
        c.selected = false;
    // Safe to index together because inizia made one chart point for each ranked row.
    for (std::size_t i = 0; i < ranking_.rows.size(); ++i)
        chart[i].selected = ranking_.rows[i].selected;
    const int row = selectedRow;
    fillTable();
    selectedRow = row;
    return true;
}

} // namespace pdc

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation/pump_choice.h"

namespace pdc {
struct AppState;
class Messages;

// One heat pump of the catalogue on the open project: the hourly balance with it, and its declared
// seasonal figures for the application of the project's flow temperature.
struct RankingRow {
    SiteFigures site;
    SeasonalEfficiency declared; // of the application nearest the flow temperature
    bool selected = false;       // the project's own heat pump
    std::string flags;           // "sovradim.", "sottodim.", "fornitura" joined by blanks; empty when none
};

// The ranking ("classifica PDC") of the whole catalogue for the open project.
struct Ranking {
    std::vector<RankingRow> rows; // archive order
    int application = 0;          // 0: 35 °C, 1: 55 °C (from the flow temperature)
    double designLoad = 0;        // kW, as in every row
    double designTemp = 0;        // °C
    std::string location;         // the selected location's name
};

// Columns of the ranking table, in the order shown.
enum RankingColumn : int {
    kRankName,
    kRankNominal,
    kRankBivalent,
    kRankCoverage,
    kRankCop,
    kRankBackup,
    kRankElectricity,
    kRankCost,
    kRankPeak,
    kRankScop,
    kRankLabel,
    kRankFlags,
    kRankColumnCount
};
// Heading of a column (engine text).
std::string rankingHeading(int column);
// Text of a cell, as the window and the text file show it ("n.d." where a figure cannot be formed).
std::string rankingCell(const Ranking& ranking, const RankingRow& row, int column);
// Row indices (into ranking.rows) ordered by a column, ascending or descending; rows whose value cannot be
// formed go last either way; ties keep the archive order.
std::vector<int> rankingOrder(const Ranking& ranking, int column, bool ascending);

// A state for calculating variations of the open project: a new state with its own copy of everything the
// calculation reads (the project and its settings, climate, catalogue, building sheet, window options),
// its report muted and no windows to open. Messages of the copy go to `sink`.
std::unique_ptr<AppState> calculationCopy(const AppState& app, Messages& sink);

// Runs the seasonal calculation of the open project once on a copy of the state, then the hourly balance
// with every heat pump of the archive. The open project, its report and its charts are not touched.
Ranking rankCatalogue(const AppState& app);

// The ranking as text lines, the pumps in order of yearly cost (the cheapest first, those whose cost
// cannot be formed last) with their place: a title, the table (full names, the selected pump marked "*")
// and a legend; or, with csv, one ";"-separated line per pump with a heading line, numbers with a
// decimal comma, texts ("n.d.", names) as they are.
std::vector<std::string> rankingLines(const Ranking& ranking, bool csv);

} // namespace pdc

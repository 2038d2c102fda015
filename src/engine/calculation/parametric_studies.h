#pragma once
#include <functional>

#include "engine/calculation/hour_state.h"

namespace pdc {
struct AppState;

// Results of one row of a parametric study over the heating-period hours of the working year: energies
// in kWh, the ratios undefined (defined flags false) when their divisor is 0.
struct StudyRow {
    double ft = 0;       // heat demand of the heating-period hours
    double etc = 0;      // heat the heat pump could supply while available
    double etf = 0;      // heat it supplies
    double eea = 0;      // electricity it absorbs
    double hours = 0;    // operating hours
    double cop = 0;      // ETF / EEA
    double efFt = 0;     // 100 x ETF / FT, %
    double efEc = 0;     // 100 x ETF / ETC, %
    double unitCost = 0; // EEA x electricity price / ETF, EUR/kWh
    double wc = 0;       // nominal power of the selected heat pump, kW
    bool copDefined = false, efFtDefined = false, efEcDefined = false, unitCostDefined = false;
};

// One row of a study (kind 2 demand, 3 heat pump, 4 minimum activation temperature, 5 flow temperature)
// with the heat pump, flow temperature and minimum activation temperature of `point` on the working year,
// ks and degree days as they stand: computes the row, stores its point j = row of the result chart (an
// undefined ratio is stored as not-a-number, which the chart leaves out) and writes the table line when
// the row has operating hours (and the report is not muted).
StudyRow parametricRow(AppState& app, int row, int kind, const PumpSetting& point);

// What the studies write to the report: everything (each row's season analysis writes its sections between
// the table lines, as when the writer is on), or the study tables alone (the season analyses muted).
enum class StudyReport { Everything, TablesOnly };

// The four parametric studies in order (demand, heat pump, minimum activation temperature, flow
// temperature): each writes its table to the report and shows its result chart in the graph window.
// fullReport is the report kind in force (the general-data window's choice): the demand study's season
// analyses write a full report or a simplified one with it, the other studies' always a simplified one;
// no chart is stored in the graph list. The main window caption shows "elaboro=" and the row, and
// captionChanged (when given) is called after each change so that a window can show it. The studies hand
// the heat pump and temperatures of each row to the row's computation, and derive the demand on a state of
// their own: the open project, the results of its calculation and the windows' texts are left as they were
// (also when a study fails); the report and the charts they write are the open state's.
void runParametricStudies(AppState& app, bool fullReport, const std::function<void()>& captionChanged = {},
                          StudyReport what = StudyReport::Everything);

// Study `study` alone (1 demand, 2 heat pump, 3 minimum activation temperature, 4 flow temperature):
// the same table, chart and values as when the four run in order, without computing the others (its
// starting point is the project values the studies before it leave). Leaves the project as
// runParametricStudies does. A study number outside 1..4 is refused (RangeError).
void runParametricStudy(AppState& app, int study, bool fullReport,
                        const std::function<void()>& captionChanged = {},
                        StudyReport what = StudyReport::Everything);

} // namespace pdc

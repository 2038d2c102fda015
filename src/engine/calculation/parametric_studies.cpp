#include "engine/calculation/parametric_studies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/demand.h"
#include "engine/calculation/heating_balance.h"
#include "engine/calculation/hour_state.h"
#include "engine/calculation/report_separator.h"
#include "engine/calculation/run.h"
#include "engine/calculation/undefined_value.h"
#include "engine/calculation/variations.h"
#include "engine/climate/location.h"
#include "engine/heatpump/performance.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Progress = std::function<void()>;

// How the studies write their season analyses: a full report only for the demand study when the report in
// force is a full one, and never a stored chart.
RunOptions studyOptions(bool fullReport) {
    return RunOptions{.fullReport = fullReport, .storeCharts = false};
}

// The season analysis of a study row; with the tables alone asked for, its sections are not written.
void studySeasonAnalysis(AppState& app, double demandPerDegreeDay, StudyReport what, bool fullReport) {
    if (what == StudyReport::Everything) {
        seasonAnalysis(app, app.project.referenceProvince, demandPerDegreeDay, studyOptions(fullReport));
        return;
    }
    struct Unmute {
        ReportBuffer& report;
        bool muted;
        ~Unmute() { reportMute(report, muted); }
    } unmute{app.report, app.report.reportMuted};
    reportMute(app.report, true);
    seasonAnalysis(app, app.project.referenceProvince, demandPerDegreeDay, studyOptions(fullReport));
}

// A table field: the value right-aligned in width with the given decimals ("n.d." when undefined), then
// padded with blanks or cut to exactly 7 characters.
std::string field(double value, bool defined, int width, int decimals) {
    return padCut(definedOrNd(value, defined, width, decimals), 7);
}

void caption(AppState& app, int row, const Progress& captionChanged) {
    app.ui.mainCaption = "elaboro=" + formatInt(row, 2);
    if (captionChanged) captionChanged();
}

std::string minimumAndFlowLine(const ProjectRecord& p) {
    return "Temperatura sorgente fredda minima:" + formatReal(p.minHeatPumpTemp, 4, 1) +
           " temperatura sorgente calda:" + formatReal(p.flowTemp, 4, 0);
}

std::string effectiveDegreeDaysLine(AppState& app) {
    return "gradi giorni effettivi di calcolo:" + formatInt(effectiveDegreeDays(app), 4);
}

// The result-chart description shared by the studies: two y axes, the given ranges, titles and captions;
// the x range spans the points stored.
struct ChartText {
    const char* xLabel;
    const char* yLabel;
    const char* y2Label;
    double yMin, yMax, y2Min, y2Max;
    const char* legend1;
    const char* legend2;
    const char* legend3;
    const char* title1;
    const char* title2;
    // Added to the texts above: the units after the axis titles, the window caption naming the study.
    const char* xUnit;
    const char* yUnit;
    const char* y2Unit;
    const char* caption;
};

// What the studies change, as the user had set it before they started, and the report kind in force.
struct ProjectChoice {
    std::uint16_t heatPump;
    double flowTemp, minHeatPumpTemp;
    bool fullReport;
};

// A temperature in whole degrees, or with its decimal when it has one.
std::string degrees(double t) {
    std::string text = formatReal(t, 0, t == std::round(t) ? 0 : 1);
    return text + W(" °C");
}

// The heat pump a study ran with, and whether it is the project's: the studies other than the heat-pump
// one always take the first of the archive.
std::string heatPumpUsed(const AppState& app, const ProjectChoice& user) {
    const ProjectRecord& p = app.project;
    std::string text = "PDC n. " + std::to_string(p.selectedHeatPump) + " " +
                       trim(app.heatPumps.heatPumpArchive[p.selectedHeatPump].name);
    if (user.heatPump == p.selectedHeatPump) return text + " (quella del progetto)";
    return text + " (la prima dell'archivio; progetto: n. " + std::to_string(user.heatPump) + ")";
}

// A temperature the study held, with the project's when it differs.
std::string heldTemperature(const char* what, double used, double project) {
    std::string text = std::string(what) + " " + degrees(used);
    if (used != project) text += " (progetto " + degrees(project) + ")";
    return text;
}

std::string flowTempHeld(const AppState& app, const ProjectChoice& user) {
    return heldTemperature("mandata", app.project.flowTemp, user.flowTemp);
}

std::string minTempHeld(const AppState& app, const ProjectChoice& user) {
    return heldTemperature("minima attivazione", app.project.minHeatPumpTemp, user.minHeatPumpTemp);
}

const char* const kSeparator = " - ";

// Fills the description of a result chart of count points (already stored) and shows it in the graph
// window; returns when the window is closed.
void showStudyChart(AppState& app, int count, const ChartText& t, const std::string& conditions) {
    ChartStore& c = app.charts;
    c.chartPointCount = static_cast<std::uint16_t>(count);
    c.chartYAxisCount = 2;
    // The x axis spans the stored points: from the first to the last for the studies whose x grows row by
    // row, from the lowest to the highest for the heat pumps, whose powers come in catalogue order.
    double lo = 0, hi = 0;
    bool any = false;
    for (int i = 1; i <= count; ++i) {
        double x = c.chartX[static_cast<std::size_t>(i)];
        if (!std::isfinite(x)) continue;
        lo = any ? std::min(lo, x) : x;
        hi = any ? std::max(hi, x) : x;
        any = true;
    }
    c.chartXMin = lo;
    c.chartXMax = hi;
    // Each y axis keeps the study's range, widened where a curve drawn on it goes beyond, so that no
    // curve leaves the frame (a COP above 4.5 at the lowest flow temperatures).
    c.chartYMin = t.yMin;
    c.chartYMax = t.yMax;
    c.chartY2Min = t.y2Min;
    c.chartY2Max = t.y2Max;
    auto widen = [count](const FixedTable<double, kChartPoints>& ys, double& yLo, double& yHi) {
        for (int i = 1; i <= count; ++i) {
            double y = ys[static_cast<std::size_t>(i)];
            if (!std::isfinite(y)) continue;
            yLo = std::min(yLo, y);
            yHi = std::max(yHi, y);
        }
    };
    widen(c.chartSeries1, c.chartYMin, c.chartYMax);
    if (t.legend2[0] != '\0') widen(c.chartSeries2, c.chartYMin, c.chartYMax);
    widen(c.chartSeries3, c.chartY2Min, c.chartY2Max);
    c.chartXLabel = W(t.xLabel);
    c.chartYLabel = W(t.yLabel);
    c.chartY2Label = W(t.y2Label);
    c.chartLegend1 = W(t.legend1);
    c.chartLegend2 = W(t.legend2);
    c.chartLegend3 = W(t.legend3);
    c.chartTitle1 = W(t.title1);
    c.chartTitle2 = W(t.title2);
    c.chartXUnit = W(t.xUnit);
    c.chartYUnit = W(t.yUnit);
    c.chartY2Unit = W(t.y2Unit);
    c.chartConditions = conditions;
    c.chartCaption = W(t.caption);
    c.chartPainter = ChartPainter::ResultChart;
    if (c.windows) c.windows->open(WindowId::Graph);
}

const char* const kRatioTitle =
    "rapporti EF/FT= energia fornita/fabbisogno termico ed EF/EC =energia fornita/energia fornibile";

void studyDemand(AppState& app, const Progress& captionChanged, StudyReport what, const ProjectChoice& user) {
    ReportBuffer& r = app.report;
    ProjectRecord& p = app.project;
    reportStyleTitle(r);
    reportLine(r, "risultati al variare FT");
    applyLocation(app);
    reportLine(r, W("gradi giorno località selezionata:") + formatInt(p.selectedDegreeDays, 4));
    reportLine(r, effectiveDegreeDaysLine(app));
    p.minHeatPumpTemp = -10;
    p.flowTemp = 35;
    p.selectedHeatPump = 1;
    reportLine(r, minimumAndFlowLine(p));
    reportLine(r, "...FT....ETC....ETF....EEA....ore....Cop..EF/ET..EF/EC...Tmin..costo.....WC");
    reportLine(r, W("   kwh   kwh    kwh    kwh                               °C     E/kwh    kw"));
    for (int j = 1; j <= 20; ++j) {
        caption(app, j, captionChanged);
        studySeasonAnalysis(app, j, what, user.fullReport);
        parametricRow(app, j, 2);
    }
    showStudyChart(app, 20,
                   {"FT%", "", "", 0, 100, 0, 12, "EF/EC", "EF/FT", "costo", kRatioTitle,
                    "e costo  in funzione del fabbisogno termico percentuale", "", "[%]", "[c€/kWh]",
                    "Studio 1 di 4: al variare del fabbisogno termico"},
                   heatPumpUsed(app, user) + kSeparator + flowTempHeld(app, user) + kSeparator +
                       minTempHeld(app, user));
}

void studyHeatPump(AppState& app, const Progress& captionChanged, StudyReport what,
                   const ProjectChoice& user) {
    ReportBuffer& r = app.report;
    ProjectRecord& p = app.project;
    ChartStore& c = app.charts;
    reportSeparator(r);
    reportStyleTitle(r);
    reportLine(r, "Risultati per variazione pdc");
    applyLocation(app);
    reportLine(r, effectiveDegreeDaysLine(app));
    studySeasonAnalysis(app, 10, what, false);
    reportLine(r, "Fabbisogno termico:" + formatReal(10 * p.degreeDays, 7, 0) + " kwh");
    reportLine(r, minimumAndFlowLine(p));
    reportLine(r, "..ETC....ETF....EEA....ore...Cop...EF/ET...EF/EC...Tmin..costo.....WC");
    reportLine(r, W("  kwh   kwh    kwh                                 °C    E/kwh     kw"));
    struct Point {
        double x, s1, s2, s3;
    };
    std::vector<Point> points;
    for (int j = 1; j <= 15; ++j) {
        p.selectedHeatPump = static_cast<std::uint16_t>(j);
        caption(app, j, captionChanged);
        parametricRow(app, j, 3);
        auto k = static_cast<std::size_t>(j);
        // A catalogue slot without a heat pump has no power to chart: its row stays in the table only.
        if (app.heatPumps.heatPumpArchive[k].tableType != kTableEmpty)
            points.push_back({c.chartX[k], c.chartSeries1[k], c.chartSeries2[k], c.chartSeries3[k]});
    }
    // The curves are drawn through the heat pumps in order of power, so they read as functions of WC.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    for (std::size_t i = 0; i < points.size(); ++i) {
        c.chartX[i + 1] = points[i].x;
        c.chartSeries1[i + 1] = points[i].s1;
        c.chartSeries2[i + 1] = points[i].s2;
        c.chartSeries3[i + 1] = points[i].s3;
    }
    // The catalogue's first fifteen heat pumps, those that are there.
    const std::string pumps =
        points.size() == 15 ? std::string("PDC dalla n. 1 alla n. 15 dell'archivio")
                            : "le " + std::to_string(points.size()) + " PDC fra le prime 15 dell'archivio";
    showStudyChart(app, static_cast<int>(points.size()),
                   {"WC", "", "", 30, 100, 0, 6, "EF/EC", "EF/FT", "costo", kRatioTitle,
                    "e costo  in funzione della potenza termica della PDC=WC[kw]", "[kw]", "[%]", "[c€/kWh]",
                    "Studio 2 di 4: al variare della pompa di calore"},
                   pumps + kSeparator + flowTempHeld(app, user) + kSeparator + minTempHeld(app, user));
}

void studyMinTemp(AppState& app, const Progress& captionChanged, StudyReport what,
                  const ProjectChoice& user) {
    ReportBuffer& r = app.report;
    ProjectRecord& p = app.project;
    ChartStore& c = app.charts;
    reportSeparator(r);
    reportStyleTitle(r);
    reportLine(r, "Risultati per variazione tmin");
    applyLocation(app);
    reportLine(r, effectiveDegreeDaysLine(app));
    p.selectedHeatPump = 1;
    studySeasonAnalysis(app, 5, what, false);
    reportLine(r, "Fabbisogno termico:" + formatReal(5 * p.degreeDays, 7, 0) + " kwh");
    reportLine(r, "..ETC....ETF....EEA....ore...Cop...EF/ET...EF/EC...Tmin..costo.....WC");
    reportLine(r, W("  kwh   kwh    kwh                                 °C    E/kwh     kw"));
    reportLine(r, " temperatura sorgente calda:" + formatReal(p.flowTemp, 4, 0));
    for (int j = 1; j <= 11; ++j) {
        p.selectedHeatPump = 1;
        p.minHeatPumpTemp = j - 11;
        caption(app, j, captionChanged);
        parametricRow(app, j, 4);
    }
    // The x axis shows -10 to 0 whatever the data, for as long as the chart's window is open.
    c.chartXRangeFixed = true;
    c.chartFixedXMin = -10;
    c.chartFixedXMax = 0;
    c.chartFixedXStep = 1;
    showStudyChart(app, 11,
                   {"Tmin[°C]", "", "", 0, 100, 0, 6, "EF/EC", "EF/FT", "costo", kRatioTitle,
                    "e costo in funzione della temperatura minima di attivazione PDC", "", "[%]", "[c€/kWh]",
                    "Studio 3 di 4: al variare della temperatura minima di attivazione"},
                   heatPumpUsed(app, user) + kSeparator + flowTempHeld(app, user));
    c.chartXRangeFixed = false;
}

void studyFlowTemp(AppState& app, const Progress& captionChanged, StudyReport what,
                   const ProjectChoice& user) {
    ReportBuffer& r = app.report;
    ProjectRecord& p = app.project;
    reportSeparator(r);
    reportStyleTitle(r);
    reportLine(r, "risultati per variazione temperatura sorgente calda");
    applyLocation(app);
    reportLine(r, effectiveDegreeDaysLine(app));
    reportLine(r, "..Tman...ETC....ETF....EEA....ore...Cop...EF/ET...EF/EC...Tmin..costo.....WC");
    reportLine(r, W("  °C     kwh   kwh    kwh                                 °C    E/kwh     kw"));
    p.selectedHeatPump = 1;
    for (int j = 1; j <= 21; ++j) {
        p.flowTemp = j + 34;
        caption(app, j, captionChanged);
        studySeasonAnalysis(app, 10, what, false);
        parametricRow(app, j, 5);
    }
    showStudyChart(app, 21,
                   {"tc°C", "COP", "E", 1.5, 4.5, 0, 120, "COP", "", "costo",
                    "COP  e costo in funzione della temperatura della sorgente calda", "", "", "", "[€/MWh]",
                    "Studio 4 di 4: al variare della temperatura di mandata"},
                   heatPumpUsed(app, user) + kSeparator + minTempHeld(app, user));
}

} // namespace

StudyRow parametricRow(AppState& app, int row, int kind) {
    const ProjectRecord& p = app.project;
    StudyRow s;
    const HeatingSeason season(app);
    HourModel model(app);
    const double tMin = p.minHeatPumpTemp, tMax = p.maxPlantTemp;
    const std::uint8_t* month = app.calc.workingYearMonth.data();
    const std::uint8_t* day = app.calc.workingYearDay.data();
    const double* temp = app.climate.workingYear.data();
    for (std::size_t h = 0; h < kWorkingYearHours; ++h) {
        if (!season.contains(day[h], month[h])) continue;
        double t = temp[h];
        s.ft += hourlyDemand(app, t);
        if (!(tMin <= t && t <= tMax)) continue;
        HourState st = model.atAir(t);
        s.etc += st.wt;
        s.etf += st.wt * st.car;
        s.eea += st.ea;
        s.hours += 1;
    }
    s.copDefined = s.eea != 0;
    s.efFtDefined = s.ft != 0;
    s.efEcDefined = s.etc != 0;
    s.unitCostDefined = s.etf != 0;
    s.cop = s.copDefined ? s.etf / s.eea : 0;
    s.efFt = s.efFtDefined ? 100 * s.etf / s.ft : 0;
    s.efEc = s.efEcDefined ? 100 * s.etf / s.etc : 0;
    s.unitCost = s.unitCostDefined ? s.eea * p.electricityPrice / s.etf : 0;
    s.wc = heatPumpNominalPower(app, p.selectedHeatPump);

    ChartStore& c = app.charts;
    auto j = static_cast<std::size_t>(row);
    auto orNaN = [](double v, bool defined) { return defined ? v : kNaN; };
    double x = 0;
    switch (kind) {
    case 2:
        x = p.degreeDays != 0 ? 10 * s.ft / p.degreeDays : kNaN;
        break;
    case 3:
        x = s.wc;
        break;
    case 4:
        x = p.minHeatPumpTemp;
        break;
    default:
        x = p.flowTemp;
        break;
    }
    c.chartX[j] = x;
    if (kind == 5) {
        c.chartSeries1[j] = orNaN(s.cop, s.copDefined);
        c.chartSeries2[j] = orNaN(s.cop, s.copDefined);
        c.chartSeries3[j] = orNaN(s.unitCost * 1000, s.unitCostDefined);
    } else {
        c.chartSeries1[j] = orNaN(s.efEc, s.efEcDefined);
        c.chartSeries2[j] = orNaN(s.efFt, s.efFtDefined);
        c.chartSeries3[j] = orNaN(s.unitCost * 100, s.unitCostDefined);
    }

    if (s.hours >= 1) {
        std::string line;
        if (kind == 2) line += field(s.ft, true, 5, 0);
        if (kind == 5) line += field(p.flowTemp, true, 5, 0);
        line += field(s.etc, true, 5, 0);
        line += field(s.etf, true, 5, 0);
        line += field(s.eea, true, 5, 0);
        line += field(s.hours, true, 5, 0);
        line += field(s.cop, s.copDefined, 4, 2);
        line += field(s.efFt, s.efFtDefined, 5, 1);
        line += field(s.efEc, s.efEcDefined, 7, 1);
        line += field(p.minHeatPumpTemp, true, 6, 1);
        line += field(s.unitCost, s.unitCostDefined, 6, 3);
        line += field(s.wc, true, 7, 1);
        reportLine(app.report, line);
    }
    return s;
}

namespace {

// The charts `from` has, in `to`, which keeps its own graph window.
void copyCharts(ChartStore& to, const ChartStore& from) {
    WindowOpener* windows = to.windows;
    to = from;
    to.windows = windows;
}

// What the studies show: their report and their charts, from the state they compute on into the open one.
void showOutput(AppState& to, const AppState& from) {
    copyReport(to.report, from.report);
    copyCharts(to.charts, from.charts);
}

// Runs studies first..last (1 demand, 2 heat pump, 3 minimum temperature, 4 flow temperature) in order.
// They vary the project's figures (heat pump, temperatures, the demand and what the season analysis derives
// from it) on a working copy of the state: the open project, its calculation results and its windows' texts
// are never written, whatever happens in a row, so that nothing of the user's is changed, counted as an edit
// or saved by a later calculation. The report and the charts they write are the open state's: shown in it
// whenever a chart is shown, and when the studies end (also when one fails).
void runStudies(AppState& open, int first, int last, bool fullReport, const Progress& captionChanged,
                StudyReport what) {
    auto work = std::make_unique<AppState>(open.messages);
    copyState(*work, open);
    AppState& app = *work;
    struct ShowAtEnd {
        AppState& open;
        const AppState& work;
        std::string caption;
        ~ShowAtEnd() {
            showOutput(open, work);
            open.ui.mainCaption = caption;
            open.charts.chartXRangeFixed = false;
        }
    } showAtEnd{open, app, open.ui.mainCaption};
    // The graph window and the caption are the open state's: they see what the studies have written.
    WindowOpenerFunction graphWindow([&open, &app](WindowId window) {
        if (!open.charts.windows) return;
        showOutput(open, app);
        open.charts.windows->open(window);
        showOutput(app, open);
    });
    app.charts.windows = &graphWindow;
    const Progress rowShown = [&open, &app, &captionChanged] {
        open.ui.mainCaption = app.ui.mainCaption;
        if (captionChanged) captionChanged();
    };
    ProjectRecord& p = app.project;
    // A study that does not follow the ones before it starts from the values they leave behind (each
    // sets some of them and uses the others): the demand study leaves the minimum temperature at -10, the
    // flow temperature at 35 and heat pump 1; the heat-pump study leaves heat pump 15; the
    // minimum-temperature study leaves heat pump 1 and the minimum temperature at 0.
    if (first >= 2) {
        p.minHeatPumpTemp = -10;
        p.flowTemp = 35;
        p.selectedHeatPump = 1;
    }
    if (first >= 3) p.selectedHeatPump = 15;
    if (first >= 4) {
        p.selectedHeatPump = 1;
        p.minHeatPumpTemp = 0;
    }
    if (first >= 2) {
        // A study first reports the degree days of the working year the study before it left: the season
        // analysis of that study's last row is redone, unseen, on the same location.
        struct Unmute {
            ReportBuffer& report;
            bool muted;
            ~Unmute() { reportMute(report, muted); }
        } unmute{app.report, app.report.reportMuted};
        reportMute(app.report, true);
        static constexpr double lastRowDemand[] = {20, 10, 5}; // per degree day, studies 1, 2 and 3
        applyLocation(app);
        seasonAnalysis(app, p.referenceProvince, lastRowDemand[first - 2], studyOptions(false));
    }
    const ProjectChoice user{open.project.selectedHeatPump, open.project.flowTemp,
                             open.project.minHeatPumpTemp, fullReport};
    using Study = void (*)(AppState&, const Progress&, StudyReport, const ProjectChoice&);
    static constexpr Study studies[] = {studyDemand, studyHeatPump, studyMinTemp, studyFlowTemp};
    for (int k = first; k <= last; ++k)
        studies[k - 1](app, rowShown, what, user);
}

} // namespace

void runParametricStudies(AppState& app, bool fullReport, const Progress& captionChanged, StudyReport what) {
    runStudies(app, 1, 4, fullReport, captionChanged, what);
}

void runParametricStudy(AppState& app, int study, bool fullReport, const Progress& captionChanged,
                        StudyReport what) {
    if (study < 1 || study > 4)
        throw RangeError("Studio parametrico fuori dai limiti: " + std::to_string(study));
    runStudies(app, study, study, fullReport, captionChanged, what);
}

} // namespace pdc

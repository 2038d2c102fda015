#include "engine/calculation/parametric_studies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/demand.h"
#include "engine/calculation/report_separator.h"
#include "engine/calculation/run.h"
#include "engine/calculation/undefined_value.h"
#include "engine/calculation/variations.h"
#include "engine/calculation/working_year.h"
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

// True when the lines written to the report reach no one.
bool reportSilent(const ReportBuffer& r) {
    return r.reportMuted;
}

// The heating-period hours of the working year, in their order, as every row of a study goes through them:
// each hour's temperature and the number of that temperature among the different ones of the year (a year
// holds a few hundred), so that a row works out the operating point of each temperature once.
struct SeasonHours {
    std::vector<double> temperature;  // of each heating-period hour, in hour order
    std::vector<std::uint32_t> which; // its index in `different`
    std::vector<double> different;    // the temperatures, each once (told apart by their bits)

    explicit SeasonHours(const AppState& app) {
        const HeatingSeason season(app);
        const auto [month, day, temp] = workingYearHours(app);
        std::unordered_map<std::uint64_t, std::uint32_t> seen;
        temperature.reserve(kWorkingYearHours);
        which.reserve(kWorkingYearHours);
        for (std::size_t h = 0; h < kWorkingYearHours; ++h) {
            if (!season.contains(day[h], month[h])) continue;
            const double t = temp[h];
            std::uint64_t bits = 0;
            std::memcpy(&bits, &t, sizeof bits);
            auto [at, added] = seen.try_emplace(bits, static_cast<std::uint32_t>(different.size()));
            if (added) different.push_back(t);
            temperature.push_back(t);
            which.push_back(at->second);
        }
    }
};

// A table field: the value right-aligned in width with the given decimals ("n.d." when undefined), then
// padded with blanks or cut to exactly 7 characters.
std::string field(double value, bool defined, int width, int decimals) {
    return padCut(definedOrNd(value, defined, width, decimals), 7);
}

void showCaption(AppState& app, int row, const Progress& captionChanged) {
    app.ui.mainCaption = "elaboro=" + formatInt(row, 2);
    if (captionChanged) captionChanged();
}

std::string minimumAndFlowLine(const PumpSetting& point) {
    return "Temperatura sorgente fredda minima:" + formatReal(point.minHeatPumpTemp, 4, 1) +
           " temperatura sorgente calda:" + formatReal(point.flowTemp, 4, 0);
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

// The project's heat pump and temperatures, which the studies vary, as the user has set them, and the report
// kind in force.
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
std::string heatPumpUsed(const AppState& app, const PumpSetting& point, const ProjectChoice& user) {
    std::string text = "PDC n. " + std::to_string(point.heatPump) + " " +
                       trim(app.heatPumps.heatPumpArchive[point.heatPump].name);
    if (user.heatPump == point.heatPump) return text + " (quella del progetto)";
    return text + " (la prima dell'archivio; progetto: n. " + std::to_string(user.heatPump) + ")";
}

// A temperature the study held, with the project's when it differs.
std::string heldTemperature(const char* what, double used, double project) {
    std::string text = std::string(what) + " " + degrees(used);
    if (used != project) text += " (progetto " + degrees(project) + ")";
    return text;
}

std::string flowTempHeld(const PumpSetting& point, const ProjectChoice& user) {
    return heldTemperature("mandata", point.flowTemp, user.flowTemp);
}

std::string minTempHeld(const PumpSetting& point, const ProjectChoice& user) {
    return heldTemperature("minima attivazione", point.minHeatPumpTemp, user.minHeatPumpTemp);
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

// The row figures of parametricRow over the heating-period hours `hours` of the working year of `app`.
StudyRow rowFigures(AppState& app, const SeasonHours& hours, const PumpSetting& point) {
    const ProjectRecord& p = app.project;
    StudyRow s;
    HourModel model(app, point);
    const double ks = p.ks;
    const double tMin = point.minHeatPumpTemp, tMax = p.maxPlantTemp;
    // What an hour at each temperature adds: the heat pump's figures where it runs (the cold source is the
    // air), nothing elsewhere. An hour where it stays off adds +0, which leaves every sum as it is to the
    // bit (a sum that starts at +0 never becomes -0), so the hours are added without a test.
    struct Adds {
        double wt = 0, wtCar = 0, ea = 0, hour = 0;
    };
    std::vector<Adds> adds(hours.different.size());
    for (std::size_t k = 0; k < adds.size(); ++k)
        if (const double t = hours.different[k]; tMin <= t && t <= tMax) {
            const HourState st = model.at(t, t);
            adds[k] = {st.wt, st.wt * st.car, st.ea, 1};
        }
    const std::size_t n = hours.temperature.size();
    const double* temperature = hours.temperature.data();
    const std::uint32_t* which = hours.which.data();
    for (std::size_t i = 0; i < n; ++i) {
        s.ft += (20 - temperature[i]) * ks; // the hour's demand (hourlyDemand)
        const Adds& a = adds[which[i]];
        s.etc += a.wt;
        s.etf += a.wtCar;
        s.eea += a.ea;
        s.hours += a.hour;
    }
    s.copDefined = s.eea != 0;
    s.efFtDefined = s.ft != 0;
    s.efEcDefined = s.etc != 0;
    s.unitCostDefined = s.etf != 0;
    s.cop = s.copDefined ? s.etf / s.eea : 0;
    s.efFt = s.efFtDefined ? 100 * s.etf / s.ft : 0;
    s.efEc = s.efEcDefined ? 100 * s.etf / s.etc : 0;
    s.unitCost = s.unitCostDefined ? s.eea * p.electricityPrice / s.etf : 0;
    s.wc = heatPumpNominalPower(app, point.heatPump);
    return s;
}

// parametricRow over the heating-period hours `hours` of the working year of `app`.
StudyRow studyRow(AppState& app, const SeasonHours& hours, int row, int kind, const PumpSetting& point) {
    const ProjectRecord& p = app.project;
    const StudyRow s = rowFigures(app, hours, point);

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
        x = point.minHeatPumpTemp;
        break;
    default:
        x = point.flowTemp;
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

    // A line nobody would see is not made.
    if (s.hours >= 1 && !reportSilent(app.report)) {
        std::string line;
        if (kind == 2) line += field(s.ft, true, 5, 0);
        if (kind == 5) line += field(point.flowTemp, true, 5, 0);
        line += field(s.etc, true, 5, 0);
        line += field(s.etf, true, 5, 0);
        line += field(s.eea, true, 5, 0);
        line += field(s.hours, true, 5, 0);
        line += field(s.cop, s.copDefined, 4, 2);
        line += field(s.efFt, s.efFtDefined, 5, 1);
        line += field(s.efEc, s.efEcDefined, 7, 1);
        line += field(point.minHeatPumpTemp, true, 6, 1);
        line += field(s.unitCost, s.unitCostDefined, 6, 3);
        line += field(s.wc, true, 7, 1);
        reportLine(app.report, line);
    }
    return s;
}

// The state the studies compute on: a state of their own, made of copies of what they read of the open one
// (the project, the catalogues, the calculation's working year, the report and charts, the windows' flags)
// and sharing its climate database, which nothing in the studies writes; the municipality list the chooser
// shows and the other municipalities are not copied (the studies apply the project's one only). The
// open state is never written: the project, its results and the windows' texts stay as they were, whatever
// happens in a row. An unseen season analysis (the report muted, or the tables alone asked for) makes none of
// its sections; and as every row works on the same location, it does not build again what only the location
// gives (the working year, its monthly climate and bands, the degree days): after the first one it spreads
// the row's demand over the months alone, which is what changes from row to row.
class StudyState {
  public:
    explicit StudyState(const AppState& open) : work_(std::make_unique<AppState>(open.messages)) {
        AppState& w = *work_;
        copyProjectState(w, open);
        ClimateStore& to = w.climate;
        const ClimateStore& from = open.climate;
        to.allHourlyCodes = from.allHourlyCodes; // shared pages: read, never written here
        to.provinces = from.provinces;
        to.provinceNames = from.provinceNames;
        if (std::size_t j = open.project.selectedMunicipality; j >= 1 && j <= kMunicipalityCapacity)
            to.municipalities[j] = from.municipalities[j];
    }

    AppState& app() { return *work_; }

    // The season analysis of the working state with demandPerDegreeDay, a full or simplified report and the
    // heat pump of `point`; `seen` false mutes its report sections.
    void seasonAnalysis(double demandPerDegreeDay, bool fullReport, const PumpSetting& point, bool seen) {
        AppState& w = *work_;
        struct Unmute {
            ReportBuffer& report;
            bool muted;
            ~Unmute() { reportMute(report, muted); }
        } unmute{w.report, w.report.reportMuted};
        if (!seen) reportMute(w.report, true);
        if (reportSilent(w.report) && yearBuilt_) {
            spreadDemand(w, demandPerDegreeDay);
            return;
        }
        yearBuilt_ = false;
        hours_.reset();
        if (reportSilent(w.report)) {
            // Unseen, the analysis is what the rows read: the working year and the demand spread over it;
            // its sections and the tables they fill (hours of operation, band-by-month sums) are left out.
            buildWorkingYear(w, w.project.referenceProvince, studyOptions(fullReport));
            monthlyClimate(w, demandPerDegreeDay);
        } else {
            pdc::seasonAnalysis(w, w.project.referenceProvince, demandPerDegreeDay, studyOptions(fullReport),
                                point);
        }
        yearBuilt_ = true;
    }

    // parametricRow on the working year of the last season analysis.
    void row(int j, int kind, const PumpSetting& point) {
        if (!hours_) hours_ = std::make_unique<SeasonHours>(*work_);
        studyRow(*work_, *hours_, j, kind, point);
    }

  private:
    std::unique_ptr<AppState> work_;
    bool yearBuilt_ = false;             // a season analysis has built the working year of the location
    std::unique_ptr<SeasonHours> hours_; // the heating-period hours of the working year as it stands
};

// What a study works with: the studies' state, the heat pump and temperatures of the rows (set by each
// study as it goes, and kept from one study to the next), the project's own, the report wanted and the
// progress call.
struct StudyRun {
    StudyState& state;
    PumpSetting& point;
    const ProjectChoice& user;
    StudyReport what;
    const Progress& captionChanged;

    AppState& app() { return state.app(); }
    void seasonAnalysis(double demandPerDegreeDay, bool fullReport) {
        state.seasonAnalysis(demandPerDegreeDay, fullReport, point, what == StudyReport::Everything);
    }
    void caption(int j) { showCaption(app(), j, captionChanged); }
    void row(int j, int kind) { state.row(j, kind, point); }
};

const char* const kRatioTitle =
    "rapporti EF/FT= energia fornita/fabbisogno termico ed EF/EC =energia fornita/energia fornibile";

void studyDemand(StudyRun& run) {
    AppState& app = run.app();
    ReportBuffer& r = app.report;
    const ProjectRecord& p = app.project;
    PumpSetting& point = run.point;
    reportStyleTitle(r);
    reportLine(r, "risultati al variare FT");
    applyLocation(app);
    reportLine(r, W("gradi giorno località selezionata:") + formatInt(p.selectedDegreeDays, 4));
    reportLine(r, effectiveDegreeDaysLine(app));
    point.minHeatPumpTemp = -10;
    point.flowTemp = 35;
    point.heatPump = 1;
    reportLine(r, minimumAndFlowLine(point));
    reportLine(r, "...FT....ETC....ETF....EEA....ore....Cop..EF/ET..EF/EC...Tmin..costo.....WC");
    reportLine(r, W("   kwh   kwh    kwh    kwh                               °C     E/kwh    kw"));
    for (int j = 1; j <= 20; ++j) {
        run.caption(j);
        run.seasonAnalysis(j, run.user.fullReport);
        run.row(j, 2);
    }
    showStudyChart(app, 20,
                   {"FT%", "", "", 0, 100, 0, 12, "EF/EC", "EF/FT", "costo", kRatioTitle,
                    "e costo  in funzione del fabbisogno termico percentuale", "", "[%]", "[c€/kWh]",
                    "Studio 1 di 4: al variare del fabbisogno termico"},
                   heatPumpUsed(app, point, run.user) + kSeparator + flowTempHeld(point, run.user) +
                       kSeparator + minTempHeld(point, run.user));
}

void studyHeatPump(StudyRun& run) {
    AppState& app = run.app();
    ReportBuffer& r = app.report;
    const ProjectRecord& p = app.project;
    ChartStore& c = app.charts;
    PumpSetting& point = run.point;
    reportSeparator(r);
    reportStyleTitle(r);
    reportLine(r, "Risultati per variazione pdc");
    applyLocation(app);
    reportLine(r, effectiveDegreeDaysLine(app));
    run.seasonAnalysis(10, false);
    reportLine(r, "Fabbisogno termico:" + formatReal(10 * p.degreeDays, 7, 0) + " kwh");
    reportLine(r, minimumAndFlowLine(point));
    reportLine(r, "..ETC....ETF....EEA....ore...Cop...EF/ET...EF/EC...Tmin..costo.....WC");
    reportLine(r, W("  kwh   kwh    kwh                                 °C    E/kwh     kw"));
    struct Point {
        double x, s1, s2, s3;
    };
    std::vector<Point> points;
    for (int j = 1; j <= 15; ++j) {
        point.heatPump = static_cast<std::uint16_t>(j);
        run.caption(j);
        run.row(j, 3);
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
                   pumps + kSeparator + flowTempHeld(point, run.user) + kSeparator +
                       minTempHeld(point, run.user));
}

void studyMinTemp(StudyRun& run) {
    AppState& app = run.app();
    ReportBuffer& r = app.report;
    const ProjectRecord& p = app.project;
    ChartStore& c = app.charts;
    PumpSetting& point = run.point;
    reportSeparator(r);
    reportStyleTitle(r);
    reportLine(r, "Risultati per variazione tmin");
    applyLocation(app);
    reportLine(r, effectiveDegreeDaysLine(app));
    point.heatPump = 1;
    run.seasonAnalysis(5, false);
    reportLine(r, "Fabbisogno termico:" + formatReal(5 * p.degreeDays, 7, 0) + " kwh");
    reportLine(r, "..ETC....ETF....EEA....ore...Cop...EF/ET...EF/EC...Tmin..costo.....WC");
    reportLine(r, W("  kwh   kwh    kwh                                 °C    E/kwh     kw"));
    reportLine(r, " temperatura sorgente calda:" + formatReal(point.flowTemp, 4, 0));
    for (int j = 1; j <= 11; ++j) {
        point.heatPump = 1;
        point.minHeatPumpTemp = j - 11;
        run.caption(j);
        run.row(j, 4);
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
                   heatPumpUsed(app, point, run.user) + kSeparator + flowTempHeld(point, run.user));
    c.chartXRangeFixed = false;
}

void studyFlowTemp(StudyRun& run) {
    AppState& app = run.app();
    ReportBuffer& r = app.report;
    PumpSetting& point = run.point;
    reportSeparator(r);
    reportStyleTitle(r);
    reportLine(r, "risultati per variazione temperatura sorgente calda");
    applyLocation(app);
    reportLine(r, effectiveDegreeDaysLine(app));
    reportLine(r, "..Tman...ETC....ETF....EEA....ore...Cop...EF/ET...EF/EC...Tmin..costo.....WC");
    reportLine(r, W("  °C     kwh   kwh    kwh                                 °C    E/kwh     kw"));
    point.heatPump = 1;
    for (int j = 1; j <= 21; ++j) {
        point.flowTemp = j + 34;
        run.caption(j);
        run.seasonAnalysis(10, false);
        run.row(j, 5);
    }
    showStudyChart(app, 21,
                   {"tc°C", "COP", "E", 1.5, 4.5, 0, 120, "COP", "", "costo",
                    "COP  e costo in funzione della temperatura della sorgente calda", "", "", "", "[€/MWh]",
                    "Studio 4 di 4: al variare della temperatura di mandata"},
                   heatPumpUsed(app, point, run.user) + kSeparator + minTempHeld(point, run.user));
}

} // namespace

StudyRow parametricRow(AppState& app, int row, int kind, const PumpSetting& point) {
    return studyRow(app, SeasonHours(app), row, kind, point);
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
// The heat pump and temperatures of each row are handed to the row and to the season analysis as a pump
// setting; the season analysis derives the row's demand on the studies' own state (StudyState). The open
// project, its calculation results and its windows' texts are never written, whatever happens in a row, so
// that nothing of the user's is changed, counted as an edit or saved by a later calculation. The report and
// the charts they write are the open state's: shown in it whenever a chart is shown, and when the studies
// end (also when one fails).
void runStudies(AppState& open, int first, int last, bool fullReport, const Progress& captionChanged,
                StudyReport what) {
    StudyState state(open);
    AppState& app = state.app();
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
    const ProjectChoice user{open.project.selectedHeatPump, open.project.flowTemp,
                             open.project.minHeatPumpTemp, fullReport};
    // The rows start from the project's heat pump and temperatures; each study sets those it holds.
    PumpSetting point = projectPumpSetting(open.project);
    // A study that does not follow the ones before it starts from the values they leave behind (each
    // sets some of them and uses the others): the demand study leaves the minimum temperature at -10, the
    // flow temperature at 35 and heat pump 1; the heat-pump study leaves heat pump 15; the
    // minimum-temperature study leaves heat pump 1 and the minimum temperature at 0.
    if (first >= 2) {
        point.minHeatPumpTemp = -10;
        point.flowTemp = 35;
        point.heatPump = 1;
    }
    if (first >= 3) point.heatPump = 15;
    if (first >= 4) {
        point.heatPump = 1;
        point.minHeatPumpTemp = 0;
    }
    if (first >= 2) {
        // A study first reports the degree days of the working year the study before it left: the season
        // analysis of that study's last row is redone, unseen, on the same location.
        static constexpr double lastRowDemand[] = {20, 10, 5}; // per degree day, studies 1, 2 and 3
        applyLocation(app);
        state.seasonAnalysis(lastRowDemand[first - 2], false, point, false);
    }
    StudyRun run{state, point, user, what, rowShown};
    using Study = void (*)(StudyRun&);
    static constexpr Study studies[] = {studyDemand, studyHeatPump, studyMinTemp, studyFlowTemp};
    for (int k = first; k <= last; ++k)
        studies[k - 1](run);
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

/*
 * Simulates the working year hour by hour and turns it into the heat pump's monthly and seasonal
 * heating balance. One pass picks the hours inside the heating season and the plant's temperature
 * limits, gets each one's operating point from HourModel and adds it to its month. heatingBalance
 * then copies the months into the energy store and the chart series, prints them and draws the
 * charts from those series. The working year, its monthly mean temperatures and the monthly demand
 * have to be in the state beforehand, since they are only read here.
 */
#include "engine/calculation/heating_balance.h"

#include <array>

#include "engine/calculation/climate_analysis.h"
#include "engine/calculation/hour_state.h"
#include "engine/calculation/report_separator.h"
#include "engine/calculation/undefined_value.h"
#include "engine/output/bar_chart.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

// Both limits count as available. monthBalances repeats this test on local copies of the limits,
// so a change to the rule has to be made in both places.
bool heatPumpAvailable(const AppState& app, double t) {
    return app.project.minHeatPumpTemp <= t && t <= app.project.maxPlantTemp;
}

bool heatPumpRunning(const AppState& app, int day, int month, double t) {
    return inHeatingPeriod(app, day, month) && heatPumpAvailable(app, t);
}

namespace {

// The balances of the months for which `wanted` is true, in one pass over the year: each month's sums
// are added hour after hour in calendar order, as a pass over that month alone would add them.
std::array<MonthBalance, 13> monthBalances(AppState& app, const std::array<bool, 13>& wanted) {
    std::array<MonthBalance, 13> b{};
    // Plain sums over the operating hours, not weighted by heat: two hours with load ratios 0.5
    // and 1.0 give a mean of 0.75 whatever their power.
    double sumCar[13] = {}, sumY[13] = {}, sumCopt[13] = {};
    const HeatingSeason season(app);
    HourModel model(app);
    const double tMin = app.project.minHeatPumpTemp, tMax = app.project.maxPlantTemp;
    const std::uint8_t* month = app.calc.workingYearMonth.data();
    const std::uint8_t* day = app.calc.workingYearDay.data();
    const double* temp = app.climate.workingYear.data();
    for (std::size_t i = 0; i < kWorkingYearHours; ++i) {
        std::size_t m = month[i];
        double t = temp[i];
        // The check on m comes first because wanted has 13 entries and must not be indexed beyond
        // 12. Writing the temperature test as a negated range also drops an hour whose temperature
        // is NaN.
        if (m > 12 || !wanted[m] || !season.contains(day[i], month[i]) || !(tMin <= t && t <= tMax)) continue;
        // The cold source is the outdoor air. The record's ground-source flag is kept as stored but not
        // used: the ground-temperature model it would need (mean, amplitude, phase) is not defined.
        HourState s = model.atAir(t);
        MonthBalance& mb = b[m];
        // An hour counts as soon as the pump may run, whatever its load; one with load ratio 0
        // still adds to the hours and to the heat available.
        mb.hours += 1;
        sumCar[m] += s.car;
        sumY[m] += s.y;
        sumCopt[m] += s.copt;
        // Each step lasts one hour, so kW add up directly as kWh. With WT 8, load ratio 0.5 and
        // corrected COP 4, the hour adds 4 to etf, 8 to etc and 1 to eea.
        mb.etf += s.wt * s.car;
        mb.etc += s.wt;
        mb.eea += s.ea;
    }
    for (std::size_t m = 1; m <= 12; ++m) {
        MonthBalance& mb = b[m];
        // Without operating hours the division would be 0/0; the means keep their initial 0
        // instead.
        if (mb.hours > 0) {
            mb.meanCar = sumCar[m] / mb.hours;
            mb.meanY = sumY[m] / mb.hours;
            mb.meanCopt = sumCopt[m] / mb.hours;
        }
    }
    return b;
}

} // namespace

// Goes through the whole year even for one month. A month outside 1..12 selects no hours and
// returns entry 0, which is then all zeros.
MonthBalance monthBalance(AppState& app, int m) {
    std::array<bool, 13> wanted{};
    if (m >= 1 && m <= 12) wanted[static_cast<std::size_t>(m)] = true;
    return monthBalances(app, wanted)[static_cast<std::size_t>(m >= 1 && m <= 12 ? m : 0)];
}

namespace {

// Reads the chart series as the month loop of heatingBalance leaves them, so it has to run after
// that loop. Each chart is prepared and then stored before the next one is prepared.
void storeMonthCharts(AppState& app) {
    ChartStore& ch = app.charts;
    // Leaves 10% of headroom above the tallest bar: a largest value of 500 gives an axis up to
    // 550.
    auto yMax = [&](const FixedTable<double, kChartPoints>& blue) { return 1.1 * largestValue(blue, 12); };
    // The axis follows the heat available, because the load ratio is at most 1 and the heat
    // supplied therefore does not rise above it.
    prepareBarChart(ch, 2, W("energia fornibile dalla PDC e fornita"), "mese", true, true, ch.chartSeries2,
                    ch.chartSeries1, ch.chartX, 12, "WC[kwh]", yMax(ch.chartSeries1), 0);
    describeBarChart(ch, "", "energia fornibile dalla PDC [kwh]", "energia fornita [kwh]");
    storeBarChart(ch, 3);
    prepareBarChart(ch, 1, W("energia  elettrica assorbita"), "mese", true, true, ch.chartSeries2,
                    ch.chartSeries5, ch.chartX, 12, "kwh", yMax(ch.chartSeries5), 0);
    storeBarChart(ch, 4);
    prepareBarChart(ch, 1, W("COP stagionale medio"), "mese", false, true, ch.chartSeries2, ch.chartSeries3,
                    ch.chartX, 12, "COP", yMax(ch.chartSeries3), 0);
    storeBarChart(ch, 5);
}

} // namespace

void heatingBalance(AppState& app) {
    ReportBuffer& r = app.report;
    EnergyStore& e = app.energy;
    ChartStore& ch = app.charts;
    const ProjectRecord& p = app.project;

    reportStyleTitle(r);
    reportLine(r, "Calcolo riscaldamento");
    reportStyleNormal(r);
    reportLine(r, "mese..........FT      TA......WTC....ETF....EEA....CAR....COP....ore");
    reportLine(r, W("              kwh     °C      kwh....kwh....kwh....%......"));

    double sumFt = 0, sumEtc = 0, sumEtf = 0, sumEea = 0, sumHours = 0;
    // The heating season crosses the turn of the year: the lines run from June to May.
    static constexpr std::array<int, 12> order{6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5};
    std::array<bool, 13> every{};
    every.fill(true);
    // One call serves all twelve months, where monthBalance would repeat the pass over the year
    // for each.
    const std::array<MonthBalance, 13> months = monthBalances(app, every);
    for (int m : order) {
        const MonthBalance& b = months[static_cast<std::size_t>(m)];
        e.monthlyEtc[m] = b.etc;
        e.monthlyEtf[m] = b.etf;
        e.monthlyEea[m] = b.eea;
        e.monthlyPdcHours[m] = b.hours;
        e.monthlyMeanCar[m] = b.meanCar;
        e.monthlyMeanY[m] = b.meanY;
        e.monthlyMeanCopt[m] = b.meanCopt;
        // The series are indexed by calendar month, so the charts run from January to December
        // although the report lines start in June.
        ch.chartX[m] = m;
        ch.chartSeries1[m] = b.etc;
        ch.chartSeries2[m] = b.etf;
        ch.chartSeries3[m] = b.meanCopt;
        ch.chartSeries4[m] = p.monthlyHeatingDemand[m];
        ch.chartSeries5[m] = b.eea;

        // The demand is added for months without operating hours too, so the season's FT can
        // exceed the sum of the printed lines.
        sumFt += p.monthlyHeatingDemand[m];
        sumEtc += b.etc;
        sumEtf += b.etf;
        sumEea += b.eea;
        sumHours += b.hours;

        // A month in which the pump never runs gets no line, but its zeros have already been
        // stored above.
        if (b.hours > 0) {
            // Padding before cutting keeps the name column 12 wide: a five-letter name plus seven
            // blanks fills it exactly.
            std::string line = cut(monthName(m) + std::string(7, ' '), 12);
            line += formatReal(p.monthlyHeatingDemand[m], 7, 0);
            line += formatReal(app.calc.monthHeatingMeanTemp[m], 7, 1);
            line += formatReal(b.etc, 7, 0);
            line += formatReal(b.etf, 7, 0);
            line += formatReal(b.eea, 7, 0);
            line += formatReal(b.meanCar * 100, 7, 0);
            // Without electricity there is no COP to show; seven blanks keep the hours in their
            // column.
            line += b.eea > 0 ? formatReal(b.meanCopt, 7, 2) : std::string(7, ' ');
            line += formatInt(static_cast<long long>(b.hours), 7);
            reportLine(r, line);
        }
    }
    e.seasonEtc = sumEtc;
    e.seasonEtf = sumEtf;
    e.seasonEea = sumEea;
    e.seasonPdcHours = sumHours;
    e.seasonHeatingDemand = sumFt;

    storeMonthCharts(app);

    // Seasonal COP of the energies (not the mean of the monthly COPs); n.d. without electricity.
    reportLine(r, std::string(12, ' ') + formatReal(sumFt, 7, 0) + std::string(7, ' ') +
                      formatReal(sumEtc, 7, 0) + formatReal(sumEtf, 7, 0) + formatReal(sumEea, 7, 0) +
                      std::string(7, ' ') + ratioOrNd(sumEtf, sumEea, 7, 2) + formatReal(sumHours, 7, 0));
    reportSeparator(r);

    // Only the pump's electricity is priced. At 0.25 euro/kWh, 2000 kWh cost 500 euro, and with
    // 10000 kWh of heat supplied the unit cost below is 0.050.
    double cost = sumEea * p.electricityPrice;
    reportClearColumns(r);
    // Coverage without demand and unit cost without heat supplied cannot be formed: n.d.
    reportLine(r, "percentuale energia fornita dalla PDC:" + ratioOrNd(100 * sumEtf, sumFt, 8, 1));
    reportLine(r, "Spesa energia elettrica[euro]        :" + formatReal(cost, 8, 0));
    reportLine(r, "Costo energia termica:[euro/kwh]     :" + ratioOrNd(cost, sumEtf, 8, 3));

    reportClearColumns(r);
    for (const char* text :
         {"Legenda", "FT=fabbisogno termico di progetto[kwh]", "TA=temperatura media mensile aria esterna",
          "ETC=energia termica fornibie dalla PDC alle condizioni indicate[kwh]",
          "ETF=energia termica fornita dalla PDC alle condizioni indicate[kwh]",
          "EEA=energia elettrica assorbita dal compressore[kwh]",
          "CAR=carico percentuale medio rapporto(climatizzazione)",
          "COP=rapporto energia termica fornita/energia elettrica assorbita dalla PDC",
          "ore=ore di funzionamento per fornire la energia richiesta"})
        reportLine(r, text);
}

} // namespace pdc

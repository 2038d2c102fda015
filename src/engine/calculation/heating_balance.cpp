#include "calculation/heating_balance.h"

#include <array>

#include "app_state.h"
#include "calculation/climate_analysis.h"
#include "calculation/hour_state.h"
#include "calculation/report_separator.h"
#include "calculation/undefined_value.h"
#include "output/bar_chart.h"
#include "shell/calendar.h"
#include "shell/encoding.h"
#include "shell/text.h"

namespace pdc {

bool heatPumpAvailable(const AppState& app, double t) {
    return app.project.minHeatPumpTemp <= t && t <= app.project.maxPlantTemp;
}

bool heatPumpRunning(const AppState& app, int day, int month, double t) {
    return inHeatingPeriod(app, day, month) && heatPumpAvailable(app, t);
}

MonthBalance monthBalance(AppState& app, int m) {
    MonthBalance b;
    double sumCar = 0, sumY = 0, sumCopt = 0;
    for (int h = 1; h <= static_cast<int>(kWorkingYearHours); ++h) {
        HourData hd = hourData(app, h);
        if (hd.month != m || !heatPumpRunning(app, hd.day, m, hd.temperature)) continue;
        // The cold source is the outdoor air. The record's ground-source flag is kept as stored but not
        // used: the ground-temperature model it would need (mean, amplitude, phase) is not defined.
        HourState s = hourState(app, hd.temperature, hd.temperature);
        b.hours += 1;
        sumCar += s.car;
        sumY += s.y;
        sumCopt += s.copt;
        b.etf += s.wt * s.car;
        b.etc += s.wt;
        b.eea += s.ea;
    }
    if (b.hours > 0) {
        b.meanCar = sumCar / b.hours;
        b.meanY = sumY / b.hours;
        b.meanCopt = sumCopt / b.hours;
    }
    return b;
}

namespace {

void storeMonthCharts(AppState& app) {
    ChartStore& ch = app.charts;
    auto yMax = [&](const FixedTable<double, kChartPoints>& blue) { return 1.1 * largestValue(blue, 12); };
    prepareBarChart(ch, 2, W("energia fornibile dalla PDC e fornita"), "mese", true, true, ch.chartSeries2,
                    ch.chartSeries1, ch.chartX, 12, "WC[kwh]", yMax(ch.chartSeries1), 0);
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
    for (int m : order) {
        MonthBalance b = monthBalance(app, m);
        e.monthlyEtc[m] = b.etc;
        e.monthlyEtf[m] = b.etf;
        e.monthlyEea[m] = b.eea;
        e.monthlyPdcHours[m] = b.hours;
        e.monthlyMeanCar[m] = b.meanCar;
        e.monthlyMeanY[m] = b.meanY;
        e.monthlyMeanCopt[m] = b.meanCopt;
        ch.chartX[m] = m;
        ch.chartSeries1[m] = b.etc;
        ch.chartSeries2[m] = b.etf;
        ch.chartSeries3[m] = b.meanCopt;
        ch.chartSeries4[m] = p.monthlyHeatingDemand[m];
        ch.chartSeries5[m] = b.eea;

        sumFt += p.monthlyHeatingDemand[m];
        sumEtc += b.etc;
        sumEtf += b.etf;
        sumEea += b.eea;
        sumHours += b.hours;

        if (b.hours > 0) {
            std::string line = cut(monthName(m) + std::string(7, ' '), 12);
            line += formatReal(p.monthlyHeatingDemand[m], 7, 0);
            line += formatReal(app.calc.monthHeatingMeanTemp[m], 7, 1);
            line += formatReal(b.etc, 7, 0);
            line += formatReal(b.etf, 7, 0);
            line += formatReal(b.eea, 7, 0);
            line += formatReal(b.meanCar * 100, 7, 0);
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

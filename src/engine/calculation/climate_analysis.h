#pragma once
#include <string>

namespace pdc {
struct AppState;

// One hour of the working year.
struct HourData {
    int month = 0;            // 1..12
    int day = 0;              // 1..31
    double temperature = 0;   // °C
};

// Month, day and temperature of hour h (1..8760) of the working year.
HourData hourData(const AppState& app, int h);

// True when day/month lies in the heating period of the project's climate zone (read at every call);
// a zone without a period keeps no day.
bool inHeatingPeriod(const AppState& app, int day, int month);

// Day of the month of hour h (right-aligned in 2), a blank and the month name: " 1 Gennaio" for h = 1..24.
std::string hourDate(int h);

// Monthly heating-period means and degree-hours and monthly means of the working year, then the bands
// and the demand distribution with demandPerDegreeDay (kWh per degree day, 0 = floor area x demand).
void monthlyClimate(AppState& app, double demandPerDegreeDay);

// The 35 one-degree bands of the heating season with their hours, fractions and the season mean.
void temperatureBands(AppState& app);

// Degree days (base 20 °C) of the working year over the heating period; fills monthlyDegreeDays and
// returns the total truncated to a whole number.
unsigned effectiveDegreeDays(AppState& app);

// "Analisi dei dati climatici": the band table with hours and percentages.
void climateAnalysisReport(AppState& app);

// Finds the annual minimum and maximum of the working year; writes the minimum line in a full report.
void annualMinimumReport(AppState& app);

} // namespace pdc

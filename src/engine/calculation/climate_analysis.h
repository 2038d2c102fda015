#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/calculation/run_options.h"
#include "engine/climate/location.h"

namespace pdc {
struct AppState;

// One hour of the working year.
struct HourData {
    int month = 0;          // 1..12
    int day = 0;            // 1..31
    double temperature = 0; // °C
};

// Month, day and temperature of hour h (1..8760) of the working year.
HourData hourData(const AppState& app, int h);

// The working year as plain arrays for a pass over all its hours: element 0 is hour 1 (no range check).
struct WorkingYearHours {
    const std::uint8_t* month = nullptr;
    const std::uint8_t* day = nullptr;
    const double* temperature = nullptr;
    HourData operator[](std::size_t i) const { return {month[i], day[i], temperature[i]}; }
};
WorkingYearHours workingYearHours(const AppState& app);

// True when day/month lies in the heating period of the project's climate zone (read at every call);
// a zone without a period keeps no day.
bool inHeatingPeriod(const AppState& app, int day, int month);

// The heating period of the project's climate zone worked out once for a pass over the year, as a table of
// the calendar's days: contains(day, month) gives what inHeatingPeriod gives for the zone as it stood when
// the table was made.
class HeatingSeason {
  public:
    explicit HeatingSeason(const AppState& app);
    bool contains(int day, int month) const {
        auto d = static_cast<unsigned>(day), m = static_cast<unsigned>(month);
        if (m < 16 && d < 32) return inside_[m][d];
        return inPeriod(day, month);
    }

  private:
    bool inPeriod(int day, int month) const;
    HeatingPeriod period_;
    std::array<std::array<bool, 32>, 16> inside_{}; // [month 0..15][day 0..31], as inPeriod answers
};

// The band of temperature t among the calculation's 35 bands (band i is [i - 16, i - 15) °C), found from
// the temperature itself; 0 when t lies in no band (colder than -15 °C, 20 °C or warmer, not a number).
inline std::size_t standardBand(double t) {
    if (!(t >= -15.0 && t < 20.0)) return 0;
    // The band's lower limit is the whole number at or below t (exact: no sum that could round).
    int lower = static_cast<int>(t);
    if (lower > t) --lower;
    const int band = lower + 16;
    return static_cast<std::size_t>(band);
}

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

// "Analisi dei dati climatici": the band table with hours and percentages (a section of the full report).
void climateAnalysisReport(AppState& app);

// Finds the annual minimum and maximum of the working year; writes the minimum line in a full report.
void annualMinimumReport(AppState& app, const RunOptions& options);

} // namespace pdc

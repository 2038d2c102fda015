#pragma once

namespace pdc {
struct AppState;

// Spreads the annual heating demand over the months in proportion to the degree-hours, setting ks and
// monthlyHeatingDemand. demandPerDegreeDay (kWh per degree day) > 0 gives the annual demand as
// demandPerDegreeDay x degree days; otherwise it is floor area x specific demand. The degree days are those
// of the working year (effectiveDegreeDays).
void distributeDemand(AppState& app, double demandPerDegreeDay);

// distributeDemand on a working year whose degree days are already in degreeDays (computed by an earlier
// distributeDemand of the same year and heating period).
void spreadDemand(AppState& app, double demandPerDegreeDay);

// Demand of one heating-period hour at outdoor temperature t, kWh: (20 - t) x ks.
double hourlyDemand(const AppState& app, double t);

// "Differenze di temperature " with the KS line and its explanation, followed by the degree-day report
// (sections of the full report).
void temperatureDifferenceReport(AppState& app);

// "Fabbisogni termici di progetto": heating and hot-water demand per month (full report).
void designDemandReport(AppState& app);

} // namespace pdc

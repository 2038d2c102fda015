/*
 * Fills a project's climate fields from the municipality and province tables. applyLocation drives
 * the work: a selected municipality takes precedence over a reference province, and the result
 * goes both into the project and into the AppliedLocation it returns. A municipality's design
 * temperature is its province's, shifted by altitudeCorrection and rounded; the climate zone then
 * leads to the heating period. Index 0 means "none" for municipalities and provinces alike, so the
 * tables must be loaded before use, and findMunicipalityByName also relies on the municipalities
 * being in name order.
 */
#include "engine/climate/location.h"

#include <cmath>

#include "engine/shell/encoding.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Province index of municipality j, range-checked as a 16-bit count.
int provinceOf(const AppState& app, int j) {
    return toU16(app.climate.municipalities[j].provinceIndex);
}

// Metres of altitude per °C of design temperature, by gradient class; 0 for a class without gradient.
double metresPerDegree(std::uint16_t gradientClass) {
    switch (gradientClass) {
    case 1:
        return 178;
    case 2:
        return 200;
    case 3:
        return 147;
    case 4:
        return 174;
    default:
        return 0;
    }
}

} // namespace

double altitudeCorrection(const AppState& app, int j) {
    // -99 marks "no municipality" or "no province", not a temperature; callers have to tell it
    // apart from a real correction.
    if (j == 0) return -99;
    int p = provinceOf(app, j);
    if (p == 0) return -99;
    const ProvinceRecord& province = app.climate.provinces[p];
    double g = metresPerDegree(province.gradientClass);
    // A gradient class outside 1..4 gives no correction.
    if (g == 0) return 0;
    // A place above its province's reference altitude gets a negative correction. With class 1,
    // 556 m against 200 m gives d = 356 and -356 / 178 = -2 °C.
    double d = app.climate.municipalities[j].altitude - province.altitude;
    return -d / g;
}

// This is more than a query: it stores the result in the municipality record and in the project.
// When it returns -99, both keep their earlier values. A correction of -2 on a province
// temperature of -5 stores and returns -7.
double municipalityDesignTemp(AppState& app, int j) {
    if (j == 0) return -99;
    int p = provinceOf(app, j);
    if (p == 0) return -99;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    double t = std::nearbyint(altitudeCorrection(app, j) + app.climate.provinces[p].designTemp);
    app.climate.municipalities[j].designTemp = t;
    app.project.designOutdoorTemp = t;
    return t;
}

// The tests run upwards, so each one relies on those before it having failed: 900 is still "B",
// 901 is "C", and 10 000 passes the last limit and gives an empty zone.
std::string zoneFromDegreeDays(long long degreeDays) {
    if (degreeDays < 600) return "A";
    if (degreeDays <= 900) return "B";
    if (degreeDays <= 1400) return "C";
    if (degreeDays <= 2100) return "D";
    if (degreeDays <= 3000) return "E";
    if (degreeDays <= 9999) return "F";
    return ""; // beyond the zone table: no zone, hence no heating period
}

HeatingPeriod heatingPeriodOfZone(std::string_view zone) {
    if (zone.empty()) return {};
    // Only the first character counts, and only as a capital; an unknown letter gives the same
    // default period as an empty zone. The day count is a separate number beside the dates, so
    // changing a date does not change it.
    switch (zone[0]) {
    // Zone A runs from 1 December to 15 March: 31 + 31 + 28 + 15 = 105 days.
    case 'A':
        return {1, 12, 15, 3, 105, true};
    case 'B':
        return {1, 12, 31, 3, 120, true};
    case 'C':
        return {15, 11, 31, 3, 135, true};
    case 'D':
        return {1, 11, 15, 4, 165, true};
    case 'E':
        return {15, 10, 15, 4, 180, true};
    case 'F':
        return {1, 1, 31, 12, 365, true};
    default:
        return {};
    }
}

HeatingPeriod heatingPeriod(AppState& app) {
    if (app.project.climateZone.empty()) {
        app.messages.show("stringa nulla");
        return {};
    }
    return heatingPeriodOfZone(app.project.climateZone);
}

AppliedLocation applyLocation(AppState& app) {
    ProjectRecord& project = app.project;
    ClimateStore& climate = app.climate;
    AppliedLocation applied;

    if (int j = project.selectedMunicipality; j != 0) {
        int p = provinceOf(app, j);
        // Returning here leaves the project's earlier location fields as they were, and the
        // default AppliedLocation tells the caller that nothing was applied.
        if (p == 0) {
            app.messages.show("dati della provincia di riferimento non disponibili!");
            return applied;
        }
        const MunicipalityRecord& municipality = climate.municipalities[j];
        const ProvinceRecord& province = climate.provinces[p];
        project.referenceProvince = toU16(p);
        project.selectedDegreeDays = municipality.degreeDays;
        project.referenceDegreeDays = province.degreeDays;
        // A province without degree days gives no ratio; the year is then taken as it is (ratio 1).
        project.degreeDayRatio = province.degreeDays != 0
                                     ? static_cast<double>(municipality.degreeDays) / province.degreeDays
                                     : 1.0;
        project.locationAltitude = municipality.altitude;
        project.referenceAltitude = province.altitude;
        project.climateZone = cut(municipality.zone, 5);
        project.designOutdoorTemp = municipalityDesignTemp(app, j);
        project.selectedLocationName = municipality.name;
        project.referenceLocationName = province.name;
        applied.altitude = municipality.altitude;
    } else if (int k = project.referenceProvince; k != 0) {
        // The province is now the location itself, so its values fill both the selected and the
        // reference fields, and its design temperature needs no altitude correction. Its zone is
        // worked out from the degree days.
        const ProvinceRecord& province = climate.provinces[k];
        project.selectedDegreeDays = province.degreeDays;
        project.referenceDegreeDays = province.degreeDays;
        project.locationAltitude = province.altitude;
        project.referenceAltitude = province.altitude;
        project.climateZone = zoneFromDegreeDays(province.degreeDays);
        project.designOutdoorTemp = province.designTemp;
        project.selectedLocationName = province.name;
        project.referenceLocationName = province.name;
        applied.altitude = province.altitude;
    }

    // Still 0 only when neither a municipality nor a province was chosen, since the first branch
    // sets it to a non-zero p.
    if (project.referenceProvince == 0) return applied;
    applied.applied = true;
    applied.locationName = project.selectedLocationName;
    applied.referenceName = project.referenceLocationName;
    applied.designOutdoorTemp = project.designOutdoorTemp;
    applied.degreeDays = project.selectedDegreeDays;
    applied.climateZone = project.climateZone;
    // An empty zone, as from a province above 9999 degree days, makes heatingPeriod show its
    // message and return the default period; the location still counts as applied.
    applied.heatingDays = heatingPeriod(app).days;
    return applied;
}

int findMunicipalityByName(const AppState& app, std::string_view name) {
    constexpr int kLast = static_cast<int>(kMunicipalityListLines);
    std::string q = toUpperAscii(cut(name, kLineMax));
    // Trailing blanks go only while more than two characters remain: "ROMA  " becomes "ROMA", but
    // "A  " stops at "A ".
    while (q.size() > 2 && q.back() == ' ')
        q.pop_back();

    auto upperName = [&](int m) { return toUpperAscii(app.climate.municipalities[m].name); };
    int lo = 1, hi = kLast, found = 0;
    std::string p;
    // Neither bound moves past m, so once they are neighbours m stays at lo and the loop would not
    // end by itself; the limit of 50 stops it. About 13 halvings are enough for 8103 entries.
    for (int step = 0; step < 50 && found == 0; ++step) {
        int m = (lo + hi) / 2;
        std::string whole = upperName(m);
        // The order is decided on as many characters as the query has, but only the whole name
        // counts as found, so a longer name beginning with the query moves hi down and the search
        // goes on.
        p = whole.substr(0, q.size());
        if (p < q)
            lo = m;
        else
            hi = m;
        if (whole == q) found = m;
    }
    if (found == 0 && p != q) {
        // The halving rounds down and so never probes the last entry: with lo = 8102 and hi =
        // 8103, m is 8102. This scan reaches it, and also finds a name lying up to ten places
        // after lo. An empty query equals its prefix p and skips the scan.
        for (int m = lo; m <= std::min(lo + 10, kLast); ++m)
            if (upperName(m) == q) return m;
    }
    return found;
}

} // namespace pdc

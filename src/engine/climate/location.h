#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace pdc {
struct AppState;

// Heating period of a climate zone: from fromDay/fromMonth to toDay/toMonth across the turn of the year,
// and its fixed number of days. valid is false when the zone has no period (empty or unknown letter).
struct HeatingPeriod {
    std::uint8_t fromDay = 0;
    std::uint8_t fromMonth = 0;
    std::uint8_t toDay = 0;
    std::uint8_t toMonth = 0;
    std::uint16_t days = 0;
    bool valid = false;
};

// What applying a location gave, for the windows that show it: the general-data window's location and
// reference names, its degree-day label and the values of its rows that come from the location.
struct AppliedLocation {
    bool applied = false;          // false: no location chosen, or one without its reference province
    std::string locationName;      // the chosen municipality, or the province chosen alone
    std::string referenceName;     // its reference province
    double designOutdoorTemp = 0;  // °C
    double altitude = 0;           // m, the chosen location's
    std::uint16_t degreeDays = 0;  // the chosen location's
    std::string climateZone;       //
    std::uint16_t heatingDays = 0; // of the zone's heating period
};

// Applies the chosen municipality (or, with none, the chosen province) to the project: reference
// province, degree days, altitudes, climate zone, design temperature and names. A municipality without a
// reference province is told and changes nothing. Returns what it applied.
AppliedLocation applyLocation(AppState& app);

// Design-temperature difference, °C, between municipality j and its reference province from their
// altitudes; -99 when j is 0 or the municipality has no reference province.
double altitudeCorrection(const AppState& app, int j);

// Design temperature of municipality j, °C, rounded to the nearest integer (halves to even); stored in the
// municipality and in designOutdoorTemp. -99, nothing stored, when j is 0 or without reference province.
double municipalityDesignTemp(AppState& app, int j);

// Climate zone "A".."F" of a number of degree days; empty above 9 999.
std::string zoneFromDegreeDays(long long degreeDays);

// Heating period of a zone; only its first character counts. Silent: no message.
HeatingPeriod heatingPeriodOfZone(std::string_view zone);

// Heating period of the project's climate zone; an empty zone shows "stringa nulla" and gives no period.
HeatingPeriod heatingPeriod(AppState& app);

// Index 1..8103 of the municipality named name (any case, trailing blanks ignored), or 0.
int findMunicipalityByName(const AppState& app, std::string_view name);

} // namespace pdc

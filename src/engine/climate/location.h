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

// Applies the chosen municipality (or province) to the project and shows it in the general-data window.
void applyLocation(AppState& app);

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

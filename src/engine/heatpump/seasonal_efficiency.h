#pragma once
#include <string>
#include <vector>

#include "engine/heatpump/declared_data.h"

namespace pdc {

// One temperature bin of the EN 14825 average climate as the seasonal calculation sees it. Powers in kW.
struct SeasonalBin {
    double tj = 0;          // bin temperature, °C
    double hours = 0;       // hours of the bin in the average heating season
    double ph = 0;          // part load of the building, Prated x (Tj - 16) / (-10 - 16)
    bool running = false;   // false below the operation limit: the backup heater alone
    double pdh = 0;         // declared capacity interpolated at Tj
    double copd = 0;        // declared COP interpolated at Tj
    double cdh = 0;         // degradation coefficient interpolated at Tj
    double cr = 0;          // capacity ratio Ph / Pdh, at most 1
    double copBin = 0;      // COP of the heat pump in the bin (cycling loss included)
    double backup = 0;      // power of the backup heater (COP 1)
    double electricity = 0; // power drawn: heat pump + backup heater
};

// Seasonal figures recomputed from the declared data of one application.
struct SeasonalEfficiency {
    DeclaredCheck check;           // status ok: the figures below are valid; otherwise they are 0
    std::vector<SeasonalBin> bins; // the 26 bins from -10 to +15 °C
    double heat = 0;               // kWh of the season, sum of hours x Ph
    double electricity = 0;        // kWh, sum of hours x electricity
    double backupHeat = 0;         // kWh supplied by the backup heater
    bool defaultCdh = false;       // no Cdh declared: kDefaultCdh taken at every bin
    double scopOn = 0;             // heat / electricity (no off-mode consumptions)
    double etas = 0;               // %, 100 x SCOPon / CC - 3 (no off-mode consumptions either)
    std::string label;             // energy label class of the application, from etas
    bool hasDeclaredScop = false;
    double declaredScop = 0;
    double difference = 0; // %, 100 x (SCOPon / declared SCOP - 1)
};

// Hours of the EN 14825 average climate for the bins -10, -9, ..., +15 °C.
inline constexpr int kAverageClimateBins = 26;
inline constexpr double kAverageClimateFirstBin = -10;
extern const double kAverageClimateHours[kAverageClimateBins];

// The EN 14825 seasonal calculation of one application (flow 35 or 55 °C) with conversion coefficient cc:
// part load Ph(Tj) = Prated (Tj - 16) / (-10 - 16); declared capacity, COP and Cdh interpolated linearly
// between the declared points (held at the end points outside them; 0.9 throughout when no Cdh is declared);
// below the operation limit the backup heater gives the whole load; from the declared bivalent temperature
// upwards the unit covers the load, cycling with CR = Ph / Pdh and COPbin = COPd CR / (Cdh CR + 1 - Cdh) when
// Pdh > Ph; below it, where Pdh is smaller than Ph, it runs at full capacity and the backup heater gives the
// rest at COP 1.
SeasonalEfficiency seasonalEfficiency(const DeclaredApplication& a, int application, double cc);

// A difference in per cent with its sign and one decimal, as written: "+1.4", "-0.3", "+0.0" (a value that
// rounds to zero is never "-0.0").
std::string signedDifferenceText(double percent);

// Seasonal space heating energy efficiency, %: 100 x SCOP / CC - 3 (the 3 % of the temperature controls).
double etasFromScop(double scop, double cc);

// Energy label class of a heat-pump space heater for its seasonal efficiency (Reg. (UE) 811/2013, annex
// II, table 2 for the low-temperature application, table 1 for the medium-temperature one): "A+++" ... "G".
std::string energyLabelClass(double etas, bool lowTemperature);

} // namespace pdc

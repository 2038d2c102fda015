#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/state/heatpump_store.h"

namespace pdc::build {

// The performance model calibrated on the Heat Pump Keymark data:
// capacity(Ta, W) = capacity(7, W) x (1 + a_W (Ta - 7) + b_W (Ta - 7)^2) for W = 35 and 55 °C (45: their
// mean); COP(Ta, W) = COP(7, W) x (1 + k (Ta - 7)) x C(Ta, W) / C(7, W), with the Carnot COP C(Ta, W) = (W +
// 273.15 + d) / (W - Ta + 2 d) of a condenser d kelvin above the flow and an evaporator d kelvin below the
// air.
struct PerformanceModel {
    double a35 = 0, b35 = 0, a55 = 0, b55 = 0;         // capacity curves
    double d = 0, k = 0;                               // COP curve
    double capacityRatio(double ta, int column) const; // column 1 = 35, 2 = 45, 3 = 55 °C
    double copRatio(double ta, double flow) const;
};

// One heat pump of the catalogue and the Keymark unit it stands for.
struct ChosenPump {
    std::string name; // generic: size and kind
    std::string unit; // manufacturer and model of the Keymark unit (UTF-8), for the documentation
    int tableType = 0;
    double heat35 = 0, cop35 = 0, heat55 = 0, cop55 = 0; // EN 14511 full-load points at A7
    int groupSize = 0;                                   // Keymark units of that size and kind
    DeclaredSeasonalData declared; // the unit's EN 14825 declaration (average climate), as published
};

struct HeatPumpBuild {
    std::unique_ptr<HeatPumpStore> store; // archive, base curves and part-load classes as shipped
    PerformanceModel model;
    std::vector<ChosenPump> pumps;
    std::vector<std::string> fitNotes; // figures of the calibration, one line each
};

// Reads heatpumps/ below sourcesDir and builds the catalogue, the base curves and the part-load classes.
HeatPumpBuild buildHeatPumps(const std::string& sourcesDir);

// Writes "valori_base3.csv", "semplificato_nuovo.csv", "onoffinverter.csv" and the declared EN 14825 data
// "dati_en14825.csv" into outDir.
void writeHeatPumpFiles(const HeatPumpBuild& build, const std::string& outDir);

// The figures behind the catalogue, as Markdown lines.
std::vector<std::string> heatPumpReport(const HeatPumpBuild& build);

// EN 14825 degradation of the COP of a unit cycling at capacity ratio cr with coefficient cd.
double cyclingFactor(double cr, double cd);

} // namespace pdc::build

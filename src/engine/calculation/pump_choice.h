#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/heatpump/seasonal_efficiency.h"

namespace pdc {
struct AppState;

// Where the capacity of the heat pump meets the load line of the project.
enum class BivalentKind {
    found,      // at `bivalentTemp`
    belowRange, // the pump covers the load down to the lowest temperature examined (`bivalentTemp` holds it)
    noLoad,     // no design load (ks 0 or less): nothing to meet
    noCapacity, // the pump gives no power at all
};

// Figures of one heat pump on the open project's year: the heating balance exactly as the report computes
// it, and what it leaves to the backup heater and asks of the household supply. Powers in kW, energies in
// kWh, temperatures in °C, costs in euro.
struct SiteFigures {
    int pump = 0;
    std::string name;

    // Design conditions: the load line of the hourly balance, (20 - T) x ks. The design load is that line at
    // the design outdoor temperature rather than a figure of its own (floor area x a specific load, or the
    // building sheet's losses), so that the bivalent point, the backup heat and the coverage all come from
    // the one demand the seasonal balance spreads over the hours.
    double designTemp = 0;
    double designLoad = 0;     // (20 - designTemp) x ks
    double marginPct = 0;      // the project's increase of the demand, %
    double loadWithMargin = 0; // designLoad x (1 + marginPct / 100): what the pump is sized for
    double nominalPower = 0;   // at 7 °C air and 35 °C flow (the catalogue's rating point)
    double powerAtDesign = 0;  // maximum capacity at designTemp and the project's flow temperature
    BivalentKind bivalentKind = BivalentKind::noLoad;
    double bivalentTemp = 0; // valid for found and belowRange

    // The heating balance (the "Calcolo riscaldamento" figures).
    double demand = 0;                 // FT, heat needed over the heating period
    double etc = 0;                    // heat the pump could give over its operating hours
    double etf = 0;                    // heat the pump gives
    double eea = 0;                    // electricity of the pump
    double hours = 0;                  // operating hours of the pump
    std::optional<double> coverage;    // %, 100 x ETF / FT; empty without demand
    std::optional<double> seasonalCop; // ETF / EEA; empty without electricity

    // The heat the pump does not give: to the backup heater (at COP 1) in the hours the plant runs, and
    // the demand of the hours above the plant's maximum temperature, when the plant is off.
    double backupEnergy = 0;
    double backupHours = 0;
    double backupPeak = 0;
    double plantOffDemand = 0;
    double plantOnDemand = 0; // the load of the hours the plant runs: what pump and heater must give
    // %, 100 x (1 - backupEnergy / plantOnDemand): the share of the plant's heat the pump gives; empty when
    // the plant never has a load.
    std::optional<double> plantOnCoverage;

    // The peak of the electrical power drawn: compressor + backup heater of the worst hour + base load.
    double peakCompressor = 0;
    double peakBackup = 0;
    double baseLoad = 0;
    double peakPower = 0;
    int peakHour = 0; // 1..8760; 0 when the plant never runs
    double contractPower = 0;
    double availablePower = 0; // contract + 10 %
    bool supplyEnough = true;
    double requiredContract = 0; // the contract power that would be enough (0 when it is)

    // Cost of the season: the pump's electricity and the backup heater's.
    double pumpCost = 0;
    double backupCost = 0;
    double totalCost = 0;

    // The sizing verdict: undersized when the pump leaves more than 5 % of the heat the plant must give to
    // the backup heater (the demand of hours with the plant off is nobody's to give); otherwise oversized
    // when its capacity at the design conditions is above 1.5 x the load with the margin. Never both.
    bool oversized = false;
    bool undersized = false;
    std::optional<double> capacityRatio; // powerAtDesign / loadWithMargin; empty without a load
};

// Coverage of the plant's hours below which a heat pump is undersized, %.
inline constexpr double kUndersizedCoverage = 95;
// Capacity at the design conditions above this many times the load with margin: oversized.
inline constexpr double kOversizedFactor = 1.5;
// The meter lets this much more than the contract power through, as a fraction.
inline constexpr double kSupplyMargin = 0.10;

// The smallest contract power of the standard steps (3, 4.5, 6, 7, 8, 9, 10, 15 kW, then every 5 kW)
// whose available power (contract + 10 %) reaches peak kW.
double contractPowerFor(double peak);

// The one electricity price of the check and of the comparison: the "Parametri economici" setting when
// the user gives one, else the general data's (which the earlier sections of the report use).
double singleElectricityPrice(const AppState& app);

// The sizing verdict of the figures, one line of text (engine text, without "dimensionamento: ").
std::string sizingVerdict(const SiteFigures& f);

// The figures of archive pump 1..100 on the state `work`, whose season analysis has run (working year,
// ks, monthly demand), at the project's flow temperature. The pump is handed to the hour model: the
// project's selected pump is not changed, so `work` may be the open project itself or a copy of it.
SiteFigures siteFigures(AppState& work, int pump);

// The EN 14825 figures of a pump recomputed from its declared data, both applications, with the project's
// conversion coefficient.
std::array<SeasonalEfficiency, kApplicationCount> declaredEfficiency(const AppState& app, int pump);

// The application whose flow temperature is nearest the project's: 0 (35 °C) up to 45 °C, else 1 (55 °C).
int applicationForFlow(double flowTemp);

// "Verifica scelta PDC": the declared EN 14825 figures and the site figures of the selected heat pump, after
// every other section of the report. A section that would not fit in the report buffer is left out whole
// and one line says so (when even that line fits), so the sections before it are never cut.
void heatPumpChoiceReport(AppState& app);

// The lines of the section (without writing them), for the report and the windows.
struct ReportSectionLine {
    std::string text;
    int style = 0; // report style code of the line (heading, title, normal)
};
std::vector<ReportSectionLine> heatPumpChoiceLines(AppState& app);

} // namespace pdc

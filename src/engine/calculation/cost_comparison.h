#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/calculation/cash_flow.h"
#include "engine/calculation/conto_termico.h"
#include "engine/calculation/energy_comparison.h"
#include "engine/calculation/tariff_bands.h"

namespace pdc {
struct AppState;
struct ChartStore;

// The figures of the comparison with the existing gas boiler and of the incentive, as the project's
// economic parameters give them.
struct EconomicParameters {
    BoilerInputs boiler;
    double electricityPrice = 0;                       // euro per kWh, single price
    bool generalDataPrice = true;                      // the single price is the general data's
    std::array<std::optional<double>, 3> bandPrices{}; // euro per kWh in F1, F2, F3; empty when not given
    int bandCalendarYear = kDefaultBandCalendarYear;   // weekdays and Easter of the bands
    ElectricityInputs electricity;
    double generationEfficiency = 0; // average efficiency of power generation (threshold of the SPF)
    ContoTermicoRules incentive;
    std::optional<double> installationCost; // euro, the eligible cost of the installation
};

// What the selected heat pump declares for the incentive, for each application: [0] low temperature
// (35 °C), [1] medium temperature (55 °C). `problem` says why an application cannot be used (no data,
// data found wrong), empty when it can.
struct IncentiveDeclaration {
    std::array<std::optional<double>, 2> prated{}; // kW
    std::array<std::optional<double>, 2> scop{};
    std::array<std::optional<double>, 2> etas{}; // %
    std::array<std::string, 2> problem{};        // engine text
    bool lowTemperaturePump = false; // the pump's category (as declared, else: nothing declared at 55 °C)
    bool categoryDeclared = false;   // the category is declared, not taken from the data present
};

// Which declared data and which minimum the incentive uses, by the pump's category (the Ecodesign
// conditions the decree refers to): a low-temperature heat pump is judged on its 35 °C data with the
// low-temperature minimum, any other on its 55 °C data with the other minimum. The project's flow
// temperature does not choose: a pump's category is its own.
struct IncentiveApplication {
    int application = 0;         // index into IncentiveDeclaration
    bool lowTemperature = false; // the low-temperature minimum applies
    std::string category;        // engine text: the pump's category and where it comes from
    std::string text;            // engine text: which data and minimum
    std::string problem;         // engine text when the chosen application has no usable data
};
IncentiveApplication incentiveApplication(const IncentiveDeclaration& declared);

// Month-by-month and season figures of the comparison. Energies in kWh, money in euro.
struct CostComparison {
    bool pumpSelected = false;
    std::string pumpName;

    // Heat delivered to the house and electricity drawn, over the year.
    double pumpHeat = 0;            // heating heat of the heat pump
    double backupHeat = 0;          // heating heat of the backup heater
    double hotWaterHeat = 0;        // hot water
    double heat = 0;                // all of it: what the boiler would have to supply
    double pumpElectricity = 0;     // heating electricity of the heat pump
    double backupElectricity = 0;   // backup heater, heating and hot water the pump cannot make
    double hotWaterElectricity = 0; // hot-water electricity of the heat pump
    double electricity = 0;         // all of it

    std::array<double, 13> monthlyHeat{};        // [1..12]
    std::array<double, 13> monthlyElectricity{}; // [1..12]
    std::array<double, 13> monthlyPumpCost{};    // [1..12], at the prices that count (below)
    std::array<double, 13> monthlyGasSm3{};      // [1..12], 0 when the boiler's figures cannot be formed
    std::array<double, 13> monthlyBoilerCost{};  // [1..12]

    BoilerFigures boiler;

    double singlePriceCost = 0;   // electricity x single price
    bool bandPricesGiven = false; // all three band prices given: the cost by band counts
    BandSplit bandEnergy{};       // kWh in F1, F2, F3
    BandSplit bandCost{};         // euro in F1, F2, F3
    double bandCostTotal = 0;
    double pumpCost = 0; // the cost that counts: by band when given, else single price

    ElectricityFigures grid;
    double usableHeat = 0;     // heat of the heat pump, heating and hot water (Qusable of ERES)
    double spfElectricity = 0; // the heat pump's own electricity (SPF denominator)
    RenewableHeat renewable;

    std::optional<double> saving;        // boiler cost - heat-pump cost, a year
    std::optional<double> primarySaving; // boiler's - heat pump's non-renewable primary energy
    std::optional<double> co2Saving;     // kg

    IncentiveApplication application;
    ContoTermicoEstimate incentive;

    Payback paybackWithout;
    Payback paybackWith;
    std::vector<double> cashWithout; // years 0..15
    std::vector<double> cashWith;
};

// The comparison for the open project after a calculation run (working year, balances and hot water as
// the run left them), with the selected heat pump's declared data.
CostComparison costComparison(AppState& app, const EconomicParameters& parameters,
                              const IncentiveDeclaration& declared);

// Widest line of the section, in characters: the widest line of the specified report sections, so the
// printed page keeps its size.
inline constexpr std::size_t kCostReportWidth = 100;

// One line of a report section with its style code.
struct CostReportLine {
    std::string text;
    int style = 0;
};

// The lines of "Confronto economico e ambientale" (engine text), without the parameter listing, which the
// caller appends (parameterLines: one line per parameter with its value, unit and source).
std::vector<CostReportLine> costComparisonLines(const AppState& app, const CostComparison& c,
                                                const EconomicParameters& parameters,
                                                const std::vector<std::string>& parameterLines);

// Graph-list slots of the comparison's charts: the monthly cost of heat pump and boiler, and the
// cumulative cash flow without and with the incentive.
inline constexpr int kMonthlyCostChartSlot = 9;
inline constexpr int kCashFlowChartSlot = 10;

// Prepares and stores the two charts of the comparison.
void storeCostCharts(ChartStore& charts, const CostComparison& c);

} // namespace pdc

#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// One setting of the project's parameter file (".par", beside the ".gen"): the key written in the file,
// its default, the range it accepts, its unit and what it means. Texts are UTF-8 literals; W() turns them
// into engine text where they are shown.
struct ProjectParameterDef {
    std::string_view key;
    double defaultValue;
    double minimum; // smallest value accepted from the file or a window
    double maximum; // largest value accepted
    std::string_view unit;
    std::string_view description;
    std::string_view group; // the window that edits it: "verifica" (heat-pump choice check), "economici"
    // A setting that may be left empty (a price or factor the user may not have); it is empty by default,
    // written "chiave=" in the file, and defaultValue is not used.
    bool mayBeEmpty = false;
    std::string_view source = ""; // where the default comes from, with its year
};

// Keys of the settings the engine reads.
namespace parameterKey {
inline constexpr std::string_view contractPower = "potenza_contrattuale"; // kW, the supply contract
inline constexpr std::string_view baseLoad = "carico_base";               // kW, the household's own load
inline constexpr std::string_view conversionCoefficient = "coefficiente_conversione"; // CC of the label
// The comparison with the gas boiler and the incentive ("Parametri economici").
inline constexpr std::string_view boilerEfficiency = "rendimento_caldaia";
inline constexpr std::string_view gasHeatingValue = "pci_gas";
inline constexpr std::string_view gasPrice = "prezzo_gas";
inline constexpr std::string_view gasCo2 = "co2_gas";
inline constexpr std::string_view gasPrimaryNonRen = "fp_nren_gas";
inline constexpr std::string_view electricityPrice = "prezzo_elettricita";
inline constexpr std::string_view priceF1 = "prezzo_f1";
inline constexpr std::string_view priceF2 = "prezzo_f2";
inline constexpr std::string_view priceF3 = "prezzo_f3";
inline constexpr std::string_view bandCalendarYear = "anno_calendario_fasce";
inline constexpr std::string_view electricityPrimaryNonRen = "fp_nren_elettricita";
inline constexpr std::string_view electricityPrimaryRen = "fp_ren_elettricita";
inline constexpr std::string_view electricityCo2 = "co2_elettricita";
inline constexpr std::string_view generationEfficiency = "rendimento_sistema_elettrico";
inline constexpr std::string_view installationCost = "costo_intervento";
inline constexpr std::string_view incentiveQufA = "ct_quf_a";
inline constexpr std::string_view incentiveQufB = "ct_quf_b";
inline constexpr std::string_view incentiveQufC = "ct_quf_c";
inline constexpr std::string_view incentiveQufD = "ct_quf_d";
inline constexpr std::string_view incentiveQufE = "ct_quf_e";
inline constexpr std::string_view incentiveQufF = "ct_quf_f";
inline constexpr std::string_view incentiveCiSmall = "ct_ci_fino_35kw";
inline constexpr std::string_view incentiveCiLarge = "ct_ci_oltre_35kw";
inline constexpr std::string_view incentiveEtasMinLow = "ct_etas_min_bassa_temperatura";
inline constexpr std::string_view incentiveEtasMin = "ct_etas_min";
inline constexpr std::string_view incentiveYearsSmall = "ct_anni_fino_35kw";
inline constexpr std::string_view incentiveYearsLarge = "ct_anni_oltre_35kw";
inline constexpr std::string_view incentiveSinglePayment = "ct_rata_unica_fino_a";
inline constexpr std::string_view incentiveCapShare = "ct_massimale_spesa";
} // namespace parameterKey

// The group of the settings of the "Parametri economici" window.
inline constexpr std::string_view kEconomicGroup = "economici";

// Every known setting, in the order the file lists them. New settings are new rows of this table.
std::span<const ProjectParameterDef> projectParameterTable();

// The definition of a key (exact, lower-case key), or nullptr when there is none.
const ProjectParameterDef* findProjectParameter(std::string_view key);

// The settings of the open project: one value per row of the table, the defaults until a file or a
// window sets them.
class ProjectParameters {
  public:
    ProjectParameters();

    // The value of a known key; an unknown key is a programming error (RangeError). An empty optional
    // setting reads as NaN: use optionalValue for those.
    double value(std::string_view key) const;
    // The value, or nothing when the setting is empty.
    std::optional<double> optionalValue(std::string_view key) const;
    // Sets a known key (RangeError for an unknown one); the value is not checked against the range.
    void set(std::string_view key, double v);
    // Empties a setting (meant for the optional ones).
    void clear(std::string_view key);
    void resetToDefaults();

    // Equal when every setting holds the same value or both are empty.
    bool operator==(const ProjectParameters& other) const;

  private:
    std::vector<double> values_; // parallel to projectParameterTable()
};

// What reading a parameter file gave: the settings (defaults where the file says nothing usable) and one
// message per line that could not be used, naming the file and the line.
struct ParameterFileRead {
    ProjectParameters parameters;
    std::vector<std::string> problems;
};

// Reads the "chiave=valore" lines of a parameter file. Blank lines and lines starting with "#" are
// comments; keys are matched without regard to case and blanks around them; a decimal comma is accepted;
// an optional setting may be left empty ("chiave=").
// A line with an unknown key, a value that is not a number or a value out of range is reported and that
// key keeps its default. Throws IoError when the file exists but cannot be read.
ParameterFileRead readParameterFile(std::string_view path);

// The lines of a parameter file holding every setting, each under a comment with its meaning and unit.
std::vector<std::string> parameterFileLines(const ProjectParameters& parameters);

// The text of a value as the file writes it: the shortest decimal that reads back as the same double;
// an empty setting (NaN) is the empty text.
std::string parameterValueText(double value);

// The settings of one group, in the order of the table.
std::vector<const ProjectParameterDef*> projectParametersOfGroup(std::string_view group);

} // namespace pdc

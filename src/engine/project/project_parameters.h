#pragma once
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
    std::string_view group; // the window that edits it: "verifica" (heat-pump choice check)
};

// Keys of the settings the engine reads.
namespace parameterKey {
inline constexpr std::string_view contractPower = "potenza_contrattuale"; // kW, the supply contract
inline constexpr std::string_view baseLoad = "carico_base";               // kW, the household's own load
inline constexpr std::string_view conversionCoefficient = "coefficiente_conversione"; // CC of the label
} // namespace parameterKey

// Every known setting, in the order the file lists them. New settings are new rows of this table.
std::span<const ProjectParameterDef> projectParameterTable();

// The definition of a key (exact, lower-case key), or nullptr when there is none.
const ProjectParameterDef* findProjectParameter(std::string_view key);

// The settings of the open project: one value per row of the table, the defaults until a file or a
// window sets them.
class ProjectParameters {
  public:
    ProjectParameters();

    // The value of a known key; an unknown key is a programming error (RangeError).
    double value(std::string_view key) const;
    // Sets a known key (RangeError for an unknown one); the value is not checked against the range.
    void set(std::string_view key, double v);
    void resetToDefaults();

    bool operator==(const ProjectParameters&) const = default;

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
// comments; keys are matched without regard to case and blanks around them; a decimal comma is accepted.
// A line with an unknown key, a value that is not a number or a value out of range is reported and that
// key keeps its default. Throws IoError when the file exists but cannot be read.
ParameterFileRead readParameterFile(std::string_view path);

// The lines of a parameter file holding every setting, each under a comment with its meaning and unit.
std::vector<std::string> parameterFileLines(const ProjectParameters& parameters);

// The text of a value as the file writes it: the shortest decimal that reads back as the same double.
std::string parameterValueText(double value);

} // namespace pdc

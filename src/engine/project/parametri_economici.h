#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/project_parameters.h"

namespace pdc {
struct AppState;

// The "Parametri economici" window, opened from the general-data window: the figures of the comparison
// with the gas boiler and of the Conto Termico 3.0 estimate, one row each with its meaning, value, unit,
// default and source. The values are edited as texts and taken into the project's settings only when all
// of them can be used; they are saved with the project, in its ".par" file.
class ParametriEconomiciModel {
  public:
    explicit ParametriEconomiciModel(AppState& app);

    // One row of the window's table (engine text).
    struct Row {
        std::string key;
        std::string description;
        std::string value; // as the user edits it; empty for a setting left empty
        std::string unit;
        std::string defaultValue; // "vuoto" for a setting that is empty by default
        std::string source;
    };

    std::string caption;
    std::vector<std::string> headings; // descrizione, valore, unità, predefinito, fonte
    std::vector<Row> rows;
    std::string note; // the line under the table
    std::string confirmCaption, defaultsCaption, cancelCaption;

    // Activation: the rows from the open project's settings.
    void inizia();
    // "Valori predefiniti": every row back to its default (not yet taken into the project).
    void defaults();
    // "Conferma": checks every row; when all can be used the project's settings take them and the result is
    // empty, otherwise nothing changes and the result names each field refused and why.
    std::optional<std::string> conferma(const std::vector<std::string>& values);

  private:
    AppState& app_;
};

// Reads the text of one setting as the window does: a number with "." or "," as decimal point, not
// negative, inside the setting's limits (the boiler's efficiency up to 1.2); an empty text only for a
// setting that may be empty. The value (NaN for empty), or the reason it is refused, naming the field.
struct ParameterEntry {
    std::optional<double> value; // set when accepted; NaN means "left empty"
    std::string problem;         // engine text, empty when accepted
};
ParameterEntry readParameterEntry(const ProjectParameterDef& def, std::string_view text);

} // namespace pdc

#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/text_grid.h"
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

    // The column of the table the user types in.
    static constexpr int kValueColumn = 1;

    std::string caption;
    // The table (engine text): row 0 the headings (parametro, valore, unità, predefinito, fonte), then one
    // row per setting: its meaning, its value as the user writes it (empty for a setting left empty), unit,
    // default ("vuoto" for a setting that is empty by default) and source.
    TextGrid grid;
    // The key of the setting of each table row from row 1 on (the name it has in the ".par" file).
    std::vector<std::string> keys;
    std::string note; // the line under the table
    std::string confirmCaption, defaultsCaption, cancelCaption;

    // Activation: the rows from the open project's settings.
    void inizia();
    // "Valori predefiniti": every row back to its default (not yet taken into the project).
    void defaults();
    // "Conferma": checks the value of every row; when all can be used the project's settings take them and
    // the result is empty, otherwise nothing changes and the result names each field refused and why.
    std::optional<std::string> conferma();

    // The table row of a setting, 0 when the window does not show it.
    int rowOf(std::string_view key) const;
    // The value of table row row as the user wrote it.
    std::string& value(int row) { return grid.cell(kValueColumn, row); }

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

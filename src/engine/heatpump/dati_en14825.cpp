/*
 * Holds the logic of a window that edits one heat pump's declared EN 14825 data as a text grid, a
 * row for each field and a column for each application, and shows the seasonal figures worked out
 * from them. inizia sizes and fills the grid from the state and keeps a copy of it, so it comes
 * before the other calls. Verifying and storing both parse the grid into a local record, and only
 * storing puts that record into the state. Closing compares the grid with the copy to decide
 * whether to ask. The summary function needs no window: it reads the stored data directly.
 */
#include "engine/heatpump/dati_en14825.h"

#include <cmath>

#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/seasonal_efficiency.h"
#include "engine/shell/encoding.h"
#include "engine/shell/questions.h"
#include "engine/shell/text.h"
#include "engine/shell/typed_number.h"
#include "engine/state/app_state.h"
#include "engine/state/project_parameters.h"

namespace pdc {

namespace {

// A declared value as the grid shows it: as the file writes it (no trailing zeros).
std::string cellText(const std::optional<double>& v) {
    // An undeclared value becomes an empty cell, which readGrid turns back into an undeclared
    // value.
    if (!v) return {};
    std::string text = formatReal(*v, 0, 3);
    // Zeros are stripped only when there is a decimal point, so 2.500 becomes 2.5 and 35.000
    // becomes 35, while a text 100 would keep its zeros. The point also ends the loop.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string applicationName(int a) {
    return std::to_string(kApplicationFlow[static_cast<std::size_t>(a)]) + W(" °C");
}

} // namespace

FormEn14825Model::FormEn14825Model(AppState& app, int pump) : app_(app), pump_(pump) {
    BitBtn1Caption = "Esci";
    BitBtn2Caption = "Verifica";
    BitBtn3Caption = "Memorizza ed esci";
}

void FormEn14825Model::inizia() {
    const HeatPumpRecord& rec = app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump_)];
    Caption = "Dati EN 14825: " + rec.name;
    Label1 = W("Dati dichiarati EN 14825, clima medio (dal certificato o dalla scheda Keymark). ") +
             W("Una cella vuota non è dichiarata; la PDC senza dati resta fuori dalle cifre EN 14825.");
    // Row 0 and column 0 hold the captions, so field f of application a sits at column a + 1, row
    // f + 1.
    grid.resize(kApplicationCount + 1, kDeclaredFieldCount + 1);
    grid.set(0, 0, "dato");
    for (int a = 0; a < kApplicationCount; ++a)
        grid.set(a + 1, 0, applicationName(a));
    const DeclaredSeasonalData& d = app_.heatPumps.declaredData[static_cast<std::size_t>(pump_)];
    for (int f = 0; f < kDeclaredFieldCount; ++f) {
        const DeclaredFieldInfo& info = declaredFieldInfo(f);
        std::string caption = W(info.label);
        if (!info.unit.empty()) caption += " [" + W(info.unit) + "]";
        grid.set(0, f + 1, caption);
        for (int a = 0; a < kApplicationCount; ++a)
            grid.set(a + 1, f + 1,
                     cellText(d.application[static_cast<std::size_t>(a)].value[static_cast<std::size_t>(f)]));
    }
    // Copied after the last cell is set, so a window just opened counts as unchanged.
    shown_ = grid;
    // 0 means no refused cell, since row 0 and column 0 are captions.
    refusedRow = refusedCol = 0;
    showFigures(d);
}

// Stops at the first cell it refuses, leaving its grid position in refusedRow and refusedCol. By
// then out may be partly filled, so callers must drop it on false.
bool FormEn14825Model::readGrid(DeclaredSeasonalData& out) {
    for (int a = 0; a < kApplicationCount; ++a)
        for (int f = 0; f < kDeclaredFieldCount; ++f) {
            const std::string& text = grid.cell(a + 1, f + 1);
            auto& v = out.application[static_cast<std::size_t>(a)].value[static_cast<std::size_t>(f)];
            if (trim(text).empty()) {
                v.reset();
                continue;
            }
            double x = 0;
            const std::string field = W(declaredFieldInfo(f).label) + ", " + applicationName(a);
            // Only cells the grid reports as typed are tested for ambiguity; the others go
            // straight to the parser.
            if (grid.typed(a + 1, f + 1) && isAmbiguousNumber(text)) {
                app_.messages.show(ambiguityText(field, text));
                refusedRow = f + 1;
                refusedCol = a + 1;
                return false;
            }
            if (!parseTypedNumber(text, x) || !std::isfinite(x)) {
                app_.messages.show(refusalText(field, trim(text)));
                refusedRow = f + 1;
                refusedCol = a + 1;
                return false;
            }
            v = x;
        }
    return true;
}

// An application whose check is not ok shows the reason in place of its figures, without holding
// back the others.
void FormEn14825Model::showFigures(const DeclaredSeasonalData& d) {
    const double cc = app_.parameters.value(parameterKey::conversionCoefficient);
    for (int a = 0; a < kApplicationCount; ++a) {
        SeasonalEfficiency e = seasonalEfficiency(d.application[static_cast<std::size_t>(a)], a, cc);
        std::string& out = Esito[static_cast<std::size_t>(a)];
        if (e.check.status != DeclaredStatus::ok) {
            out = applicationName(a) + ": " + e.check.reason;
            continue;
        }
        out = applicationName(a) + ": SCOPon ricalcolato " + formatReal(e.scopOn, 0, 2) + ", dichiarato " +
              formatReal(e.declaredScop, 0, 2) + " (" + signedDifferenceText(e.difference) + " %), etas " +
              formatReal(e.etas, 0, 0) + " %, classe " + e.label;
    }
}

// Leaves the state and shown_ alone, so edits still count as unsaved afterwards. After a refused
// cell the earlier results stay on show.
bool FormEn14825Model::verifica() {
    refusedRow = refusedCol = 0;
    DeclaredSeasonalData d;
    if (!readGrid(d)) return false;
    showFigures(d);
    return true;
}

bool FormEn14825Model::memorizza() {
    refusedRow = refusedCol = 0;
    DeclaredSeasonalData d;
    if (!readGrid(d)) return false;
    app_.heatPumps.declaredData[static_cast<std::size_t>(pump_)] = d;
    // The stored grid becomes the new reference, so closing right after does not ask.
    shown_ = grid;
    showFigures(d);
    return true;
}

// Compares trimmed text, not numbers: 2.5 retyped as 2.50 is a change, added outer blanks are not.
bool FormEn14825Model::hasUnsavedChanges() const {
    for (int a = 1; a <= kApplicationCount; ++a)
        for (int f = 1; f <= kDeclaredFieldCount; ++f)
            if (trim(grid.cell(a, f)) != trim(shown_.cell(a, f))) return true;
    return false;
}

// True lets the window close. Choosing to save with a refused cell gives false, as cancelling
// does, and the edits stay in the grid.
bool FormEn14825Model::esci() {
    if (!hasUnsavedChanges()) return true;
    const std::string name = trimRight(app_.heatPumps.heatPumpArchive[static_cast<std::size_t>(pump_)].name);
    switch (askSaveChanges(app_.messages, "dati EN 14825 di " + name)) {
    case SaveChoice::Save:
        return memorizza();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

std::string declaredDataSummary(const AppState& app, int pump) {
    const DeclaredSeasonalData& d = app.heatPumps.declaredData[static_cast<std::size_t>(pump)];
    if (d.empty()) return "dati EN 14825 non disponibili";
    const double cc = app.parameters.value(parameterKey::conversionCoefficient);
    std::string out = "EN 14825:";
    for (int a = 0; a < kApplicationCount; ++a) {
        SeasonalEfficiency e = seasonalEfficiency(d.application[static_cast<std::size_t>(a)], a, cc);
        out += (a ? "; " : " ") + applicationName(a) + " ";
        if (e.check.status == DeclaredStatus::ok)
            out += "SCOP " + formatReal(e.declaredScop, 0, 2) + " (ricalcolato " +
                   formatReal(e.scopOn, 0, 2) + ")";
        else if (e.check.status == DeclaredStatus::missing)
            out += "non disponibili";
        else if (e.check.status == DeclaredStatus::incomplete)
            out += "incompleti";
        else
            out += "non validi";
    }
    return out;
}

} // namespace pdc

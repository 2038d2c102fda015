/*
 * Collects the faults of a project record as texts and reports them together in one DataError.
 * There are two levels. collectRecordFaults finds numbers that are not finite and indexes past
 * their limits, and is all that a record read from a file must pass; checkProjectForCalculation
 * repeats it on the open project and adds physical ranges, the loaded archives and the building
 * sheet. So a file with a flow temperature of 95 can be opened, but its calculation is refused.
 * Tables of member pointers drive the loops, and the record itself is not changed.
 */
#include "engine/project/project_checks.h"

#include <cmath>
#include <vector>

#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// A real as a message shows it: NaN and infinities by name, otherwise with up to four decimals.
std::string valueText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "infinito" : "-infinito";
    std::string text = trim(formatReal(v, 0, 4));
    // Zeros are dropped only behind a decimal point, or a plain 100 would shrink to 1. With the
    // point, 35.5000 becomes 35.5, while 35.0000 loses its zeros and then the bare point, giving
    // 35.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

// Only the quotation marks are converted here: callers pass a name already put through W, in one
// case joined with the name of a month.
std::string fieldName(std::string_view name) {
    return W("«") + std::string(name) + W("»");
}

// The member pointer lets one loop visit the fields: r.*f.field reads the member from the record
// at hand, so a further real is checked by adding a row to the table.
struct RealField {
    const char* name; // as the window's grid or the report calls it
    double ProjectRecord::*field;
};

// Every real of the record that some part of the system reads (the reserved ones are read by nothing).
constexpr RealField kRealFields[] = {
    {"rapporto gradi giorno", &ProjectRecord::degreeDayRatio},
    {"temperatura esterna progetto", &ProjectRecord::designOutdoorTemp},
    {"temperatura minima attivazione PDC", &ProjectRecord::minHeatPumpTemp},
    {"temperatura massima attivazione impianto", &ProjectRecord::maxPlantTemp},
    {"fabbisogno specifico del foglio edificio", &ProjectRecord::sheetSpecificDemand},
    {"altezza località di riferimento", &ProjectRecord::referenceAltitude},
    {"altezza località", &ProjectRecord::locationAltitude},
    {"KS", &ProjectRecord::ks},
    {"temperatura mandata riscaldamento", &ProjectRecord::flowTemp},
    {"temperatura ingresso ACS", &ProjectRecord::dhwTemp},
    {"maggiorazione fabbisogno termico %", &ProjectRecord::demandIncreasePct},
    {"profondita sonda geotermica[m]", &ProjectRecord::groundDepth},
    {"diffusività terreno[]", &ProjectRecord::groundDiffusivity},
    {"Fabbisogno termico climatizzazione [kwh/mq]", &ProjectRecord::specificDemand},
    {"costo energia elettrica[Euro/kwh]", &ProjectRecord::electricityPrice},
    {"gradi giorno", &ProjectRecord::degreeDays},
    {"altezza slm", &ProjectRecord::altitude},
    {"giorni riscaldamento", &ProjectRecord::heatingDays},
    {"Ht del foglio edificio", &ProjectRecord::sheetHt},
    {"Hv del foglio edificio", &ProjectRecord::sheetHv},
    {"volume riscaldato edificio [mc]", &ProjectRecord::heatedVolume},
    {"superficie appartamento[mq]", &ProjectRecord::floorArea},
    {"spostamento temperature", &ProjectRecord::temperatureShift},
};

// Entries 1 to 12 hold the months; the check does not look at entry 0.
struct MonthlyField {
    const char* name;
    std::array<double, 13> ProjectRecord::*field;
};

constexpr MonthlyField kMonthlyFields[] = {
    {"fabbisogno riscaldamento", &ProjectRecord::monthlyHeatingDemand},
    {"fabbisogno ACS", &ProjectRecord::monthlyDhwDemand},
    {"gradi giorno", &ProjectRecord::monthlyDegreeDays},
};

// A physical range of a value the user gives.
struct Range {
    const char* name;
    double ProjectRecord::*field;
    // lowIncluded concerns the lower bound only, as high itself is accepted. A floor area of 0 is
    // refused because its bound is excluded, while a volume of 0 passes.
    double low;
    double high;
    bool lowIncluded;
    const char* rule; // how the message states the range
};

// Water heating runs between 20 and 90 °C, and hot water is warmed from the 15 °C of the mains; an area
// of 0 would leave the specific demand without meaning.
constexpr Range kRanges[] = {
    {"temperatura mandata riscaldamento", &ProjectRecord::flowTemp, 20, 90, true,
     "deve essere da 20 a 90 °C"},
    {"temperatura ingresso ACS", &ProjectRecord::dhwTemp, 20, 90, true, "deve essere da 20 a 90 °C"},
    {"superficie appartamento[mq]", &ProjectRecord::floorArea, 0, 1e7, false, "deve essere maggiore di 0"},
    {"volume riscaldato edificio [mc]", &ProjectRecord::heatedVolume, 0, 1e8, true,
     "non può essere negativo"},
    {"Fabbisogno termico climatizzazione [kwh/mq]", &ProjectRecord::specificDemand, 0, 1e5, true,
     "non può essere negativo"},
    {"costo energia elettrica[Euro/kwh]", &ProjectRecord::electricityPrice, 0, 1e3, true,
     "non può essere negativo"},
    {"maggiorazione fabbisogno termico %", &ProjectRecord::demandIncreasePct, -100, 1e4, true,
     "deve essere almeno -100"},
};

// Appends to faults without stopping at the first, so one message can tell the user everything to
// correct.
void collectRecordFaults(const ProjectRecord& r, std::vector<std::string>& faults) {
    for (const auto& f : kRealFields)
        if (!std::isfinite(r.*f.field))
            faults.push_back(W("il campo ") + fieldName(W(f.name)) + W(" vale ") + valueText(r.*f.field));
    for (const auto& f : kMonthlyFields)
        for (int m = 1; m <= 12; ++m)
            if (!std::isfinite((r.*f.field)[m]))
                faults.push_back(W("il campo ") + fieldName(W(f.name) + " " + monthName(m)) + W(" vale ") +
                                 valueText((r.*f.field)[m]));
    // The values are unsigned, so only the upper end needs a test, and last itself is allowed:
    // class 10 passes, 11 is a fault. 0 passes here too; checkProjectForCalculation refuses it for
    // the heat pump, the class and the province.
    auto index = [&](const char* name, std::uint16_t value, std::uint16_t last) {
        if (value > last)
            faults.push_back(W("il campo ") + fieldName(W(name)) + W(" vale ") + std::to_string(value) +
                             W(": deve essere da 0 a ") + std::to_string(last));
    };
    // These limits are fixed and do not depend on how many entries the archives have loaded, so
    // the record can be checked without the AppState.
    index("pompa di calore scelta", r.selectedHeatPump, 100);
    index("parzializzazione scelta", r.selectedPartLoadClass, 10);
    index("comune scelto", r.selectedMunicipality, 8200);
    index("provincia di riferimento", r.referenceProvince, 110);
}

std::string joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const auto& f : faults)
        text += (text.empty() ? "" : "; ") + f;
    return text;
}

} // namespace

std::string recordFaults(const ProjectRecord& record) {
    std::vector<std::string> faults;
    collectRecordFaults(record, faults);
    return joined(faults);
}

// readProjectFile calls this on the decoded record, before loadProject changes anything in the
// open project, so a throw leaves that project as it was.
void checkProjectRecord(const ProjectRecord& record, std::string_view path) {
    std::string faults = recordFaults(record);
    if (!faults.empty()) throw DataError(W("ERRORE nel file progetto ") + std::string(path) + ": " + faults);
}

void checkProjectForCalculation(const AppState& app) {
    const ProjectRecord& p = app.project;
    std::vector<std::string> faults;
    collectRecordFaults(p, faults);
    for (const auto& r : kRanges) {
        double v = p.*r.field;
        if (!std::isfinite(v)) continue; // already told
        bool inside = (r.lowIncluded ? v >= r.low : v > r.low) && v <= r.high;
        if (!inside)
            faults.push_back(W("il campo ") + fieldName(W(r.name)) + W(" vale ") + valueText(v) + ": " +
                             W(r.rule));
    }
    const auto& pumps = app.heatPumps;
    // The order of the tests matters: the index must be known to lie between 1 and heatPumpCount
    // before it is used on heatPumpArchive. An entry within the count is still refused when its
    // tableType is neither 1 nor 2.
    if (p.selectedHeatPump < 1 || p.selectedHeatPump > pumps.heatPumpCount ||
        (pumps.heatPumpArchive[p.selectedHeatPump].tableType != 1 &&
         pumps.heatPumpArchive[p.selectedHeatPump].tableType != 2))
        faults.push_back(W("la pompa di calore scelta (n. ") + std::to_string(p.selectedHeatPump) +
                         W(") non è nell'archivio, che ne ha ") + std::to_string(pumps.heatPumpCount));
    if (p.selectedPartLoadClass < 1 || p.selectedPartLoadClass > 10)
        faults.push_back(W("la parzializzazione scelta (n. ") + std::to_string(p.selectedPartLoadClass) +
                         W(") deve essere da 1 a 10"));
    // The limit is the number of provinces loaded: with 103 in the archive, province 105 passes
    // the fixed limit of 110 in collectRecordFaults and is refused here.
    if (p.referenceProvince < 1 || p.referenceProvince > app.climate.provinceCount)
        faults.push_back(W("la provincia di riferimento (n. ") + std::to_string(p.referenceProvince) +
                         W(") non è nell'archivio delle province, che ne ha ") +
                         std::to_string(app.climate.provinceCount));
    // A ticked building sheet with no element (its file missing or empty) would put in the demand of a
    // building without walls.
    if (app.ui.buildingSheetChecked) {
        // Row 0 is skipped, and a single row with text in column 1 is enough to count as an
        // element.
        bool anyRow = false;
        for (int r = 1; r < kSheetGridRows && !anyRow; ++r)
            anyRow = !app.building.sheetGrid.cell(1, r).empty();
        // The message swaps the last four characters of the project's name, so casa.gen gives
        // casa.sup. A name of four characters or fewer, or an empty one, gives a plain .sup.
        if (!anyRow)
            faults.push_back(W("il foglio edificio è attivo ma non ha nessun elemento (il file ") +
                             (p.projectFileName.size() > 4
                                  ? p.projectFileName.substr(0, p.projectFileName.size() - 4) + ".sup"
                                  : std::string(".sup")) +
                             W(" manca o è vuoto)"));
    }
    // The throw waits until all the checks have run, so the text lists their faults together,
    // separated by semicolons.
    if (faults.empty()) return;
    std::string where = p.projectFileName.empty()
                            ? W("Il progetto non può essere calcolato: ")
                            : W("Il progetto ") + p.projectFileName + W(" non può essere calcolato: ");
    throw DataError(where + joined(faults));
}

} // namespace pdc

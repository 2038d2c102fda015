/*
 * Sets up a new project: setProjectDefaults writes the parameter captions and overwrites the whole
 * project record, and windowCaption corrects the spelling of one caption for display. The notes,
 * the check boxes and app.parameters are left as they stand, so a caller that wants them reset
 * must do it separately.
 */
#include "engine/project/project_defaults.h"

#include <array>

#include "engine/shell/encoding.h"
#include "engine/state/app_state.h"

namespace pdc {

void setProjectDefaults(AppState& app) {
    static constexpr std::array<const char*, 16> kCaptions{
        "temperatura esterna progetto",
        "temperatura minima attivazione PDC",
        "temperatura massima attivazione impianto",
        "altezza slm",
        "gradi giorno",
        "zona climatica",
        "giorni riscaldamento",
        "temperatura mandata riscaldamento",
        "temperatura ingresso ACS",
        "costo energia elettrica[Euro/kwh]",
        "superfice appartamento[mq]",
        "Fabbisogno termico climatizzazione [kwh/mq]",
        "volume riscaldato edificio [mc]",
        "maggiorazione fabbisogno termico %",
        "diffusività terreno[]",
        "profondita sonda geotermica[m]",
    };
    for (std::size_t i = 1; i <= kCaptions.size(); ++i)
        app.ui.parameterCaptions[i] = W(kCaptions[i - 1]);
    app.ui.parameterCaptions[17].clear();

    // A new project: gaps and every field not named below are 0 or empty.
    ProjectRecord& p = app.project;
    // This must come before the assignments below: it wipes the record, so nothing of the project
    // open until now survives, its file name included.
    p = ProjectRecord{};
    p.designOutdoorTemp = -5.0;
    p.minHeatPumpTemp = -10.0;
    p.maxPlantTemp = 16.0;
    p.altitude = 111;
    p.degreeDays = 2323;
    p.climateZone = "E";
    p.heatingDays = 180;
    p.flowTemp = 35;
    p.dhwTemp = 55;
    p.electricityPrice = 0.2;
    p.floorArea = 120;
    p.specificDemand = 100;
    p.heatedVolume = 500;
    p.demandIncreasePct = 20;
    p.groundDiffusivity = 0.5;
    p.groundDepth = 1.0;

    static constexpr std::array<double, 12> kHeating{2140, 1770, 1580, 590, 0, 0, 0, 0, 0, 410, 1520, 1980};
    // Month m takes entry m - 1 of the table: month 4 gets 590, months 5 to 9 get 0 and month 10
    // gets 410.
    for (int m = 1; m <= 12; ++m) {
        p.monthlyHeatingDemand[m] = kHeating[m - 1];
        p.monthlyDhwDemand[m] = 400;
    }
    p.selectedLocationName = "Udine";
    p.referenceLocationName = "Udine";
    p.selectedMunicipality = 4841;
    p.referenceProvince = 3;
    p.reserved1 = 1;
    p.reserved2 = 1;
    p.reserved3 = 10.0;
    p.reserved4 = 50.0;
    p.reserved5 = 6.5;
    // The start-up choices of heat pump and part-load class: the first of each catalogue.
    p.selectedHeatPump = 1;
    p.selectedPartLoadClass = 1;
}

std::string windowCaption(const std::string& caption) {
    static const std::string misspelt = "superfice ", right = "superficie ";
    // The blank belongs to the compared prefix, so only the whole word matches. A caption shorter
    // than the prefix, even an empty one, compares as different and comes back unchanged.
    if (caption.compare(0, misspelt.size(), misspelt) != 0) return caption;
    return right + caption.substr(misspelt.size());
}

} // namespace pdc

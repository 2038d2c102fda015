#include "engine/project/lista_scelgo.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/climate/climate_files.h"
#include "engine/climate/location.h"
#include "engine/heatpump/performance.h"
#include "engine/output/bar_chart.h"
#include "engine/project/dati_generali.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"
#include "engine/state/report_writer.h"

namespace pdc {

namespace {
constexpr int kChartSlots = 7; // stored charts offered; the line after them is "Studio"
// The comparison with the gas boiler stores two more charts, offered after "Studio" when stored.
constexpr int kCostChartSlots[] = {9, 10};
constexpr int kPartLoadLines = 5; // part-load classes offered
} // namespace

Form3Model::Form3Model(AppState& app) : app_(app) {
    // The headings stand over their columns, letter for letter in the lists' fixed-pitch font: each name
    // over the names, each number's heading ending where its numbers end, "Prov" over the province code.
    heading1 = "   provincia        H   GG  TEP";
    heading2 = "     comune                 GG ZC   H Prov";
    label3 = W("Località selezionata:");
    label5 = W("località riferimento:");
    label7 = W("Differenza temperatura di progetto fra le località");
    memo2 = {W("Seleziona la casella per aggiungere, per la località selezionata,"),
             "al database delle temperature orarie una variazione fissa di ",
             "temperatura pari alla differenza fra le temperature esterne di",
             "di progetto della provincia di riferimento e il comune selezionato"};
    bitBtn1Caption = "&Esci";
    classificaCaption = "Classifica PDC";
}

std::vector<std::string> Form3Model::provinceLines() const {
    std::vector<std::string> lines;
    for (std::size_t k = 1; k <= app_.climate.provinceCount; ++k) {
        const ProvinceRecord& p = app_.climate.provinces[k];
        lines.push_back(padCut(formatInt(static_cast<long long>(k), 2) + " " + p.name, 16) + " " +
                        formatReal(p.altitude, 4, 0) + " " + formatInt(p.degreeDays, 4) + " " +
                        formatReal(p.designTemp, 4, 0));
    }
    return lines;
}

std::vector<std::string> Form3Model::heatPumpLines() {
    std::vector<std::string> lines;
    // The names take 15 characters, or as many as the longest needs: two pumps whose names differ only
    // after the 15th character stay apart, and the powers stay in one column.
    std::size_t width = 15;
    for (int i = 1; i <= app_.heatPumps.heatPumpCount; ++i)
        width = std::max(width, app_.heatPumps.heatPumpArchive[i].name.size());
    if (pumpLineRoom != 0) width = std::min(width, std::max<std::size_t>(pumpLineRoom, 15) - 5);
    for (int i = 1; i <= app_.heatPumps.heatPumpCount; ++i)
        lines.push_back(fitName(app_.heatPumps.heatPumpArchive[i].name, width) +
                        formatReal(heatPumpNominalPower(app_, i), 5, 1));
    return lines;
}

std::vector<std::string> Form3Model::chartLines() const {
    std::vector<std::string> lines;
    for (int slot = 1; slot <= kChartSlots; ++slot)
        lines.push_back(app_.charts.graphList[slot].title);
    lines.emplace_back("Studio");
    for (int slot : kCostChartSlots) {
        const std::string& title = app_.charts.graphList[static_cast<std::size_t>(slot)].title;
        if (!title.empty()) lines.push_back(title);
    }
    return lines;
}

std::vector<std::string> Form3Model::partLoadLines() const {
    std::vector<std::string> lines;
    for (int c = 1; c <= kPartLoadLines; ++c)
        lines.push_back(app_.heatPumps.partLoadClasses[c].name);
    return lines;
}

namespace {
// A letter of Windows-1252 without accent and in lower case, for searching.
char searchFold(char ch) {
    auto b = static_cast<unsigned char>(ch);
    if (b >= 'A' && b <= 'Z') return static_cast<char>(b - 'A' + 'a');
    if (b < 0xC0) return ch;
    static const char* const kPlain = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"  // 0xC0..0xDF
                                      "aaaaaaaceeeeiiiidnooooo/ouuuuyty"; // 0xE0..0xFF
    return kPlain[b - 0xC0];
}

std::string searchText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = searchFold(c);
    return out;
}
} // namespace

std::vector<int> Form3Model::municipalitySearch(std::string_view typed) const {
    std::vector<std::string> words;
    const std::string query = searchText(typed);
    for (std::size_t p = 0, q; p < query.size(); p = q) {
        p = query.find_first_not_of(" \t,", p);
        if (p == std::string::npos) break;
        q = std::min(query.find_first_of(" \t,", p), query.size());
        words.push_back(query.substr(p, q - p));
    }
    std::vector<int> out;
    const auto& list = municipalityList(app_.climate);
    const auto& records = app_.climate.municipalities;
    for (std::size_t j = 1; j <= list.capacity(); ++j) {
        // Only the name and the province code are searched: the degree days, zone and altitude of the list
        // line would make every short search find unrelated places.
        const MunicipalityRecord* m = j <= records.capacity() ? &records[j] : nullptr;
        if (m == nullptr || m->name.empty()) {
            if (words.empty()) out.push_back(static_cast<int>(j));
            continue;
        }
        const std::string name = searchText(m->name);
        const std::string code = searchText(trim(m->provinceCode));
        bool all = true;
        for (const auto& w : words) {
            bool found = w == code;
            // A word matches where a word of the name starts ("ben" finds SAN BENEDETTO), or across the
            // apostrophe and hyphen of names like SANT'ANGELO or VALLE D'AOSTA.
            for (std::size_t at = name.find(w); !found && at != std::string::npos; at = name.find(w, at + 1))
                found = at == 0 || !std::isalnum(static_cast<unsigned char>(name[at - 1]));
            if (!found) {
                all = false;
                break;
            }
        }
        if (all) out.push_back(static_cast<int>(j));
    }
    return out;
}

void Form3Model::inizia() {
    const int mode = app_.ui.chooserMode;
    if (mode < 1 || mode > 4)
        throw RangeError("Modo della lista di scelta fuori dai limiti: " + std::to_string(mode));
    caption = W("località:   attendere caricamento lista comuni ..");
    listBox1Size = mode == 3 ? ListSize{0.60, 0.25} : mode == 4 ? ListSize{0.26, 0.20} : ListSize{0.26, 0.80};
    listBox1.clear();
    listBox1Tips.clear();
    listBox1Index = 0;

    const bool location = mode == 1;
    locationControlsVisible = location;
    classificaVisible = mode == 2;
    listBox2Visible = location;
    switch (mode) {
    case 1:
        caption = W("località  ");
        listBox1 = provinceLines();
        break;
    case 2:
        caption = W("Scelta PDC Wn[kw] a taria=7°C");
        listBox1 = heatPumpLines();
        // Each line's tooltip is the pump's name alone; the pump of the project is the line selected.
        for (int i = 1; i <= app_.heatPumps.heatPumpCount; ++i)
            listBox1Tips.push_back(app_.heatPumps.heatPumpArchive[i].name);
        if (app_.project.selectedHeatPump <= listBox1.size()) listBox1Index = app_.project.selectedHeatPump;
        break;
    case 3:
        caption = "grafici";
        listBox1 = chartLines();
        break;
    case 4:
        caption = "Scelta Parzializzazione";
        listBox1 = partLoadLines();
        listBox1Tips = listBox1;
        if (app_.project.selectedPartLoadClass <= listBox1.size())
            listBox1Index = app_.project.selectedPartLoadClass;
        break;
    }
    if (!location) return;

    const ProjectRecord& p = app_.project;
    if (int j = p.selectedMunicipality; j != 0) {
        listBox2Index = j;
        label4 = p.selectedLocationName;
        // Rounded to the nearest integer, halves to the even neighbour, before it is written.
        edit1 = formatReal(std::nearbyint(altitudeCorrection(app_, j)), 4, 0);
    }
    if (int k = p.referenceProvince; k != 0) {
        listBox1Index = k;
        label6 = p.referenceLocationName;
        if (p.selectedMunicipality == 0) label4 = p.referenceLocationName;
    }
}

void Form3Model::scelgo(int n, WindowOpener& host) {
    if (n < 1 || n > static_cast<int>(listBox1.size())) return; // a click below the last line
    listBox1Index = n;
    switch (app_.ui.chooserMode) {
    case 1: {
        const std::string& name = app_.climate.provinces[static_cast<std::size_t>(n)].name;
        label4 = name;
        label6 = name;
        app_.project.selectedMunicipality = 0;
        app_.project.referenceProvince = toU16(n);
        showLocation(app_.ui, applyLocation(app_));
        listBox2Index = 0;
        edit1.clear();
        break;
    }
    case 2:
        app_.project.selectedHeatPump = toU16(n);
        break;
    case 4:
        app_.project.selectedPartLoadClass = toU16(n);
        break;
    case 3:
        reportMute(app_.report, true);
        app_.charts.graphListSelection = toU16(n);
        if (n <= kChartSlots) {
            // A slot no calculation has filled has nothing to draw.
            if (!app_.charts.graphList[static_cast<std::size_t>(n)].title.empty())
                showStoredChart(app_.charts, n, host);
        } else if (n == kChartSlots + 1) {
            host.open(WindowId::Studies);
        } else {
            // The lines after "Studio" are the comparison's charts that were stored, in slot order.
            int line = kChartSlots + 1;
            for (int slot : kCostChartSlots)
                if (!app_.charts.graphList[static_cast<std::size_t>(slot)].title.empty() && ++line == n) {
                    showStoredChart(app_.charts, slot, host);
                }
        }
        break;
    }
}

void Form3Model::ListBox2Click(int j) {
    if (j < 1 || j > static_cast<int>(kMunicipalityListLines)) return;
    ProjectRecord& p = app_.project;
    const std::uint16_t previousMunicipality = p.selectedMunicipality;
    const std::uint16_t previousProvince = p.referenceProvince;

    p.selectedMunicipality = toU16(j);
    p.referenceProvince = 0;
    showLocation(app_.ui, applyLocation(app_));

    const MunicipalityRecord& m = app_.climate.municipalities[static_cast<std::size_t>(j)];
    if (m.provinceIndex == 0) {
        app_.messages.show(W("DATI LOCALITà DI RIFERIMENTO NON DISPONIBILI"));
        // Without a reference province the place cannot be calculated: the previous choice stays.
        p.selectedMunicipality = previousMunicipality;
        p.referenceProvince = previousProvince;
        return;
    }
    listBox2Index = j;
    label4 = m.name;
    listBox1Index = m.provinceIndex;
    label6 = app_.climate.provinces[static_cast<std::size_t>(m.provinceIndex)].name;
    edit1 = formatReal(altitudeCorrection(app_, j), 5, 0);
}

void Form3Model::CheckBox1Click(bool ticked) {
    app_.ui.temperatureShiftChecked = ticked;
}

void Form3Model::BitBtn1Click() {
    if (!app_.ui.temperatureShiftChecked) return;
    std::string text = trim(edit1);
    double value = 0;
    // An empty edit is a shift of 0; a text that is not a number leaves the shift as it was.
    if (text.empty() || parseNumber(text, value)) app_.project.temperatureShift = value;
}

void Form3Model::classificaClick(WindowOpener& host) {
    if (app_.ui.chooserMode != 2) return;
    host.open(WindowId::Ranking);
    listBox1Index = app_.project.selectedHeatPump;
}

void Form3Model::BitBtn2Click(WindowOpener& host) {
    app_.ui.helpTopic = 8;
    host.open(WindowId::Documentation);
}

} // namespace pdc

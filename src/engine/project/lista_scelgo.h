#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/window_opener.h"

namespace pdc {
struct AppState;

// Size of a list as fractions of the screen's width and height.
struct ListSize {
    double width;
    double height;
};

// The chooser window (Form3): one list of provinces, heat pumps, stored charts or part-load classes by
// app.ui.chooserMode (1 to 4), and in location mode the municipality list with the temperature-shift
// option. Lists are 1-based in the handlers (line n of the list); 0 means no line selected. The choice
// goes straight into the project record; the check box state is app.ui.temperatureShiftChecked.
class Form3Model {
  public:
    explicit Form3Model(AppState& app);

    std::string caption;
    std::vector<std::string> listBox1;
    int listBox1Index = 0;
    // ListBox2 shows app.climate.municipalityList (8103 lines, built when first shown).
    bool listBox2Visible = true;
    int listBox2Index = 0;
    ListSize listBox1Size{0.26, 0.80};
    ListSize listBox2Size{0.46, 0.80};

    // Location-mode controls, all shown or hidden together (mode 1 only).
    bool locationControlsVisible = true;
    std::string heading1; // above ListBox1
    std::string heading2; // above ListBox2
    std::string label3, label4, label5, label6, label7;
    std::vector<std::string> memo2; // the explanation of the temperature-shift option
    std::string edit1;              // the shift, °C
    std::string bitBtn1Caption;
    // Heat-pump mode only: the button of the ranking of the catalogue.
    std::string classificaCaption;
    bool classificaVisible = false;

    // Activation: caption, layout, the list of the mode, the current choice selected.
    void inizia();
    // Click on line n of ListBox1. In chart mode host opens the graph window on the stored chart of the
    // line (graph-list slot 1..7, 9 or 10, in app.charts.graphListSelection) or the parametric studies.
    void scelgo(int n, WindowOpener& host);
    // Click on line j of ListBox2 (a municipality).
    void ListBox2Click(int j);
    // The temperature-shift check box clicked to the state ticked.
    void CheckBox1Click(bool ticked);
    // "&Esci": the shift in Edit1 taken when the option is ticked (the window then closes).
    void BitBtn1Click();
    // The help button: topic 8.
    void BitBtn2Click(WindowOpener& host);
    // "Classifica PDC" (heat-pump mode): the ranking window; the heat pump chosen there is then the line
    // selected.
    void classificaClick(WindowOpener& host);

    // The full name of each line of ListBox1 where the line cuts it (heat pumps, part-load classes);
    // empty in the other modes. The window shows it as the line's tooltip.
    std::vector<std::string> listBox1Tips;
    // Characters a heat-pump line has room for in the window (0: no limit). The names take the longest
    // name's width, or what the room leaves beside the power: a longer name then loses its middle.
    std::size_t pumpLineRoom = 0;

    // The municipality lines (1-based) that match what the user typed in the search field: every word
    // typed is the start of a word of the name or the whole province code, letters compared without case
    // and accents ("forli" finds FORLI with its accent, "san ben ap" SAN BENEDETTO DEL TRONTO in AP).
    // An empty search matches every line.
    std::vector<int> municipalitySearch(std::string_view typed) const;

    // The list lines of each mode.
    std::vector<std::string> provinceLines() const;
    std::vector<std::string> heatPumpLines();
    std::vector<std::string> chartLines() const;
    std::vector<std::string> partLoadLines() const;

  private:
    AppState& app_;
};

} // namespace pdc

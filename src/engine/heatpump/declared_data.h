#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/declared_seasonal_data.h"

namespace pdc {
struct AppState;
struct HeatPumpStore;

// What a field is: its label in windows and messages (UTF-8 literal), its unit, its column in the Heat
// Pump Keymark export (after "en14825avg_low35_" or "en14825avg_med55_"), and whether the seasonal
// calculation needs it (the Cdh are needed as a set: at least one of them).
struct DeclaredFieldInfo {
    std::string_view label;
    std::string_view unit;
    std::string_view keymark;
    bool required;
};
const DeclaredFieldInfo& declaredFieldInfo(int field);

// Whether the declared data of one application can be used for the seasonal figures.
enum class DeclaredStatus { ok, missing, incomplete, invalid };
struct DeclaredCheck {
    DeclaredStatus status = DeclaredStatus::missing;
    std::string reason; // engine text: "dati EN 14825 non disponibili", "... incompleti: manca ...", ...
};

// Checks one application: every required field present, capacities and COPs above 0, Cdh within 0..1,
// and the points in increasing order of temperature (operation limit not above the bivalent temperature).
// No Cdh at all is not a fault: the seasonal calculation then takes kDefaultCdh. The reason does not name
// the heat pump; callers put its name before it.
DeclaredCheck checkDeclared(const DeclaredApplication& a);

// The degradation coefficient EN 14825 prescribes where none is declared.
inline constexpr double kDefaultCdh = 0.9;
// True when the application declares no Cdh at any point (the seasonal figures take kDefaultCdh).
bool declaresNoCdh(const DeclaredApplication& a);

// One declared point: outdoor temperature Tj (°C), capacity Pdh (kW), COP and, where declared, Cdh.
struct DeclaredPoint {
    double tj = 0;
    double pdh = 0;
    double cop = 0;
    std::optional<double> cdh;
};

// The declared points of a complete application in increasing order of temperature. Two points at the
// same temperature count once: the standard points (-7, +2, +7, +12 °C) before the bivalent one, the
// bivalent one before the operation limit. Call only on data that checkDeclared accepts.
std::vector<DeclaredPoint> declaredPoints(const DeclaredApplication& a);

// One application read from the columns of a Heat Pump Keymark export: cell(column) gives the text of a
// column of the row (empty when the cell is empty). A cell that is not a number leaves its field empty and
// is told in `problem` (engine text).
DeclaredApplication declaredFromKeymark(int application,
                                        const std::function<std::string(std::string_view)>& cell);

// The Keymark export column of a field for an application ("en14825avg_low35_pdh_p2_kW").
std::string keymarkColumn(int application, int field);

// The declared-data file of the archives folder, beside the heat-pump archive.
inline constexpr std::string_view kDeclaredDataFile = "dati_en14825.csv";

// The line after a heat pump's name that declares its category: "bassa temperatura;si" or ";no". Files
// without it read as the category not declared.
inline constexpr std::string_view kLowTemperatureKey = "bassa temperatura";

// One heat pump of a declared-data file: its name (engine text), the line of the name, its data.
struct DeclaredDataEntry {
    std::string name;
    long line = 0;
    DeclaredSeasonalData data;
};

// The heat pumps of the text of a declared-data file, in the order of the file: comment lines ("#") are
// skipped, application lines before the first name ignored. A field that is not a number leaves its field
// empty and is told in the application's `problem`, naming `fileName` and the line.
std::vector<DeclaredDataEntry> parseDeclaredData(std::string_view bytes, std::string_view fileName);

// Reads the declared-data file of the archives folder into the heat pumps of the archive with the same
// names (the first of equal names). A missing file leaves every pump without declared data, silently: the
// data are optional. Lines of a name the archive does not hold are ignored. Throws IoError when the file
// exists but cannot be read.
void readDeclaredData(AppState& app, std::string_view fileName = kDeclaredDataFile);

// The lines of the declared-data file for every heat pump of the archive that has declared data.
std::vector<std::string> declaredDataLines(const HeatPumpStore& store);

// Rewrites the declared-data file of the archives folder from the archive (through a temporary file).
void writeDeclaredData(AppState& app);

} // namespace pdc

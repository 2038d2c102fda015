// The shipped reference data, loaded the way the program loads it at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/climate/climate_files.h"
#include "engine/heatpump/part_load.h"
#include "engine/reference_loading.h"
#include "engine/shell/encoding.h"
#include "engine/shell/messages.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"

namespace pdc {
namespace {

const std::string kDataFolder = std::string(PDC_DATA_DIR) + "/";
const std::string kSources = std::string(PDC_SOURCE_DIR) + "/tools/sources/";

// Plain comma split of a source CSV line (the files read here have no quoted fields).
std::vector<std::string> commaFields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string f;
    while (std::getline(in, f, ','))
        out.push_back(f);
    if (!line.empty() && line.back() == ',') out.emplace_back();
    return out;
}

std::vector<std::vector<std::string>> sourceRows(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(commaFields(line));
    }
    return rows;
}

// Index of the municipality named name (Windows-1252, any case), or 0.
int municipalityNamed(const ClimateStore& c, const std::string& name) {
    for (std::size_t j = 1; j <= kMunicipalityListLines; ++j)
        if (toUpperAscii(c.municipalities[j].name) == toUpperAscii(name)) return static_cast<int>(j);
    return 0;
}

class ShippedData : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        messages = new RecordingMessages;
        app = new AppState(*messages);
        loadReferenceData(*app, kDataFolder);
    }
    static void TearDownTestSuite() {
        delete app;
        delete messages;
    }
    static RecordingMessages* messages;
    static AppState* app;
};
RecordingMessages* ShippedData::messages = nullptr;
AppState* ShippedData::app = nullptr;

TEST_F(ShippedData, LoadsWithoutComplaint) {
    for (const auto& text : messages->texts)
        ADD_FAILURE() << toUtf8(text);
    EXPECT_GE(app->building.materialCount, 60);
    EXPECT_LE(app->building.materialCount, 120);
    EXPECT_GE(app->building.wallCount, 12);
}

TEST_F(ShippedData, HoldsOneFullYearPerReferenceProvince) {
    const ClimateStore& c = app->climate;
    EXPECT_EQ(c.provinceCount, 79);
    EXPECT_EQ(c.allHourlyTempsCount, 79 * 8760);
    EXPECT_LE(c.allHourlyTempsCount, 700000);
    // Udine is line 3, as the default project expects: code, name in 18 columns, decree figures.
    EXPECT_EQ(c.provinces[3].code, "UD");
    EXPECT_EQ(c.provinces[3].name, padCut("UDINE", 18));
    EXPECT_EQ(c.provinces[3].altitude, 113);
    EXPECT_EQ(c.provinces[3].degreeDays, 2323);
    EXPECT_EQ(c.provinces[3].designTemp, -5.0);
    EXPECT_EQ(c.provinces[3].gradientClass, 2);
}

// Every hour of every reference year is the CTI value of the province's station, to the tenth of a degree.
TEST_F(ShippedData, HourlyYearsAreTheCtiSeries) {
    auto choice = sourceRows(kSources + "reference_provinces.csv");
    auto hourly = sourceRows(kSources + "hourly_temperature/cti_try_hourly_dbt.csv");
    ASSERT_EQ(choice.size(), 80u);
    ASSERT_EQ(hourly.size(), 8761u);
    const ClimateStore& c = app->climate;
    for (std::size_t k = 1; k <= 79; ++k) {
        const std::string& code = choice[k][0];
        const std::string& station = choice[k][1];
        EXPECT_EQ(c.provinces[k].code, code) << k;
        std::size_t col = 0;
        for (std::size_t i = 0; i < hourly[0].size(); ++i)
            if (hourly[0][i] == station) col = i;
        ASSERT_NE(col, 0u) << station;
        int bad = 0;
        for (std::size_t h = 1; h <= 8760; ++h) {
            double expected = std::stod(hourly[h][col]);
            double got = c.hourlyTemp((k - 1) * 8760 + h);
            if (std::fabs(expected - got) > 0.049) ++bad;
        }
        EXPECT_EQ(bad, 0) << code << " " << station;
    }
}

TEST_F(ShippedData, ListsEveryMunicipalityWithAReferenceYear) {
    const ClimateStore& c = app->climate;
    const auto& list = municipalityList(app->climate);
    std::string previous;
    for (std::size_t j = 1; j <= 8103; ++j) {
        const MunicipalityRecord& m = c.municipalities[j];
        ASSERT_FALSE(m.name.empty()) << j;
        ASSERT_GE(m.provinceIndex, 1) << toUtf8(m.name);
        ASSERT_LE(m.provinceIndex * 8760, c.allHourlyTempsCount) << toUtf8(m.name);
        ASSERT_EQ(m.provinceCode.size(), 2u) << toUtf8(m.name);
        ASSERT_NE(list[j].find(toUpperAscii(m.name).substr(0, 20)), std::string::npos);
        ASSERT_EQ(list[j].find("n.d."), std::string::npos) << toUtf8(list[j]);
        // The name search halves the list on the upper-cased names in byte order.
        std::string key = toUpperAscii(m.name);
        ASSERT_LE(previous, key) << j;
        previous = key;
    }
    EXPECT_TRUE(c.municipalities[8104].name.empty()); // at most 8 103 records
}

struct KnownPlace {
    const char* name; // UTF-8
    const char* code;
    int altitude, degreeDays;
    const char* zone;
};

// Figures of the DPR 412/1993 table for a few places, the corrected ones among them.
TEST_F(ShippedData, KeepsTheDecreeFigures) {
    const KnownPlace places[] = {
        {"Bologna", "BO", 54, 2259, "E"},
        {"Osimo", "AN", 265, 2073, "D"},
        {"Agrigento", "AG", 230, 729, "B"},
        {"Belluno", "BL", 389, 3043, "F"},
        {"Milano", "MI", 122, 2404, "E"},
        {"Roma", "RM", 20, 1415, "D"},
        {"San Benedetto del Tronto", "AP", 6, 1593, "D"},
        {"Irsina", "MT", 548, 1885, "D"},    // code typo MR corrected
        {"Ferentino", "FR", 395, 1913, "D"}, // one record, as in the decree
        {"Lecco", "LC", 214, 2383, "E"},     // today's code (CO in 1993)
        {"Cesena", "FC", 44, 2130, "E"},     // today's code (FO in 1993)
        {"Thiene", "VI", 147, 2429, "E"},    // spelling corrected
        {"Aglië", "", 0, 0, ""},             // no such place
    };
    for (const auto& p : places) {
        int j = municipalityNamed(app->climate, W(p.name));
        if (p.degreeDays == 0) {
            EXPECT_EQ(j, 0) << p.name;
            continue;
        }
        ASSERT_GT(j, 0) << p.name;
        const MunicipalityRecord& m = app->climate.municipalities[static_cast<std::size_t>(j)];
        EXPECT_EQ(m.provinceCode, p.code) << p.name;
        EXPECT_EQ(m.altitude, p.altitude) << p.name;
        EXPECT_EQ(m.degreeDays, p.degreeDays) << p.name;
        EXPECT_EQ(m.zone, p.zone) << p.name;
    }
    EXPECT_GT(municipalityNamed(app->climate, W("AGLIÈ")), 0); // accents kept, in Windows-1252
}

// The Keymark source as rows of named cells.
struct Keymark {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    double value(const std::vector<std::string>& row, const std::string& column) const {
        for (std::size_t i = 0; i < header.size(); ++i)
            if (header[i] == column) return row[i].empty() ? -1 : std::stod(row[i]);
        throw std::runtime_error("no column " + column);
    }
};

Keymark keymark() {
    // Titles may hold commas inside quotes: the columns used here all come before or are numbers, so the
    // rows are split with quotes respected.
    std::ifstream in(kSources + "heatpumps/keymark_airwater_4-16kW_en14511_en14825avg.csv");
    Keymark k;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                cells.push_back(cell), cell.clear();
            else if (ch != '\r')
                cell += ch;
        }
        cells.push_back(cell);
        if (first)
            k.header = cells, first = false;
        else
            k.rows.push_back(cells);
    }
    return k;
}

TEST_F(ShippedData, HeatPumpsAreKeymarkUnitsAtTheirRatingPoints) {
    const HeatPumpStore& hp = app->heatPumps;
    ASSERT_GE(hp.heatPumpCount, 15);
    Keymark k = keymark();
    int types[3] = {0, 0, 0};
    for (std::size_t i = 1; i <= hp.heatPumpCount; ++i) {
        const HeatPumpRecord& p = hp.heatPumpArchive[i];
        ASSERT_TRUE(p.tableType == 1 || p.tableType == 2) << i;
        ++types[p.tableType];
        EXPECT_EQ(p.name.rfind("ARIA-ACQUA ", 0), 0u) << p.name;
        for (std::size_t j = 1; j < i; ++j)
            EXPECT_NE(hp.heatPumpArchive[j].name, p.name);
        // The cold-source row of 7 °C: row 12 of a type-2 table, row 4 of a type-1 table.
        std::size_t r7 = p.tableType == 2 ? 12 : 4;
        double p35 = p.power[r7][1], p45 = p.power[r7][2], p55 = p.power[r7][3];
        double c35 = p.cop[r7][1], c45 = p.cop[r7][2], c55 = p.cop[r7][3];
        EXPECT_GE(p35, 3.5) << p.name;
        EXPECT_LT(p35, 16.5) << p.name;
        EXPECT_NEAR(p45, (p35 + p55) / 2, 0.011) << p.name;
        EXPECT_NEAR(c45, (c35 + c55) / 2, 0.011) << p.name;
        // Some Keymark unit was rated at exactly these full-load points (A7/W35 and A7/W55).
        bool found = false;
        for (const auto& row : k.rows)
            found = found || (std::fabs(k.value(row, "en14511_A7W35_heat_kW") - p35) < 0.006 &&
                              std::fabs(k.value(row, "en14511_A7W35_cop") - c35) < 0.006 &&
                              std::fabs(k.value(row, "en14511_A7W55_heat_kW") - p55) < 0.006 &&
                              std::fabs(k.value(row, "en14511_A7W55_cop") - c55) < 0.006);
        EXPECT_TRUE(found) << p.name;
        // Colder air, less heat and a lower COP; a hotter flow, a lower COP.
        std::size_t rCold = p.tableType == 2 ? 1 : 2;
        for (std::size_t h = 1; h <= 3; ++h) {
            EXPECT_LT(p.power[rCold][h], p.power[r7][h]) << p.name;
            EXPECT_LT(p.cop[rCold][h], p.cop[r7][h]) << p.name;
        }
        EXPECT_GT(c35, c55) << p.name;
    }
    EXPECT_GT(types[1], 0);
    EXPECT_GT(types[2], 0);
}

// The model behind the tables, checked against data it was not built from pump by pump: the on-off units'
// own declared full-capacity points at -7 °C (flow 34 °C).
TEST_F(ShippedData, OnOffTablesFollowTheirUnitsDeclaredColdPoint) {
    const HeatPumpStore& hp = app->heatPumps;
    Keymark k = keymark();
    int checked = 0;
    for (std::size_t i = 1; i <= hp.heatPumpCount; ++i) {
        const HeatPumpRecord& p = hp.heatPumpArchive[i];
        if (p.tableType != 1) continue;
        for (const auto& row : k.rows) {
            if (std::fabs(k.value(row, "en14511_A7W35_heat_kW") - p.power[4][1]) > 0.006 ||
                std::fabs(k.value(row, "en14511_A7W35_cop") - p.cop[4][1]) > 0.006)
                continue;
            double pdh = k.value(row, "en14825avg_low35_pdh_m7_kW"),
                   cop = k.value(row, "en14825avg_low35_cop_m7");
            ASSERT_GT(pdh, 0) << p.name;
            EXPECT_NEAR(p.power[2][1] / pdh, 1.0, 0.15) << p.name;
            EXPECT_NEAR(p.cop[2][1] / cop, 1.0, 0.15) << p.name;
            ++checked;
            break;
        }
    }
    EXPECT_GE(checked, 4);
}

struct ClassCase {
    int cls;
    double minimumLoad, cd;
};

// Factor of an EN 14825 unit cycling below its minimum load, computed here from the definition.
double cycling(double plr, double minimum, double cd) {
    if (plr >= minimum) return 1.0;
    double cr = plr / minimum;
    return cr / (cd * cr + 1 - cd);
}

TEST_F(ShippedData, PartLoadClassesFollowTheDegradationFormula) {
    const ClassCase cases[] = {{1, 1.0, 0.90}, {2, 1.0, 0.97}, {3, 0.3, 0.90}, {4, 0.5, 0.90}};
    for (const auto& c : cases) {
        const PartLoadClass& pc = app->heatPumps.partLoadClasses[static_cast<std::size_t>(c.cls)];
        EXPECT_FALSE(pc.name.empty());
        for (std::size_t i = 1; i <= 6; ++i)
            EXPECT_NEAR(pc.factor[i], 100 * cycling(pc.load[i] / 100, c.minimumLoad, c.cd), 0.051)
                << pc.load[i];
        // Between its points the curve stays within 2 % of the formula.
        for (double plr = 0.1; plr <= 1.0; plr += 0.05)
            EXPECT_NEAR(partLoadFactor(*app, c.cls, plr), cycling(plr, c.minimumLoad, c.cd), 0.02)
                << c.cls << " " << plr;
        EXPECT_DOUBLE_EQ(partLoadFactor(*app, c.cls, 1.0), 1.0);
    }
    // Two compressors: one cycling below half load, the second cycling above it.
    EXPECT_NEAR(partLoadFactor(*app, 5, 0.25), cycling(0.25, 0.5, 0.9), 0.001);
    EXPECT_DOUBLE_EQ(partLoadFactor(*app, 5, 0.5), 1.0);
    EXPECT_LT(partLoadFactor(*app, 5, 0.6), 1.0);
    EXPECT_TRUE(app->heatPumps.partLoadClasses[6].name.empty());
}

// Every element's K agrees with its layers (resistance s/λ of each, plus 0.13, 0.10 or 0.11 m²K/W by
// position for an opaque element), each opaque layer is a catalogue material with the catalogue's λ, and the
// example windows have the usual conductances.
TEST_F(ShippedData, WallsAreBuiltFromTheCatalogue) {
    const BuildingStore& b = app->building;
    int windows = 0, bridges = 0, floors = 0, roofs = 0;
    for (std::size_t i = 1; i <= b.wallCount; ++i) {
        const WallRecord& w = b.wallArchive[i];
        SCOPED_TRACE(toUtf8(w.name));
        double sum = 0;
        for (std::size_t l = 1; l <= 8 && !w.layerName[l].empty(); ++l) {
            if (w.layerThickness[l] > 0) {
                sum += w.layerThickness[l] / 1000 / w.layerLamCon[l];
                bool inCatalogue = false;
                for (std::size_t m = 1; m <= b.materialCount; ++m)
                    inCatalogue = inCatalogue || (b.materialsCatalogue[m].name == w.layerName[l] &&
                                                  b.materialsCatalogue[m].lambda == w.layerLamCon[l]);
                EXPECT_TRUE(inCatalogue) << toUtf8(w.layerName[l]);
            } else {
                sum += 1 / w.layerLamCon[l];
            }
        }
        double surface = w.wallType != 1 ? 0 : w.position == 1 ? 0.13 : w.position == 2 ? 0.10 : 0.11;
        EXPECT_NEAR(w.K, 1 / (sum + surface), 0.0006);
        windows += w.wallType == 2;
        bridges += w.wallType == 3;
        floors += w.wallType == 1 && w.position == 2;
        roofs += w.wallType == 1 && w.position == 3;
        if (w.wallType == 2) {
            EXPECT_TRUE(std::fabs(w.K - 2.8) < 1e-9 || std::fabs(w.K - 1.3) < 1e-9) << w.K;
        }
    }
    EXPECT_GE(windows, 2);
    EXPECT_GE(bridges, 2);
    EXPECT_GE(floors, 1);
    EXPECT_GE(roofs, 1);
}

// The main window's picture is a plain Windows bitmap a picture control can load: "BM", the header sizes
// agreeing with the file, 8 bits per pixel with its palette, no compression, and an actual picture (many
// colours used), not a blank.
TEST(ShippedPicture, IsAnUncompressedWindowsBitmap) {
    std::string b = readFileBytes(kDataFolder + "archivi_pdc/immagine2.bmp");
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
    };
    ASSERT_GT(b.size(), 1078u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(u32(2), b.size());
    std::uint32_t width = u32(18), height = u32(22), offset = u32(10);
    EXPECT_EQ(u32(14), 40u);          // BITMAPINFOHEADER
    EXPECT_EQ(b[28] | b[29] << 8, 8); // bits per pixel
    EXPECT_EQ(u32(30), 0u);           // BI_RGB
    EXPECT_EQ(offset, 14u + 40u + 256u * 4u);
    EXPECT_EQ(offset + (width + 3) / 4 * 4 * height, b.size());
    EXPECT_GE(width, 640u);
    EXPECT_GE(height, 320u);
    std::vector<bool> used(256, false);
    for (std::size_t i = offset; i < b.size(); ++i)
        used[static_cast<unsigned char>(b[i])] = true;
    EXPECT_GE(std::count(used.begin(), used.end(), true), 20);
}

} // namespace
} // namespace pdc

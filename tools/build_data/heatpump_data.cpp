#include "heatpump_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "csv_table.h"
#include "engine/heatpump/declared_data.h"
#include "engine/heatpump/heatpump_archive.h"
#include "engine/heatpump/part_load.h"
#include "engine/heatpump/seasonal_efficiency.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc::build {

namespace {

// Cold-source temperatures of the rows of a type-2 table and of a type-1 table (rows 2..5 are written).
constexpr double kNominalRows[kTableRows] = {-10, -8, -7, -6, -4, -2, 0, 1, 2, 4, 6, 7, 8, 10, 12, 14, 16};
constexpr double kUniRowsWritten[4] = {-7, 2, 7, 12};
constexpr double kFlow[kHotColumns] = {35, 45, 55};

// The EN 14825 test points (outdoor temperature) and the flow temperature of each in the variable-outlet
// schedules of the low- and medium-temperature applications (as hplib's documentation lists them).
struct TestPoint {
    const char* key;
    double air;
    double flowLow, flowMedium;
};
constexpr TestPoint kTestPoints[] = {
    {"m7", -7, 34, 52}, {"p2", 2, 30, 42}, {"p7", 7, 27, 36}, {"p12", 12, 24, 30}};

double carnot(double air, double flow, double d) {
    return (flow + 273.15 + d) / (flow - air + 2 * d);
}

// A Keymark unit with the figures the model uses; the EN 14825 ones only for on-off units.
struct Unit {
    std::string manufacturer, title;
    bool onOff = false;
    double heat35 = 0, cop35 = 0, heat55 = 0, cop55 = 0;
    // [0] low-temperature, [1] medium-temperature application: Pdh and COP at m7, p2, p7, p12; TOL point.
    double pdh[2][4]{}, copd[2][4]{};
    double tol[2]{}, pdhTol[2]{};
    bool hasTol[2]{};
    DeclaredSeasonalData declared; // the unit's EN 14825 declaration, both applications, as published
};

bool numberCell(const CsvTable& t, std::size_t r, const std::string& column, double& v) {
    const std::string& text = t.cell(r, column);
    if (text.empty()) return false;
    v = sourceNumber(text, column);
    return true;
}

std::vector<Unit> readUnits(const std::string& dir, std::vector<std::string>& notes) {
    CsvTable t = readCsv(dir + "heatpumps/keymark_airwater_4-16kW_en14511_en14825avg.csv");
    std::vector<Unit> units;
    std::set<std::string> seenOnOff;
    const char* levels[2] = {"low35", "med55"};
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        Unit u;
        u.manufacturer = t.cell(r, "manufacturer");
        u.title = t.cell(r, "unit_title");
        const std::string& kind = t.cell(r, "hplib2023_subtype");
        if (kind != "On-Off" && kind != "Regulated") continue; // not classified: kind unknown
        u.onOff = kind == "On-Off";
        for (int l = 0; l < kApplicationCount; ++l)
            u.declared.application[static_cast<std::size_t>(l)] =
                declaredFromKeymark(l, [&](std::string_view column) { return t.cell(r, column); });
        if (!numberCell(t, r, "en14511_A7W35_heat_kW", u.heat35) ||
            !numberCell(t, r, "en14511_A7W35_cop", u.cop35) ||
            !numberCell(t, r, "en14511_A7W55_heat_kW", u.heat55) ||
            !numberCell(t, r, "en14511_A7W55_cop", u.cop55))
            continue;
        if (u.onOff) {
            bool complete = true;
            std::string key;
            for (int l = 0; l < 2; ++l) {
                std::string p = std::string("en14825avg_") + levels[l] + "_";
                for (int i = 0; i < 4; ++i) {
                    complete = complete &&
                               numberCell(t, r, p + "pdh_" + kTestPoints[i].key + "_kW", u.pdh[l][i]) &&
                               numberCell(t, r, p + "cop_" + kTestPoints[i].key, u.copd[l][i]);
                    key += t.cell(r, p + "pdh_" + kTestPoints[i].key + "_kW") + "/" +
                           t.cell(r, p + "cop_" + kTestPoints[i].key) + ";";
                }
                u.hasTol[l] = numberCell(t, r, p + "tol_C", u.tol[l]) &&
                              numberCell(t, r, p + "pdh_tol_kW", u.pdhTol[l]);
            }
            if (!complete) continue;
            // The same unit sold under two names counts once in the fits.
            key += t.cell(r, "en14511_A7W35_heat_kW") + t.cell(r, "en14511_A7W35_cop") +
                   t.cell(r, "en14511_A7W55_heat_kW") + t.cell(r, "en14511_A7W55_cop");
            if (!seenOnOff.insert(key).second) continue;
        }
        units.push_back(u);
    }
    int onOff = 0;
    for (const auto& u : units)
        onOff += u.onOff;
    notes.push_back("Keymark units used: " + std::to_string(units.size()) + " (" + std::to_string(onOff) +
                    " on-off with every EN 14825 point, after merging identical data; " +
                    std::to_string(units.size() - onOff) + " regulated)");
    return units;
}

// Least squares of y - 1 = a x + b x^2 (x = Ta - 7): the curve passes through 1 at 7 °C by construction.
void fitCapacity(const std::vector<std::pair<double, double>>& pts, double& a, double& b) {
    double sxx = 0, sx3 = 0, sx4 = 0, sxy = 0, sx2y = 0;
    for (auto [ta, y] : pts) {
        double x = ta - 7, z = y - 1;
        sxx += x * x, sx3 += x * x * x, sx4 += x * x * x * x, sxy += x * z, sx2y += x * x * z;
    }
    double det = sxx * sx4 - sx3 * sx3;
    a = (sxy * sx4 - sx3 * sx2y) / det;
    b = (sxx * sx2y - sx3 * sxy) / det;
}

// The part-load classes: name, minimum load the unit runs at continuously (1 for on-off), degradation
// coefficient, and two stages (a second compressor cycling above half load).
struct ClassDefinition {
    const char* name;
    double minimumLoad, cd;
    bool twoStages;
    double loads[kPartLoadFilePoints];
};

constexpr ClassDefinition kClasses[] = {
    {"ON-OFF Cd=0.90", 1.0, 0.90, false, {10, 20, 40, 60, 80, 100}},
    {"ON-OFF Cd=0.97", 1.0, 0.97, false, {10, 20, 40, 60, 80, 100}},
    {"INVERTER modulazione fino al 30%", 0.3, 0.90, false, {5, 10, 20, 30, 60, 100}},
    {"INVERTER modulazione fino al 50%", 0.5, 0.90, false, {10, 20, 30, 40, 50, 100}},
    {"DUE COMPRESSORI (2 stadi 50%)", 0.5, 0.90, true, {10, 25, 50, 60, 80, 100}},
};

// Factor (fraction) of a class at load ratio plr. Below the minimum load the unit cycles at capacity ratio
// plr / minimum; a two-stage unit above half load runs one compressor and cycles the other, whose cycling
// loss counts on its half only: (1 + cr) / (2 - cd + cd cr) with cr = (plr - 0.5) / 0.5.
double classFactor(const ClassDefinition& c, double plr) {
    if (plr < c.minimumLoad) return cyclingFactor(plr / c.minimumLoad, c.cd);
    if (c.twoStages && plr > c.minimumLoad && plr < 1) {
        double cr = (plr - 0.5) / 0.5;
        return (1 + cr) / (2 - c.cd + c.cd * cr);
    }
    return 1.0;
}

// The Keymark unit standing for one size of one kind: among the units whose A7/W35 capacity rounds to that
// many kW, the one with the median A7/W35 COP (the lower of the two middle ones), ties by name. Units whose
// A7/W55 rating is not plausibly the same machine at a higher flow temperature (capacity outside 75..110 %
// of the W35 capacity, or a COP not below the W35 one) are left out: some declare their two ratings at
// different compressor speeds (6.5 kW at W35 and 14.4 kW at W55).
std::vector<ChosenPump> choosePumps(const std::vector<Unit>& units, bool onOff, const char* suffix) {
    std::map<int, std::vector<const Unit*>> bySize;
    for (const auto& u : units)
        if (u.onOff == onOff && u.heat35 >= 3.5 && u.heat35 < 16.5 && u.heat55 >= 0.75 * u.heat35 &&
            u.heat55 <= 1.1 * u.heat35 && u.cop55 < u.cop35)
            bySize[static_cast<int>(std::floor(u.heat35 + 0.5))].push_back(&u);
    std::vector<ChosenPump> out;
    for (auto& [size, group] : bySize) {
        std::sort(group.begin(), group.end(), [](const Unit* x, const Unit* y) {
            if (x->cop35 != y->cop35) return x->cop35 < y->cop35;
            return x->manufacturer + x->title < y->manufacturer + y->title;
        });
        const Unit* u = group[(group.size() - 1) / 2];
        ChosenPump p;
        p.name = "ARIA-ACQUA " + std::to_string(size) + "kW " + suffix;
        p.unit = u->manufacturer + " " + u->title;
        p.tableType = onOff ? kTableUni : kTableNominal;
        p.heat35 = u->heat35, p.cop35 = u->cop35, p.heat55 = u->heat55, p.cop55 = u->cop55;
        p.groupSize = static_cast<int>(group.size());
        p.declared = u->declared;
        out.push_back(p);
    }
    return out;
}

std::string fixed(double v, int decimals) {
    return formatReal(v, 0, decimals);
}

} // namespace

double cyclingFactor(double cr, double cd) {
    return cr / (cd * cr + 1 - cd);
}

double PerformanceModel::capacityRatio(double ta, int column) const {
    double x = ta - 7;
    double r35 = 1 + a35 * x + b35 * x * x, r55 = 1 + a55 * x + b55 * x * x;
    return column == 1 ? r35 : column == 3 ? r55 : (r35 + r55) / 2;
}

double PerformanceModel::copRatio(double ta, double flow) const {
    return (1 + k * (ta - 7)) * carnot(ta, flow, d) / carnot(7, flow, d);
}

HeatPumpBuild buildHeatPumps(const std::string& dir) {
    HeatPumpBuild b;
    b.store = std::make_unique<HeatPumpStore>();
    auto units = readUnits(dir, b.fitNotes);

    // Capacity: the on-off units' EN 14825 points are full-capacity points (the unit cannot modulate),
    // each taken relative to the same unit's +7 °C point.
    std::vector<std::pair<double, double>> pts[2];
    for (const auto& u : units) {
        if (!u.onOff) continue;
        for (int l = 0; l < 2; ++l) {
            for (int i = 0; i < 4; ++i)
                if (i != 2) pts[l].push_back({kTestPoints[i].air, u.pdh[l][i] / u.pdh[l][2]});
            if (u.hasTol[l]) pts[l].push_back({u.tol[l], u.pdhTol[l] / u.pdh[l][2]});
        }
    }
    fitCapacity(pts[0], b.model.a35, b.model.b35);
    fitCapacity(pts[1], b.model.a55, b.model.b55);
    for (int l = 0; l < 2; ++l) {
        double sum = 0;
        for (auto [ta, y] : pts[l])
            sum += std::fabs(b.model.capacityRatio(ta, l == 0 ? 1 : 3) / y - 1);
        b.fitNotes.push_back(std::string("capacity, ") + (l == 0 ? "35" : "55") +
                             " °C: a = " + fixed(l == 0 ? b.model.a35 : b.model.a55, 5) +
                             " /K, b = " + fixed(l == 0 ? b.model.b35 : b.model.b55, 6) + " /K², " +
                             std::to_string(pts[l].size()) + " points, mean absolute deviation " +
                             fixed(100 * sum / static_cast<double>(pts[l].size()), 1) + " %");
    }

    // COP: the on-off units' declared COP at each EN 14825 point (air, flow of the schedule) relative to
    // the same unit's EN 14511 COP at A7 and the application's flow (35 or 55 °C); d and k by least
    // squares on a grid (d 0..20 K by 0.1, k -0.04..0.04 /K by 0.001).
    struct CopPoint {
        double air, flow, reference, ratio;
    };
    std::vector<CopPoint> copPts;
    for (const auto& u : units) {
        if (!u.onOff) continue;
        for (int i = 0; i < 4; ++i) {
            copPts.push_back({kTestPoints[i].air, kTestPoints[i].flowLow, 35, u.copd[0][i] / u.cop35});
            copPts.push_back({kTestPoints[i].air, kTestPoints[i].flowMedium, 55, u.copd[1][i] / u.cop55});
        }
    }
    auto modelled = [](const PerformanceModel& m, const CopPoint& p) {
        return (1 + m.k * (p.air - 7)) * carnot(p.air, p.flow, m.d) / carnot(7, p.reference, m.d);
    };
    double bestSse = -1;
    for (int di = 0; di <= 200; ++di)
        for (int ki = -40; ki <= 40; ++ki) {
            PerformanceModel m;
            m.d = di * 0.1, m.k = ki * 0.001;
            double sse = 0;
            for (const auto& p : copPts)
                sse += (modelled(m, p) - p.ratio) * (modelled(m, p) - p.ratio);
            if (bestSse < 0 || sse < bestSse) bestSse = sse, b.model.d = m.d, b.model.k = m.k;
        }
    {
        double sum = 0;
        for (const auto& p : copPts)
            sum += std::fabs(modelled(b.model, p) / p.ratio - 1);
        b.fitNotes.push_back("COP: d = " + fixed(b.model.d, 1) + " K, k = " + fixed(b.model.k, 3) + " /K, " +
                             std::to_string(copPts.size()) + " points, mean absolute deviation " +
                             fixed(100 * sum / static_cast<double>(copPts.size()), 1) + " %");
    }

    // Base curves of every type-2 heat pump.
    BaseCurves& curves = b.store->baseCurves;
    for (std::size_t h = 1; h <= kHotColumns; ++h)
        for (std::size_t r = 1; r <= kTableRows; ++r) {
            curves.basePower[h][r] = b.model.capacityRatio(kNominalRows[r - 1], static_cast<int>(h));
            curves.baseCop[h][r] = b.model.copRatio(kNominalRows[r - 1], kFlow[h - 1]);
        }

    // The catalogue: the inverter units first, then the on-off units, each by size.
    b.pumps = choosePumps(units, false, "INV");
    auto onOff = choosePumps(units, true, "ON-OFF");
    b.pumps.insert(b.pumps.end(), onOff.begin(), onOff.end());
    if (b.pumps.size() > kHeatPumpCapacity) throw std::runtime_error("too many heat pumps");
    for (std::size_t i = 0; i < b.pumps.size(); ++i) {
        const ChosenPump& p = b.pumps[i];
        HeatPumpRecord& rec = b.store->heatPumpArchive[i + 1];
        rec.name = p.name;
        rec.tableType = static_cast<std::int16_t>(p.tableType);
        b.store->declaredData[i + 1] = p.declared;
        // At 7 °C the EN 14511 full-load points; 45 °C halfway between 35 and 55 °C.
        double power7[3] = {p.heat35, (p.heat35 + p.heat55) / 2, p.heat55};
        double cop7[3] = {p.cop35, (p.cop35 + p.cop55) / 2, p.cop55};
        for (std::size_t h = 1; h <= kHotColumns; ++h) {
            rec.nominalPower[h] = power7[h - 1];
            rec.nominalCop[h] = cop7[h - 1];
            if (p.tableType == kTableUni)
                for (std::size_t r = 2; r <= 5; ++r) {
                    double ta = kUniRowsWritten[r - 2];
                    rec.power[r][h] = power7[h - 1] * b.model.capacityRatio(ta, static_cast<int>(h));
                    rec.cop[r][h] = cop7[h - 1] * b.model.copRatio(ta, kFlow[h - 1]);
                }
        }
    }
    if (b.pumps.size() < 15) throw std::runtime_error("fewer than 15 heat pumps");

    for (std::size_t c = 0; c < std::size(kClasses); ++c) {
        PartLoadClass& cls = b.store->partLoadClasses[c + 1];
        cls.name = kClasses[c].name;
        for (std::size_t i = 1; i <= kPartLoadFilePoints; ++i) {
            cls.load[i] = kClasses[c].loads[i - 1];
            cls.factor[i] = 100 * classFactor(kClasses[c], cls.load[i] / 100);
        }
    }
    return b;
}

void writeHeatPumpFiles(const HeatPumpBuild& b, const std::string& outDir) {
    std::vector<std::string> lines;
    for (const auto* table : {&b.store->baseCurves.basePower, &b.store->baseCurves.baseCop})
        for (std::size_t r = 1; r <= kTableRows; ++r)
            for (std::size_t h = 1; h <= kHotColumns; ++h)
                lines.push_back(formatReal((*table)[h][r], 0, 4));
    writeFileAtomic(outDir + "valori_base3.csv", joinCrLf(lines));
    // The catalogue ships with the decimals of its file formats (kW and COP with 2, part-load points with 1):
    // the writers keep every decimal a value has, so the figures are rounded here first.
    auto shipped = std::make_unique<HeatPumpStore>(*b.store);
    auto round = [](double v, int decimals) { return numberOr0(formatReal(v, 0, decimals)); };
    for (std::size_t i = 1; i <= kHeatPumpCapacity; ++i) {
        HeatPumpRecord& rec = shipped->heatPumpArchive[i];
        for (std::size_t h = 1; h <= kHotColumns; ++h) {
            rec.nominalPower[h] = round(rec.nominalPower[h], 2);
            rec.nominalCop[h] = round(rec.nominalCop[h], 2);
            for (std::size_t r = 1; r <= kTableRows; ++r) {
                rec.power[r][h] = round(rec.power[r][h], 2);
                rec.cop[r][h] = round(rec.cop[r][h], 2);
            }
        }
    }
    for (std::size_t c = 1; c <= kPartLoadClassCapacity; ++c) {
        PartLoadClass& cls = shipped->partLoadClasses[c];
        for (std::size_t i = 1; i <= kPartLoadPoints; ++i) {
            cls.load[i] = round(cls.load[i], 1);
            cls.factor[i] = round(cls.factor[i], 1);
        }
    }
    writeFileAtomic(outDir + "semplificato_nuovo.csv", joinCrLf(heatPumpArchiveLines(*shipped)));
    writeFileAtomic(outDir + "onoffinverter.csv", joinCrLf(partLoadClassLines(*shipped)));
    writeFileAtomic(outDir + std::string(kDeclaredDataFile), joinCrLf(declaredDataLines(*b.store)));
}

std::vector<std::string> heatPumpReport(const HeatPumpBuild& b) {
    std::vector<std::string> out;
    for (const auto& n : b.fitNotes)
        out.push_back("- " + n);
    out.push_back("");
    out.push_back("| cold source °C | power 35 | power 45 | power 55 | COP 35 | COP 45 | COP 55 |");
    out.push_back("|---|---|---|---|---|---|---|");
    for (std::size_t r = 1; r <= kTableRows; ++r) {
        std::string line = "| " + fixed(kNominalRows[r - 1], 0);
        for (const auto* t : {&b.store->baseCurves.basePower, &b.store->baseCurves.baseCop})
            for (std::size_t h = 1; h <= kHotColumns; ++h)
                line += " | " + fixed((*t)[h][r], 3);
        out.push_back(line + " |");
    }
    out.push_back("");
    out.push_back("| # | name | type | Keymark unit (median COP of its size) | units of the size | A7W35 kW "
                  "| COP | A7W55 kW | COP |");
    out.push_back("|---|---|---|---|---|---|---|---|---|");
    for (std::size_t i = 0; i < b.pumps.size(); ++i) {
        const auto& p = b.pumps[i];
        out.push_back("| " + std::to_string(i + 1) + " | " + p.name + " | " + std::to_string(p.tableType) +
                      " | " + p.unit + " | " + std::to_string(p.groupSize) + " | " + fixed(p.heat35, 2) +
                      " | " + fixed(p.cop35, 2) + " | " + fixed(p.heat55, 2) + " | " + fixed(p.cop55, 2) +
                      " |");
    }
    out.push_back("");
    out.push_back(
        "EN 14825 declared data of each unit (average climate) and the SCOPon the program recomputes:");
    out.push_back("");
    out.push_back(
        "| # | name | Prated 35 kW | SCOP 35 | SCOPon 35 | Tbiv 35 °C | Prated 55 kW | SCOP 55 | SCOPon 55 | "
        "Tbiv 55 °C |");
    out.push_back("|---|---|---|---|---|---|---|---|---|---|");
    for (std::size_t i = 0; i < b.pumps.size(); ++i) {
        const auto& p = b.pumps[i];
        std::string line = "| " + std::to_string(i + 1) + " | " + p.name;
        for (int l = 0; l < kApplicationCount; ++l) {
            const DeclaredApplication& a = p.declared.application[static_cast<std::size_t>(l)];
            SeasonalEfficiency e = seasonalEfficiency(a, l, 2.5);
            if (e.check.status != DeclaredStatus::ok) {
                line += " | " + toUtf8(e.check.reason) + " | | | ";
                continue;
            }
            line += " | " + fixed(*a.value[kDeclPrated], 2) + " | " + fixed(*a.value[kDeclScop], 2) + " | " +
                    fixed(e.scopOn, 2) + " | " + fixed(*a.value[kDeclTbiv], 0);
        }
        out.push_back(line + " |");
    }
    return out;
}

} // namespace pdc::build

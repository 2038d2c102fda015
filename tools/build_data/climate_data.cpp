/*
 * Turns the tables of municipalities, design temperatures and station hours into the three climate
 * files and a Markdown report. buildClimate carries one ClimateBuild through the steps: the
 * corrected 1993 rows become municipalities, get today's province codes and are sorted; the
 * reference provinces then take their figures from those municipalities and their hours from the
 * station table; last, each municipality gets the line number of its reference province. The order
 * matters, because finding a capital needs today's codes. Contradictions found in the sources
 * throw, so writeClimateFiles and climateReport work on a finished build.
 */
#include "climate_data.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "csv_table.h"
#include "engine/climate/climate_files.h"
#include "engine/shell/calendar.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "names.h"

namespace pdc::build {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

// A fraction is refused rather than cut off: 1415.5 degree days throws instead of becoming 1415.
int wholeNumber(const std::string& text, const std::string& what) {
    double v = sourceNumber(text, what);
    if (v != std::floor(v)) fail(what + ": not a whole number: " + text);
    return static_cast<int>(v);
}

// A row of the 1993 table: province code, zone, degree days, altitude, name (UTF-8, as printed).
struct SourceRow {
    // All fields stay text, so the comparison with a correction is literal: "0120" and "120" are
    // different altitudes.
    std::string code, zone, degreeDays, altitude, name;
    bool operator==(const SourceRow&) const = default;
};

// The 1993 table with the corrections of comuni/dpr412_corrections.csv applied. Every correction names a
// source row by all its fields and must find it exactly once; an empty replacement drops the row.
std::vector<SourceRow> correctedTable(const std::string& dir, std::vector<std::string>& log) {
    // Paths are joined by plain concatenation, so dir must end with a separator.
    CsvTable dpr = readCsv(dir + "comuni/dpr412_allegatoA_gradi_giorno.csv");
    std::vector<SourceRow> rows;
    for (std::size_t r = 0; r < dpr.rows.size(); ++r)
        rows.push_back({dpr.cell(r, "sigla_provincia"), dpr.cell(r, "zona_climatica"),
                        dpr.cell(r, "gradi_giorno"), dpr.cell(r, "altitudine_m"), dpr.cell(r, "comune")});
    // Rows are only marked here and removed at the end, so the indexes stay valid while
    // corrections are applied.
    std::vector<bool> dropped(rows.size(), false);
    CsvTable fixes = readCsv(dir + "comuni/dpr412_corrections.csv");
    // Corrections work on the rows as the earlier ones left them: a later line can name the result
    // of an earlier one, but not a row already dropped.
    for (std::size_t f = 0; f < fixes.rows.size(); ++f) {
        SourceRow from{fixes.cell(f, "old_pr"), fixes.cell(f, "old_z"), fixes.cell(f, "old_gg"),
                       fixes.cell(f, "old_alt"), fixes.cell(f, "old_comune")};
        SourceRow to{fixes.cell(f, "new_pr"), fixes.cell(f, "new_z"), fixes.cell(f, "new_gg"),
                     fixes.cell(f, "new_alt"), fixes.cell(f, "new_comune")};
        // at holds the last match, so it identifies the row only when hits is exactly 1. No hit
        // means the correction no longer fits the table; two mean it is ambiguous.
        std::size_t hits = 0, at = 0;
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (!dropped[r] && rows[r] == from) ++hits, at = r;
        if (hits != 1)
            fail("correction " + std::to_string(f + 1) + " (" + from.name + ") matches " +
                 std::to_string(hits) + " rows of the table");
        std::string text = from.code + " " + from.name + ": ";
        // The name alone decides: with an empty new_comune the other new fields are ignored.
        if (to.name.empty()) {
            dropped[at] = true;
            text += "left out";
        } else {
            rows[at] = to;
            text += to.code + " " + to.zone + " " + to.degreeDays + " " + to.altitude + " " + to.name;
        }
        log.push_back(text + " (" + fixes.cell(f, "reason") + ")");
    }
    std::vector<SourceRow> kept;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (!dropped[r]) kept.push_back(rows[r]);
    return kept;
}

// Today's ISTAT list: for each name key the municipalities (code) that carry it, and each code's region.
struct IstatList {
    // A multimap, because namesakes in different provinces must all be kept: their number tells
    // whether a name is ambiguous.
    std::multimap<std::string, std::string> codesByKey; // name key -> province code
    std::map<std::string, std::string> regionOfCode;
};

IstatList readIstat(const std::string& dir) {
    CsvTable t = readCsv(dir + "comuni/istat_comuni_2025_situas.csv");
    IstatList list;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const std::string& code = t.cell(r, "sigla_provincia");
        list.regionOfCode[code] = t.cell(r, "regione");
        // A set, so that a municipality whose other name gives the same key is entered once.
        // Entered twice, it would look like two namesakes and lose its vote in assignTodayCodes.
        std::set<std::string> keys{nameKey(fromUtf8(t.cell(r, "denominazione")))};
        // Bilingual municipalities also go by their other names ("Bozen", "Sankt Christina in Gröden").
        std::string other = t.cell(r, "nome_altra_lingua");
        std::size_t start = 0;
        // The <= gives an empty text one pass, which adds nothing and ends at the break; the same
        // happens to an empty part after a trailing slash.
        while (start <= other.size()) {
            std::size_t slash = other.find('/', start);
            std::string part =
                other.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!trim(part).empty()) keys.insert(nameKey(fromUtf8(part)));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        for (const auto& k : keys)
            list.codesByKey.emplace(k, code);
    }
    return list;
}

// The result is empty for an unknown name and holds a code twice when two municipalities of one
// province share the key.
std::vector<std::string> codesFor(const IstatList& list, const std::string& key) {
    std::vector<std::string> out;
    auto [b, e] = list.codesByKey.equal_range(key);
    for (auto it = b; it != e; ++it)
        out.push_back(it->second);
    return out;
}

// Today's province code of each municipality of the 1993 table. A name found once in the ISTAT list gives a
// vote from its 1993 code to its code of today; the codes with at least three votes are the provinces the
// 1993 province became (MI: MI, LO, MB; FO: FC, RN). A municipality then takes the code of its namesake
// among those provinces; a name that is unique in both lists takes its namesake's code wherever it is (a
// municipality that changed region). The rest, mostly municipalities merged since, keep the 1993 code, or,
// when that code no longer exists (FO, PS), the code most of its matched municipalities carry today.
void assignTodayCodes(std::vector<Municipality>& ms, const IstatList& list) {
    // Indexed by 1993 code, then by today's code.
    std::map<std::string, std::map<std::string, int>> votes;
    // Counts namesakes within the 1993 table, so that two old rows cannot both claim the single
    // municipality that bears their name today.
    std::map<std::string, int> sourceNameCount;
    for (const auto& m : ms)
        ++sourceNameCount[nameKey(m.name)];
    for (const auto& m : ms) {
        auto c = codesFor(list, nameKey(m.name));
        // Ambiguous names do not vote, since it is not known which namesake is meant. All votes
        // must be in before the second loop reads them.
        if (c.size() == 1) ++votes[m.sourceCode][c.front()];
    }
    for (auto& m : ms) {
        const std::string key = nameKey(m.name);
        auto all = codesFor(list, key);
        std::vector<std::string> near;
        // The threshold keeps one or two chance namesakes elsewhere from counting as a successor
        // province. Example: with FO voting for FC and RN, a FO name found today in RN and BG
        // leaves only RN in near.
        for (const auto& c : all)
            if (votes[m.sourceCode][c] >= 3) near.push_back(c);
        // Two candidates, such as namesakes in both FC and RN, do not settle the matter and fall
        // through to the last two branches, which leave matchedIstat false.
        if (near.size() == 1) {
            m.code = near.front();
            m.matchedIstat = true;
        } else if (near.empty() && all.size() == 1 && sourceNameCount[key] == 1) {
            m.code = all.front();
            m.matchedIstat = true;
        } else if (list.regionOfCode.count(m.sourceCode)) {
            m.code = m.sourceCode;
        } else {
            const auto& v = votes[m.sourceCode];
            // On equal votes max_element returns the first entry, which in a map is the
            // alphabetically lowest code. Entries of zero added by the lookup above lose to any
            // real vote.
            auto best =
                std::max_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.second < b.second; });
            if (best == v.end()) fail("no current code for " + m.sourceCode);
            m.code = best->first;
        }
        // at() finds the region in every case: each branch above yields a code that comes from the
        // ISTAT list or was just looked up in it.
        m.region = list.regionOfCode.at(m.code);
    }
}

// Outdoor design temperatures of DPR 1052/1977: a name, blanks, a whole number of °C per line.
std::map<std::string, double> readDesignTemperatures(const std::string& dir) {
    std::map<std::string, double> out;
    forEachLine(dir + "design_conditions/dpr1052_77_temperature_esterne_progetto.txt",
                [&](std::string_view line, long) {
                    // Blanks at the end go first, so that the last blank left is the one before
                    // the number.
                    std::string text = trimRight(line);
                    if (text.empty()) return;
                    // Searching from the end lets names contain blanks: "Reggio Emilia  -5" splits
                    // into "Reggio Emilia" and -5. The name keeps its case, and the dpr1052 column
                    // must spell it identically.
                    std::size_t blank = text.find_last_of(' ');
                    if (blank == std::string::npos) fail("design temperature line without a value: " + text);
                    out[trim(text.substr(0, blank))] = sourceNumber(text.substr(blank + 1), "DPR 1052 table");
                });
    return out;
}

// Heating period of a zone: from day/month to day/month.
struct Period {
    int fromDay, fromMonth, toDay, toMonth;
};

// Only the first letter of the zone counts. An empty zone finds no entry and throws.
Period periodOfZone(const std::string& zone) {
    static const std::map<std::string, Period> table = {{"A", {1, 12, 15, 3}},  {"B", {1, 12, 31, 3}},
                                                        {"C", {15, 11, 31, 3}}, {"D", {1, 11, 15, 4}},
                                                        {"E", {15, 10, 15, 4}}, {"F", {1, 1, 31, 12}}};
    auto it = table.find(zone.substr(0, 1));
    if (it == table.end()) fail("no heating period for zone " + zone);
    return it->second;
}

// Both end days belong to the period, which may run over the end of the year. For zone E (15/10 to
// 15/4) July is out because 4 < 7 < 10, 14 October fails the second test, 15 April passes and 16
// April fails the third. For zone F no month lies after 12, so the whole year passes.
bool inPeriod(const Period& p, int day, int month) {
    if (p.toMonth < month && month < p.fromMonth) return false;
    if (month == p.fromMonth && day < p.fromDay) return false;
    if (month == p.toMonth && day > p.toDay) return false;
    return true;
}

// The hourly columns of the CTI reference years, checked to be one non-leap year in calendar order.
std::map<std::string, std::vector<double>>
readHourlyColumns(const std::string& dir, const std::vector<ReferenceProvince>& provinces) {
    CsvTable t = readCsv(dir + "hourly_temperature/cti_try_hourly_dbt.csv");
    // 365 days of 24 hours; a leap year would have 8 784.
    if (t.rows.size() != 8760) fail("the CTI hourly table does not hold 8 760 hours");
    // h advances with the calendar loops and is the row expected for that hour. The check is
    // needed because the hours are later stored without dates, and stationDegreeDays derives the
    // date from the position alone.
    std::size_t h = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= daysInMonth(m); ++d)
            for (int hour = 0; hour < 24; ++hour, ++h)
                if (wholeNumber(t.cell(h, "hour_of_year"), "hour") != static_cast<int>(h) + 1 ||
                    wholeNumber(t.cell(h, "month"), "month") != m ||
                    wholeNumber(t.cell(h, "day"), "day") != d ||
                    wholeNumber(t.cell(h, "hour"), "hour") != hour)
                    fail("the CTI hourly table is not in calendar order at row " + std::to_string(h + 2));
    std::map<std::string, std::vector<double>> out;
    for (const auto& p : provinces) {
        // Looked up once per station, as cell() would search the header again for each of the 8
        // 760 rows.
        std::size_t col = t.column(p.station);
        // Starts empty for each province: readReferenceProvinces accepts a station only for its
        // own province and a province only once, so no two entries share a station.
        auto& v = out[p.station];
        for (std::size_t r = 0; r < t.rows.size(); ++r)
            v.push_back(sourceNumber(t.rows[r][col], p.station));
    }
    return out;
}

// Needs municipalities that already carry today's codes, because a capital is found by name and
// code together. The order of the result is that of reference_provinces.csv and becomes the line
// numbering of the shipped files.
std::vector<ReferenceProvince>
readReferenceProvinces(const std::string& dir, const std::vector<Municipality>& ms, const IstatList& list) {
    CsvTable choice = readCsv(dir + "reference_provinces.csv");
    CsvTable stations = readCsv(dir + "hourly_temperature/cti_try_stations.csv");
    auto design = readDesignTemperatures(dir);
    std::vector<ReferenceProvince> out;
    std::set<std::string> codes;
    for (std::size_t r = 0; r < choice.rows.size(); ++r) {
        ReferenceProvince p;
        p.code = choice.cell(r, "sigla");
        p.station = choice.cell(r, "station");
        p.capital = fromUtf8(choice.cell(r, "capital"));
        p.designSource = choice.cell(r, "dpr1052");
        if (!codes.insert(p.code).second) fail("province " + p.code + " chosen twice");
        p.region = list.regionOfCode.at(p.code);
        bool stationFound = false;
        // The loop does not stop at the first hit, so every row with this key must agree with the
        // province; the last one supplies the name and altitude.
        for (std::size_t s = 0; s < stations.rows.size(); ++s)
            if (stations.cell(s, "column_key") == p.station) {
                stationFound = true;
                if (stations.cell(s, "province") != p.code || stations.cell(s, "in_hourly_file") != "1")
                    fail("station " + p.station + " does not give a year for " + p.code);
                p.stationName = stations.cell(s, "station_name");
                p.stationAltitude = sourceNumber(stations.cell(s, "altitude_m"), "station altitude");
            }
        if (!stationFound) fail("unknown station " + p.station);
        const Municipality* capital = nullptr;
        // The names in the table are upper case and p.capital is only converted to Windows-1252,
        // so the choice file must give the capital in upper case.
        for (const auto& m : ms)
            if (m.name == p.capital && m.code == p.code) {
                if (capital) fail("capital " + choice.cell(r, "capital") + " found twice");
                capital = &m;
            }
        if (!capital) fail("capital " + choice.cell(r, "capital") + " not in the municipality table");
        // These figures describe the capital in the corrected 1993 table, not the station, whose
        // altitude is kept apart for the report.
        p.altitude = capital->altitude;
        p.degreeDays = capital->degreeDays;
        p.zone = capital->zone;
        auto t = design.find(p.designSource);
        if (t == design.end()) fail("no design temperature for " + p.designSource);
        p.designTemp = t->second;
        out.push_back(p);
    }
    return out;
}

// Each municipality refers to its own province when that is a reference province, otherwise to the
// reference province of its region whose degree days are closest to its own (the first in file order on a
// tie), so that the scaling of the hourly year stays as small as it can.
void assignReferences(std::vector<Municipality>& ms, std::vector<ReferenceProvince>& ps) {
    // Lines count from 1, which leaves 0 free to mean that no reference has been found yet.
    std::map<std::string, int> lineOfCode;
    for (std::size_t i = 0; i < ps.size(); ++i)
        lineOfCode[ps[i].code] = static_cast<int>(i) + 1;
    for (auto& m : ms) {
        // The own province wins whatever its degree days are; closeness matters only for the
        // others.
        auto own = lineOfCode.find(m.code);
        if (own != lineOfCode.end()) {
            m.provinceIndex = own->second;
        } else {
            int best = 0;
            // The test for best == 0 comes first, so ps[best - 1] is never read without a
            // candidate. The strict comparison keeps the earlier line on a tie: for 2100 degree
            // days, references with 2000 and 2200 are both 100 away and the first stays.
            for (std::size_t i = 0; i < ps.size(); ++i)
                if (ps[i].region == m.region &&
                    (best == 0 || std::abs(ps[i].degreeDays - m.degreeDays) <
                                      std::abs(ps[best - 1].degreeDays - m.degreeDays)))
                    best = static_cast<int>(i) + 1;
            if (best == 0) fail("no reference province in " + m.region);
            m.provinceIndex = best;
        }
        // Adds to the existing count, so the function must run once on a given list.
        ++ps[m.provinceIndex - 1].municipalityCount;
    }
}

} // namespace

int stationDegreeDays(const std::vector<double>& hours, const std::string& zone) {
    Period p = periodOfZone(zone);
    double total = 0;
    std::size_t h = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= daysInMonth(m); ++d, h += 24) {
            // The continue still runs h += 24 in the loop header, which keeps h at the first hour
            // of the next day.
            if (!inPeriod(p, d, m)) continue;
            double sum = 0;
            for (int k = 0; k < 24; ++k)
                sum += hours.at(h + k);
            // A day counts by its mean: 5.5 °C adds 14.5, while a mean of 20 °C or more adds
            // nothing and does not offset colder days.
            if (20 - sum / 24 > 0) total += 20 - sum / 24;
        }
    // Cut, not rounded: a total of 2404.9 gives 2404.
    return static_cast<int>(total);
}

ClimateBuild buildClimate(const std::string& dir) {
    ClimateBuild b;
    for (const auto& row : correctedTable(dir, b.corrections)) {
        Municipality m;
        m.name = upperCp1252(fromUtf8(row.name));
        m.sourceCode = row.code;
        m.zone = row.zone;
        m.degreeDays = wholeNumber(row.degreeDays, row.name);
        m.altitude = wholeNumber(row.altitude, row.name);
        // A separator inside the name would shift the fields that municipalityLine joins without
        // quoting.
        if (m.name.find_first_of(";,") != std::string::npos) fail("separator inside the name " + row.name);
        b.municipalities.push_back(m);
    }
    IstatList list = readIstat(dir);
    // Has to come before the sort, which orders namesakes by the code set here.
    assignTodayCodes(b.municipalities, list);
    // The name search of the program halves the list by the upper-cased names in byte order; namesakes
    // follow one another by province code.
    std::stable_sort(b.municipalities.begin(), b.municipalities.end(),
                     [](const Municipality& a, const Municipality& c) {
                         // The strings compare as unsigned bytes, so accented Windows-1252 letters
                         // sort after Z.
                         std::string ka = toUpperAscii(a.name), kc = toUpperAscii(c.name);
                         return ka != kc ? ka < kc : a.code < c.code;
                     });
    b.provinces = readReferenceProvinces(dir, b.municipalities, list);
    auto columns = readHourlyColumns(dir, b.provinces);
    for (auto& p : b.provinces)
        p.hours = columns.at(p.station);
    assignReferences(b.municipalities, b.provinces);
    return b;
}

// The columns add up to 40 characters with the blanks between them: 2, 18, 4, 1, 5 and 5. The
// capital is in Windows-1252, where one byte is one character; UTF-8 text would shift the columns
// after it.
std::string provinceLine(const ReferenceProvince& p) {
    return padCut(p.code, 2) + " " + padCut(p.capital, 18) + " " + formatInt(p.altitude, 4) + " " +
           formatInt(p.gradientClass, 1) + " " + formatReal(p.designTemp, 5, 1) + " " +
           formatInt(p.degreeDays, 5);
}

// The last field is 0 until assignReferences has run. Region, 1993 code and match flag are not
// shipped; they serve the build and the report.
std::string municipalityLine(const Municipality& m) {
    return m.code + ";" + m.name + ";" + std::to_string(m.altitude) + ";" + std::to_string(m.degreeDays) +
           ";" + m.zone + ";" + std::to_string(m.provinceIndex);
}

void writeClimateFiles(const ClimateBuild& b, const std::string& outDir) {
    std::string hourly;
    // The 2 stands for the CR and LF of each line.
    hourly.reserve(b.provinces.size() * 8760 * (kHourlyLineLength + 2));
    for (const auto& p : b.provinces)
        for (double t : p.hours) {
            hourly += encodeHourlyTemperature(t);
            hourly += "\r\n";
        }
    writeFileAtomic(outDir + "totaleW.txt", hourly);
    std::vector<std::string> lines;
    for (const auto& p : b.provinces)
        lines.push_back(provinceLine(p));
    writeFileAtomic(outDir + "province.csv", joinCrLf(lines));
    lines.clear();
    for (const auto& m : b.municipalities)
        lines.push_back(municipalityLine(m));
    writeFileAtomic(outDir + "daticlimaticicomuni.csv", joinCrLf(lines));
}

std::vector<std::string> climateReport(const ClimateBuild& b) {
    std::vector<std::string> out;
    out.push_back("| line | code | capital | station | station m | capital m | zone | GG (DPR) | GG of the "
                  "year | ratio | "
                  "design °C | municipalities |");
    out.push_back("|---|---|---|---|---|---|---|---|---|---|---|---|");
    for (std::size_t i = 0; i < b.provinces.size(); ++i) {
        const auto& p = b.provinces[i];
        // Computed with the capital's zone, so that it covers the same heating period as the
        // figure of the decree. The ratio shows how far the year is from it: 2200 against 2400
        // gives 0.917.
        int g = stationDegreeDays(p.hours, p.zone);
        out.push_back(
            "| " + std::to_string(i + 1) + " | " + p.code + " | " + toUtf8(p.capital) + " | " +
            p.stationName + " | " + formatReal(p.stationAltitude, 0, 0) + " | " + std::to_string(p.altitude) +
            " | " + p.zone + " | " + std::to_string(p.degreeDays) + " | " + std::to_string(g) + " | " +
            formatReal(static_cast<double>(g) / p.degreeDays, 0, 3) + " | " + formatReal(p.designTemp, 0, 0) +
            " (" + p.designSource + ") | " + std::to_string(p.municipalityCount) + " |");
    }
    out.push_back("");
    int matched = 0;
    std::vector<std::string> unmatched;
    for (const auto& m : b.municipalities) {
        // An unmatched name shows its 1993 code, followed by the new one when that differs, as in
        // "(FO->FC)".
        if (m.matchedIstat)
            ++matched;
        else
            unmatched.push_back(toUtf8(m.name) + " (" + m.sourceCode +
                                (m.code != m.sourceCode ? "->" + m.code : "") + ")");
    }
    out.push_back("Municipalities: " + std::to_string(b.municipalities.size()) +
                  ", found in the ISTAT 2025 list: " + std::to_string(matched) +
                  "; not found (they keep the 1993 code): " + std::to_string(unmatched.size()));
    std::string line;
    for (const auto& u : unmatched) {
        // Wraps the list at about 100 bytes; the comma and blank are not counted, so a line can
        // end up slightly longer.
        if (line.size() + u.size() > 100) {
            out.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : ", ") + u;
    }
    // The last line has not been pushed by the loop.
    if (!line.empty()) out.push_back(line);
    out.push_back("");
    out.push_back("Corrections of the 1993 table:");
    for (const auto& c : b.corrections)
        out.push_back("- " + c);
    return out;
}

} // namespace pdc::build

/*
 * Turns the declared EN 14825 data of heat pumps into checked values and back into text. Text from
 * the declared-data file or a Keymark row is parsed field by field into a DeclaredApplication:
 * good values are stored, bad ones described in its problem text. checkDeclared then decides
 * whether the application is usable, and only after it answers ok may declaredPoints build the
 * temperature points. Reading pairs entries with heat pumps by name, so the heat-pump archive must
 * already be in the store. Saving regenerates the whole file from the store in the field order the
 * parser expects.
 */
#include "engine/heatpump/declared_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/shell/encoding.h"
#include "engine/shell/field_text.h"
#include "engine/shell/fixed_table.h"
#include "engine/shell/process_files.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/value_ranges.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// The position in this table is the field number: the kDecl constants index it, data lines carry
// their values in this order after the application, and the heading written by declaredDataLines
// repeats it. Moving a row would make existing files read into the wrong fields. Cdh rows are not
// marked required because a missing one is accepted; etas is not needed either.
constexpr DeclaredFieldInfo kFields[kDeclaredFieldCount] = {
    {"Prated", "kW", "prated_kW", true},     {"SCOP", "", "scop", true},
    {"etas", "%", "eta_s_pct", false}, // ηs, which the windows' 8-bit text cannot show
    {"Tbiv", "°C", "tbiv_C", true},          {"TOL", "°C", "tol_C", true},
    {"Pdh -7 °C", "kW", "pdh_m7_kW", true},  {"COP -7 °C", "", "cop_m7", true},
    {"Cdh -7 °C", "", "cdh_m7", false},      {"Pdh +2 °C", "kW", "pdh_p2_kW", true},
    {"COP +2 °C", "", "cop_p2", true},       {"Cdh +2 °C", "", "cdh_p2", false},
    {"Pdh +7 °C", "kW", "pdh_p7_kW", true},  {"COP +7 °C", "", "cop_p7", true},
    {"Cdh +7 °C", "", "cdh_p7", false},      {"Pdh +12 °C", "kW", "pdh_p12_kW", true},
    {"COP +12 °C", "", "cop_p12", true},     {"Cdh +12 °C", "", "cdh_p12", false},
    {"Pdh Tbiv", "kW", "pdh_tbiv_kW", true}, {"COP Tbiv", "", "cop_tbiv", true},
    {"Pdh TOL", "kW", "pdh_tol_kW", true},   {"COP TOL", "", "cop_tol", true},
    {"Cdh TOL", "", "cdh_tol", false},
};

// The points in the order that settles ties: -7, +2, +7, +12 °C, bivalent, operation limit. Each gives its
// temperature (a fixed value or a field), and the fields of its capacity, COP and Cdh (-1: none).
struct PointFields {
    double fixedTj; // used when tjField is -1
    int tjField;
    int pdh, cop, cdh;
};
// declaredPoints walks this table from the top and keeps the first point at each temperature, so
// the rows must stay in this order. Every pdh, cop and tjField named here has to be a required
// field, since its value is taken without a test; only cdh may be undeclared.
constexpr PointFields kPoints[] = {
    {-7, -1, kDeclPdhM7, kDeclCopM7, kDeclCdhM7}, {2, -1, kDeclPdhP2, kDeclCopP2, kDeclCdhP2},
    {7, -1, kDeclPdhP7, kDeclCopP7, kDeclCdhP7},  {12, -1, kDeclPdhP12, kDeclCopP12, kDeclCdhP12},
    {0, kDeclTbiv, kDeclPdhBiv, kDeclCopBiv, -1}, {0, kDeclTol, kDeclPdhTol, kDeclCopTol, kDeclCdhTol},
};

// Holds each Cdh field that kPoints refers to; the bivalent point has none. A Cdh added there
// belongs here too, or declaresNoCdh would answer true for an application that declares it.
constexpr int kCdhFields[] = {kDeclCdhM7, kDeclCdhP2, kDeclCdhP7, kDeclCdhP12, kDeclCdhTol};

const char* const kKeymarkApplication[kApplicationCount] = {"low35", "med55"};

// A value as the declared-data file writes it: at most three decimals, no trailing zeros.
std::string fileNumber(double v) {
    std::string text = formatReal(v, 0, 3);
    // Zeros are stripped only after a decimal point, so that a whole "100" would not become "1".
    // With three decimals, "0.900" gives "0.9" and "35.000" gives "35." and then "35".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative value such as -0.0001 rounds to "-0.000" and is stripped to "-0", which is
    // written as plain "0".
    return text == "-0" ? "0" : text;
}

// The table's labels are UTF-8 literals while messages are engine text, so a label is converted
// before it is joined to one.
std::string labelOf(int field) {
    return W(kFields[field].label);
}

// What a heat pump of a dwelling can declare in each field: powers up to 1 000 kW, a COP or SCOP up to 15, a
// seasonal efficiency up to 600 %, temperatures of an Italian winter, a degradation coefficient of 0 to 1.
FieldRange declaredRange(int field) {
    const std::string_view unit = kFields[field].unit, label = kFields[field].label;
    if (unit == "kW") return {0, 1000, "kW"};
    if (unit == "%") return {0, 600, "%"};
    if (unit == "°C") return {-40, 25, "°C"};
    // Cdh, COP and SCOP all have an empty unit, so only the label tells the coefficient from the
    // other two. This test must come before the final 0..15 range.
    if (label.starts_with("Cdh")) return {0, 1};
    return {0, 15};
}

// The fields of a data line ("35;4.1;..."), split at every ";" and without their blanks, as views into line
// put into fields.
void splitSemicolons(std::string_view line, std::vector<std::string_view>& fields) {
    // The vector is reused from line to line. At least one field is always pushed, even for an
    // empty line, so callers may read fields[0]; a trailing ";" adds an empty last field. The
    // views last only as long as the bytes of line.
    fields.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.find(';', start);
        fields.push_back(trimmedView(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

// The application of a data line from its first field: 0 for "35", 1 for "55", -1 otherwise.
int applicationOf(std::string_view firstField) {
    for (int a = 0; a < kApplicationCount; ++a) {
        char digits[16];
        const char* end =
            std::to_chars(digits, digits + sizeof digits, kApplicationFlow[static_cast<std::size_t>(a)]).ptr;
        // The comparison is on the text, not on the number: "35" matches, "35.0" does not and
        // gives -1.
        if (firstField == std::string_view(digits, static_cast<std::size_t>(end - digits))) return a;
    }
    return -1;
}

} // namespace

const DeclaredFieldInfo& declaredFieldInfo(int field) {
    return kFields[field];
}

// The tests run from the broadest to the finest and the first group that fails decides the status:
// nothing declared, unreadable fields, missing fields, wrong values. A refused field is left
// empty, so problem is looked at before the missing fields; otherwise a mistyped COP would be
// reported as absent.
DeclaredCheck checkDeclared(const DeclaredApplication& a) {
    DeclaredCheck check;
    if (a.empty()) {
        check.reason = "dati EN 14825 non disponibili";
        return check;
    }
    if (!a.problem.empty()) {
        check.status = DeclaredStatus::invalid;
        check.reason = "dati EN 14825 non validi: " + a.problem;
        return check;
    }
    // All the missing fields are collected before answering, so one message lists them together,
    // for example "manca SCOP, COP TOL".
    std::vector<std::string> missing;
    for (int f = 0; f < kDeclaredFieldCount; ++f)
        if (kFields[f].required && !a.value[static_cast<std::size_t>(f)]) missing.push_back(labelOf(f));
    if (!missing.empty()) {
        check.status = DeclaredStatus::incomplete;
        check.reason = "dati EN 14825 incompleti: manca ";
        for (std::size_t i = 0; i < missing.size(); ++i)
            check.reason += (i ? ", " : "") + missing[i];
        return check;
    }
    std::vector<std::string> wrong;
    // Dereferences without a test, which holds for required fields because the return above has
    // excluded any missing one. A Cdh must be tested for presence first, as the loop does.
    auto v = [&](int f) { return *a.value[static_cast<std::size_t>(f)]; };
    if (v(kDeclPrated) <= 0) wrong.push_back("Prated non positiva");
    for (const auto& p : kPoints) {
        if (v(p.pdh) <= 0) wrong.push_back(labelOf(p.pdh) + " non positiva");
        if (v(p.cop) <= 0) wrong.push_back(labelOf(p.cop) + " non positivo");
        if (p.cdh >= 0 && a.value[static_cast<std::size_t>(p.cdh)]) {
            double c = v(p.cdh);
            if (c < 0 || c > 1) wrong.push_back(labelOf(p.cdh) + " fuori da 0..1");
        }
    }
    // Equal temperatures pass, and declaredPoints then merges the two points. With Tbiv -7, a TOL
    // of -10 is accepted and a TOL of -5 is refused.
    if (v(kDeclTol) > v(kDeclTbiv))
        wrong.push_back("punti non in ordine crescente di temperatura: TOL " + fileNumber(v(kDeclTol)) +
                        W(" °C sopra Tbiv ") + fileNumber(v(kDeclTbiv)) + W(" °C"));
    if (!wrong.empty()) {
        check.status = DeclaredStatus::invalid;
        check.reason = "dati EN 14825 non validi: ";
        for (std::size_t i = 0; i < wrong.size(); ++i)
            check.reason += (i ? ", " : "") + wrong[i];
        return check;
    }
    check.status = DeclaredStatus::ok;
    return check;
}

bool declaresNoCdh(const DeclaredApplication& a) {
    return std::none_of(std::begin(kCdhFields), std::end(kCdhFields),
                        [&](int f) { return a.value[static_cast<std::size_t>(f)].has_value(); });
}

// Duplicates are dropped while the points are still in kPoints order, and sorting comes last,
// because that order decides which one survives. With Tbiv -7 and TOL -10 the bivalent point gives
// way to the standard -7 one, leaving -10, -7, 2, 7 and 12. Temperatures are compared exactly, so
// a Tbiv of -6.9 stays a separate point. A missing required value makes value() throw.
std::vector<DeclaredPoint> declaredPoints(const DeclaredApplication& a) {
    std::vector<DeclaredPoint> points;
    for (const auto& p : kPoints) {
        DeclaredPoint d;
        d.tj = p.tjField >= 0 ? a.value[static_cast<std::size_t>(p.tjField)].value() : p.fixedTj;
        d.pdh = a.value[static_cast<std::size_t>(p.pdh)].value();
        d.cop = a.value[static_cast<std::size_t>(p.cop)].value();
        if (p.cdh >= 0) d.cdh = a.value[static_cast<std::size_t>(p.cdh)];
        bool taken =
            std::any_of(points.begin(), points.end(), [&](const DeclaredPoint& q) { return q.tj == d.tj; });
        if (!taken) points.push_back(d);
    }
    std::stable_sort(points.begin(), points.end(), [](const auto& x, const auto& y) { return x.tj < y.tj; });
    return points;
}

std::string keymarkColumn(int application, int field) {
    return std::string("en14825avg_") + kKeymarkApplication[application] + "_" +
           std::string(kFields[field].keymark);
}

DeclaredApplication declaredFromKeymark(int application,
                                        const std::function<std::string(std::string_view)>& cell) {
    DeclaredApplication a;
    for (int f = 0; f < kDeclaredFieldCount; ++f) {
        std::string text = trim(cell(keymarkColumn(application, f)));
        if (text.empty()) continue;
        double v = 0;
        // An infinite or NaN result counts as not a number, so it can reach neither the range test
        // nor the stored values.
        const bool number = parseNumber(text, v) && std::isfinite(v);
        if (number && !declaredRange(f).holds(v))
            a.problem +=
                (a.problem.empty() ? "" : ", ") + outOfRangeText(v, declaredRange(f), kFields[f].label);
        else if (number)
            a.value[static_cast<std::size_t>(f)] = v;
        else
            a.problem +=
                (a.problem.empty() ? "" : ", ") + labelOf(f) + W(" non è un numero: \"") + text + "\"";
    }
    return a;
}

std::vector<DeclaredDataEntry> parseDeclaredData(std::string_view bytes, std::string_view fileName) {
    std::vector<DeclaredDataEntry> entries;
    bool current = false;                 // a name was read and its lines follow
    std::vector<std::string_view> fields; // of the line being read
    forEachLineOf(
        bytes,
        [&](std::string_view line, long lineNo) {
            // Only the right end is trimmed: a name keeps its leading blanks, and
            // readDeclaredWhole compares it with archive names trimmed the same way.
            const std::string_view text = trimmedRightView(line);
            if (text.empty()) return;
            splitSemicolons(text, fields);
            // This test must precede the one on the application, since a first field that is
            // neither 35 nor 55 would otherwise start a new heat pump called "bassa temperatura".
            if (current && trimmedRightView(fields[0]) == kLowTemperatureKey) {
                const std::string_view answer = fields.size() > 1 ? trimmedRightView(fields[1]) : "";
                // "\xEC" is the accented i of "sì" in the 8-bit text. Any other answer leaves the
                // category undeclared.
                if (answer == "si" || answer == "s\xEC" || answer == "no")
                    entries.back().data.lowTemperature = answer != "no";
                return;
            }
            int application = applicationOf(fields[0]);
            if (application < 0) {
                // A comment between a heat pump's lines does not end its group: current stays set
                // and the following lines still belong to the same name.
                if (text.front() == '#') return; // a comment line
                // The whole line is the name, including any ";" in it, not just its first field.
                entries.push_back({std::string(text), lineNo, {}});
                current = true;
                return;
            }
            if (!current) return;
            DeclaredApplication a;
            for (int f = 0; f < kDeclaredFieldCount; ++f) {
                // Field 0 is the application, so value f sits at f + 1. A line that stops early
                // leaves its remaining fields undeclared.
                std::size_t k = static_cast<std::size_t>(f) + 1;
                if (k >= fields.size() || fields[k].empty()) continue;
                double v = 0;
                const bool number = parseNumberCommas(fields[k], v) && std::isfinite(v);
                if (number && !declaredRange(f).holds(v))
                    a.problem += (a.problem.empty() ? "" : ", ") +
                                 outOfRangeText(v, declaredRange(f), kFields[f].label) + " (" +
                                 std::string(fileName) + ", riga " + std::to_string(lineNo) + ")";
                else if (number)
                    a.value[static_cast<std::size_t>(f)] = v;
                else
                    a.problem += (a.problem.empty() ? "" : ", ") + labelOf(f) + W(" non è un numero: \"") +
                                 std::string(fields[k]) + "\" (" + std::string(fileName) + ", riga " +
                                 std::to_string(lineNo) + ")";
            }
            // A full line has 23 fields, the application and 22 values. A 24th is reported even
            // when empty, as after a surplus final ";".
            if (fields.size() > kDeclaredFieldCount + 1)
                a.problem += (a.problem.empty() ? "" : ", ") + std::string("campi in eccesso (") +
                             std::string(fileName) + ", riga " + std::to_string(lineNo) + ")";
            // A second line for the same application under one name replaces the first entirely,
            // its problem text included.
            entries.back().data.application[static_cast<std::size_t>(application)] = std::move(a);
        },
        kAnyLength); // read whole: a line of 22 values, each with its decimals, may well pass 130 characters
    return entries;
}

static void readDeclaredWhole(AppState& app, std::string_view fileName) {
    HeatPumpStore& store = app.heatPumps;
    // Emptied before the file is looked for, so that a missing file does not leave the data of an
    // earlier reading in place.
    resetKeepingMemory(store.declaredData);
    std::string path = app.folders.archivesFolder + std::string(fileName);
    // A file that is not there, or a folder or a device in its place, means no declared data.
    std::string bytes;
    if (!app.disk.readAndRemember(path, bytes, true)) return;

    // Each name goes to the first heat pump of the archive with that name that has none yet; the lines of
    // a name the archive does not hold are ignored.
    std::vector<bool> filled(kHeatPumpCapacity + 1, false);
    for (DeclaredDataEntry& entry : parseDeclaredData(bytes, fileName))
        for (std::size_t i = 1; i <= store.heatPumpCount; ++i)
            if (!filled[i] && trimmedRightView(store.heatPumpArchive[i].name) == entry.name) {
                // Slots start at 1, as in the archive. With two heat pumps of the same name and
                // two entries for it, the first entry fills the first and the second entry the
                // second; a third would find no slot and be dropped.
                store.declaredData[i] = std::move(entry.data);
                filled[i] = true;
                break;
            }
}

// The reading runs under the DeclaredData catalogue, the same one writeDeclaredData consults
// before it replaces the file.
void readDeclaredData(AppState& app, std::string_view fileName) {
    readingCatalogue(app.catalogues, Catalogue::DeclaredData,
                     app.folders.archivesFolder + std::string(fileName),
                     [&] { readDeclaredWhole(app, fileName); });
}

std::vector<std::string> declaredDataLines(const HeatPumpStore& store) {
    std::vector<std::string> lines{
        W("# dati dichiarati EN 14825, clima medio: il nome della PDC, poi una riga per applicazione (35 e "
          "55 °C)"),
        "# "
        "T;Prated;SCOP;etas;Tbiv;TOL;Pdh-7;COP-7;Cdh-7;Pdh+2;COP+2;Cdh+2;Pdh+7;COP+7;Cdh+7;Pdh+12;COP+12;Cdh+"
        "12;",
        "#   PdhTbiv;COPTbiv;PdhTOL;COPTOL;CdhTOL",
        W("# Prated e Pdh in kW, etas in %, Tbiv e TOL in °C; un campo vuoto non è dichiarato"),
        W("# \"bassa temperatura;si\" (o \";no\") dopo il nome: la categoria dichiarata; senza, è a bassa "
          "temperatura la PDC senza dati a 55 °C")};
    // Every heat pump the archive file holds, as the archive writer does.
    for (std::size_t i = 1; i <= kHeatPumpCapacity; ++i) {
        const DeclaredSeasonalData& d = store.declaredData[i];
        const std::int16_t type = store.heatPumpArchive[i].tableType;
        // heatPumpArchiveLines writes just these two table types; data saved for any other record
        // would name a heat pump absent from the saved archive.
        if (d.empty() || (type != kTableUni && type != kTableNominal)) continue;
        lines.push_back(store.heatPumpArchive[i].name);
        // An undeclared category writes no line, because ";no" is a declaration of its own and
        // would read back differently.
        if (d.lowTemperature)
            lines.push_back(std::string(kLowTemperatureKey) + (*d.lowTemperature ? ";si" : ";no"));
        for (int a = 0; a < kApplicationCount; ++a) {
            const DeclaredApplication& app = d.application[static_cast<std::size_t>(a)];
            if (app.empty()) continue;
            // Every field gets its ";" even when undeclared, so the values after it keep their
            // places: "35;5;4.1;;-7" has no etas. An undeclared last field ends the line with ";",
            // which still makes 23 fields and is accepted by the parser.
            std::string line = std::to_string(kApplicationFlow[static_cast<std::size_t>(a)]);
            for (const auto& v : app.value)
                line += ";" + (v ? fileNumber(*v) : std::string());
            lines.push_back(line);
        }
    }
    return lines;
}

void writeDeclaredData(AppState& app) {
    // Comes before anything is touched on disk: rewriting from a store that was not read whole
    // would lose the entries that failed to load.
    refuseSavingUnreadable(app.catalogues, Catalogue::DeclaredData);
    const std::string path = app.folders.archivesFolder + std::string(kDeclaredDataFile);
    // writeHeatPumpArchive calls this while holding its own FolderLock on the same folder, so the
    // lock is taken twice in one chain of calls. It covers both the backup copy and the rewriting.
    FolderLock lock(app.folders.archivesFolder);
    // The file replaced is kept beside it, as for the part-load classes: data typed over by mistake can
    // still be taken back by hand.
    if (fileExists(path)) writeFileAtomic(path + ".bak", readFileBytes(path));
    writeFileAtomic(path, joinCrLf(declaredDataLines(app.heatPumps)));
    app.disk.remember(path);
}

} // namespace pdc

#include "engine/heatpump/heatpump_archive.h"

#include <limits>

#include "engine/heatpump/declared_data.h"
#include "engine/shell/disk_stamps.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/field_text.h"
#include "engine/shell/process_files.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/typed_number.h"
#include "engine/shell/value_ranges.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

constexpr std::size_t kUniFields = 12;    // four rated rows of three columns
constexpr std::size_t kNominalFields = 3; // the values at 7 °C
constexpr std::size_t kBaseCurveLines = 2 * kTableRows * kHotColumns;
// The archive's lines are read whole: the save writes every decimal of each value (up to nine), so twelve
// values may need more than 130 characters, and a line cut there would lose or change its last values.
constexpr std::size_t kWholeLine = std::numeric_limits<std::size_t>::max();

// What a heat pump of a dwelling can give: a thermal power up to 1 000 kW, a COP from 0.5 to 15 (a cell of
// 0 is a value the table does not give). The base curves multiply the values at 7 °C.
constexpr FieldRange kPowerRange{0, 1000, "kW"};
constexpr FieldRange kCopRange{0.5, 15, "", true};
constexpr FieldRange kBaseCurveRange{0, 10};

// Refuses a value of a data line outside what a heat pump can have, naming the file, the line, the value's
// place and the value. field is 1-based; cold is the cold-source temperature of the value.
void checkTableValue(double v, PerformanceTable table, std::size_t field, int cold, int hot,
                     std::string_view path, long lineNo) {
    const bool power = table == PerformanceTable::power;
    const std::string name = std::string(power ? "la potenza" : "il COP") + " (valore " +
                             std::to_string(field) + ", sorgente fredda " + std::to_string(cold) +
                             " °C, mandata " + std::to_string(hot) + " °C)";
    checkRange(v, power ? kPowerRange : kCopRange, path, lineNo, name);
}

PerformanceGrid& tableOf(HeatPumpRecord& pump, PerformanceTable table) {
    return table == PerformanceTable::power ? pump.power : pump.cop;
}

// The first byte of a name that is a control character (NUL, tab, escape...), or npos: a name is text shown
// in the lists and printed in the reports, where such a byte would cut or garble it.
std::size_t controlByteIn(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F) return i;
    }
    return std::string_view::npos;
}

// One line of "valori_base3.csv": the whole line is the number; blanks around it and a decimal comma are
// accepted.
bool baseCurveValue(std::string_view line, double& value) {
    return parseNumberCommas(trimmedView(line), value);
}

} // namespace

NumericFieldScan scanNumericFields(std::string_view line, std::size_t n, std::size_t maxLength) {
    NumericFieldScan scan;
    scan.values.assign(n, 0.0);
    std::string_view text = line.substr(0, maxLength);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ';' || text[i] == ' '))
            ++i;
        if (i >= text.size()) break;
        std::size_t start = i;
        while (i < text.size() && text[i] != ';' && text[i] != ' ')
            ++i;
        ++scan.fieldCount;
        // A field that is not a decimal number (letters, two points, a lone sign) reads as 0.
        std::string_view field = text.substr(start, i - start);
        double value = 0;
        if (!parseNumberCommas(field, value) && scan.badField == 0) {
            scan.badField = scan.fieldCount;
            scan.badText = std::string(field);
        }
        if (n == 0) continue;
        if (count < n) ++count;
        scan.values[count - 1] = value;
    }
    return scan;
}

std::vector<double> splitNumericFields(std::string_view line, std::size_t n) {
    return scanNumericFields(line, n).values;
}

std::vector<double> checkedNumericFields(std::string_view line, std::size_t n, std::size_t least,
                                         std::size_t most, std::string_view path, long lineNo,
                                         std::size_t maxLength) {
    NumericFieldScan scan = scanNumericFields(line, n, maxLength);
    if (scan.badField != 0)
        throw DataError(lineErrorText(path, lineNo,
                                      W("il valore ") + std::to_string(scan.badField) +
                                          W(" non è un numero: ") + quotedText(scan.badText)));
    if (scan.fieldCount < least || scan.fieldCount > most) {
        std::string expected = least == most ? std::to_string(least)
                               : most == std::numeric_limits<std::size_t>::max()
                                   ? W("almeno ") + std::to_string(least)
                                   : W("da ") + std::to_string(least) + " a " + std::to_string(most);
        throw DataError(lineErrorText(path, lineNo,
                                      W("attesi ") + expected + W(" valori, trovati ") +
                                          std::to_string(scan.fieldCount)));
    }
    return scan.values;
}

HeatPumpHeader parseHeatPumpHeader(std::string_view line) {
    // Blanks after the type digit would hide it; they are dropped before the comma is looked for.
    std::string text = trimRight(line);
    // A byte-order mark at the start of a name is not part of it (a file joined from ones an editor marked):
    // saved first in the file, it would be taken for the file's own mark and dropped by the next reading.
    static constexpr std::string_view kBom = "\xEF\xBB\xBF";
    while (std::string_view(text).substr(0, kBom.size()) == kBom)
        text.erase(0, kBom.size());
    HeatPumpHeader header;
    if (text.size() >= 2 && text[text.size() - 2] == ',') {
        char digit = text.back();
        // A type that is not a digit reads as 0: the record is kept but holds no tables.
        header.tableType = (digit >= '0' && digit <= '9') ? static_cast<std::int16_t>(digit - '0') : 0;
        header.name = cut(std::string_view(text).substr(0, text.size() - 2), kNameMax);
    } else {
        header.tableType = kTableUni;
        header.name = cut(text, kNameMax);
    }
    return header;
}

std::string archiveName(std::string_view typed) {
    std::string name = cut(typed, kNameMax);
    for (std::size_t at; (at = controlByteIn(name)) != std::string_view::npos;)
        name[at] = ' ';
    return name;
}

void extrapolateUniRows(HeatPumpRecord& pump, PerformanceTable table) {
    PerformanceGrid& t = tableOf(pump, table);
    for (std::size_t h = 1; h <= kHotColumns; ++h) {
        double d = (t[3][h] - t[2][h]) * 3 / 9;
        t[1][h] = t[2][h] - d;
        double e = (t[5][h] - t[4][h]) * 4 / 5;
        t[6][h] = t[5][h] + e;
    }
}

void deriveFromNominal(HeatPumpRecord& pump, PerformanceTable table, const BaseCurves& curves) {
    PerformanceGrid& t = tableOf(pump, table);
    const auto& nominal = table == PerformanceTable::power ? pump.nominalPower : pump.nominalCop;
    const auto& base = table == PerformanceTable::power ? curves.basePower : curves.baseCop;
    for (std::size_t r = 1; r <= kTableRows; ++r)
        for (std::size_t h = 1; h <= kHotColumns; ++h)
            t[r][h] = nominal[h] * base[h][r];
}

void readBaseCurves(AppState& app) {
    std::string path = app.folders.referenceFolder() + "valori_base3.csv";
    std::string bytes;
    try {
        bytes = readFileBytes(path);
    } catch (const IoError&) {
        if (fileKind(path) != FileKind::missing) throw; // a folder, a pipe, a file that cannot be read
        app.messages.show(missingFileText(path));
        return;
    }
    BaseCurves curves;
    const std::size_t block = kTableRows * kHotColumns;
    std::size_t read = 0;
    forEachLineOf(
        bytes,
        [&](std::string_view line, long lineNo) {
            // The file has a fixed size: lines after the 102nd (a trailing blank line, notes) are not curves.
            if (lineNo < 1 || static_cast<std::size_t>(lineNo) > kBaseCurveLines) return;
            std::size_t k = static_cast<std::size_t>(lineNo);
            auto& target = k <= block ? curves.basePower : curves.baseCop;
            if (k > block) k -= block;
            std::size_t r = (k - 1) / kHotColumns + 1;
            std::size_t h = (k - 1) % kHotColumns + 1;
            if (!baseCurveValue(line, target[h][r]))
                throw DataError(
                    lineErrorText(path, lineNo, W("il coefficiente non è un numero: ") + quotedText(line)));
            checkRange(target[h][r], kBaseCurveRange, path, lineNo, "il coefficiente");
            read = k + (lineNo > static_cast<long>(block) ? block : 0);
        },
        kLineMax, path);
    // Every type-2 heat pump is built from these curves: a short file would give it tables of 0.
    if (read < kBaseCurveLines)
        throw DataError(W("ERRORE nel file ") + path + W(": attese ") + std::to_string(kBaseCurveLines) +
                        W(" righe di coefficienti, il file ne ha ") + std::to_string(read));
    app.heatPumps.baseCurves = curves;
}

static void readHeatPumpsWhole(AppState& app, std::string_view fileName) {
    std::string path = app.folders.archivesFolder + std::string(fileName);
    HeatPumpStore& store = app.heatPumps;
    auto emptyArchive = [&] {
        resetKeepingMemory(store.heatPumpArchive);
        store.heatPumpCount = 0;
    };
    std::string bytes;
    if (!readCatalogueFile(app.disk, app.messages, path, bytes, emptyArchive)) return;

    std::uint16_t counter = 0;
    bool skipGroup = false; // the current group has an empty header
    int position = 0;       // 0 header, 1 power line, 2 COP line

    auto readDataLine = [&](std::string_view line, PerformanceTable table, long lineNo) {
        if (skipGroup || counter == 0) return;
        HeatPumpRecord& pump = store.heatPumpArchive[counter];
        PerformanceGrid& t = tableOf(pump, table);
        // A data line holds exactly the values of its type: a missing value would read as 0 and a surplus
        // one would replace the last.
        if (pump.tableType == kTableUni) {
            std::vector<double> f =
                checkedNumericFields(line, kUniFields, kUniFields, kUniFields, path, lineNo, kWholeLine);
            static constexpr int kUniCold[] = {-7, 2, 7, 12};
            for (std::size_t k = 1; k <= kUniFields; ++k)
                checkTableValue(f[k - 1], table, k, kUniCold[(k - 1) / 3],
                                35 + 10 * static_cast<int>((k - 1) % 3), path, lineNo);
            for (std::size_t k = 1; k <= kUniFields; ++k)
                t[(k - 1) / 3 + 2][(k - 1) % 3 + 1] = f[k - 1];
            extrapolateUniRows(pump, table);
        } else if (pump.tableType == kTableNominal) {
            std::vector<double> f = checkedNumericFields(line, kNominalFields, kNominalFields, kNominalFields,
                                                         path, lineNo, kWholeLine);
            auto& nominal = table == PerformanceTable::power ? pump.nominalPower : pump.nominalCop;
            for (std::size_t h = 1; h <= kHotColumns; ++h)
                checkTableValue(f[h - 1], table, h, 7, 25 + 10 * static_cast<int>(h), path, lineNo);
            for (std::size_t h = 1; h <= kHotColumns; ++h)
                nominal[h] = f[h - 1];
            deriveFromNominal(pump, table, store.baseCurves);
        }
    };

    auto feed = [&](std::string_view line, long lineNo) {
        if (position == 0) {
            // A group whose header is empty (blank lines at the end of the file, a stray empty line) is
            // skipped whole: it must not rename or refill the heat pump read before it.
            skipGroup = isBlank(line);
            if (!skipGroup) {
                if (counter >= kHeatPumpCapacity)
                    throw RangeError(W("Più di ") + std::to_string(kHeatPumpCapacity) +
                                     W(" pompe di calore nel file: ") + path + W(", riga ") +
                                     std::to_string(lineNo));
                ++counter;
                HeatPumpHeader header = parseHeatPumpHeader(line);
                // Only the two kinds of table can be saved again: a record of another type would hold no
                // tables and would be dropped by the next save, moving every heat pump after it.
                if (header.tableType != kTableUni && header.tableType != kTableNominal)
                    throw DataError(lineErrorText(path, lineNo,
                                                  W("il tipo di tabella ") +
                                                      quotedText(std::string(1, trimRight(line).back())) +
                                                      W(" non è 1 (valori UNI) né 2 (valori a 7 °C)")));
                if (std::size_t at = controlByteIn(header.name); at != std::string_view::npos)
                    throw DataError(
                        lineErrorText(path, lineNo,
                                      W("il nome contiene un carattere di controllo (codice ") +
                                          std::to_string(static_cast<unsigned char>(header.name[at])) +
                                          W(") alla posizione ") + std::to_string(at + 1)));
                // The slot was emptied with the table, and each header takes the next one.
                HeatPumpRecord& pump = store.heatPumpArchive[counter];
                pump.name = header.name;
                pump.tableType = header.tableType;
                store.heatPumpCount = counter;
            }
        } else {
            readDataLine(line, position == 1 ? PerformanceTable::power : PerformanceTable::cop, lineNo);
        }
        position = (position + 1) % 3;
    };

    long lastLine = 0;
    forEachLineOf(
        bytes,
        [&](std::string_view line, long lineNo) {
            lastLine = lineNo;
            feed(line, lineNo);
        },
        kWholeLine);
    // A last group cut short by the end of the file reads its missing lines as empty (and is refused).
    while (position != 0)
        feed("", ++lastLine);
    if (store.heatPumpCount == 0)
        throw DataError(W("ERRORE nel file ") + path + W(": nessuna pompa di calore (il file è vuoto)"));
}

void readHeatPumpArchive(AppState& app, std::string_view fileName) {
    readingCatalogue(app.catalogues, Catalogue::HeatPumps, app.folders.archivesFolder + std::string(fileName),
                     [&] { readHeatPumpsWhole(app, fileName); });
}

std::vector<std::string> heatPumpArchiveLines(const HeatPumpStore& store) {
    std::vector<std::string> lines;
    for (std::size_t i = 1; i <= kHeatPumpCapacity; ++i) {
        const HeatPumpRecord& pump = store.heatPumpArchive[i];
        if (pump.tableType == kTableUni) {
            lines.push_back(pump.name + ",1");
            for (const PerformanceGrid* t : {&pump.power, &pump.cop}) {
                std::string line;
                for (std::size_t r = 2; r <= 5; ++r)
                    for (std::size_t h = 1; h <= kHotColumns; ++h)
                        line += formatExact((*t)[r][h], 0, 2) + " ";
                lines.push_back(line);
            }
        } else if (pump.tableType == kTableNominal) {
            lines.push_back(pump.name + ",2");
            for (const auto* nominal : {&pump.nominalPower, &pump.nominalCop}) {
                std::string line;
                for (std::size_t h = 1; h <= kHotColumns; ++h) {
                    if (h > 1) line += ";";
                    line += formatExact((*nominal)[h], 6, 2);
                }
                lines.push_back(line);
            }
        }
    }
    return lines;
}

void writeHeatPumpArchive(AppState& app) {
    // The declared data are written with the archive: neither is saved when either was not read whole.
    refuseSavingUnreadable(app.catalogues, Catalogue::HeatPumps);
    refuseSavingUnreadable(app.catalogues, Catalogue::DeclaredData);
    std::vector<std::string> lines = heatPumpArchiveLines(app.heatPumps);
    for (const std::string& line : lines)
        reportLine(app.report, line);
    // The lines are the archive file itself: it is rewritten, so that what the user saved is what the next
    // start reads (through a temporary file, so a failed write leaves the previous archive intact).
    std::string path = app.folders.archivesFolder + "semplificato_nuovo.csv";
    // The archive and its declared data are written together, while no other program writes either.
    FolderLock lock(app.folders.archivesFolder);
    writeFileAtomic(path, joinCrLf(lines));
    app.disk.remember(path);
    // The declared EN 14825 data follow the names just written, so a renamed heat pump keeps them.
    bool anyDeclared = false;
    for (std::size_t i = 1; i <= kHeatPumpCapacity; ++i)
        anyDeclared = anyDeclared || !app.heatPumps.declaredData[i].empty();
    if (anyDeclared || fileExists(app.folders.archivesFolder + std::string(kDeclaredDataFile)))
        writeDeclaredData(app);
    app.messages.show("Aggiornamento del file:" + path);
}

} // namespace pdc

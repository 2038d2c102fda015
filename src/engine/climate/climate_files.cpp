#include "engine/climate/climate_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Characters first..last (1-based, inclusive) of a line; a shorter line gives a shorter (or empty) slice.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first > line.size()) return {};
    return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

// The integer part of a numeric field, range-checked by the caller; a field that is not a number is refused
// with what it should hold.
// what names the field (UTF-8), converted only when the field is refused.
long long truncatedField(std::string_view text, const char* what) {
    // A field of up to nine digits (as nearly every one is) is its own integer part.
    if (!text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        long long n = 0;
        for (char c : text)
            n = n * 10 + (c - '0');
        return n;
    }
    double value = 0;
    if (!parseNumber(text, value)) throw DataError(W(what) + W(" non è un numero: ") + quotedText(text));
    return truncToInt(value);
}

std::string tooManyText(std::size_t capacity, std::string_view what) {
    return W("più di ") + std::to_string(capacity) + " " + std::string(what);
}

// Runs one line's reading; a fault of the line is told with the file and the line number.
template <typename Read> void atLine(std::string_view path, long lineNo, Read read) {
    try {
        read();
    } catch (const RangeError& e) {
        throw RangeError(lineErrorText(path, lineNo, e.what()));
    } catch (const DataError& e) {
        throw DataError(lineErrorText(path, lineNo, e.what()));
    }
}

} // namespace

std::string missingFileText(std::string_view path) {
    return " IL FILE:" + std::string(path) + " NON ESISTE!";
}

// ---- totaleW.txt ----

std::string encodeHourlyTemperature(double celsius) {
    double tenths = std::round(celsius * 10.0); // halves away from zero
    if (!(tenths >= -kHourlyOffset && tenths <= 999 - kHourlyOffset))
        throw RangeError(W("Temperatura oraria non rappresentabile: ") + formatReal(celsius, 0, 1));
    int n = static_cast<int>(tenths) + kHourlyOffset;
    int hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
    // The filler digits are mixed from the value, so that equal temperatures give equal lines and the
    // digits that matter do not stand out.
    std::string line(kHourlyLineLength, '0');
    line[0] = static_cast<char>('0' + (hundreds * 3 + tens * 7 + units + 1) % 10);
    line[2] = static_cast<char>('0' + (hundreds + tens * 5 + units * 3 + 3) % 10);
    line[5] = static_cast<char>('0' + (hundreds * 7 + tens + units * 9 + 6) % 10);
    line[kHourlyDigitPositions[0] - 1] = static_cast<char>('0' + hundreds);
    line[kHourlyDigitPositions[1] - 1] = static_cast<char>('0' + tens);
    line[kHourlyDigitPositions[2] - 1] = static_cast<char>('0' + units);
    return line;
}

// Worked out once: a working year reads 8760 of them.
const double* hourlyCelsius() {
    static const std::array<double, 1000> table = [] {
        std::array<double, 1000> t{};
        for (int n = 0; n < 1000; ++n)
            t[static_cast<std::size_t>(n)] = hourlyCelsiusOfCode(static_cast<std::uint16_t>(n));
        return t;
    }();
    return table.data();
}

namespace {

constexpr std::size_t kHourlyLastPosition =
    std::max({kHourlyDigitPositions[0], kHourlyDigitPositions[1], kHourlyDigitPositions[2]});

// The three-digit number a line holds; false when it holds none.
inline bool decodeCode(std::string_view line, std::uint16_t& code) {
    if (line.size() < kHourlyLastPosition) return false;
    const unsigned hundreds = static_cast<unsigned char>(line[kHourlyDigitPositions[0] - 1]) - unsigned{'0'};
    const unsigned tens = static_cast<unsigned char>(line[kHourlyDigitPositions[1] - 1]) - unsigned{'0'};
    const unsigned units = static_cast<unsigned char>(line[kHourlyDigitPositions[2] - 1]) - unsigned{'0'};
    if (hundreds > 9 || tens > 9 || units > 9) return false;
    code = static_cast<std::uint16_t>(hundreds * 100 + tens * 10 + units);
    return true;
}

// The lines of the hourly file as nearly all of them are, six digits and CR LF, read eight bytes at a time:
// the same temperatures the line-by-line reading finds, without looking for the line's end first.
struct SixDigitLines {
    std::uint16_t* values;
    std::size_t& count;

    const char* operator()(const char* p, const char* end, long& lineNo) const {
        static_assert(kHourlyLineLength == 6 && kHourlyLastPosition <= kHourlyLineLength);
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t digitsMask = 0x0000F0F0F0F0F0F0ull, zeros = 0x0000303030303030ull;
            constexpr std::uint64_t plusSix = 0x0000060606060606ull, crLf = 0x0A0D000000000000ull;
            // As many lines as the bytes in memory and the room left allow, unless one is not of the form.
            const std::size_t lines =
                std::min(static_cast<std::size_t>(end - p) / 8, kHourlyCapacity - count);
            std::uint16_t* const into = values + count;
            std::size_t n = 0;
            for (; n < lines; ++n, p += 8) {
                std::uint64_t word;
                std::memcpy(&word, p, 8);
                // Bytes 1-6 are '0'..'9' (high half 3, and still 3 once 6 is added), bytes 7-8 CR LF.
                if ((word & (digitsMask | 0xFFFF000000000000ull)) != (zeros | crLf) ||
                    ((word + plusSix) & digitsMask) != zeros)
                    break;
                auto digit = [word](std::size_t position) {
                    return static_cast<unsigned>(word >> (8 * (position - 1))) & 0x0Fu;
                };
                into[n] = static_cast<std::uint16_t>(digit(kHourlyDigitPositions[0]) * 100 +
                                                     digit(kHourlyDigitPositions[1]) * 10 +
                                                     digit(kHourlyDigitPositions[2]));
            }
            lineNo += static_cast<long>(n);
            count += n;
        }
        return p;
    }
};

// The fault of a line of the hourly file, kept apart from the reading loop: one value too many, or a line
// that holds no temperature.
[[noreturn, gnu::noinline]] void hourlyLineFault(const std::string& path, std::string_view line, long lineNo,
                                                 std::size_t count) {
    if (count >= kHourlyCapacity)
        throw RangeError(lineErrorText(path, lineNo, tooManyText(kHourlyCapacity, "valori orari")));
    throw DataError(
        lineErrorText(path, lineNo, W("la temperatura oraria non è leggibile: ") + quotedText(line)));
}

} // namespace

bool decodeHourlyTemperature(std::string_view line, double& celsius) {
    std::uint16_t code = 0;
    if (!decodeCode(line, code)) return false;
    celsius = hourlyCelsius()[code];
    return true;
}

double decodeHourlyTemperature(std::string_view line) {
    double celsius = 0;
    return decodeHourlyTemperature(line, celsius) ? celsius : -kHourlyOffset / 10.0;
}

void readHourlyTemperatures(AppState& app) {
    ClimateStore& climate = app.climate;
    const std::string path = app.folders.referenceFolder() + "totaleW.txt";
    // Some 700,000 short lines, streamed through one buffer and decoded straight into the table.
    std::size_t count = 0;
    std::uint16_t* values = climate.allHourlyCodes.data();
    // The slots after the values read hold no value (0 °C), whatever an earlier reading left there.
    auto endReading = [&] {
        std::fill(values + count, values + kHourlyCapacity, static_cast<std::uint16_t>(kHourlyOffset));
        climate.allHourlyTempsCount = static_cast<std::int32_t>(count);
    };
    try {
        forEachLineIn(
            path,
            [&](std::string_view line, long lineNo) {
                if (count < kHourlyCapacity && decodeCode(line, values[count]))
                    ++count;
                else
                    hourlyLineFault(path, line, lineNo, count);
            },
            130, SixDigitLines{values, count});
    } catch (...) {
        endReading();
        throw;
    }
    endReading();
    if (count == 0)
        throw DataError(W("ERRORE nel file ") + path + W(": nessuna temperatura oraria (il file è vuoto)"));
}

// ---- province.csv ----

ProvinceRecord provinceFromLine(std::string_view line) {
    ProvinceRecord p;
    p.code = std::string(columns(line, 1, 2));
    p.name = std::string(columns(line, 4, 21));
    p.altitude = static_cast<double>(truncatedField(columns(line, 23, 26), "l'altitudine (colonne 23-26)"));
    p.gradientClass = toU16(truncatedField(columns(line, 28, 28), "la classe di gradiente (colonna 28)"));
    // The class picks one of the four altitude gradients.
    if (p.gradientClass < 1 || p.gradientClass > 4)
        throw DataError(W("la classe di gradiente (colonna 28) deve essere da 1 a 4, non ") +
                        std::to_string(p.gradientClass));
    // A design temperature followed by a stray character in column 34 is read from columns 30-33.
    if (!parseNumber(columns(line, 30, 34), p.designTemp) &&
        !parseNumber(columns(line, 30, 33), p.designTemp))
        throw DataError(W("la temperatura di progetto (colonne 30-34) non è un numero: ") +
                        quotedText(columns(line, 30, 34)));
    p.degreeDays = toU16(truncatedField(columns(line, 36, 40), "i gradi giorno (colonne 36-40)"));
    return p;
}

void readProvinces(AppState& app) {
    ClimateStore& climate = app.climate;
    const std::string path = app.folders.referenceFolder() + "province.csv";
    if (fileKind(path) == FileKind::missing) { // a folder or a pipe there is told by the reading
        app.messages.show(missingFileText(path));
        return;
    }
    std::size_t k = 0;
    forEachLine(path, [&](std::string_view line, long lineNo) {
        if (line.empty()) return;
        // provinceNames holds 100 names: a 101st line is refused before anything of it is stored.
        if (k >= kProvinceNameCapacity)
            throw RangeError(lineErrorText(path, lineNo, tooManyText(kProvinceNameCapacity, "province")));
        ProvinceRecord record;
        atLine(path, lineNo, [&] { record = provinceFromLine(line); });
        ++k;
        climate.provinceNames[k] = record.name;
        climate.provinces[k] = std::move(record);
        climate.provinceCount = static_cast<std::uint16_t>(k);
    });
    if (k == 0) throw DataError(W("ERRORE nel file ") + path + W(": nessuna provincia (il file è vuoto)"));
}

// ---- daticlimaticicomuni.csv ----

namespace {

constexpr std::size_t kMunicipalityFields = 6, kMunicipalityFieldMax = 40;

} // namespace

void readMunicipalityLine(std::string_view line, MunicipalityRecord& m) {
    if (line.find(',') != std::string_view::npos) { // rare: "," reads as "." in every field
        std::string points(line);
        std::replace(points.begin(), points.end(), ',', '.');
        readMunicipalityLine(points, m);
        return;
    }
    // One pass over the line: where each non-empty field starts and ends.
    std::array<std::string_view, kMunicipalityFields> f;
    std::size_t count = 0;
    const char* const end = line.data() + line.size();
    for (const char* p = line.data(); p < end && count < kMunicipalityFields;) {
        const char* q = p;
        while (q < end && *q != ';')
            ++q;
        if (q > p) f[count++] = std::string_view(p, std::min<std::size_t>(q - p, kMunicipalityFieldMax));
        p = q + 1;
    }
    if (count < kMunicipalityFields)
        throw DataError(W("attesi 6 campi separati da \";\", trovati ") + std::to_string(count));
    m.provinceCode.assign(f[0].substr(0, 5));
    m.name.assign(f[1]);
    m.altitude = toI32(truncatedField(f[2], "l'altitudine (campo 3)"));
    m.degreeDays = toU16(truncatedField(f[3], "i gradi giorno (campo 4)"));
    m.zone.assign(f[4].substr(0, 5));
    m.provinceIndex = toI32(truncatedField(f[5], "l'indice della provincia (campo 6)"));
    m.designTemp = 0;
}

long readMunicipalities(AppState& app) {
    ClimateStore& climate = app.climate;
    const std::string path = app.folders.referenceFolder() + "daticlimaticicomuni.csv";
    if (fileKind(path) == FileKind::missing) { // a folder or a pipe there is told by the reading
        app.messages.show(missingFileText(path));
        return 0;
    }
    long lines = 0;
    MunicipalityRecord record; // the line's record, written into the table once it is accepted
    forEachLineIn(path, [&](std::string_view line, long lineNo) {
        if (static_cast<std::size_t>(lineNo) > kMunicipalityCapacity)
            throw RangeError(lineErrorText(path, lineNo, tooManyText(kMunicipalityCapacity, "comuni")));
        // An empty line repeats the record before it. A line of data must hold its six fields: with fewer,
        // the missing ones would silently come from the line before.
        if (!line.empty()) {
            atLine(path, lineNo, [&] {
                readMunicipalityLine(line, record);
                // The province index is the line of a province read just before.
                if (climate.provinceCount > 0 &&
                    (record.provinceIndex < 0 || record.provinceIndex > climate.provinceCount))
                    throw DataError(W("la provincia di riferimento ") + std::to_string(record.provinceIndex) +
                                    W(" (campo 6) non esiste: il file delle province ne ha ") +
                                    std::to_string(climate.provinceCount));
            });
        }
        climate.municipalities[static_cast<std::size_t>(lineNo)] = record;
        lines = lineNo;
    });
    if (lines == 0) throw DataError(W("ERRORE nel file ") + path + W(": nessun comune (il file è vuoto)"));
    climate.municipalityLinesRead = lines;
    return lines;
}

// ---- the chooser's municipality list ----

std::string municipalityListLine(const ClimateStore& climate, std::size_t j) {
    const MunicipalityRecord& m = climate.municipalities[j];
    std::string province = "n.d.";
    if (m.provinceIndex != 0) {
        if (m.provinceIndex < 1 || static_cast<std::size_t>(m.provinceIndex) > kProvinceNameCapacity)
            throw RangeError(W("Comune ") + std::to_string(j) + ": provincia di riferimento " +
                             std::to_string(m.provinceIndex) + " fuori dai limiti (1.." +
                             std::to_string(kProvinceNameCapacity) + ")");
        province = climate.provinceNames[static_cast<std::size_t>(m.provinceIndex)];
    }
    std::string line = formatInt(static_cast<long long>(j), 4) + " " + padCut(m.name, 20) + " " +
                       formatInt(m.degreeDays, 4) + " " + m.zone + " " + formatInt(m.altitude, 4) + " " +
                       cut(m.provinceCode, 2) + " " + province;
    return cut(line, kLineMax);
}

void fillMunicipalityList(ClimateStore& climate) {
    for (std::size_t j = 1; j <= kMunicipalityListLines; ++j)
        climate.municipalityList[j] = municipalityListLine(climate, j);
    climate.municipalityListDue = false;
}

void fillMunicipalityList(AppState& app) {
    fillMunicipalityList(app.climate);
}

const FixedTable<std::string, kMunicipalityListLines>& municipalityList(ClimateStore& climate) {
    if (climate.municipalityListDue) fillMunicipalityList(climate);
    return climate.municipalityList;
}

} // namespace pdc

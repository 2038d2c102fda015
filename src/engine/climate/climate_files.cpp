#include "engine/climate/climate_files.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/shell/value_ranges.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// Characters first..last (1-based, inclusive) of a line; a shorter line gives a shorter (or empty) slice.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first > line.size()) return {};
    return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

// A field that is not a plain run of digits: read as a number and truncated, or refused.
[[gnu::noinline]] long long truncatedNumber(std::string_view text, const char* what) {
    double value = 0;
    if (!parseNumber(text, value)) throw DataError(W(what) + W(" non è un numero: ") + quotedText(text));
    return truncToInt(value);
}

// The integer part of a numeric field, range-checked by the caller; a field that is not a number is refused
// with what it should hold.
// what names the field (UTF-8), converted only when the field is refused.
inline long long truncatedField(std::string_view text, const char* what) {
    // A field of up to nine digits (as nearly every one is) is its own integer part.
    if (text.empty() || text.size() > 9) return truncatedNumber(text, what);
    long long n = 0;
    for (char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) return truncatedNumber(text, what);
        n = n * 10 + digit;
    }
    return n;
}

// What a place in Italy can have: its altitude (the Dead Sea is not Italian, the highest town stands below
// 2 100 m), its design temperature and its degree days.
constexpr FieldRange kAltitudeRange{-10, 4900, "m"};
constexpr FieldRange kDesignTempRange{-40, 25, "°C"};
constexpr FieldRange kDegreeDayRange{0, 6000};

// Refuses a value outside its range; the caller adds the file and the line.
void inRange(double v, const FieldRange& range, const char* field) {
    if (!range.holds(v)) throw DataError(outOfRangeText(v, range, field));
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

// The three-digit number a line holds; false when the line is not of the form the file's writer gives every
// line: exactly six digits, the filler ones included (a damaged line, "41a511", a longer or shorter one, is
// no temperature, even when its three digits that matter are digits).
inline bool decodeCode(std::string_view line, std::uint16_t& code) {
    if (line.size() != kHourlyLineLength) return false;
    for (char c : line)
        if (c < '0' || c > '9') return false;
    const unsigned hundreds = static_cast<unsigned char>(line[kHourlyDigitPositions[0] - 1]) - unsigned{'0'};
    const unsigned tens = static_cast<unsigned char>(line[kHourlyDigitPositions[1] - 1]) - unsigned{'0'};
    const unsigned units = static_cast<unsigned char>(line[kHourlyDigitPositions[2] - 1]) - unsigned{'0'};
    if (hundreds > 9 || tens > 9 || units > 9) return false;
    code = static_cast<std::uint16_t>(hundreds * 100 + tens * 10 + units);
    return true;
}

#if defined(__SSE2__)
// Eight lines of the hourly file as nearly all of them are (six digits and CR LF), from the 64 bytes at p:
// their codes into into[0..7] and true, or false (and nothing written) when one of them is not of that form.
// Two lines a register: the bytes less '0' (less CR and LF at the end) must be 0-9 (0 and 0); the digits that
// matter, kept alone, are weighed by pmaddwd — the tens and hundreds in the high bytes of the first two words
// (so 256 times their weight) and the units in the low byte of the third, weighed 256 — and the two sums of
// each line added and divided by 256.
inline bool eightSixDigitLines(const char* p, std::uint16_t* into) {
    static_assert(kHourlyDigitPositions[0] == 4 && kHourlyDigitPositions[1] == 2 &&
                  kHourlyDigitPositions[2] == 5);
    const __m128i base =
        _mm_setr_epi8('0', '0', '0', '0', '0', '0', '\r', '\n', '0', '0', '0', '0', '0', '0', '\r', '\n');
    const __m128i limit = _mm_setr_epi8(9, 9, 9, 9, 9, 9, 0, 0, 9, 9, 9, 9, 9, 9, 0, 0);
    const __m128i keep = _mm_setr_epi8(0, -1, 0, -1, -1, 0, 0, 0, 0, -1, 0, -1, -1, 0, 0, 0);
    const __m128i weights = _mm_setr_epi16(10, 100, 256, 0, 10, 100, 256, 0);
    __m128i bad = _mm_setzero_si128();
    auto sums = [&](int k) {
        const __m128i digits =
            _mm_sub_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)), base);
        bad = _mm_or_si128(bad, _mm_subs_epu8(digits, limit)); // 0 where the byte is within its limit
        return _mm_madd_epi16(_mm_and_si128(digits, keep), weights);
    };
    const __m128i s0 = sums(0), s1 = sums(1), s2 = sums(2), s3 = sums(3);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) != 0xFFFF) return false;
    // Each line's two sums: the first of each pair, then the second, four lines at a time.
    auto codes = [](__m128i a, __m128i b) {
        const __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b);
        const __m128i first = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
        const __m128i second = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
        return _mm_srli_epi32(_mm_add_epi32(first, second), 8);
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(into), _mm_packs_epi32(codes(s0, s1), codes(s2, s3)));
    return true;
}
#endif

// The lines of the hourly file as nearly all of them are, six digits and CR LF, read eight lines at a time
// where the machine has SSE2 and eight bytes at a time after: the same temperatures the line-by-line reading
// finds, without looking for the line's end first.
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
#if defined(__SSE2__)
            for (; n + 8 <= lines && eightSixDigitLines(p, into + n); n += 8, p += 64) {
            }
#endif
            // The lines left, and those of a run of eight where one is not of the form, up to that one.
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
            kLineMax, SixDigitLines{values, count});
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
    inRange(p.altitude, kAltitudeRange, "l'altitudine (colonne 23-26)");
    inRange(p.designTemp, kDesignTempRange, "la temperatura di progetto (colonne 30-34)");
    inRange(p.degreeDays, kDegreeDayRange, "i gradi giorno (colonne 36-40)");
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

// The bytes of word (in memory order) equal to c, each marked by its high bit.
constexpr std::uint64_t bytesEqualTo(std::uint64_t word, char c) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, lows = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ (ones * static_cast<unsigned char>(c)); // 0 where the byte is c
    return ~(((x & lows) + lows) | x | lows);
}

} // namespace

void readMunicipalityLine(std::string_view line, MunicipalityRecord& m) {
    // One pass over the line, eight bytes at a time: where each non-empty field starts and ends (up to the
    // sixth; what follows it is not read), and whether a ',' stands among them.
    const char* fieldAt[kMunicipalityFields]; // plain arrays: nothing to clear for each line
    std::size_t fieldLength[kMunicipalityFields];
    std::size_t count = 0, start = 0;
    bool comma = false;
    auto fieldTo = [&](std::size_t end) {
        if (end > start && count < kMunicipalityFields) {
            fieldAt[count] = line.data() + start;
            fieldLength[count++] = std::min(end - start, kMunicipalityFieldMax);
        }
        start = end + 1;
    };
    for (std::size_t at = 0; at < line.size() && count < kMunicipalityFields; at += 8) {
        std::uint64_t word = 0;
        const std::size_t left = line.size() - at;
        if (std::endian::native == std::endian::little && left >= 8) {
            std::memcpy(&word, line.data() + at, 8);
        } else if (std::endian::native == std::endian::little && line.size() >= 8) {
            // The line's last eight bytes, those already seen shifted out.
            std::memcpy(&word, line.data() + line.size() - 8, 8);
            word >>= 8 * (8 - left);
        } else { // byte i of the line at bits 8i, as a little-endian machine loads it
            for (std::size_t i = std::min<std::size_t>(8, left); i-- > 0;)
                word = word << 8 | static_cast<unsigned char>(line[at + i]);
        }
        comma = comma || bytesEqualTo(word, ',') != 0;
        for (std::uint64_t semicolons = bytesEqualTo(word, ';'); semicolons != 0;
             semicolons &= semicolons - 1)
            fieldTo(at + static_cast<std::size_t>(std::countr_zero(semicolons) >> 3));
    }
    fieldTo(line.size());
    if (comma) { // rare: "," reads as "." in every field
        std::string points(line);
        std::replace(points.begin(), points.end(), ',', '.');
        readMunicipalityLine(points, m);
        return;
    }
    if (count < kMunicipalityFields)
        throw DataError(W("attesi 6 campi separati da \";\", trovati ") + std::to_string(count));
    auto f = [&](std::size_t i) { return std::string_view(fieldAt[i], fieldLength[i]); };
    m.provinceCode.assign(f(0).substr(0, 5));
    m.name.assign(f(1));
    m.altitude = toI32(truncatedField(f(2), "l'altitudine (campo 3)"));
    m.degreeDays = toU16(truncatedField(f(3), "i gradi giorno (campo 4)"));
    m.zone.assign(f(4).substr(0, 5));
    m.provinceIndex = toI32(truncatedField(f(5), "l'indice della provincia (campo 6)"));
    m.designTemp = 0;
    inRange(m.altitude, kAltitudeRange, "l'altitudine (campo 3)");
    inRange(m.degreeDays, kDegreeDayRange, "i gradi giorno (campo 4)");
}

long readMunicipalities(AppState& app) {
    ClimateStore& climate = app.climate;
    const std::string path = app.folders.referenceFolder() + "daticlimaticicomuni.csv";
    if (fileKind(path) == FileKind::missing) { // a folder or a pipe there is told by the reading
        app.messages.show(missingFileText(path));
        return 0;
    }
    long lines = 0;
    forEachLineIn(path, [&](std::string_view line, long lineNo) {
        if (static_cast<std::size_t>(lineNo) > kMunicipalityCapacity)
            throw RangeError(lineErrorText(path, lineNo, tooManyText(kMunicipalityCapacity, "comuni")));
        MunicipalityRecord& record = climate.municipalities[static_cast<std::size_t>(lineNo)];
        // An empty line repeats the record before it. A line of data must hold its six fields: with fewer,
        // the missing ones would silently come from the line before. A refused line leaves its row empty.
        if (line.empty()) {
            record = lineNo > 1 ? climate.municipalities[static_cast<std::size_t>(lineNo) - 1]
                                : MunicipalityRecord{};
        } else {
            try {
                atLine(path, lineNo, [&] {
                    readMunicipalityLine(line, record);
                    // The province index is the line of a province read just before.
                    if (climate.provinceCount > 0 &&
                        (record.provinceIndex < 0 || record.provinceIndex > climate.provinceCount))
                        throw DataError(W("la provincia di riferimento ") +
                                        std::to_string(record.provinceIndex) +
                                        W(" (campo 6) non esiste: il file delle province ne ha ") +
                                        std::to_string(climate.provinceCount));
                });
            } catch (...) {
                record = MunicipalityRecord{};
                throw;
            }
        }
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

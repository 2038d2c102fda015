#include "climate/climate_files.h"

#include <algorithm>
#include <cmath>

#include "app_state.h"
#include "shell/encoding.h"
#include "shell/errors.h"
#include "shell/numeric.h"
#include "shell/text.h"
#include "shell/text_file.h"

namespace pdc {

namespace {

// Characters first..last (1-based, inclusive) of a line; a shorter line gives a shorter (or empty) slice.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last) {
    if (first > line.size()) return {};
    return line.substr(first - 1, std::min(last, line.size()) - first + 1);
}

// A numeric field that is not a number reads as 0; then its integer part, range-checked by the caller.
long long truncatedField(std::string_view text) { return truncToInt(numberOr0(text)); }

std::string lineErrorText(std::string_view path, long lineNo, std::string_view detail) {
    return W("ERRORE nel file ") + std::string(path) + W(" alla riga ") + std::to_string(lineNo) + ": " +
           std::string(detail);
}

std::string tooManyText(std::size_t capacity, std::string_view what) {
    return W("più di ") + std::to_string(capacity) + " " + std::string(what);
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

double decodeHourlyTemperature(std::string_view line) {
    int n = 0;
    for (std::size_t pos : kHourlyDigitPositions) {
        char c = pos <= line.size() ? line[pos - 1] : ' ';
        if (c < '0' || c > '9') {
            n = 0; // not a number: reads as 0
            break;
        }
        n = n * 10 + (c - '0');
    }
    return (n - kHourlyOffset) / 10.0;
}

void readHourlyTemperatures(AppState& app) {
    ClimateStore& climate = app.climate;
    const std::string path = app.folders.referenceFolder() + "totaleW.txt";
    climate.allHourlyTempsCount = 0;
    forEachLine(path, [&](std::string_view line, long lineNo) {
        if (static_cast<std::size_t>(climate.allHourlyTempsCount) >= kHourlyCapacity)
            throw RangeError(lineErrorText(path, lineNo, tooManyText(kHourlyCapacity, "valori orari")));
        climate.allHourlyTemps[static_cast<std::size_t>(climate.allHourlyTempsCount) + 1] =
            decodeHourlyTemperature(line);
        ++climate.allHourlyTempsCount;
    });
}

// ---- province.csv ----

ProvinceRecord provinceFromLine(std::string_view line) {
    ProvinceRecord p;
    p.code = std::string(columns(line, 1, 2));
    p.name = std::string(columns(line, 4, 21));
    p.altitude = static_cast<double>(truncatedField(columns(line, 23, 26)));
    p.gradientClass = toU16(truncatedField(columns(line, 28, 28)));
    // A design temperature followed by a stray character in column 34 is read from columns 30-33.
    if (!parseNumber(columns(line, 30, 34), p.designTemp)) p.designTemp = numberOr0(columns(line, 30, 33));
    p.degreeDays = toU16(truncatedField(columns(line, 36, 40)));
    return p;
}

void readProvinces(AppState& app) {
    ClimateStore& climate = app.climate;
    const std::string path = app.folders.referenceFolder() + "province.csv";
    if (!fileExists(path)) {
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
        try {
            record = provinceFromLine(line);
        } catch (const RangeError& e) {
            throw RangeError(lineErrorText(path, lineNo, e.what()));
        }
        ++k;
        climate.provinceNames[k] = record.name;
        climate.provinces[k] = std::move(record);
        climate.provinceCount = static_cast<std::uint16_t>(k);
    });
}

// ---- daticlimaticicomuni.csv ----

void MunicipalityFieldStore::addLine(std::string_view line) {
    std::size_t ended = 0;
    std::string current;
    auto endField = [&]() {
        if (current.empty()) return; // empty fields do not exist: ";;" is one separator
        fields_[std::min(ended, kFields - 1)] = cut(current, kFieldMax);
        ++ended;
        current.clear();
    };
    for (char c : line) {
        if (c == ';')
            endField();
        else if (c == ',')
            current += '.';
        else
            current += c;
    }
    endField();
}

MunicipalityRecord MunicipalityFieldStore::record() const {
    MunicipalityRecord m;
    m.provinceCode = cut(field(1), 5);
    m.name = field(2);
    m.altitude = toI32(truncatedField(field(3)));
    m.degreeDays = toU16(truncatedField(field(4)));
    m.zone = cut(field(5), 5);
    m.provinceIndex = toI32(truncatedField(field(6)));
    return m;
}

long readMunicipalities(AppState& app) {
    ClimateStore& climate = app.climate;
    const std::string path = app.folders.referenceFolder() + "daticlimaticicomuni.csv";
    if (!fileExists(path)) {
        app.messages.show(missingFileText(path));
        return 0;
    }
    MunicipalityFieldStore fields;
    long lines = 0;
    forEachLine(path, [&](std::string_view line, long lineNo) {
        if (static_cast<std::size_t>(lineNo) > kMunicipalityCapacity)
            throw RangeError(lineErrorText(path, lineNo, tooManyText(kMunicipalityCapacity, "comuni")));
        fields.addLine(line);
        try {
            climate.municipalities[static_cast<std::size_t>(lineNo)] = fields.record();
        } catch (const RangeError& e) {
            throw RangeError(lineErrorText(path, lineNo, e.what()));
        }
        lines = lineNo;
    });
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

void fillMunicipalityList(AppState& app) {
    for (std::size_t j = 1; j <= kMunicipalityListLines; ++j)
        app.climate.municipalityList[j] = municipalityListLine(app.climate, j);
}

} // namespace pdc

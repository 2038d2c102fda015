#pragma once
#include <string>
#include <string_view>

namespace pdc {

// The values a real plant can have for one field of a file: from low to high (both included), and 0 too
// where the format writes 0 for "no value".
struct FieldRange {
    double low;
    double high;
    const char* unit = ""; // shown after the bounds ("°C", "kW"); UTF-8
    bool zeroMeansNone = false;
    bool lowExcluded = false; // an area or a volume must be more than 0

    bool holds(double v) const {
        if (zeroMeansNone && v == 0) return true;
        return (lowExcluded ? v > low : v >= low) && v <= high;
    }
};

// A value as a message shows it: "NaN", "infinito", or the number with what decimals it has (at most four).
std::string rangeValueText(double v);

// Throws DataError naming the file, the line, the field (UTF-8) and the value when v is outside range:
// "ERRORE nel file <path> alla riga <n>: <field> vale <v>, fuori dall'intervallo da <low> a <high> <unit>".
void checkRange(double v, const FieldRange& range, std::string_view path, long lineNo,
                std::string_view field);

// The same text without the file, for a value whose file and line a caller adds.
std::string outOfRangeText(double v, const FieldRange& range, std::string_view field);

} // namespace pdc

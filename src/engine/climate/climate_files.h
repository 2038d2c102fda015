#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/state/climate_store.h"

namespace pdc {
struct AppState;

// The obscured form of one line of "totaleW.txt": the digits at three fixed character positions, joined in a
// fixed order, make a three-digit integer n, and the temperature is (n - kHourlyOffset) / 10 °C.
// Position of the hundreds, tens and units digit in the line (1-based):
inline constexpr std::array<std::size_t, 3> kHourlyDigitPositions = {4, 2, 5};
// Length of a line written by encodeHourlyTemperature; the other positions hold filler digits.
inline constexpr std::size_t kHourlyLineLength = 6;

// The line of "totaleW.txt" that holds celsius (rounded to the nearest tenth, halves away from zero).
// Only -40.0 to 59.9 °C can be written; anything else throws RangeError.
std::string encodeHourlyTemperature(double celsius);

// The temperature (°C) held in one line of "totaleW.txt"; false when the line is too short for the three
// positions or holds a non-digit at one of them.
bool decodeHourlyTemperature(std::string_view line, double& celsius);

// The same, with -40.0 °C (the integer 0) for a line that holds no number.
double decodeHourlyTemperature(std::string_view line);

// The temperatures of the codes 0..999 of the hourly database, hourlyCelsiusOfCode(n) at [n].
const double* hourlyCelsius();

// Reads the shipped archives (referenceFolder) + "totaleW.txt" into allHourlyCodes and sets
// allHourlyTempsCount. No existence test: a missing or unreadable file throws IoError; a value beyond the
// table's 700 000 throws RangeError naming the file and the line, and the values read before stay. A line
// that holds no temperature, or a file without any, throws DataError naming the file (and the line).
void readHourlyTemperatures(AppState& app);

// One province record from a line of "province.csv" (fixed columns). Throws RangeError when the degree
// days lie outside 0..65 535, DataError when a number column is not a number or the gradient class is not
// 1 to 4.
ProvinceRecord provinceFromLine(std::string_view line);

// Reads referenceFolder + "province.csv" into provinces, provinceNames and provinceCount; empty lines are
// skipped. A missing file is told through the messages and nothing is read; a bad line, or a file without
// any province, throws naming the file (and the line).
void readProvinces(AppState& app);

// Writes the municipality a line of the municipality file describes into m, reusing the room its texts
// already hold; m is left partly written when the line is refused. The line holds at least six fields: ";"
// ends a non-empty field (";;" is one separator, a leading or trailing ";" is skipped), each field counts
// with its first 40 characters, and "," reads as "." in every field (in a name too). The fields are province
// code (5 characters kept), name, altitude, degree days, zone (5 characters kept) and province index;
// numbers are truncated toward zero. Throws DataError for fewer than six fields or a number field that is
// not a number, RangeError when the degree days lie outside 0..65 535 or altitude or province index outside
// the 32-bit range.
void readMunicipalityLine(std::string_view line, MunicipalityRecord& m);

// Reads referenceFolder + "daticlimaticicomuni.csv" into municipalities; every line is a record, empty lines
// too (an empty line repeats the record before it). A missing file is told through the messages and
// nothing is read. A line of data with fewer than six fields, a number field that is not a number, a
// province index beyond the provinces read, or a file without any line throws naming the file (and the
// line). Returns the number of lines read.
long readMunicipalities(AppState& app);

// The chooser's line for municipality j (1..8 103): index, name, degree days, zone, altitude, province code
// and reference province name ("n.d." when there is none).
std::string municipalityListLine(const ClimateStore& climate, std::size_t j);

// Fills the chooser's municipality list with its 8 103 lines.
void fillMunicipalityList(ClimateStore& climate);
void fillMunicipalityList(AppState& app);

// The chooser's municipality list, built from the records when it is first asked for after a loading
// (only the chooser shows it: a run that never opens the chooser never builds it).
const FixedTable<std::string, kMunicipalityListLines>& municipalityList(ClimateStore& climate);

} // namespace pdc

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/shell/text.h"
#include "engine/state/heatpump_store.h"

namespace pdc {
struct AppState;

// Which table of a heat-pump record an operation works on.
enum class PerformanceTable { power, cop };

// The name and table type of a heat-pump header line ("Pompa X,2"; "Pompa X" alone is type 1).
struct HeatPumpHeader {
    std::string name;
    std::int16_t tableType = kTableUni;
};

// Splits a catalogue data line into exactly n numbers (field k at index k - 1): fields are separated by
// runs of ";" and blanks, a comma is a decimal point, every field after the n-th replaces the n-th, and a
// missing field or one that is not a number reads as 0.
std::vector<double> splitNumericFields(std::string_view line, std::size_t n);

// What a data line holds, for the readers that check it: the numbers as splitNumericFields gives them, how
// many fields the line has in all, and the first field (1-based, 0 when none) that is not a number.
struct NumericFieldScan {
    std::vector<double> values;
    std::size_t fieldCount = 0;
    std::size_t badField = 0;
    std::string badText;
};
// Only the first maxLength characters of the line are read.
NumericFieldScan scanNumericFields(std::string_view line, std::size_t n, std::size_t maxLength = kLineMax);

// The n numbers of a data line of the file at path that must hold from least to most fields, each a number;
// anything else throws DataError naming the file, the line and the fault.
std::vector<double> checkedNumericFields(std::string_view line, std::size_t n, std::size_t least,
                                         std::size_t most, std::string_view path, long lineNo,
                                         std::size_t maxLength = kLineMax);

// Reads a header line of the archive file.
HeatPumpHeader parseHeatPumpHeader(std::string_view line);

// A name typed for a heat pump as the archive keeps it: cut to 40 characters, a control character (a pasted
// tab) turned into a blank, so that the saved archive is read again.
std::string archiveName(std::string_view typed);

// Fills rows 1 (-10 °C) and 6 (16 °C) of a type-1 table by extending the -7/2 °C slope 3 K downwards and
// the 7/12 °C slope 4 K upwards.
void extrapolateUniRows(HeatPumpRecord& pump, PerformanceTable table);

// Fills rows 1..17 of a type-2 table: the value at 7 °C of each column times its base curve.
void deriveFromNominal(HeatPumpRecord& pump, PerformanceTable table, const BaseCurves& curves);

// Reads the shipped archives (referenceFolder) + "valori_base3.csv" into the base curves. A line that is not
// a number, or a file with fewer than its 102 lines, throws DataError naming the file (and the line); the
// curves stay as they were.
void readBaseCurves(AppState& app);

// Reads archivesFolder + fileName into the heat-pump archive and sets heatPumpCount. Throws RangeError
// when the file holds more heat pumps than the archive can keep, DataError naming the file and the line
// when a header's table type is neither 1 nor 2, a name holds a control character, a data line does not
// hold exactly its numbers, or when the file holds no heat pump. Lines are read whole, however long: the
// save writes every decimal of a value, which may take a line past 130 characters.
void readHeatPumpArchive(AppState& app, std::string_view fileName);

// The lines of the archive file for every record of type 1 or 2, in slot order.
std::vector<std::string> heatPumpArchiveLines(const HeatPumpStore& store);

// Appends the archive-file lines to the report, rewrites archivesFolder + "semplificato_nuovo.csv" with them
// (and the declared-data file, when there are declared data or the file exists) and tells the user
// "Aggiornamento del file:" + that path. Throws IoError when the file cannot be written.
void writeHeatPumpArchive(AppState& app);

} // namespace pdc

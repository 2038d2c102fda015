#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// A field of a report line as a spreadsheet cell: a number (read with the strict parser) or a text;
// start and end are the character positions it covers in the line.
struct SheetField {
    std::string text;
    bool number = false;
    std::size_t start = 0, end = 0;
};

// The fields a reader sees in a report line: numbers each on their own; words separated by single
// blanks kept together as one text; runs of two or more blanks or of two or more points separate
// fields; a label ending in ":" or "=" ends its text, so that "Gradi giorno:2259" gives the text and
// the number; a number glued to a unit in degrees ("7.1°C") gives the number and the unit. No word is
// ever cut.
std::vector<SheetField> lineFields(std::string_view line);

// The cells of each line of a report. Lines between separator lines (blank, or made of "-" or "=") form
// a block; in a block holding a table (lines of two or more numbers after at most a leading label) the
// columns are the character spans of its fullest rows, and every field of every line of the block goes
// into the column it lies over, so that headings and totals stand over and under their numbers.
std::vector<std::vector<SheetField>> spreadsheetCells(const std::vector<std::string>& lines);

// One spreadsheet line: the cells separated by ";", numbers with a decimal comma, a text holding ";" or
// a double quote enclosed in double quotes.
std::string spreadsheetRow(const std::vector<SheetField>& cells);

} // namespace pdc

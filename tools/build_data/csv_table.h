#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc::build {

// A comma-separated table with a header row (UTF-8, optional double quotes around a field, LF or CRLF).
struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;

    // Index of the named column; throws when the table has no such column.
    std::size_t column(std::string_view name) const;
    // Cell of row r in the named column.
    const std::string& cell(std::size_t r, std::string_view name) const {
        return rows.at(r).at(column(name));
    }
};

// Parses the text of a CSV file; every row must have as many fields as the header.
CsvTable parseCsv(std::string_view text, std::string_view what);

// Reads and parses a CSV file.
CsvTable readCsv(const std::string& path);

// A number of a source file; throws naming the text when it is not one.
double sourceNumber(std::string_view text, std::string_view what);

} // namespace pdc::build

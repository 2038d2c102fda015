/*
 * Reads comma-separated text into a header and rows of equal width, so that callers can address
 * cells by column name. parseCsv is a single pass over the characters with two flags; readCsv
 * feeds it a whole file and uses the path to name it in errors.
 */
#include "csv_table.h"

#include <stdexcept>

#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc::build {

// The match is exact, including case; of two equal headers the first wins.
std::size_t CsvTable::column(std::string_view name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    throw std::runtime_error("missing column " + std::string(name));
}

CsvTable parseCsv(std::string_view text, std::string_view what) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    // fieldStarted tells an opening quote from one in the middle of a field, which is kept as
    // text.
    bool quoted = false, fieldStarted = false;
    auto endField = [&] {
        record.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRecord = [&] {
        endField();
        // A blank line yields one empty field and is skipped.
        if (!(record.size() == 1 && record[0].empty())) records.push_back(record);
        record.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one: "a ""b""" gives a "b". Commas and line
            // breaks there are plain text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endRecord();
        } else if (c != '\r') {
            field += c;
            fieldStarted = true;
        }
    }
    // Closes a last line that has no line feed.
    if (!field.empty() || !record.empty()) endRecord();
    if (records.empty()) throw std::runtime_error(std::string(what) + ": empty table");
    CsvTable table;
    table.header = records.front();
    table.rows.assign(records.begin() + 1, records.end());
    // Counts from the header as row 1, leaving out blank lines.
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        if (table.rows[r].size() != table.header.size())
            throw std::runtime_error(std::string(what) + ": row " + std::to_string(r + 2) + " has " +
                                     std::to_string(table.rows[r].size()) + " fields");
    return table;
}

CsvTable readCsv(const std::string& path) {
    return parseCsv(readFileBytes(path), path);
}

double sourceNumber(std::string_view text, std::string_view what) {
    double v = 0;
    if (!parseNumber(text, v))
        throw std::runtime_error(std::string(what) + ": not a number: '" + std::string(text) + "'");
    return v;
}

} // namespace pdc::build

#include "engine/building/archive_text.h"

#include <algorithm>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/field_text.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"

namespace pdc {

namespace {

// Hands the non-empty fields of a catalogue line to take, up to maxFields of them; returns how many.
template <typename Take>
std::size_t eachArchiveField(std::string_view line, std::size_t maxFields, Take take) {
    std::size_t count = 0;
    std::size_t start = 0;
    while (start <= line.size() && count < maxFields) {
        std::size_t end = line.find(';', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) take(count++, line.substr(start, end - start));
        start = end + 1;
    }
    return count;
}

} // namespace

std::size_t splitArchiveFieldViews(std::string_view line, std::string_view* fields, std::size_t maxFields) {
    return eachArchiveField(line, maxFields, [&](std::size_t i, std::string_view f) { fields[i] = f; });
}

std::vector<std::string> splitArchiveFields(std::string_view line, std::size_t maxFields) {
    std::vector<std::string> fields;
    eachArchiveField(line, maxFields, [&](std::size_t, std::string_view f) { fields.emplace_back(f); });
    return fields;
}

double archiveNumber(std::string_view field) {
    return numberOr0(commasToPoints(field));
}

double checkedArchiveNumber(std::string_view field, std::string_view path, long lineNo,
                            std::string_view what) {
    // A field of blanks is an empty grid cell as the windows save it: 0.
    const std::string_view text = trimmedView(field);
    double value = 0;
    if (!text.empty() && !parseNumberCommas(text, value))
        throw DataError(lineErrorText(path, lineNo, W(what) + W(" non è un numero: ") + quotedText(field)));
    return value;
}

bool nameAfter(std::string_view a, std::string_view b) {
    // Compared as their capitals would be, byte by byte as unsigned char (Windows-1252 code), without
    // making the capitals: the sorts compare every pair of a catalogue.
    auto upper = [](char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = upper(a[i]), y = upper(b[i]);
        if (x != y) return x > y;
    }
    return a.size() > b.size();
}

std::string cellField(std::string_view cell) {
    return cell.empty() ? std::string(" ") : std::string(cell);
}

std::string fieldCell(std::string_view field) {
    return field.find_first_not_of(' ') == std::string_view::npos ? std::string() : std::string(field);
}

} // namespace pdc

#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pdc {

// The fields of a catalogue line cut at ";": a field ends at a ";" or at the end of the line, empty fields
// are dropped (";;" is one separator, a leading ";" is ignored), blanks stay; at most maxFields are kept.
std::vector<std::string> splitArchiveFields(std::string_view line, std::size_t maxFields);

// The same fields as views into line, put into fields[0..maxFields); returns how many there are.
std::size_t splitArchiveFieldViews(std::string_view line, std::string_view* fields, std::size_t maxFields);

// A number field of a catalogue file: a decimal comma is read as a point. A field that does not read as a
// number (text, a trailing blank) reads as 0, the value every reader gives a bad field.
double archiveNumber(std::string_view field);

// A number field of a catalogue line at lineNo of the file at path: a decimal comma is read as a point and
// blanks around the number are allowed, a field of blanks (an empty cell as saved) reads as 0; anything else
// throws DataError naming the file, the line and what
// the field holds. what is the source text (UTF-8) that names the field, turned into the message's text only
// when there is one to give.
double checkedArchiveNumber(std::string_view field, std::string_view path, long lineNo,
                            std::string_view what);

// A grid cell read as a number: a decimal comma is accepted (users type them), an empty cell or text reads
// as 0.
inline double cellNumber(std::string_view cell) {
    return archiveNumber(cell);
}

// True when name a comes after name b in a catalogue: a..z compared as A..Z, byte by byte by code, a name
// that is a prefix of the other first.
bool nameAfter(std::string_view a, std::string_view b);

// The text written for a grid cell in a ";"-separated file. An empty cell is written as one blank: an empty
// field would be dropped on reading and shift every field after it.
std::string cellField(std::string_view cell);

// The cell text of a field read back: a field of blanks only is the empty cell written by cellField.
std::string fieldCell(std::string_view field);

// Exchange sort of records 1..count of a 1-based table by their name member, as every catalogue is sorted
// after reading.
template <typename Table, typename NameOf> void sortByName(Table& table, std::size_t count, NameOf nameOf) {
    // A table already in order, as the system saves its catalogues, is left as it is: since each name is at
    // most the next one, none is after any later one and the sort would exchange nothing.
    std::size_t inOrder = 1;
    while (inOrder < count && !nameAfter(nameOf(table[inOrder]), nameOf(table[inOrder + 1])))
        ++inOrder;
    if (inOrder >= count) return;
    for (std::size_t i = 1; i < count; ++i)
        for (std::size_t j = i + 1; j <= count; ++j)
            if (nameAfter(nameOf(table[i]), nameOf(table[j]))) std::swap(table[i], table[j]);
}

} // namespace pdc

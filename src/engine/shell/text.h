#pragma once
#include <string>
#include <string_view>

namespace pdc {

// Longest line a reference file, a report line or a record text may hold.
inline constexpr std::size_t kLineMax = 130;

// The text with a..z turned into A..Z; every other byte (accented letters too) unchanged.
std::string toUpperAscii(std::string_view text);

// The text padded with blanks on the right, or cut, to exactly width characters.
std::string padCut(std::string_view text, std::size_t width);

// The text cut to at most width characters.
std::string cut(std::string_view text, std::size_t width);

// A name in exactly width characters: padded with blanks or, when longer, its start and its end with "…"
// between them, so that a list too narrow for whole names still tells apart names that differ at the end.
std::string fitName(std::string_view name, std::size_t width);

// A real right-aligned in width characters with the given decimals and "." as decimal point;
// a wider number takes the room it needs.
std::string formatReal(double value, int width, int decimals);

// An integer right-aligned in width characters.
std::string formatInt(long long value, int width);

// Strict number parser: leading blanks, optional sign, digits with an optional point, an optional
// exponent, and nothing after (not even a blank). Returns false when the text is not such a number, or one
// too large for a double.
bool parseNumber(std::string_view text, double& value);

// Like parseNumber, but a text that is not a number reads as 0 (the defined value of a bad field).
double numberOr0(std::string_view text);

// The text with every "," turned into "." (decimal commas of the spreadsheet formats).
std::string commasToPoints(std::string_view text);

// The text without trailing blanks.
std::string trimRight(std::string_view text);

// The text without leading and trailing blanks.
std::string trim(std::string_view text);

// True when text ends with suffix after upper-casing a..z of both (the ".GEN" tests).
bool endsWithUpper(std::string_view text, std::string_view suffixUpper);

} // namespace pdc

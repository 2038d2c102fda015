#pragma once
#include <string>
#include <string_view>

namespace pdc {

// Reads a number as a user types it into a cell: blanks around it, an optional sign, digits with one
// decimal comma or point, an optional exponent. False for anything else (an empty text, "1.234,5", "12 m",
// a number too large for a double); value is then left as it was.
bool parseTypedNumber(std::string_view text, double& value);

// True for a number as typed that an Italian reads one way and the program another: a point before exactly
// three digits after a non-zero whole part ("1.200", "12.000": the thousands point, or a decimal point?),
// more than one point ("1.200.000"), or a point and a comma together ("1.234,5"). "0.250" and "1,200" are
// not.
bool isAmbiguousNumber(std::string_view text);

// The message that refuses an ambiguous number, naming the field and saying how to write it:
// Numero ambiguo: "1.200" (superficie appartamento[mq]): scrivere 1200 oppure 1,2.
std::string ambiguityText(std::string_view field, std::string_view text);

class TextGrid;
// Reads the number of a grid cell as parseTypedNumber does; a text the user typed that reads two ways
// (isAmbiguousNumber) is refused too, a text the program wrote is its own and is read with its point.
// Returns the refusal naming field (empty when read; value is then set).
std::string cellNumberRefusal(const TextGrid& grid, int col, int row, std::string_view field, double& value);

// What a value typed into an editor may be: above `above` (or at least it, when zeroAllowed) and at most
// `most`. Values outside no building or plant can have (a negative area, a thickness of 0).
struct ValueRange {
    double above = 0;
    double most = 0;
    bool zeroAllowed = false; // `above` itself is allowed
    double leastButZero = 0;  // when set, a value other than 0 (the empty cell) must be at least this
};

// The message that refuses value (typed as text) outside range, naming the field and the limit:
// Valore non ammesso: "-30" (area, riga 3 PARETE NORD): deve essere maggiore di 0.
// Empty when the value is inside.
std::string rangeRefusal(std::string_view field, std::string_view text, double value,
                         const ValueRange& range);

// The message that refuses a text typed for a field of a file: longer than `most` characters (what the
// file's reader takes back), or holding a character of `separators`, which the file reads as the end of the
// field. Empty when the text fits:
// Testo troppo lungo (descrizione, riga 5): 112 caratteri, al massimo 50.
std::string textRefusal(std::string_view field, std::string_view text, std::size_t most,
                        std::string_view separators = ";");

// The message that refuses a cell that is not a number, naming the field and the text typed:
// Valore non numerico: "12 m" (superficie appartamento[mq]).
std::string refusalText(std::string_view field, std::string_view text);

// A real right-aligned in width characters with at least `decimals` decimals, and as many more (up to 9)
// as the value needs to be shown exactly: 120.5 with no decimals is "120.5", not "121", so that a cell
// read back gives the value it was shown from. A value that needs more than 9 decimals (a computed one) is
// shown with `decimals`, like formatReal.
std::string formatExact(double value, int width, int decimals);

} // namespace pdc

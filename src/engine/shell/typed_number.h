#pragma once
#include <string>
#include <string_view>

namespace pdc {

// Reads a number as a user types it into a cell: blanks around it, an optional sign, digits with one
// decimal comma or point, an optional exponent. False for anything else (an empty text, "1.234,5", "12 m",
// a number too large for a double); value is then left as it was.
bool parseTypedNumber(std::string_view text, double& value);

// The message that refuses a cell that is not a number, naming the field and the text typed:
// Valore non numerico: "12 m" (superficie appartamento[mq]).
std::string refusalText(std::string_view field, std::string_view text);

// A real right-aligned in width characters with at least `decimals` decimals, and as many more (up to 9)
// as the value needs to be shown exactly: 120.5 with no decimals is "120.5", not "121", so that a cell
// read back gives the value it was shown from. A value that needs more than 9 decimals (a computed one) is
// shown with `decimals`, like formatReal.
std::string formatExact(double value, int width, int decimals);

} // namespace pdc

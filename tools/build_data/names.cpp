/*
 * Upper-cases Windows-1252 place names byte by byte and reduces them to keys that can be compared.
 * nameKey runs upperCp1252 first, so its table needs just one row of accented letters.
 */
#include "names.h"

namespace pdc::build {

std::string upperCp1252(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        // Lower-case letters sit 32 above their capitals here; 0xF7 is the division sign, not a
        // letter, and stays as it is.
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<unsigned char>(c - 32);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            c = static_cast<unsigned char>(c - 16); // š œ ž
        else if (c == 0xFF)
            c = 0x9F; // ÿ
        ch = static_cast<char>(c);
    }
    return out;
}

std::string nameKey(std::string_view cp1252) {
    // Base letters of the Windows-1252 letters 0xC0..0xDF (upper case; the lower-case row is 0x20 higher).
    static constexpr std::string_view kBase[32] = {"A", "A", "A", "A", "A", "A", "AE", "C", "E",  "E", "E",
                                                   "E", "I", "I", "I", "I", "D", "N",  "O", "O",  "O", "O",
                                                   "O", "",  "O", "U", "U", "U", "U",  "Y", "TH", "SS"};
    std::string out;
    for (char ch : upperCp1252(cp1252)) {
        // Without the unsigned cast, accented bytes would be negative where char is signed and
        // miss the ranges below.
        auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else if (c >= 0xC0 && c <= 0xDF)
            out += kBase[c - 0xC0];
        else if (c == 0x8A)
            out += 'S';
        else if (c == 0x8E)
            out += 'Z';
        else if (c == 0x8C)
            out += "OE";
        else if (c == 0x9F)
            out += 'Y';
    }
    return out;
}

} // namespace pdc::build

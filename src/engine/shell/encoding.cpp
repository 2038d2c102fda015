/*
 * Converts between UTF-8 and the engine's Windows-1252 text, and carries inside engine text the
 * bytes of file names that Windows-1252 cannot express. On the way in, decodeAt takes one
 * character at a time and toByte looks up its byte; where either fails, fromUtf8 writes "?",
 * firstCharacterWithoutByte returns the offending piece and nameFromSystem spells each byte as
 * kNameByte and two hex digits. On the way out, toUtf8 turns those triples back into raw bytes,
 * while withoutNameBytes reduces them to "?".
 */
#include "engine/shell/encoding.h"

#include "engine/shell/file_name.h"

#include <cstdint>

namespace pdc {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252; 0 where the byte is undefined.
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

// Upper case to agree with hexValue, which refuses lower-case digits: a triple written in lower
// case would not be recognised by keptByteAt.
constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example 0x20AC (the euro sign) gives E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The Windows-1252 byte of a code point; false when Windows-1252 has none.
bool toByte(char32_t cp, char& byte) {
    // Here code point and byte are the same number. 0x80..0x9F has to go through kHigh instead, so
    // U+0081 finds no byte and kNameByte never results from a decoded character.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp && cp != 0) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte kept at text[i] as kNameByte and two hex digits, or -1 when there is none there.
int keptByteAt(std::string_view text, std::size_t i) {
    // All three bytes must lie inside the text, so a kNameByte cut off near the end is not taken
    // for a kept byte.
    if (i + 2 >= text.size() || text[i] != kNameByte) return -1;
    int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// The character of UTF-8 at text[i]: its code point and length, or length 0 when the bytes there are not
// one well-formed character (a stray byte, a cut sequence, an overlong form, a surrogate).
std::size_t decodeAt(std::string_view text, std::size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        cp = b & 0x1F;
        extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        cp = b & 0x0F;
        extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        cp = b & 0x07;
        extra = 3;
    } else {
        // A continuation byte (0x80..0xBF) or 0xF8 and above cannot begin a character.
        return 0;
    }
    for (int k = 1; k <= extra; ++k) {
        // The length is tested before the byte is read, so a sequence cut by the end of the text
        // gives 0.
        if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    static constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    // kLeast is indexed by the number of continuation bytes and refuses overlong forms: C0 80
    // decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return static_cast<std::size_t>(extra) + 1;
}

} // namespace

std::string toUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
        auto b = static_cast<unsigned char>(cp1252[i]);
        if (b < 0x80) {
            out += cp1252[i];
        } else if (int kept = keptByteAt(cp1252, i); kept >= 0) {
            // Appended raw, not encoded: the triples for E2, 9C and 93 join up again as one
            // three-byte character.
            out += static_cast<char>(kept);
            // Skips the two hex digits; the loop's own step passes kNameByte.
            i += 2;
        } else if (b < 0xA0) {
            // A kNameByte without two hex digits after it also ends here, as U+FFFD.
            appendUtf8(out, kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD);
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        char byte = '?';
        std::size_t n = decodeAt(utf8, i, cp);
        if (n == 0 || !toByte(cp, byte)) byte = '?';
        out += byte;
        // After a malformed byte only that byte is skipped, so a cut sequence E2 9C gives two "?",
        // while a well-formed character without a byte gives one.
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string firstCharacterWithoutByte(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        char byte = '?';
        const std::size_t n = decodeAt(utf8, i, cp);
        // A malformed byte is returned alone, so the result is not always valid UTF-8.
        if (n == 0) return std::string(utf8.substr(i, 1));
        if (!toByte(cp, byte)) return std::string(utf8.substr(i, n));
        i += n;
    }
    return {};
}

std::string characterNotHeldText(std::string_view utf8) {
    char32_t cp = 0;
    // Remains "?" when the bytes do not decode, as with the lone byte firstCharacterWithoutByte
    // may return.
    std::string code = "?";
    if (decodeAt(utf8, 0, cp) != 0) {
        static const char kHex[] = "0123456789ABCDEF";
        code.clear();
        for (int shift = cp > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4)
            code += kHex[(cp >> shift) & 0xF];
        code = "U+" + code;
    }
    // The literals are UTF-8 in the source, and messages are shown as Windows-1252.
    return fromUtf8("Il carattere " + code +
                    " non si può salvare: i file del programma usano la codifica Windows-1252 (lettere "
                    "accentate ed € sì, emoji e simboli rari no).");
}

std::string nameFromSystem(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        char byte = 0;
        std::size_t n = decodeAt(bytes, i, cp);
        // Both tests are needed for a lossless name: only a well-formed character with its own
        // byte is encoded back by toUtf8 to the same bytes.
        if (n > 0 && toByte(cp, byte)) {
            out += byte;
            i += n;
            continue;
        }
        // Every byte of a character Windows-1252 lacks (or of what is no character) is kept as it is.
        for (std::size_t k = 0; k < (n == 0 ? 1 : n); ++k) {
            auto b = static_cast<unsigned char>(bytes[i + k]);
            out += kNameByte;
            out += kHexDigits[b >> 4];
            out += kHexDigits[b & 0x0F];
        }
        i += n == 0 ? 1 : n;
    }
    return out;
}

std::string withoutNameBytes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // True while the previous piece was a kept triple. E2 9C 93 gives one "?": E2 adds it, and 9C
    // and 93 follow as continuation bytes. A continuation byte after ordinary text still adds its
    // own.
    bool inKept = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int kept = keptByteAt(text, i);
        if (kept < 0) {
            out += text[i];
            inKept = false;
            continue;
        }
        // One "?" for each character: the bytes that continue a UTF-8 character add none.
        if (!inKept || (kept & 0xC0) != 0x80) out += '?';
        inKept = true;
        i += 2;
    }
    return out;
}

} // namespace pdc

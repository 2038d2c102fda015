#pragma once
#include <string>
#include <string_view>

namespace pdc {

// Windows-1252 bytes to UTF-8 (bytes without a character in Windows-1252 map to U+FFFD).
std::string toUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252 bytes; a character that Windows-1252 lacks becomes "?".
std::string fromUtf8(std::string_view utf8);

// The first character of a UTF-8 text that Windows-1252 lacks (an emoji, a Greek letter), as UTF-8; empty
// when every character has its byte. What the files cannot hold is refused with it, never saved as "?".
std::string firstCharacterWithoutByte(std::string_view utf8);

// The message that refuses such a character (utf8, one character), naming its code point:
// Il carattere U+1F600 non si può salvare: ...
std::string characterNotHeldText(std::string_view utf8);

// A source literal (UTF-8) as engine text (Windows-1252): W("zona climatica più fredda").
inline std::string W(std::string_view utf8) {
    return fromUtf8(utf8);
}

} // namespace pdc

#pragma once
#include <string>
#include <string_view>

namespace pdc {

// Windows-1252 bytes to UTF-8 (bytes without a character in Windows-1252 map to U+FFFD).
std::string toUtf8(std::string_view cp1252);

// UTF-8 to Windows-1252 bytes; a character that Windows-1252 lacks becomes "?".
std::string fromUtf8(std::string_view utf8);

// A source literal (UTF-8) as engine text (Windows-1252): W("zona climatica più fredda").
inline std::string W(std::string_view utf8) {
    return fromUtf8(utf8);
}

} // namespace pdc

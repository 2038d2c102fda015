#pragma once
#include <string>
#include <string_view>

namespace pdc {

// Engine text is Windows-1252, yet a file name is kept whole in it whatever its characters: each byte of a
// character that Windows-1252 lacks (or of a name that is not UTF-8 at all) is kept as this byte, which
// Windows-1252 leaves undefined, followed by the byte's two upper-case hex digits. toUtf8 (and so osPath
// and every message) gives the name back byte for byte.
inline constexpr char kNameByte = '\x81';

// A file name as the system gives it (UTF-8 on Linux, or any bytes) as engine text: what opens and saves
// files. Characters of Windows-1252 read as fromUtf8 reads them, so the name shows as typed.
std::string nameFromSystem(std::string_view bytes);

// The text with every character kept by nameFromSystem turned into one "?" (a file name in a text field of
// the project record, or on a printed page, which hold Windows-1252 only).
std::string withoutNameBytes(std::string_view text);

} // namespace pdc

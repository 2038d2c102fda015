#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// Paths inside the engine are Windows-1252 texts like every other text; these helpers turn them into the
// file system's names (UTF-8) when a file is opened.
std::string osPath(std::string_view path);

// True when a regular file exists at path.
bool fileExists(std::string_view path);

// Reads a text file line by line (CRLF and LF endings, a last line without ending too), cuts each line
// at maxLength characters and hands it to onLine with its 1-based number. Throws IoError when the file
// cannot be opened or read.
void forEachLine(std::string_view path, const std::function<void(std::string_view line, long lineNo)>& onLine,
                 std::size_t maxLength = 130);

// The whole content of a file; throws IoError naming the path when it cannot be read.
std::string readFileBytes(std::string_view path);

// Writes the bytes to a temporary file beside path, flushes it and renames it over path, so a failed
// write leaves the previous file intact. Throws IoError naming the path.
void writeFileAtomic(std::string_view path, std::string_view bytes);

// Joins lines with CR LF after each, as the text files of the system are written.
std::string joinCrLf(const std::vector<std::string>& lines);

// The message of an input/output error on path: "ERRORE DI I/O su disco! " + path.
std::string ioErrorText(std::string_view path);

} // namespace pdc

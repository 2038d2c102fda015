#pragma once
#include <string>
#include <string_view>

#include "engine/shell/text_file.h"

namespace pdc {

struct AppState;

// How a file the user names as an output (a report, a chart image or drawing, a list) is saved: the safe
// save, written into a device or a pipe as it stands (an output such as /dev/stdout), and refused before
// anything is written when it names one of the open project's own files (".gen", ".opz", ".par", ".sup")
// or a reference file of the program (a climate file, a catalogue, a stored project, a kept ".bak"). The
// options hold what they check, so they outlive app.
SaveOptions outputSaveOptions(const AppState& app);

// Saves bytes at path with outputSaveOptions; throws IoError naming the path and the cause.
void writeOutputFile(const AppState& app, std::string_view path, std::string_view bytes);

// Why an output at path (engine text) may not be written, in Italian, or empty when it may.
std::string protectedFileReason(const AppState& app, std::string_view path);

} // namespace pdc

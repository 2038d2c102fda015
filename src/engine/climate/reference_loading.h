#pragma once
#include <string>
#include <string_view>

namespace pdc {
struct AppState;

// The folder of the running executable as engine text, absolute and ending with "/". Taken from
// /proc/self/exe; when that cannot be read, from argv0 (made absolute), and last from the current folder.
std::string executableFolder(const char* argv0);

// Start-up loading: sets the start-up values, builds the three data folders under exeFolder, puts the
// default project into the project record, reads every reference file in its fixed order and fills the
// chooser's municipality list. A missing reference file is told through app.messages and loading goes on;
// a missing or unreadable "totaleW.txt" (IoError) or a file longer than its table (RangeError) stops it,
// and the tables keep what was read before.
void loadReferenceData(AppState& app, std::string_view exeFolder);

} // namespace pdc

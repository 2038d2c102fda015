#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/state/project_record.h"

namespace pdc {
struct AppState;

// A companion of a project file: the path without its last 4 characters (whatever they are) + extension
// (".opz", ".sup").
std::string companionPath(std::string_view projectPath, std::string_view extension);

// The record held in a project file; throws IoError naming the file when it is missing, unreadable or
// shorter than 928 bytes, DataError naming the file and the fields when a number is NaN or infinite or an
// index lies beyond its table. Bytes after the first 928 are ignored.
ProjectRecord readProjectFile(std::string_view path);

// What an options file (".opz") holds: the two check-box lines (absent when the file has no such line)
// and the notes, lines 3 on.
struct ProjectOptions {
    std::optional<bool> buildingSheetChecked;
    std::optional<bool> temperatureShiftChecked;
    std::vector<std::string> notes;
};

// Reads an options file (lines cut at 130 characters); a line counts as ticked only when it is exactly
// "1". Throws IoError when the file exists but cannot be read.
ProjectOptions readOptionsFile(std::string_view path);

// What loading a project does with the notes already shown.
enum class NotesOnLoad { Append, Replace };

// Reads the project file at path, its options file and its parameter file (".par": the defaults when
// there is none; each line that cannot be used is told in one message naming the file and the line), then
// reads its building sheet. The file and its
// options are read completely before anything changes, so a missing or short file (IoError naming it)
// leaves the open project, the notes, the check boxes and the file-name edit exactly as they were.
// The notes read are appended to app.ui.notes, or replace them (the windows' "clear, then load").
void loadProject(AppState& app, std::string_view path, NotesOnLoad notes = NotesOnLoad::Append);

// The notes as the options file holds them: a line longer than 130 characters becomes several of at most
// 130, each broken after a blank where the line has one (the blank ends the piece, so nothing is lost), so
// that the reader, which takes 130 characters of a line, gets all of it.
std::vector<std::string> wrapNoteLines(const std::vector<std::string>& notes);

// Writes the 928-byte project record to path and the options file beside it ("1"/"0" for the building
// sheet, "1"/"0" for the temperature shift, then the notes, wrapped at 130 characters; app.ui.notes become
// the lines written) and the parameter file (".par"). Each file is written to a temporary file and
// renamed, so a failed save leaves the previous file intact; the failure is an IoError naming the file.
void saveProject(AppState& app, std::string_view path);

// Writes the stored-projects summary (projects 1 to 6 of the archives folder, side by side) to the report.
// A stored project that is missing or short shows "n.d." in its column.
void printStoredProjectsSummary(AppState& app);

} // namespace pdc

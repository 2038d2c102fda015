#include "engine/project/project_file.h"

#include <array>

#include "engine/building/building_sheet.h"
#include "engine/project/project_checks.h"
#include "engine/shell/errors.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "engine/state/project_parameters.h"

namespace pdc {

std::string companionPath(std::string_view projectPath, std::string_view extension) {
    std::string_view base = projectPath.substr(0, projectPath.size() >= 4 ? projectPath.size() - 4 : 0);
    return std::string(base) + std::string(extension);
}

ProjectRecord readProjectFile(std::string_view path) {
    std::string bytes = readFileBytes(path);
    if (bytes.size() < kProjectRecordSize)
        throw IoError(ioErrorText(path, "file progetto incompleto: meno di 928 byte"));
    ProjectRecord record = decodeProjectRecord(bytes);
    checkProjectRecord(record, path);
    return record;
}

ProjectOptions readOptionsFile(std::string_view path) {
    ProjectOptions options;
    forEachLine(
        path,
        [&](std::string_view line, long lineNo) {
            if (lineNo == 1)
                options.buildingSheetChecked = line == "1";
            else if (lineNo == 2)
                options.temperatureShiftChecked = line == "1";
            else
                options.notes.emplace_back(line);
        },
        kAnyLength); // a note is kept whole, however long
    return options;
}

void loadProject(AppState& app, std::string_view path, NotesOnLoad notes) {
    ProjectRecord record = readProjectFile(path);
    std::string optionsPath = companionPath(path, ".opz");
    std::optional<ProjectOptions> options;
    if (fileExists(optionsPath)) options = readOptionsFile(optionsPath);
    // The parameter file is optional: a project saved before it existed loads with the defaults.
    std::string parametersPath = companionPath(path, ".par");
    ParameterFileRead parameters;
    if (fileExists(parametersPath)) parameters = readParameterFile(parametersPath);

    app.disk.remember(path);
    app.disk.remember(optionsPath);
    app.ui.projectFileEdit = std::string(path);
    app.project = std::move(record);
    // The record names the file it was read from, not the name stored inside it.
    app.project.projectFileName = cut(path, kLineMax);
    if (notes == NotesOnLoad::Replace) app.ui.notes.clear();
    if (options) {
        if (options->buildingSheetChecked) app.ui.buildingSheetChecked = *options->buildingSheetChecked;
        if (options->temperatureShiftChecked)
            app.ui.temperatureShiftChecked = *options->temperatureShiftChecked;
        for (auto& line : options->notes)
            app.ui.notes.push_back(std::move(line));
    }

    app.parameters = parameters.parameters;
    if (!parameters.problems.empty()) {
        std::string text;
        for (const auto& line : parameters.problems)
            text += (text.empty() ? "" : "\n") + line;
        app.messages.show(text);
    }

    buildingSheetLoad(app);
    if (app.ui.buildingSheetChecked) {
        buildingSheetCompute(app);
        app.project.specificDemand = app.project.sheetSpecificDemand;
    }
}

std::vector<std::string> wrapNoteLines(const std::vector<std::string>& notes) {
    std::vector<std::string> out;
    for (const std::string& note : notes) {
        std::string_view rest = note;
        while (rest.size() > kLineMax) {
            // The piece ends with the last blank that keeps it within the limit (the blank stays at its end,
            // so the pieces put together give the note back); a run without blanks is cut at the limit.
            std::size_t blank = rest.substr(0, kLineMax).find_last_of(' ');
            std::size_t take = (blank == std::string_view::npos || blank == 0) ? kLineMax : blank + 1;
            out.emplace_back(rest.substr(0, take));
            rest.remove_prefix(take);
        }
        out.emplace_back(rest);
    }
    return out;
}

void saveProject(AppState& app, std::string_view path) {
    // The notes are saved in lines the reader takes whole, and the window shows them as saved.
    app.ui.notes = wrapNoteLines(app.ui.notes);
    std::vector<std::string> lines;
    lines.reserve(app.ui.notes.size() + 2);
    lines.emplace_back(app.ui.buildingSheetChecked ? "1" : "0");
    lines.emplace_back(app.ui.temperatureShiftChecked ? "1" : "0");
    lines.insert(lines.end(), app.ui.notes.begin(), app.ui.notes.end());
    const std::string optionsPath = companionPath(path, ".opz");
    auto bytes = encodeProjectRecord(app.project);
    // The three files are written beside their places first (a refusal or a full disk leaves all three as
    // they were), then put in place with the project file last: the ".gen" is what makes a project, so a
    // save cut short leaves at most a companion already new beside the previous record.
    PreparedSave record(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    PreparedSave options(optionsPath, joinCrLf(lines));
    PreparedSave parameters(companionPath(path, ".par"), joinCrLf(parameterFileLines(app.parameters)));
    options.commit();
    parameters.commit();
    record.commit();
    app.disk.remember(path);
    app.disk.remember(optionsPath);
}

void printStoredProjectsSummary(AppState& app) {
    constexpr int kProjects = 6;
    constexpr std::size_t kCell = 15;
    constexpr std::size_t kLabel = 10;

    reportLine(app.report, "      Dati files");

    std::array<std::string, 7> rows{std::string(kLabel, ' '),
                                    "selez     ",
                                    "rifer     ",
                                    "GG rif    ",
                                    "GG selez  ",
                                    "GG        ",
                                    "calc GG   "};
    // The temperature-shift flag of a project without its own line 2 is that of the project before it;
    // the first one starts from the check box.
    bool shift = app.ui.temperatureShiftChecked;
    for (int n = 1; n <= kProjects; ++n) {
        std::string name = "progetto_" + std::to_string(n);
        std::string path = app.folders.archivesFolder + name + ".gen";
        rows[0] += padCut(name, kCell);

        std::optional<ProjectRecord> record;
        try {
            record = readProjectFile(path);
            std::string optionsPath = companionPath(path, ".opz");
            if (fileExists(optionsPath)) {
                auto options = readOptionsFile(optionsPath);
                if (options.temperatureShiftChecked) shift = *options.temperatureShiftChecked;
            }
        } catch (const PdcError&) {
            // A stored project that cannot be read does not end the calculation's report.
        }
        if (!record) {
            for (std::size_t r = 1; r < rows.size(); ++r)
                rows[r] += padCut("n.d.", kCell);
            continue;
        }
        rows[1] += padCut(record->selectedLocationName, kCell);
        rows[2] += padCut(record->referenceLocationName, kCell);
        rows[3] += padCut(formatInt(record->referenceDegreeDays, 4), kCell);
        rows[4] += padCut(formatInt(record->selectedDegreeDays, 4), kCell);
        rows[5] += padCut(formatReal(record->degreeDays, 4, 0), kCell);
        rows[6] += padCut(shift ? " TEMP" : " GRAD", kCell);
    }
    for (const auto& row : rows)
        reportLine(app.report, row);
}

} // namespace pdc

#include "cli/batch.h"

#include <filesystem>
#include <iostream>
#include <unordered_map>
#include <unordered_set>

#include "engine/calculation/variations.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/platform.h"
#include "engine/shell/text.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "engine/state/output_files.h"

namespace pdc {

bool readProjectList(const std::string& listFile, std::vector<BatchProject>& projects, std::string& error) {
    std::string bytes;
    try {
        bytes = readFileBytes(nameFromSystem(listFile));
    } catch (const IoError& e) {
        // The cause (a folder, no permission, a loop of links...) as the reading found it.
        error = "l'elenco non si legge: " + toUtf8(e.what());
        return false;
    }
    const std::filesystem::path list = os::fsPath(nameFromSystem(listFile));
    const std::filesystem::path folder = list.parent_path();
    const std::string name = toUtf8(os::fromFsPath(list.filename()));
    // Every line is read whole, however long, so that each is told with its own number.
    forEachLineOf(
        bytes,
        [&](std::string_view text, long n) {
            std::string line(text);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.pop_back();
            std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos) return;
            std::filesystem::path p = os::fsPath(nameFromSystem(line.substr(start)));
            if (p.is_relative() && !folder.empty()) p = folder / p;
            projects.push_back({os::fromFsPath(p), name + ", riga " + std::to_string(n)});
        },
        kAnyLength);
    return true;
}

std::vector<std::string> batchOutputNames(const std::vector<BatchProject>& projects, const std::string& ext) {
    std::vector<std::string> names;
    names.reserve(projects.size());
    std::unordered_set<std::string>
        taken; // upper case: names that differ only in case are one file elsewhere
    // For each stem, the number its next copy tries first: every number below it is taken already (a name,
    // once taken, stays taken), so a list of one name repeated costs one probe per entry, not one per copy.
    std::unordered_map<std::string, int> nextNumber;
    for (const BatchProject& p : projects) {
        std::string stem = toUtf8(os::fromFsPath(os::fsPath(p.path).stem()));
        if (stem.empty()) stem = "progetto";
        std::string name = stem + "." + ext;
        if (taken.count(toUpperAscii(name)) != 0) {
            int& k = nextNumber.try_emplace(toUpperAscii(stem), 2).first->second;
            do
                name = stem + "_" + std::to_string(k++) + "." + ext;
            while (taken.count(toUpperAscii(name)) != 0);
        }
        taken.insert(toUpperAscii(name));
        names.push_back(name);
    }
    return names;
}

std::size_t runBatch(const AppState& base, const std::vector<BatchProject>& projects,
                     const std::string& outputFolder, const std::string& ext,
                     const std::function<std::string(AppState&, const std::string& project,
                                                     const std::string& outputName)>& calculate) {
    std::vector<std::string> names = batchOutputNames(projects, ext);
    std::string folder = outputFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::vector<VariationOutcome> outcomes =
        calculateVariations(base, projects.size(), [&](AppState& app, std::size_t i) {
            std::string bytes = calculate(app, projects[i].path, names[i]);
            writeOutputFile(app, nameFromSystem(folder + names[i]), bytes);
        });
    std::size_t failed = 0;
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const VariationOutcome& o = outcomes[i];
        std::string who = "brenvik-calcola: " + projects[i].origin + ": " + toUtf8(projects[i].path) + ": ";
        for (const std::string& m : o.messages)
            std::cerr << who << toUtf8(m) << "\n";
        if (!o.ok) {
            ++failed;
            std::cerr << who << toUtf8(o.error) << "\n";
        }
    }
    return failed;
}

} // namespace pdc

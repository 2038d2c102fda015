#include "engine/state/output_files.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/text.h"
#include "engine/state/app_state.h"

namespace pdc {

namespace {

// The files the program reads from its data folders (upper case, as names are compared).
constexpr std::array<std::string_view, 12> kReferenceNames = {
    "TOTALEW.TXT",       "PROVINCE.CSV",       "DATICLIMATICICOMUNI.CSV",
    "VALORI_BASE3.CSV",  "IMMAGINE2.BMP",      "SEMPLIFICATO_NUOVO.CSV",
    "ONOFFINVERTER.CSV", "ONOFFINVERTER2.CSV", "MATERIALI.CSV",
    "PARETIP.CSV",       "DATI_EN14825.CSV",   "FILEPARETICSV.CSV"};

// True for a name the program reads or keeps in a data folder: a reference file, a stored project's file
// ("progetto_" + number + any extension) or a copy kept as ".bak".
bool referenceName(std::string_view name) {
    const std::string upper = toUpperAscii(name);
    if (std::find(kReferenceNames.begin(), kReferenceNames.end(), upper) != kReferenceNames.end())
        return upper != "FILEPARETICSV.CSV"; // the building sheet's copy is an output itself
    if (upper.ends_with(".BAK")) return true;
    constexpr std::string_view head = "PROGETTO_";
    if (!upper.starts_with(head)) return false;
    std::size_t k = head.size();
    while (k < upper.size() && upper[k] >= '0' && upper[k] <= '9')
        ++k;
    return k > head.size() && k < upper.size() && upper[k] == '.';
}

std::string folderOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string("./") : std::string(path.substr(0, slash + 1));
}

std::string nameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// What an output is checked against, copied from the state when the options are made.
struct Protected {
    std::vector<std::string> projectFiles; // the open project's own files
    std::vector<std::string> dataFolders;  // folders whose reference files are kept

    std::string reason(std::string_view path) const {
        for (const std::string& f : projectFiles)
            if (sameFile(path, f)) return W("è un file del progetto aperto (") + nameOf(f) + ")";
        const std::string folder = folderOf(path), name = nameOf(path);
        if (referenceName(name))
            for (const std::string& d : dataFolders)
                if (sameFile(folder, d)) return W("è un file di riferimento del programma (") + name + ")";
        return {};
    }
};

Protected protectedOf(const AppState& app) {
    Protected p;
    const std::string& project = app.project.projectFileName;
    if (project.size() > 4) {
        p.projectFiles.push_back(project);
        const std::string base = project.substr(0, project.size() - 4);
        for (const char* ext : {".gen", ".opz", ".par", ".sup"})
            p.projectFiles.push_back(base + ext);
    }
    for (const std::string* folder : {&app.folders.archivesFolder, &app.folders.shippedArchivesFolder})
        if (!folder->empty()) p.dataFolders.push_back(*folder);
    return p;
}

} // namespace

std::string protectedFileReason(const AppState& app, std::string_view path) {
    return protectedOf(app).reason(path);
}

SaveOptions outputSaveOptions(const AppState& app) {
    SaveOptions options;
    options.intoDeviceOrPipe = true;
    auto shielded = std::make_shared<Protected>(protectedOf(app));
    // The file at the end of the links is what would be replaced.
    options.refusal = [shielded](const std::string& target) { return shielded->reason(target); };
    return options;
}

void writeOutputFile(const AppState& app, std::string_view path, std::string_view bytes) {
    writeFileAtomic(path, bytes, outputSaveOptions(app));
}

} // namespace pdc

// Chart images (PNG, PDF) are drawn by a module of their own, loaded only when an image is asked for: the
// command line itself does not need Qt and starts without loading it.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/chart_image_call.h"
#include "cli/chart_images.h"
#include "engine/output/graph_window.h"
#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "engine/shell/file_name.h"
#include "engine/shell/platform.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "engine/state/output_files.h"

namespace pdc {

namespace {

// Where the module stands: beside the program (in a build), or in lib/brenvik/moduli beside bin/
// (installed; lib/brenvik in earlier packages).
std::vector<std::string> moduleCandidates() {
    std::string exe = os::executablePath();
    std::string dir;
    if (exe.empty()) {
        std::error_code ec;
        dir = os::fromFsPath(std::filesystem::current_path(ec));
    } else {
        dir = os::folderOf(exe);
    }
    const std::string name = os::moduleFileName(kChartImageModule);
    return {dir + "/" + name, os::folderOf(dir) + "/lib/brenvik/moduli/" + name,
            os::folderOf(dir) + "/lib/brenvik/" + name};
}

using Entry = int (*)(ChartImageCall*);

// The module's entry, loaded once; null with the reason in error when the module is missing or unusable.
Entry moduleEntry(std::string& error) {
    static Entry entry = nullptr;
    static std::string reason;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::string looked;
        for (const std::string& path : moduleCandidates()) {
            if (fileKind(path) == FileKind::missing) {
                looked += (looked.empty() ? "" : " o ") + toUtf8(path);
                continue;
            }
            std::string why;
            void* module = os::loadModule(path, why);
            if (module == nullptr) {
                reason = "impossibile caricare il modulo dei grafici " + toUtf8(path) + ": " + toUtf8(why);
                break;
            }
            entry = reinterpret_cast<Entry>(os::moduleEntry(module, kChartImageEntry));
            if (entry == nullptr)
                reason = "il modulo dei grafici " + toUtf8(path) + " non è di questa versione del programma";
            break;
        }
        if (entry == nullptr && reason.empty())
            reason = "immagini PNG e PDF dei grafici non disponibili: manca il modulo dei grafici (" +
                     looked + ")";
    }
    error = reason;
    return entry;
}

bool drawImage(AppState& app, const std::string& path, ChartImageKind kind, std::string& error) {
    Entry entry = moduleEntry(error);
    if (entry == nullptr) return false;
    ChartImageCall call;
    call.stateSize = sizeof(AppState);
    call.app = &app;
    call.kind = kind;
    call.paintWindow = &paintGraphWindow;
    call.print = &printChart;
    if (entry(&call) != 0) {
        error = call.error;
        return false;
    }
    // The image is saved as every file is: through a temporary file, refused over the project's own files.
    try {
        writeOutputFile(app, nameFromSystem(path), call.bytes);
    } catch (const IoError& e) {
        error = toUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace

bool writeChartPng(AppState& app, const std::string& path, std::string& error) {
    return drawImage(app, path, ChartImageKind::png, error);
}

bool writeChartPdf(AppState& app, const std::string& path, std::string& error) {
    return drawImage(app, path, ChartImageKind::pdf, error);
}

} // namespace pdc

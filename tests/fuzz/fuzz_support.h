#pragma once
// What every fuzz target shares: one application state for the whole run (building it costs far more than
// one reading of a file), a scratch data folder of its own, and the fixture files the readers need around
// the one under test.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/shell/errors.h"
#include "engine/state/app_state.h"

namespace pdc::fuzz {

// A sink that keeps nothing: a run shows millions of messages.
class QuietMessages : public Messages {
  public:
    void show(std::string_view text) override { shown += text.size(); }
    std::size_t shown = 0;
};

struct World {
    QuietMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
    std::string folder; // the scratch archives folder, ending with "/"

    World() {
        char name[] = "/tmp/brenvik_fuzz_XXXXXX";
        const char* made = ::mkdtemp(name);
        if (!made) std::abort();
        folder = std::string(made) + "/";
        app->folders.archivesFolder = folder;
        app->folders.projectsFolder = folder;
        app->folders.documentationFolder = folder;
    }
    ~World() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string path(std::string_view name) const { return folder + std::string(name); }

    // Writes bytes as the file name of the scratch folder.
    void put(std::string_view name, std::string_view bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Copies a file of the fixture archive into the scratch folder.
    void fixture(std::string_view name) const {
        std::filesystem::copy_file(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc" /
                                       std::string(name),
                                   path(name), std::filesystem::copy_options::overwrite_existing);
    }
};

inline World& world() {
    static World w;
    return w;
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A failure the system expects and tells the user (a bad file, a failed save) ends one input; anything else
// (a library exception, a crash) is a fault the fuzzer reports.
template <typename F> void expected(F f) {
    try {
        f();
    } catch (const PdcError&) {
    }
}

// A property that must hold: its failure aborts, so the fuzzer keeps the input.
inline void require(bool ok) {
    if (!ok) std::abort();
}

} // namespace pdc::fuzz

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/state/app_state.h"

namespace pdc::testing {

// The folder of the small catalogue files, ending with a separator as the archives folder does.
inline std::string fixtureArchives() {
    return std::string(PDC_FIXTURES_DIR) + "/archivi_pdc/";
}

// A folder of its own under the system's temporary folder, removed at the end of the test.
struct TempFolder {
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("pdc_heatpump_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // The folder as an archives folder (with the trailing separator).
    std::string archives() const { return path.generic_string() + "/"; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path / name, std::ios::binary);
        out << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path path;
};

// A fresh state. By default its archives folder is a private copy of the small catalogue files, so that
// saving from a test never touches the fixtures; or the given folder.
struct TestApp {
    TestApp() : app(std::make_unique<AppState>(messages)) {
        for (const auto& entry : std::filesystem::directory_iterator(fixtureArchives()))
            if (entry.is_regular_file() && entry.path().filename() != "totaleW.txt")
                std::filesystem::copy_file(entry.path(), own.path / entry.path().filename());
        app->folders.archivesFolder = own.archives();
    }
    explicit TestApp(const std::string& archives) : app(std::make_unique<AppState>(messages)) {
        app->folders.archivesFolder = archives;
    }
    TempFolder own;
    RecordingMessages messages;
    std::unique_ptr<AppState> app;
};

} // namespace pdc::testing

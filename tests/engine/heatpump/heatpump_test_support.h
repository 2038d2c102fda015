#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app_state.h"

namespace pdc::testing {

// The folder of the small catalogue files, ending with a separator as the archives folder does.
inline std::string fixtureArchives() { return std::string(PDC_FIXTURES_DIR) + "/archivi_pdc/"; }

// A fresh state whose archives folder is the given folder.
struct TestApp {
    explicit TestApp(const std::string& archives = fixtureArchives()) : app(std::make_unique<AppState>(messages)) {
        app->folders.archivesFolder = archives;
    }
    RecordingMessages messages;
    std::unique_ptr<AppState> app;
};

// A folder of its own under the system's temporary folder, removed at the end of the test.
struct TempFolder {
    TempFolder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("pdc_heatpump_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // The folder as an archives folder (with the trailing separator).
    std::string archives() const { return path.string() + "/"; }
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

} // namespace pdc::testing

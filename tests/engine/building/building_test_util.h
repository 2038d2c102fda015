/*
 * Gives a test its own application state and a throwaway folder to read and write catalogue files
 * in. Files put there by write or copyFixture are found by the engine through the two folder
 * settings, and read returns what a save left behind. Messages the engine shows are kept in
 * messages, where tests inspect them.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"

namespace pdc::test {

// A fresh application state whose archives and projects folders are one empty temporary folder, removed
// afterwards.
struct BuildingFixture {
    RecordingMessages messages;
    // Built from messages, so messages must stay declared above it: members are constructed in
    // that order and destroyed in reverse.
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
    std::filesystem::path dir;

    BuildingFixture() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() /
              ("pdc_building_" + std::to_string(rd()) + "_" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        app->folders.archivesFolder = dir.generic_string() + "/";
        app->folders.projectsFolder = dir.generic_string() + "/";
    }
    ~BuildingFixture() {
        // The error_code form reports a failed removal without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return (dir / name).generic_string(); }

    // Copies a file of tests/fixtures/archivi_pdc into the archives folder.
    void copyFixture(const std::string& name) const {
        std::filesystem::copy_file(std::filesystem::path(PDC_FIXTURES_DIR) / "archivi_pdc" / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    void write(const std::string& name, const std::string& bytes) const {
        writeFileAtomic(path(name), bytes);
    }
    std::string read(const std::string& name) const { return readFileBytes(path(name)); }
};

} // namespace pdc::test

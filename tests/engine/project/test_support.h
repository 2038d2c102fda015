#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/shell/platform.h"
#include "engine/state/app_state.h"
#include "engine/state/project_record.h"

namespace pdc::test {

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("pdc_project_") + (info ? info->name() : "x") + "_" +
                           std::to_string(pdc::os::processId()) + "_" + std::to_string(counter++);
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A path inside the folder, as engine text (ASCII, so no conversion is needed).
    std::string file(const std::string& name) const { return (path_ / name).generic_string(); }
    // The folder with a trailing separator, as the data folders are held.
    std::string folder() const { return path_.generic_string() + "/"; }

  private:
    std::filesystem::path path_;
};

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeText(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::string recordBytes(const ProjectRecord& r) {
    auto b = encodeProjectRecord(r);
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

// An application with its own messages sink.
struct TestApp {
    RecordingMessages messages;
    std::unique_ptr<AppState> app = std::make_unique<AppState>(messages);
    AppState& operator*() { return *app; }
    AppState* operator->() { return app.get(); }
};

} // namespace pdc::test

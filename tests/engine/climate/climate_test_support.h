#pragma once
// Helpers of the climate tests: a scratch folder per test and the synthetic hourly year of the fixture.
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/shell/platform.h"
#include "fixtures/fixture_recipes.h"

namespace pdc::testing {

using fixtures::syntheticTemperature;
using fixtures::syntheticTenths;

// A fresh empty folder under the system's temporary folder, removed with the object.
class ScratchFolder {
  public:
    ScratchFolder() {
        static std::atomic<int> serial{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pdc_climate_" + std::to_string(pdc::os::processId()) + "_" + std::to_string(serial++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder with a trailing "/", as the loader wants the executable's folder.
    std::string folder() const { return path_.generic_string() + "/"; }

    // Writes bytes to folder + relative path, creating sub-folders.
    std::string write(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary);
        out << bytes;
        return p.generic_string();
    }

  private:
    std::filesystem::path path_;
};

} // namespace pdc::testing

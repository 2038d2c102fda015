#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/output/recording_canvas.h"
#include "engine/shell/platform.h"
#include "engine/state/app_state.h"

namespace pdc::test {

// A fresh application whose screen is width x height pixels.
inline std::unique_ptr<AppState> appWithScreen(RecordingMessages& m, int width, int height) {
    auto app = std::make_unique<AppState>(m);
    app->charts.screenWidth = width;
    app->charts.screenHeight = height;
    return app;
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class OutputTempDir {
  public:
    OutputTempDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("pdc_output_" + std::to_string(pdc::os::processId()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~OutputTempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return (path_ / name).generic_string(); }

  private:
    std::filesystem::path path_;
};

// Every coordinate of every item is a finite number.
inline bool allFinite(const RecordingCanvas& c) {
    for (const auto& i : c.items)
        if (!std::isfinite(i.x1) || !std::isfinite(i.y1) || !std::isfinite(i.x2) || !std::isfinite(i.y2))
            return false;
    return true;
}

// One DXF entity read back from the group codes of a file: its type and its (code, value) pairs.
struct DxfEntity {
    std::string type;
    std::vector<std::pair<std::string, std::string>> groups;
    std::string value(const std::string& code) const {
        for (const auto& g : groups)
            if (g.first == code) return g.second;
        return {};
    }
};

// Reads a DXF file of the plot layer as pairs of lines (group code, value), independently of the writer:
// the entities between "ENTITIES" and "ENDSEC". Fails the test when the structure is broken.
inline std::vector<DxfEntity> readDxfEntities(const std::string& bytes) {
    std::vector<std::string> lines;
    std::string cur;
    for (char ch : bytes) {
        if (ch == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    EXPECT_TRUE(cur.empty()) << "last line without end";
    std::vector<DxfEntity> out;
    EXPECT_GE(lines.size(), 7u);
    if (lines.size() < 7) return out;
    EXPECT_EQ(lines[0], "  0");
    EXPECT_EQ(lines[1], "SECTION");
    EXPECT_EQ(lines[2], "  2");
    // The header section, when there is one, comes first; the entities follow it.
    std::size_t first = 3;
    if (lines[3] == "HEADER") {
        while (first + 1 < lines.size() && !(lines[first] == "ENDSEC" && lines[first - 1] == "  0"))
            first += 2;
        EXPECT_EQ(lines[first + 1], "  0");
        EXPECT_EQ(lines[first + 2], "SECTION");
        EXPECT_EQ(lines[first + 3], "  2");
        first += 4;
    }
    EXPECT_EQ(lines[first], "ENTITIES");
    EXPECT_EQ(lines[lines.size() - 1], "EOF");
    EXPECT_EQ(lines[lines.size() - 2], "  0");
    EXPECT_EQ(lines[lines.size() - 3], "ENDSEC");
    // After the section's name: pairs (code, value); code 0 starts an entity.
    EXPECT_EQ((lines.size() - first - 1) % 2, 0u) << "group codes and values must pair up";
    for (std::size_t i = first + 1; i + 1 < lines.size(); i += 2) {
        const std::string& code = lines[i];
        const std::string& value = lines[i + 1];
        if (code == "  0") {
            if (value == "ENDSEC") break;
            out.push_back(DxfEntity{value, {}});
        } else {
            EXPECT_FALSE(out.empty()) << "group before the first entity";
            if (!out.empty()) out.back().groups.emplace_back(code, value);
        }
    }
    return out;
}

} // namespace pdc::test

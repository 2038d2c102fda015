#pragma once
// brenvik-calcola run as a user runs it, in a scratch folder holding a copy of the fixture archive.
#include <gtest/gtest.h>

#include "engine/shell/platform.h"
#include "test_system.h"
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A scratch folder holding a copy of the fixture archive as archivi_pdc/.
class CliTest : public ::testing::Test {
  public:
    void SetUp() override {
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("brenvik_cli_" + std::to_string(pdc::os::processId()) + "_" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(PDC_FIXTURES_DIR) / "archivi_pdc", dir / "archivi_pdc",
                 fs::copy_options::recursive);
        project = dir / "archivi_pdc" / "progetto_1.gen";
    }
    void TearDown() override {
        // Folders a test made read-only are opened again so that everything can go.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory() && !it->is_symlink())
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    static std::string quote(const std::string& s) {
        std::string q = "'";
        for (char c : s)
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }

    // The shell command that runs the program with the arguments (and --dati pointing at the scratch folder
    // unless told otherwise), its output going to the files named.
    std::string command(const std::vector<std::string>& args, bool withData, const fs::path& out,
                        const fs::path& err) const {
        std::string cmd = quote(PDC_CLI_EXE);
        if (withData) cmd += " --dati " + quote(dir.generic_string());
        for (const auto& a : args)
            cmd += " " + quote(a);
        return cmd + " >" + quote(out.generic_string()) + " 2>" + quote(err.generic_string()) + " </dev/null";
    }

    // Runs the program with the arguments (and --dati pointing at the scratch folder unless told otherwise).
    Result run(const std::vector<std::string>& args, bool withData = true) {
        std::vector<std::string> all;
        if (withData) all = {"--dati", dir.generic_string()};
        all.insert(all.end(), args.begin(), args.end());
        Result r;
        r.status = pdc::test::runProgram(PDC_CLI_EXE, all, dir / "stdout", dir / "stderr");
        r.out = readAll(dir / "stdout");
        r.err = readAll(dir / "stderr");
        return r;
    }

    fs::path dir;
    fs::path project;
};

} // namespace cli_test

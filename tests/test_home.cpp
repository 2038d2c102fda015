// Linked into every test program: the program runs with a home of its own under the temporary folder
// (HOME and the XDG folders pointing into it), so that no test, and no program a test starts, ever reads
// or writes the home of whoever runs the tests. The folder is removed when the program ends.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TestHome {
  public:
    TestHome() {
        std::error_code ec;
        dir_ = std::filesystem::temp_directory_path(ec) / ("brenvik_test_home_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_, ec);
        const std::string home = dir_.string();
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
    }
    ~TestHome() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    std::filesystem::path dir_;
};

const TestHome testHome;

} // namespace

// Linked into every test program: the program runs with a home of its own under the temporary folder
// (HOME and the XDG folders pointing into it), so that no test, and no program a test starts, ever reads
// or writes the home of whoever runs the tests. The folder is removed when the program ends. (On Windows
// the user's folders are those of the test run's own scratch wine prefix.)
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/shell/platform.h"

namespace {

class TestHome {
  public:
    TestHome() {
        std::error_code ec;
        dir_ = std::filesystem::temp_directory_path(ec) /
               ("brenvik_test_home_" + std::to_string(pdc::os::processId()));
        std::filesystem::create_directories(dir_, ec);
        const std::string home = pdc::os::fromFsPath(dir_);
        pdc::os::setEnvironment("HOME", home);
        pdc::os::setEnvironment("XDG_DATA_HOME", home + "/.local/share");
        pdc::os::setEnvironment("XDG_CONFIG_HOME", home + "/.config");
        pdc::os::setEnvironment("XDG_CACHE_HOME", home + "/.cache");
        pdc::os::unsetEnvironment("XDG_DOCUMENTS_DIR");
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

#pragma once
// The C library's locale set, for a test's scope, to an Italian one, whose decimal separator is a comma: the
// windows' toolkit sets the user's locale at start, so the engine's numbers must read and write the same
// under it. An installed Italian locale is used, or one made with localedef in a temporary folder.

#include "engine/shell/platform.h"
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace pdc::test {

class CommaLocale {
  public:
    CommaLocale() {
        const char* current = std::setlocale(LC_ALL, nullptr);
        previous_ = current ? current : "C";
        for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "it_IT"})
            if (std::setlocale(LC_ALL, name) && commaIsTheSeparator()) return;
        // None installed: made from the system's locale sources, when it has them.
        made_ =
            std::filesystem::temp_directory_path() / ("pdc_locale_" + std::to_string(pdc::os::processId()));
        std::filesystem::create_directories(made_);
        const std::string make =
            "localedef -i it_IT -f UTF-8 '" + (made_ / "it_IT.UTF-8").generic_string() + "' > /dev/null 2>&1";
        if (std::system(make.c_str()) == 0) {
            pdc::os::setEnvironment("LOCPATH", pdc::os::fromFsPath(made_));
            locpathSet_ = true;
            if (std::setlocale(LC_ALL, "it_IT.UTF-8") && commaIsTheSeparator()) return;
        }
        std::setlocale(LC_ALL, previous_.c_str());
        active_ = false;
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, previous_.c_str());
        if (locpathSet_) pdc::os::unsetEnvironment("LOCPATH");
        if (!made_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(made_, ec);
        }
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    // False when no Italian locale could be set (the test is then skipped).
    bool active() const { return active_; }

  private:
    static bool commaIsTheSeparator() {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        return std::string(text) == "1,5";
    }
    std::string previous_;
    std::filesystem::path made_;
    bool active_ = true;
    bool locpathSet_ = false;
};

} // namespace pdc::test

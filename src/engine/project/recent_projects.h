#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// The projects last opened or saved ("Progetti recenti"), most recent first, each once, at most eight.
class RecentProjects {
  public:
    static constexpr std::size_t kMost = 8;

    // The project at path becomes the most recent (moved to the front when already listed); the ninth
    // leaves the list.
    void add(std::string_view path);
    // The project leaves the list (its file is gone).
    void remove(std::string_view path);
    // The list as the user's settings held it: empty entries and repeats dropped, cut to eight.
    void setPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& paths() const { return paths_; }
    // The menu entries: "1 villa.GEN  (folder)", numbered from 1.
    std::vector<std::string> menuLines() const;

  private:
    std::vector<std::string> paths_;
};

} // namespace pdc

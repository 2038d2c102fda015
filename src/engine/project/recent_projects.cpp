/*
 * Keeps a list of distinct, non-empty paths, newest first, and builds the numbered menu texts from
 * it. Paths are compared as exact text, so two spellings of one file count as two entries.
 */
#include "engine/project/recent_projects.h"

#include <algorithm>

#include "engine/shell/questions.h"

namespace pdc {

void RecentProjects::add(std::string_view path) {
    if (path.empty()) return;
    // Removing the path first turns a repeat into a move to the front; the list then grows by at
    // most one, and the cut below drops only the oldest.
    remove(path);
    paths_.insert(paths_.begin(), std::string(path));
    if (paths_.size() > kMost) paths_.resize(kMost);
}

void RecentProjects::remove(std::string_view path) {
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
}

void RecentProjects::setPaths(const std::vector<std::string>& paths) {
    paths_.clear();
    for (const std::string& p : paths) {
        if (p.empty() || std::find(paths_.begin(), paths_.end(), p) != paths_.end()) continue;
        paths_.push_back(p);
        if (paths_.size() == kMost) break;
    }
}

std::vector<std::string> RecentProjects::menuLines() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const std::string& p = paths_[i];
        std::string name = fileNameOf(p);
        std::string folder = p.substr(0, p.size() - name.size());
        // The closing separator is dropped except when it is the whole folder, so "/villa.GEN"
        // still shows "(/)".
        if (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
        lines.push_back(std::to_string(i + 1) + " " + name + (folder.empty() ? "" : "  (" + folder + ")"));
    }
    return lines;
}

} // namespace pdc

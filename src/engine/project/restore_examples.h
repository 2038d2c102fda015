#pragma once
#include <string>
#include <vector>

namespace pdc {
struct AppState;

// What "Ripristina esempi" did: the stored projects put back as shipped, and what the user is told.
struct RestoredExamples {
    std::vector<int> restored; // numbers 1..8, in the order asked
    std::string message;
};

// Puts stored projects back (numbers 1..8) from the copies that ship with the program, which are only
// read. Where the archives in use are the shipped ones themselves (a build, or "--dati") there is nothing
// to put them back from: nothing is done and the message says so. A copy that fails stops there; the
// message names it after the projects already put back.
RestoredExamples restoreStoredExamples(const AppState& app, const std::vector<int>& numbers);

} // namespace pdc

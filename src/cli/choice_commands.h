#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pdc::cli {

// The heat-pump choice commands of brenvik-calcola:
//   --verifica-scop FILE.csv [-o OUT]   EN 14825 SCOPon recomputed for every row of a Keymark export
//   --classifica [--dati DIR] [-o OUT.csv|.txt] [PROGETTO.gen]   the catalogue ranked for a project
// When args hold one of them, runs it and returns the exit status (0 done, 1 a file missing or unreadable,
// 2 a wrong command line); otherwise returns nothing and the normal calculation goes on.
std::optional<int> runChoiceCommand(const std::vector<std::string>& args, const char* argv0);

// Help lines of the two commands, in the style of the program's help.
const char* choiceCommandsUsage();

} // namespace pdc::cli

#pragma once
// What the tests ask of the system beyond the program's own layer (engine/shell/platform.h): starting a
// program as a user starts it. test_system_posix.cpp and test_system_windows.cpp hold the two forms.
#include <filesystem>
#include <string>
#include <vector>

namespace pdc::test {

// Runs program with the arguments (UTF-8, no shell in between), standard input empty, standard output and
// error into the files named (none: thrown away); waits for it and returns its exit status, or -1 when it
// could not start or did not end by itself.
int runProgram(const std::string& program, const std::vector<std::string>& args,
               const std::filesystem::path& out = {}, const std::filesystem::path& err = {});

// True where a folder without write permission refuses new files (POSIX); Windows has no such folders.
bool foldersCanBeReadOnly();

} // namespace pdc::test

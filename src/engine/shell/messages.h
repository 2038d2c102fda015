#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdc {

// Where expected conditions are told to the user (a message box in the program, standard error in the
// command line, a list in the tests). Texts are Windows-1252 bytes.
class Messages {
public:
    virtual ~Messages() = default;
    virtual void show(std::string_view text) = 0;
    // A failure that aborted the current action (the general error handler); shown like any message
    // unless the sink marks errors apart.
    virtual void showError(std::string_view text) { show(text); }
};

// Keeps every message shown, for tests and for headless runs that report them later.
class RecordingMessages : public Messages {
public:
    void show(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// Prints each message on standard error, as UTF-8.
class StderrMessages : public Messages {
public:
    void show(std::string_view text) override;
};

} // namespace pdc

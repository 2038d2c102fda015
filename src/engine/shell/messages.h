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
    // Asks a question with buttons (their captions, e.g. "Salva", "Non salvare", "Annulla") and returns the
    // index of the button chosen. A sink that cannot ask tells the question and answers with the last
    // button, which every question makes the one that changes nothing.
    virtual std::size_t ask(std::string_view text, const std::vector<std::string>& buttons) {
        show(text);
        return buttons.empty() ? 0 : buttons.size() - 1;
    }
};

// Keeps every message shown, for tests and for headless runs that report them later.
class RecordingMessages : public Messages {
  public:
    void show(std::string_view text) override { texts.emplace_back(text); }
    // The question is kept with the texts; the answer is the next of answers (button captions), or the
    // last button when none is left.
    std::size_t ask(std::string_view text, const std::vector<std::string>& buttons) override {
        texts.emplace_back(text);
        if (answers.empty()) return buttons.empty() ? 0 : buttons.size() - 1;
        std::string answer = answers.front();
        answers.erase(answers.begin());
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == answer) return i;
        return buttons.empty() ? 0 : buttons.size() - 1;
    }
    std::vector<std::string> texts;
    std::vector<std::string> answers;
};

// Prints each message on standard error, as UTF-8.
class StderrMessages : public Messages {
  public:
    void show(std::string_view text) override;
};

} // namespace pdc

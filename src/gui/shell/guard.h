#pragma once
#include <QApplication>
#include <exception>
#include <utility>

#include "engine/shell/messages.h"

namespace pdc::gui {

// Shows the message of a failure that aborted an event handler (the general error handler).
void showFailure(pdc::Messages& messages, const std::exception* failure);

// Runs one event handler; a failure shows its message and the program goes on with the stores as they were
// left. Every handler of every window runs inside it.
template <class F> void guarded(pdc::Messages& messages, F&& handler) {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& e) {
        showFailure(messages, &e);
    } catch (...) {
        showFailure(messages, nullptr);
    }
}

// The application object: a failure that escapes an event handler anyway is shown instead of ending the
// program.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    void setMessages(pdc::Messages* messages) { messages_ = messages; }
    bool notify(QObject* receiver, QEvent* event) override;

  private:
    pdc::Messages* messages_ = nullptr;
};

} // namespace pdc::gui

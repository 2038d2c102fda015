/*
 * Turns exceptions that escape event handlers into error messages, so that they do not unwind into
 * Qt's event loop.
 */
#include "gui/shell/guard.h"

#include <cstdio>

#include "engine/shell/encoding.h"

namespace pdc::gui {

void showFailure(pdc::Messages& messages, const std::exception* failure) {
    std::string text = failure ? std::string(failure->what()) : pdc::W("Errore imprevisto");
    if (text.empty()) text = pdc::W("Errore imprevisto");
    messages.showError(text);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // Until setMessages() gives a target, the text goes to stderr as UTF-8.
        if (messages_)
            showFailure(*messages_, &e);
        else
            std::fprintf(stderr, "%s\n", pdc::toUtf8(e.what()).c_str());
    } catch (...) {
        if (messages_) showFailure(*messages_, nullptr);
    }
    // After a failure the event is reported as not handled.
    return false;
}

} // namespace pdc::gui

#pragma once
#include "engine/shell/messages.h"

namespace pdc::gui {

// Messages shown in message boxes over the active window, titled with the application's title.
class BoxMessages : public pdc::Messages {
  public:
    void show(std::string_view text) override;
    void showError(std::string_view text) override;
    // A question box with one button per caption; Enter, Esc and the close button choose the last one, the
    // one that changes nothing.
    std::size_t ask(std::string_view text, const std::vector<std::string>& buttons) override;
};

} // namespace pdc::gui

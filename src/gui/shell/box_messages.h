#pragma once
#include "shell/messages.h"

namespace pdc::gui {

// Messages shown in message boxes over the active window, titled with the application's title.
class BoxMessages : public pdc::Messages {
public:
    void show(std::string_view text) override;
    void showError(std::string_view text) override;
};

} // namespace pdc::gui

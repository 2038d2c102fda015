#pragma once
#include "engine/building/window_host.h"

class QWidget;

namespace pdc::gui {
struct Gui;

// What the building windows open over themselves: the report window, the documentation viewer and the
// printer set-up, each modal over the window that asked.
class BuildingHost : public pdc::BuildingWindowHost {
  public:
    BuildingHost(Gui& gui, QWidget* owner) : gui_(gui), owner_(owner) {}
    void showReport() override;
    void showDocumentation() override;
    void showPrinterSetup() override;

  private:
    Gui& gui_;
    QWidget* owner_;
};

} // namespace pdc::gui

#pragma once

namespace pdc {

// What the building windows open over themselves: the report window, the documentation viewer (at
// app.ui.helpTopic) and the printer set-up dialog. The Qt windows implement it; the defaults open nothing.
class BuildingWindowHost {
  public:
    virtual ~BuildingWindowHost() = default;
    virtual void showReport() {}
    virtual void showDocumentation() {}
    virtual void showPrinterSetup() {}
};

} // namespace pdc

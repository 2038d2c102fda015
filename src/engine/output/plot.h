#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/output/canvas.h"
#include "engine/output/dxf.h"
#include "engine/state/chart_store.h"

namespace pdc {
struct AppState;

// The plot layer: drawing primitives in world or device coordinates, mapped to the device of the plot
// (the graph window's canvas, a printer page, or a DXF file). One plot is drawn with one Plotter:
// plotOpen, the chart routine's drawing, plotClose. Its state lives in app.charts.plot, so the DXF
// entity numbers count on from one plot to the next.
class Plotter {
  public:
    // A plot on the screen or the printer draws on canvas; a plot into a DXF file writes dxfFileName
    // (Windows-1252 path) when it is closed.
    Plotter(AppState& app, PlotDevice device, Canvas* canvas, std::string dxfFileName = {});
    ~Plotter();
    Plotter(const Plotter&) = delete;
    Plotter& operator=(const Plotter&) = delete;

    AppState& app() { return app_; }
    PlotState& state() { return st_; }
    PlotDevice device() const { return st_.plotDevice; }
    // The canvas of the screen or printer device; nullptr for a DXF file.
    Canvas* canvas() { return canvas_; }

    // Prepares the device: its drawing area, margins and character cell; a DXF file gets its header.
    // World scaling is switched off.
    void plotOpen();
    // Ends the plot; a DXF file gets its trailer and is written. Returns false when the file could not be
    // written (the user is told "ERRORE DI I/O su disco!" and no file is left).
    bool plotClose();

    // World window xMin..xMax, yMin..yMax over the device area right of and above (originX, originY).
    void setWindow(double xMin, double xMax, double yMin, double yMax);
    // World (with world scaling on) or device coordinate to device coordinate; as a length when asked.
    // A screen y is turned over so that it counts from the top.
    double toDeviceX(double x, bool length = false) const;
    double toDeviceY(double y, bool length = false) const;

    void plotMoveTo(double x, double y);
    void plotLineTo(double x, double y);
    void plotLine(double x1, double y1, double x2, double y2);
    void plotRectangle(double x1, double y1, double x2, double y2);
    // Circle of the given radius (a length along x) around (x, y).
    void plotCircle(double x, double y, double radius);
    // Text with a leading "#" removed and one blank put in front.
    void plotText(std::string_view text, double x, double y);
    // Colour index of the following primitives (0 black, 1 blue, 2 green, 3 aqua, 4 red, 5 fuchsia,
    // 6 maroon, 7 gray, 14 olive; others leave the screen and printer colours unchanged).
    void plotColour(int index);
    // Marker at (x, y): 1 circle, 2 plus sign, 3 box, 4 circle and box, 5 plus sign and box.
    void plotMarker(int type, double x, double y);
    void plotPageFrame();

    // A text placed on the device itself rather than in the chart, as the chart titles are: at pixel
    // (screenX, screenY) of the screen (top-left corner, y downwards); on a printer page and in a DXF
    // drawing at (deviceX, deviceY) in device units (y upwards), a DXF text with the DXF text height or
    // the smaller dxfHeight given.
    void windowText(std::string_view text, double screenX, double screenY, double deviceX, double deviceY,
                    double dxfHeight = 0);

    // A canvas of width x height units drawn into the plot's DXF drawing (opened when needed), for
    // drawings made directly on a canvas such as the bar charts.
    Canvas& dxfCanvas(double width, double height);

  private:
    void openDxf();
    // Device point (X, Y) as drawn on the screen or printer canvas: whole parts, a printer y turned over.
    double canvasX(double X) const;
    double canvasY(double Y) const;

    AppState& app_;
    PlotState& st_;
    Canvas* canvas_;
    std::optional<DxfDrawing> dxf_;
    std::unique_ptr<DxfCanvas> dxfCanvas_;
};

} // namespace pdc

/*
 * Maps chart coordinates to device units and passes each primitive to a canvas or to a DXF
 * drawing. plotOpen sets the device area, setWindow derives the scales from that area and the
 * origin, and the primitives convert their points through toDeviceX and toDeviceY, so the calls
 * must come in that order. Device y counts upwards: the screen turns it over in toDeviceY, the
 * printer only when drawing, a DXF file not at all. plotClose writes the DXF file.
 */
#include "engine/output/plot.h"

#include <algorithm>
#include <cmath>

#include "engine/shell/errors.h"
#include "engine/shell/numeric.h"
#include "engine/shell/text_file.h"
#include "engine/state/app_state.h"
#include "engine/state/output_files.h"

namespace pdc {

namespace {

bool finite(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// Screen and printer colour of a plot colour index; false for the indexes that leave it unchanged.
bool screenColourOfIndex(int index, Rgb& colour) {
    static const Rgb table[] = {kBlack, kBlue, kGreen, kAqua, kRed, kFuchsia, kMaroon, kGray};
    if (index >= 0 && index <= 7) {
        colour = table[index];
        return true;
    }
    if (index == 14) {
        colour = kOlive;
        return true;
    }
    return false;
}

} // namespace

// The device goes into the shared plot state, where all later calls look it up. Screen and printer
// plots are refused without a canvas, which lets their branches use canvas_ unchecked; a DXF plot
// drops any canvas given.
Plotter::Plotter(AppState& app, PlotDevice device, Canvas* canvas, std::string dxfFileName)
    : app_(app), st_(app.charts.plot), canvas_(canvas) {
    st_.plotDevice = device;
    if (device == PlotDevice::DxfFile) {
        st_.dxfFileName = std::move(dxfFileName);
        canvas_ = nullptr;
    } else if (canvas_ == nullptr) {
        throw PdcError("plot without a canvas");
    }
}

Plotter::~Plotter() = default;

void Plotter::openDxf() {
    // Created once, on first need, starting from the entity number in the shared state. Each DXF
    // branch calls this first, so drawing works even when plotOpen was not called.
    if (!dxf_) dxf_.emplace(st_.dxfEntityNumber);
}

void Plotter::plotOpen() {
    switch (st_.plotDevice) {
    case PlotDevice::Screen:
        st_.deviceWidth = toU16(app_.charts.screenWidth - 10);
        st_.deviceHeight = toU16(app_.charts.screenHeight - 80);
        st_.marginLeft = st_.marginBottom = 0;
        st_.charWidth = st_.charHeight = 8;
        canvas_->setPenWidth(3);
        canvas_->setFontSize(12);
        break;
    case PlotDevice::Printer:
        st_.deviceWidth = toU16(truncToInt(canvas_->width() * 0.9));
        st_.deviceHeight = toU16(truncToInt(canvas_->height() * 0.9));
        // Both margins are a tenth of the reduced width: a page 2000 wide gives a device width of
        // 1800 and margins of 180, at the bottom too.
        st_.marginLeft = st_.marginBottom = st_.deviceWidth * 0.1;
        st_.charWidth = st_.deviceWidth / 100.0;
        st_.charHeight = st_.deviceHeight / 80.0;
        canvas_->setFontSize(10);
        break;
    case PlotDevice::DxfFile:
        st_.deviceWidth = 500;
        st_.deviceHeight = 300;
        st_.marginLeft = st_.marginBottom = 0;
        st_.charWidth = st_.charHeight = 8;
        openDxf();
        dxf_->setArea(st_.deviceWidth, st_.deviceHeight);
        break;
    }
    st_.worldScaling = false;
    // A new plot starts without a heading: the frame may reach up to 97.5 % of the area.
    st_.topReserve = 0;
    app_.charts.engine.headingLines.clear();
    app_.charts.engine.headingBottom = 0;
}

bool Plotter::plotClose() {
    if (st_.plotDevice != PlotDevice::DxfFile) return true;
    // A plot into which nothing was drawn still gives a valid (empty) drawing.
    openDxf();
    // The bytes are taken before the drawing is discarded. Discarding comes before writing, so
    // even after a failed write the next openDxf starts a new drawing.
    std::string bytes = dxf_->fileBytes();
    dxf_.reset();
    dxfCanvas_.reset();
    try {
        writeOutputFile(app_, st_.dxfFileName, bytes);
    } catch (const IoError& e) {
        app_.messages.show(e.what());
        return false;
    }
    return true;
}

void Plotter::setWindow(double xMin, double xMax, double yMin, double yMax) {
    st_.worldXMin = xMin;
    st_.worldXMax = xMax;
    st_.worldYMin = yMin;
    st_.worldYMax = yMax;
    // The area runs from the origin to the right edge and up to the lower of two limits. With
    // height 300, originY 40 and no reserve the top is 292.5 and plotHeight 252; a reserve of 20
    // lowers the top to 280 and plotHeight to 240.
    st_.plotWidth = st_.deviceWidth - st_.originX;
    // The frame's top stays below what the chart keeps free for its heading.
    st_.plotHeight =
        std::trunc(std::min(st_.deviceHeight * 0.975, st_.deviceHeight - st_.topReserve) - st_.originY);
    // Equal limits divide by zero; the resulting coordinates are not finite and the primitives
    // skip them.
    st_.scaleX = st_.plotWidth / (xMax - xMin);
    st_.scaleY = st_.plotHeight / (yMax - yMin);
}

double Plotter::toDeviceX(double x, bool length) const {
    if (!st_.worldScaling) return x;
    // A length is scaled without the offsets. With worldXMin 10, scaleX 5 and originX 40, x = 30
    // lands at 140, while a length of 30 is 150.
    return length ? x * st_.scaleX : (x - st_.worldXMin) * st_.scaleX + st_.originX;
}

double Plotter::toDeviceY(double y, bool length) const {
    double r = y;
    if (st_.worldScaling) r = length ? y * st_.scaleY : (y - st_.worldYMin) * st_.scaleY + st_.originY;
    // Applies with world scaling off too; a length has no position and is not turned over.
    if (st_.plotDevice == PlotDevice::Screen && !length) r = st_.deviceHeight - r;
    return r;
}

double Plotter::canvasX(double X) const {
    return std::trunc(X);
}

double Plotter::canvasY(double Y) const {
    double y = std::trunc(Y);
    // The printer's turn is done here, not in toDeviceY, so the stored pen position stays upright.
    // y = 0 lands at deviceHeight, nine tenths down the page.
    return st_.plotDevice == PlotDevice::Printer ? st_.deviceHeight - y : y;
}

void Plotter::plotMoveTo(double x, double y) {
    st_.penX = toDeviceX(x);
    st_.penY = toDeviceY(y);
}

void Plotter::plotLineTo(double x, double y) {
    double X = toDeviceX(x), Y = toDeviceY(y);
    // A point that is not a number (a ratio without a divisor) is not drawn to.
    if (finite(X, Y) && finite(st_.penX, st_.penY)) {
        if (st_.plotDevice == PlotDevice::DxfFile) {
            openDxf();
            dxf_->line(st_.penX, st_.penY, X, Y, dxfColourOfIndex(st_.plotColourIndex));
        } else {
            canvas_->line(canvasX(st_.penX), canvasY(st_.penY), canvasX(X), canvasY(Y));
        }
    }
    // The pen moves even when nothing was drawn, so an invalid point leaves a gap: the segments to
    // it and from it are both skipped.
    st_.penX = X;
    st_.penY = Y;
}

void Plotter::plotLine(double x1, double y1, double x2, double y2) {
    plotMoveTo(x1, y1);
    plotLineTo(x2, y2);
}

void Plotter::plotRectangle(double x1, double y1, double x2, double y2) {
    plotMoveTo(x1, y1);
    plotLineTo(x2, y1);
    plotLineTo(x2, y2);
    plotLineTo(x1, y2);
    plotLineTo(x1, y1);
}

void Plotter::plotCircle(double x, double y, double radius) {
    // The radius uses the x scale alone, which keeps the circle round when the two scales differ.
    double X = toDeviceX(x), Y = toDeviceY(y), R = toDeviceX(radius, true);
    st_.penX = X;
    st_.penY = Y;
    if (!finite(X, Y) || !std::isfinite(R)) return;
    switch (st_.plotDevice) {
    case PlotDevice::Screen: {
        X = std::trunc(X);
        Y = std::trunc(Y);
        R = std::trunc(R);
        // Only the centre is tested, so a circle near the edge may reach past these limits. On a
        // 1024 by 768 screen, centres from 10 to 1024 across and 0 to 718 down are drawn.
        if (X >= 10 && X <= app_.charts.screenWidth && Y >= 0 && Y <= app_.charts.screenHeight - 50)
            canvas_->ellipse(X - R, Y + R, X + R, Y - R);
        break;
    }
    case PlotDevice::Printer: {
        X = std::trunc(X);
        Y = std::trunc(Y);
        R = std::trunc(R);
        double H = st_.deviceHeight;
        canvas_->ellipse(X - R, H - Y - R, X + R, H - Y + R);
        break;
    }
    case PlotDevice::DxfFile:
        openDxf();
        dxf_->circle(X, Y, R, dxfColourOfIndex(st_.plotColourIndex));
        break;
    }
}

void Plotter::plotText(std::string_view text, double x, double y) {
    // One "#" at most is removed: "##5" is shown as " #5".
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    std::string shown = " " + std::string(text);
    double X = toDeviceX(x), Y = toDeviceY(y);
    st_.penX = X;
    st_.penY = Y;
    if (!finite(X, Y)) return;
    if (st_.plotDevice == PlotDevice::DxfFile) {
        openDxf();
        dxf_->text(X, Y, st_.dxfTextHeight, shown, dxfColourOfIndex(st_.plotColourIndex));
        return;
    }
    canvas_->setFontName("times new roman");
    canvas_->text(canvasX(X), canvasY(Y), shown);
    // On the screen a font size set by the chart lasts for one text only; the printer keeps its
    // size.
    if (st_.plotDevice == PlotDevice::Screen) {
        canvas_->setFontName("times new roman");
        canvas_->setFontSize(12);
    }
}

void Plotter::plotColour(int index) {
    // Stored for every device, since DXF entities look up their colour from it when they are
    // drawn.
    st_.plotColourIndex = toU16(index);
    Rgb colour;
    if (canvas_ != nullptr && screenColourOfIndex(index, colour)) {
        canvas_->setPenColour(colour);
        canvas_->setFontColour(colour);
    }
}

void Plotter::plotMarker(int type, double x, double y) {
    plotMoveTo(x, y);
    // Marker sizes follow the world window, so setWindow must come first. dx is the circle's
    // radius but the full width of box and plus sign: a window 200 wide gives a circle 4 wide and
    // a box 2 wide.
    double dx = (st_.worldXMax - st_.worldXMin) / 100;
    double dy = (st_.worldYMax - st_.worldYMin) / 70;
    bool circle = type == 1 || type == 4;
    bool plus = type == 2 || type == 5;
    bool box = type == 3 || type == 4 || type == 5;
    if (circle) plotCircle(x, y, dx);
    if (plus) {
        plotLine(x, y - dy / 2, x, y + dy / 2);
        plotLine(x - dx / 2, y, x + dx / 2, y);
    }
    if (box) plotRectangle(x - dx / 2, y - dy / 2, x + dx / 2, y + dy / 2);
}

// The screen gets no frame, only a blue pen that stays set. The printer's frame is given in device
// units and needs world scaling off.
void Plotter::plotPageFrame() {
    if (st_.plotDevice == PlotDevice::Screen)
        canvas_->setPenColour(kBlue);
    else if (st_.plotDevice == PlotDevice::Printer)
        plotRectangle(1, 1, st_.deviceWidth - 1, st_.deviceHeight);
}

// Bypasses the world mapping, leaves the pen position alone and keeps a leading "#". The DXF text
// has a fixed colour, whatever plotColour set.
void Plotter::windowText(std::string_view text, double screenX, double screenY, double deviceX,
                         double deviceY, double dxfHeight) {
    switch (st_.plotDevice) {
    case PlotDevice::Screen:
        canvas_->text(screenX, screenY, text);
        break;
    case PlotDevice::Printer:
        canvas_->text(canvasX(deviceX), canvasY(deviceY), text);
        break;
    case PlotDevice::DxfFile:
        openDxf();
        dxf_->text(deviceX, deviceY,
                   dxfHeight > 0 ? std::min(dxfHeight, st_.dxfTextHeight) : st_.dxfTextHeight, text, 7);
        break;
    }
}

Canvas& Plotter::dxfCanvas(double width, double height) {
    openDxf();
    // Replaces the area set by plotOpen. The Plotter owns the canvas returned, which lasts until
    // the next call or plotClose.
    dxf_->setArea(width, height);
    dxfCanvas_ = std::make_unique<DxfCanvas>(*dxf_, width, height);
    return *dxfCanvas_;
}

} // namespace pdc

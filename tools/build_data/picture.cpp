/*
 * Draws a fixed scene into a raster of palette indices and encodes it as a Windows bitmap.
 * mainWindowPicture has draw paint a Canvas, then writes the headers, the colours from palette()
 * and the pixel rows into one string, which writeMainWindowPicture stores on disk. The Colour
 * values tie the two halves together: draw paints with them and palette() gives them their RGB
 * values.
 */
#include "picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/shell/text_file.h"

namespace pdc::build {

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 480;

struct Rgb {
    std::uint8_t r, g, b;
};

// Palette: 0..63 sky shades, then the named colours below.
enum Colour : std::uint8_t {
    // Starts right after the 64 sky shades; the names below count on from here up to kPath = 79.
    kGrass = 64,
    kGrassDark,
    kWall,
    kWallShade,
    kRoof,
    kRoofDark,
    kGlass,
    kFrame,
    kDoor,
    kSun,
    kUnit,
    kUnitDark,
    kFan,
    kFlowPipe,
    kReturnPipe,
    kPath
};

std::array<Rgb, 256> palette() {
    // Zero-initialised, so entries without a colour stay black.
    std::array<Rgb, 256> p{};
    for (int i = 0; i < 64; ++i) // sky, from deep blue at the top to pale blue at the horizon
        p[i] = {static_cast<std::uint8_t>(70 + i * 2), static_cast<std::uint8_t>(130 + i * 3 / 2),
                static_cast<std::uint8_t>(200 + i * 55 / 63)};
    p[kGrass] = {96, 168, 72};
    p[kGrassDark] = {72, 140, 56};
    p[kWall] = {240, 228, 200};
    p[kWallShade] = {214, 200, 170};
    p[kRoof] = {178, 74, 52};
    p[kRoofDark] = {140, 56, 40};
    p[kGlass] = {170, 210, 235};
    p[kFrame] = {250, 250, 250};
    p[kDoor] = {120, 80, 50};
    p[kSun] = {255, 214, 64};
    p[kUnit] = {205, 210, 215};
    p[kUnitDark] = {120, 126, 132};
    p[kFan] = {60, 64, 70};
    p[kFlowPipe] = {214, 48, 40};
    p[kReturnPipe] = {40, 96, 214};
    p[kPath] = {196, 180, 150};
    return p;
}

// An indexed raster with the few drawing operations the picture needs; (0, 0) is the top left.
class Canvas {
  public:
    // Starts filled with index 0, the deepest sky shade.
    Canvas() : px_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

    // Pixels outside the raster are dropped, so shapes may run over the edges.
    void put(int x, int y, std::uint8_t c) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) px_[static_cast<std::size_t>(y) * kWidth + x] = c;
    }
    // x1 and y1 are exclusive, so rectangles sharing an edge value meet without overlapping.
    void rect(int x0, int y0, int x1, int y1, std::uint8_t c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                put(x, y, c);
    }
    void disc(double cx, double cy, double r, std::uint8_t c) {
        // The box is one pixel wider on each side because the casts truncate; the test below
        // measures from pixel centres.
        for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y)
            for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) put(x, y, c);
    }
    // A filled convex or concave polygon, by scanlines (even-odd rule).
    void polygon(const std::vector<std::pair<double, double>>& pts, std::uint8_t c) {
        double ymin = kHeight, ymax = 0;
        for (auto [x, y] : pts)
            ymin = std::min(ymin, y), ymax = std::max(ymax, y);
        for (int y = std::max(0, static_cast<int>(ymin)); y <= std::min(kHeight - 1, static_cast<int>(ymax));
             ++y) {
            double sy = y + 0.5;
            std::vector<double> xs;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                auto [x0, y0] = pts[i];
                auto [x1, y1] = pts[(i + 1) % pts.size()];
                // The half-open test counts a vertex shared by two edges once when the outline
                // passes through it, which keeps the crossings paired. A horizontal edge fails
                // both halves, so the division below never has a zero divisor.
                if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy))
                    xs.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
                for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
                     x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
                    put(x, y, c);
        }
    }
    // A thick line as a chain of discs.
    void line(double x0, double y0, double x1, double y1, double width, std::uint8_t c) {
        double len = std::hypot(x1 - x0, y1 - y0);
        // About two discs per pixel of length leave no gaps; the minimum of 1 avoids dividing by
        // zero for a line of no length.
        int steps = std::max(1, static_cast<int>(len * 2));
        for (int i = 0; i <= steps; ++i)
            disc(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, width / 2, c);
    }
    const std::vector<std::uint8_t>& pixels() const { return px_; }

  private:
    std::vector<std::uint8_t> px_;
};

// Later shapes cover earlier ones, so the order of the calls is part of the picture.
void draw(Canvas& c) {
    const int horizon = 360;
    // Spreads the sky shades over the rows above the horizon: row 0 gets shade 0, row 359 gets
    // shade 62.
    for (int y = 0; y < horizon; ++y)
        c.rect(0, y, kWidth, y + 1, static_cast<std::uint8_t>(y * 63 / horizon));
    c.rect(0, horizon, kWidth, kHeight, kGrass);
    for (int x = 0; x < kWidth; x += 24)
        c.rect(x, horizon, x + 12, horizon + 4, kGrassDark);

    // Sun with rays.
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, starting at radius 50 so that a ring of sky separates them
        // from the disc of radius 38.
        double a = i * 3.14159265358979 / 6;
        c.line(120 + 50 * std::cos(a), 90 + 50 * std::sin(a), 120 + 72 * std::cos(a), 90 + 72 * std::sin(a),
               5, kSun);
    }
    c.disc(120, 90, 38, kSun);

    // House: walls, roof, door, windows (no chimney: the heat pump heats it).
    const int hx0 = 360, hx1 = 700, hy0 = 200;
    c.rect(hx0, hy0, hx1, horizon, kWall);
    c.rect(hx1 - 40, hy0, hx1, horizon, kWallShade);
    c.polygon({{hx0 - 30, hy0 + 2}, {530, 90}, {hx1 + 30, hy0 + 2}}, kRoof);
    c.polygon({{hx0 - 30, hy0 + 2}, {hx1 + 30, hy0 + 2}, {hx1 + 30, hy0 + 14}, {hx0 - 30, hy0 + 14}},
              kRoofDark);
    c.rect(505, 270, 555, horizon, kDoor);
    c.disc(545, 318, 3, kFrame);
    c.polygon({{505, horizon}, {555, horizon}, {585, kHeight}, {475, kHeight}}, kPath);
    for (int wx : {395, 595}) {
        // The frame goes first as a full square; the four panes leave 4-pixel strips of it visible
        // as border and bars.
        c.rect(wx - 4, 236, wx + 74, 314, kFrame);
        c.rect(wx, 240, wx + 33, 274, kGlass);
        c.rect(wx + 37, 240, wx + 70, 274, kGlass);
        c.rect(wx, 278, wx + 33, 310, kGlass);
        c.rect(wx + 37, 278, wx + 70, 310, kGlass);
    }

    // Heat pump outdoor unit on its feet, with the fan and the grille.
    const int ux0 = 760, ux1 = 900, uy0 = 270, uy1 = 350;
    c.rect(ux0 + 10, uy1, ux0 + 22, horizon + 4, kUnitDark);
    c.rect(ux1 - 22, uy1, ux1 - 10, horizon + 4, kUnitDark);
    c.rect(ux0, uy0, ux1, uy1, kUnit);
    c.rect(ux0, uy1 - 6, ux1, uy1, kUnitDark);
    c.disc(ux0 + 50, (uy0 + uy1) / 2.0, 32, kUnitDark);
    c.disc(ux0 + 50, (uy0 + uy1) / 2.0, 28, kFan);
    for (int i = 0; i < 3; ++i) {
        // Blades 120 degrees apart, turned by 0.4 radians; the hub drawn afterwards covers where
        // they meet.
        double a = i * 2 * 3.14159265358979 / 3 + 0.4;
        c.line(ux0 + 50, (uy0 + uy1) / 2.0, ux0 + 50 + 24 * std::cos(a), (uy0 + uy1) / 2.0 + 24 * std::sin(a),
               9, kUnit);
    }
    c.disc(ux0 + 50, (uy0 + uy1) / 2.0, 6, kUnitDark);
    for (int y = uy0 + 12; y < uy1 - 12; y += 8)
        c.rect(ux0 + 96, y, ux1 - 12, y + 3, kUnitDark);

    // Flow (red) and return (blue) pipes from the unit into the house.
    c.line(ux0, 300, hx1 + 2, 300, 7, kFlowPipe);
    c.line(ux0, 322, hx1 + 2, 322, 7, kReturnPipe);
}

// The bitmap format is little-endian; shifting out the low byte first gives the same bytes on any
// host.
void putU16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

std::string mainWindowPicture() {
    Canvas canvas;
    draw(canvas);
    const auto pal = palette();
    // Rounded up to a multiple of 4 as the format requires; 960 already is one, so the padding is
    // empty at this width.
    const std::uint32_t rowBytes = (kWidth + 3) / 4 * 4;
    const std::uint32_t dataSize = rowBytes * kHeight;
    // File header, info header and 256 four-byte palette entries: the pixels start at byte 1078.
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    std::string out;
    // BITMAPFILEHEADER
    out += "BM";
    putU32(out, offset + dataSize);
    // The two reserved 16-bit fields, written as one zero.
    putU32(out, 0);
    putU32(out, offset);
    // BITMAPINFOHEADER: 8 bits per pixel, no compression, 256 palette entries, 72 dpi.
    putU32(out, 40);
    putU32(out, kWidth);
    // A positive height declares the rows bottom-up, which the pixel loop must match.
    putU32(out, kHeight);
    putU16(out, 1);
    putU16(out, 8);
    putU32(out, 0);
    putU32(out, dataSize);
    // Pixels per metre: 72 / 0.0254 is about 2835.
    putU32(out, 2835);
    putU32(out, 2835);
    putU32(out, 256);
    putU32(out, 0);
    for (const Rgb& c : pal) {
        // Palette entries are stored blue, green, red and a reserved zero byte.
        out += static_cast<char>(c.b);
        out += static_cast<char>(c.g);
        out += static_cast<char>(c.r);
        out += '\0';
    }
    // Rows bottom-up, each padded to 4 bytes.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x)
            out += static_cast<char>(canvas.pixels()[static_cast<std::size_t>(y) * kWidth + x]);
        out.append(rowBytes - kWidth, '\0');
    }
    return out;
}

void writeMainWindowPicture(const std::string& outDir) {
    // The name is appended directly, so outDir must end with a separator.
    writeFileAtomic(outDir + "immagine2.bmp", mainWindowPicture());
}

} // namespace pdc::build

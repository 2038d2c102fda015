/*
 * Checks the plot layer on its three devices: drawings for the screen and the printer go to a
 * RecordingCanvas whose items are inspected, while DXF drawings go to a temporary file that is
 * read back. A Plotter keeps its device size, origin and scaling in the application's charts.plot,
 * so the tests both read that state and change it between calls. plotOpen comes first because it
 * sets the device size; for a DXF file, plotClose then tells whether the file was written. The
 * last tests cover the name given to an exported file and the painting of an empty chart window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/output/graph_window.h"
#include "engine/output/plot.h"
#include "engine/shell/text_file.h"
#include "output_test_support.h"

namespace pdc {
namespace {

using test::appWithScreen;

TEST(Plot, ScreenDeviceCountsRowsFromTheTop) {
    RecordingMessages m;
    // The screen device is 10 pixels narrower and 80 lower than the screen: 1034 - 10 = 1024 and
    // 768 - 80 = 688.
    auto app = appWithScreen(m, 1034, 768); // device 1024 x 688
    RecordingCanvas c(1034, 768);
    Plotter p(*app, PlotDevice::Screen, &c);
    p.plotOpen();
    EXPECT_EQ(app->charts.plot.deviceWidth, 1024);
    EXPECT_EQ(app->charts.plot.deviceHeight, 688);
    // Callers count y upwards from the bottom, the canvas counts rows downwards, so 100 becomes
    // 688 - 100 = 588.
    EXPECT_DOUBLE_EQ(p.toDeviceY(100), 588);
    p.plotLine(10, 100, 30, 200.7);
    auto lines = c.ofKind(DrawnItem::Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].y1, 588);
    EXPECT_DOUBLE_EQ(lines[0].y2, 487); // whole part of 688 - 200.7
    EXPECT_EQ(lines[0].pen.width, 3);
}

TEST(Plot, WorldWindowMapsPositionsAndLengths) {
    RecordingMessages m;
    auto app = appWithScreen(m, 482, 768); // device width 472
    RecordingCanvas c(482, 768);
    Plotter p(*app, PlotDevice::Screen, &c);
    p.plotOpen();
    // The origin has to be in place before setWindow, which works out the plot area from it: 472 -
    // 72 = 400 wide.
    app->charts.plot.originX = 72;
    app->charts.plot.originY = 32;
    p.setWindow(0, 100, 0, 10);
    EXPECT_DOUBLE_EQ(app->charts.plot.plotWidth, 400);
    EXPECT_DOUBLE_EQ(app->charts.plot.plotHeight, 638); // whole part of 688 x 0.975 - 32
    app->charts.plot.worldScaling = true;
    // A position is scaled and then moved by the origin: 72 + 25 x 400 / 100 = 172. With the
    // second argument true the value is a length, so the origin is left out and 100 remains.
    EXPECT_DOUBLE_EQ(p.toDeviceX(25), 172);
    EXPECT_DOUBLE_EQ(p.toDeviceX(25, true), 100);
    EXPECT_DOUBLE_EQ(p.toDeviceY(5), 688 - (5 * 63.8 + 32));
    // With scaling off the value is already in device units and passes through, without even the
    // origin added.
    app->charts.plot.worldScaling = false;
    EXPECT_DOUBLE_EQ(p.toDeviceX(25), 25);
}

TEST(Plot, TextLosesItsHashAndGetsALeadingBlank) {
    RecordingMessages m;
    auto app = appWithScreen(m, 800, 600);
    RecordingCanvas c(800, 600);
    Plotter p(*app, PlotDevice::Screen, &c);
    p.plotOpen();
    // Only a hash in first place is dropped; one further on is part of the text. The blank is put
    // in front in both cases.
    p.plotText("#abc", 10, 20);
    p.plotText("x#y", 10, 20);
    EXPECT_EQ(c.texts(), (std::vector<std::string>{" abc", " x#y"}));
    auto t = c.ofKind(DrawnItem::Kind::Text);
    EXPECT_DOUBLE_EQ(t[0].x1, 10);
    EXPECT_DOUBLE_EQ(t[0].y1, 520 - 20);
    EXPECT_EQ(t[0].font.size, 12);
}

TEST(Plot, ColourIndexesOnScreenAndInDxf) {
    struct Case {
        int index;
        bool changes;
        Rgb screen;
        const char* dxf;
    };
    // The flag tells whether the index changes the canvas colours. Indexes 9 and 11 leave them
    // alone on screen and still have a DXF number; 1 and 3 differ on screen but share DXF number
    // 5.
    const Case cases[] = {{0, true, kBlack, "     7"}, {1, true, kBlue, "     5"},
                          {2, true, kGreen, "     3"}, {3, true, kAqua, "     5"},
                          {4, true, kRed, "     1"},   {5, true, kFuchsia, "     6"},
                          {7, true, kGray, "     8"},  {9, false, {}, "     7"},
                          {11, false, {}, "     4"},   {14, true, kOlive, "     2"}};
    test::OutputTempDir dir;
    for (const auto& cs : cases) {
        RecordingMessages m;
        auto app = appWithScreen(m, 800, 600);
        RecordingCanvas c(800, 600);
        // Maroon is not among the expected screen colours, so a pen or font that was left
        // untouched can be told from one that was set.
        c.setPenColour(kMaroon);
        c.setFontColour(kMaroon);
        Plotter p(*app, PlotDevice::Screen, &c);
        p.plotOpen();
        p.plotColour(cs.index);
        EXPECT_EQ(c.pen().colour, cs.changes ? cs.screen : kMaroon) << cs.index;
        EXPECT_EQ(c.font().colour, cs.changes ? cs.screen : kMaroon) << cs.index;

        std::string file = dir.file("c" + std::to_string(cs.index) + ".dxf");
        // This second Plotter works on the same application state as the screen one; its own
        // plotOpen must come before it draws.
        Plotter d(*app, PlotDevice::DxfFile, nullptr, file);
        d.plotOpen();
        d.plotColour(cs.index);
        d.plotLine(0, 0, 1, 1);
        ASSERT_TRUE(d.plotClose());
        auto entities = test::readDxfEntities(readFileBytes(file));
        ASSERT_EQ(entities.size(), 1u);
        // Group codes are looked up exactly as they stand in the file, padded to three characters,
        // and the colour value is padded to six.
        EXPECT_EQ(entities[0].value(" 62"), cs.dxf) << cs.index;
    }
}

// The drawing is in millimetres on A4 across: the 500 x 300 device becomes 275 x 165 mm (0.55 mm per
// unit), centred 11 mm from the sides and 22.5 mm from the bottom; the header names the units and the
// extents of what is drawn.
TEST(Plot, DxfOfOneLineByteForByte) {
    RecordingMessages m;
    auto app = appWithScreen(m, 800, 600);
    test::OutputTempDir dir;
    std::string file = dir.file("line.dxf");
    Plotter p(*app, PlotDevice::DxfFile, nullptr, file);
    p.plotOpen();
    p.plotColour(0);
    p.plotLine(0, 0, 2, 4);
    ASSERT_TRUE(p.plotClose());
    // The whole file is compared, so padding, decimals, section order and CR LF line ends all
    // count. The line's far end is 11 + 0.55 x 2 = 12.10 and 22.5 + 0.55 x 4 = 24.70, which is
    // also the upper extent in the header.
    const std::string expected = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n"
                                 "  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n"
                                 "  9\r\n$INSUNITS\r\n 70\r\n     4\r\n"
                                 "  9\r\n$MEASUREMENT\r\n 70\r\n     1\r\n"
                                 "  9\r\n$HANDLING\r\n 70\r\n     1\r\n"
                                 "  9\r\n$HANDSEED\r\n  5\r\n100000\r\n"
                                 "  9\r\n$EXTMIN\r\n 10\r\n11.00\r\n 20\r\n22.50\r\n 30\r\n0.0\r\n"
                                 "  9\r\n$EXTMAX\r\n 10\r\n12.10\r\n 20\r\n24.70\r\n 30\r\n0.0\r\n"
                                 "  9\r\n$LIMMIN\r\n 10\r\n0.00\r\n 20\r\n0.00\r\n 30\r\n0.0\r\n"
                                 "  9\r\n$LIMMAX\r\n 10\r\n297.00\r\n 20\r\n210.00\r\n 30\r\n0.0\r\n"
                                 "  0\r\nENDSEC\r\n"
                                 "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n"
                                 "LINE\r\n  8\r\n0\r\n 62\r\n     7\r\n  5\r\n1\r\n"
                                 " 10\r\n11.00\r\n 20\r\n22.50\r\n 30\r\n0.0\r\n"
                                 " 11\r\n12.10\r\n 21\r\n24.70\r\n 31\r\n0.0\r\n  0\r\n"
                                 "ENDSEC\r\n  0\r\nEOF\r\n";
    EXPECT_EQ(readFileBytes(file), expected);
}

TEST(Plot, DxfCircleTextAndEntityNumbersCountOnAcrossExports) {
    RecordingMessages m;
    auto app = appWithScreen(m, 800, 600);
    test::OutputTempDir dir;
    {
        // Both exports use the same application, whose entity numbers run on from one Plotter to
        // the next: 1 and 2 go into the first file, and the second begins at 3.
        Plotter p(*app, PlotDevice::DxfFile, nullptr, dir.file("a.dxf"));
        p.plotOpen();
        EXPECT_EQ(app->charts.plot.deviceWidth, 500);
        EXPECT_EQ(app->charts.plot.deviceHeight, 300);
        p.plotColour(4);
        p.plotCircle(100, 50.126, 7);
        p.plotText("#Cop", -7.5, 12);
        ASSERT_TRUE(p.plotClose());
    }
    auto a = test::readDxfEntities(readFileBytes(dir.file("a.dxf")));
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].type, "CIRCLE");
    EXPECT_EQ(a[0].value("  5"), "1");
    // Millimetres: 11 + 0.55 × 100, 22.5 + 0.55 × 50.126, 0.55 × 7.
    EXPECT_EQ(a[0].value(" 10"), "66.00");
    EXPECT_EQ(a[0].value(" 20"), "50.07");
    EXPECT_EQ(a[0].value(" 40"), "3.85");
    EXPECT_EQ(a[0].value(" 62"), "     1");
    EXPECT_EQ(a[1].type, "TEXT");
    EXPECT_EQ(a[1].value("  5"), "2");
    // 11 - 0.55 × 7.5 = 6.875, 22.5 + 0.55 × 12; the text height 8 becomes 4.4 mm.
    EXPECT_EQ(a[1].value(" 10"), "6.88");
    EXPECT_EQ(a[1].value(" 20"), "29.10");
    // Group 40 holds the height for a text and the radius for a circle. The height has one decimal
    // in a field of four characters, the radius above has two.
    EXPECT_EQ(a[1].value(" 40"), " 4.4");
    EXPECT_EQ(a[1].value("  1"), " Cop");
    {
        Plotter p(*app, PlotDevice::DxfFile, nullptr, dir.file("b.dxf"));
        p.plotOpen();
        p.plotRectangle(0, 0, 10, 10);
        ASSERT_TRUE(p.plotClose());
    }
    auto b = test::readDxfEntities(readFileBytes(dir.file("b.dxf")));
    ASSERT_EQ(b.size(), 4u);
    // The four sides of the rectangle take the numbers 3 to 6.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(b[i].value("  5"), std::to_string(3 + i));
}

TEST(Plot, DxfThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    RecordingMessages m;
    auto app = appWithScreen(m, 800, 600);
    test::OutputTempDir dir;
    // The folder is never created, so the file cannot be written there.
    std::string file = dir.file("missing_folder/chart.dxf");
    Plotter p(*app, PlotDevice::DxfFile, nullptr, file);
    p.plotOpen();
    p.plotLine(0, 0, 1, 1);
    EXPECT_FALSE(p.plotClose());
    // Exactly one message is expected for the failed export; only its beginning is compared.
    ASSERT_EQ(m.texts.size(), 1u);
    EXPECT_EQ(m.texts[0].rfind("ERRORE DI I/O su disco!", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Plot, ScreenCirclesOutsideTheScreenAreaAreNotDrawn) {
    RecordingMessages m;
    auto app = appWithScreen(m, 800, 600); // device 790 x 520
    RecordingCanvas c(800, 600);
    Plotter p(*app, PlotDevice::Screen, &c);
    p.plotOpen();
    // The centre decides whether a circle is drawn. Here it is row 520 - 300 = 220; the third
    // circle's is 520 + 40 = 560, past the limit of 600 - 50 = 550.
    p.plotCircle(100, 300, 5); // row 220: drawn
    p.plotCircle(5, 300, 5);   // left of column 10
    p.plotCircle(100, -40, 5); // row 560, below screen height - 50
    auto e = c.ofKind(DrawnItem::Kind::Ellipse);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_DOUBLE_EQ(e[0].x1, 95);
    // The first corner is the lower one, row 220 + 5, because rows grow downwards.
    EXPECT_DOUBLE_EQ(e[0].y1, 225);
    EXPECT_DOUBLE_EQ(e[0].x2, 105);
    EXPECT_DOUBLE_EQ(e[0].y2, 215);
}

TEST(Plot, PrinterDeviceUsesNineTenthsOfThePageAndTurnsYOver) {
    RecordingMessages m;
    auto app = appWithScreen(m, 800, 600);
    RecordingCanvas page(1000, 800);
    Plotter p(*app, PlotDevice::Printer, &page);
    p.plotOpen();
    const PlotState& s = app->charts.plot;
    EXPECT_EQ(s.deviceWidth, 900);
    EXPECT_EQ(s.deviceHeight, 720);
    // Both margins come to a tenth of the device width of 900, although the height is only 720.
    EXPECT_DOUBLE_EQ(s.marginLeft, 90);
    EXPECT_DOUBLE_EQ(s.marginBottom, 90);
    EXPECT_DOUBLE_EQ(s.charWidth, 9);
    EXPECT_DOUBLE_EQ(s.charHeight, 9);
    EXPECT_EQ(page.font().size, 10);
    p.plotPageFrame();
    auto lines = page.ofKind(DrawnItem::Kind::Line);
    ASSERT_EQ(lines.size(), 4u);
    // (1, 1) -> (899, 1) in device units is the bottom edge of the page area.
    EXPECT_DOUBLE_EQ(lines[0].x1, 1);
    EXPECT_DOUBLE_EQ(lines[0].y1, 719);
    EXPECT_DOUBLE_EQ(lines[0].x2, 899);
    // The second side ends at the top: height 720 from the bottom is row 720 - 720 = 0.
    EXPECT_DOUBLE_EQ(lines[1].y2, 0);
}

TEST(Plot, MarkersAreSizedFromTheWorldWindow) {
    RecordingMessages m;
    auto app = appWithScreen(m, 482, 768);
    RecordingCanvas c(482, 768);
    Plotter p(*app, PlotDevice::Screen, &c);
    p.plotOpen();
    app->charts.plot.originX = 72;
    app->charts.plot.originY = 32;
    p.setWindow(0, 100, 0, 70); // dx = 1 world = 4 device, dy = 1 world = 638 / 70 device
    app->charts.plot.worldScaling = true;
    p.plotMarker(2, 50, 35);
    auto lines = c.ofKind(DrawnItem::Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    // The second stroke is one dx wide, half on either side of the centre: 49.5 to 50.5 in world
    // units is 72 + 198 = 270 to 72 + 202 = 274.
    EXPECT_DOUBLE_EQ(lines[1].x1, 270); // 49.5 -> 72 + 198
    EXPECT_DOUBLE_EQ(lines[1].x2, 274);
    p.plotMarker(1, 50, 35);
    auto e = c.ofKind(DrawnItem::Kind::Ellipse);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_DOUBLE_EQ(e[0].x2 - e[0].x1, 8); // radius dx = 4 device units
    // A marker number without a shape draws nothing: the count stays at two lines and one ellipse.
    p.plotMarker(9, 50, 35);
    EXPECT_EQ(c.items.size(), 3u);
}

struct DxfNameCase {
    const char* chosen;
    const char* written;
};

// The last extension alone counts, in upper or lower case, and the chosen spelling is kept. So
// "a.dxf.txt" still gets ".DXF" added, as does the incomplete "grafico.dx".
TEST(GraphWindow, DxfNameGetsTheExtensionOnlyWhenItLacksIt) {
    const DxfNameCase cases[] = {{"grafico", "grafico.DXF"},
                                 {"grafico.dxf", "grafico.dxf"},
                                 {"GRAFICO.DxF", "GRAFICO.DxF"},
                                 {"grafico.dx", "grafico.dx.DXF"},
                                 {"a.dxf.txt", "a.dxf.txt.DXF"}};
    for (const auto& c : cases)
        EXPECT_EQ(dxfFileNameFor(c.chosen), c.written) << c.chosen;
}

TEST(GraphWindow, UnsetPainterDrawsNothing) {
    RecordingMessages m;
    auto app = appWithScreen(m, 800, 600);
    RecordingCanvas c(800, 600);
    // No chart has been set up in this new application; painting its window must still be possible
    // and leave the canvas empty.
    paintGraphWindow(*app, c);
    EXPECT_TRUE(c.items.empty());
}

} // namespace
} // namespace pdc

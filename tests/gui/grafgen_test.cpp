#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>

#include "engine/output/bar_chart.h"
#include "engine/shell/encoding.h"
#include "engine/shell/text_file.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/output/grafgen.h"
#include "gui/shell/qt_text.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// A monthly bar chart in slot 1, prepared for the screen of the world, selected for drawing.
void storeMonthlyChart(AppState& app) {
    ChartStore& c = app.charts;
    for (std::size_t i = 1; i <= 12; ++i) {
        c.chartX[i] = static_cast<double>(i);
        c.chartSeries1[i] = 60.0 * static_cast<double>(i);
        c.chartSeries2[i] = 300;
    }
    prepareBarChart(c, 2, "energia mensile", "mesi", true, true, c.chartSeries2, c.chartSeries1, c.chartX, 12,
                    "kwh", largestValue(c.chartSeries1, 12), 0);
    storeBarChart(c, 1);
    c.graphListSelection = 1;
    c.chartPainter = ChartPainter::BarChart;
}

int nonWhitePixels(const QImage& image, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++n;
    return n;
}

} // namespace

TEST(GraphWindow, LayoutAndButtons) {
    GuiWorld world({1280, 800});
    TForm8 form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.size(), QSize(1280, 800));
    EXPECT_EQ(form.windowTitle(), "  "); // nothing shown, nothing named
    EXPECT_EQ(form.Button1->text(), "Uscita");
    // 35 % of 1280 = 448 from the left, 70 pixels above the bottom, 30 % wide, 4 % of 800 high.
    EXPECT_EQ(form.Button1->geometry(), QRect(448, 730, 384, 32));
    EXPECT_TRUE(form.Button1->isVisible());
    EXPECT_TRUE(form.BitBtn2->isVisible());
    EXPECT_TRUE(form.BitBtn1->isVisible());
    EXPECT_EQ(form.BitBtn2->text(), "STAMPA");
    EXPECT_EQ(form.BitBtn1->text(), "dxf");
    for (QPushButton* b : {form.BitBtn2, form.BitBtn1})
        EXPECT_FALSE(b->geometry().intersects(form.Button1->geometry()));
    // Nothing to draw: an empty window with its buttons.
    QImage shot = form.grab().toImage();
    EXPECT_EQ(nonWhitePixels(shot, QRect(0, 0, 1280, 700)), 0);
    form.Button1->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(GraphWindow, KeepsTheChartRecordedAtActivation) {
    GuiWorld world({1280, 800});
    storeMonthlyChart(*world.app);
    TForm8 form(*world.gui);
    showWindow(form);
    EXPECT_EQ(form.windowTitle(), "Grafico 1: energia mensile");
    QImage first = form.grab().toImage();
    // The chart area (above the buttons) holds the bars and axes.
    EXPECT_GT(nonWhitePixels(first, QRect(0, 0, 1280, 720)), 5000);
    // Covering and uncovering repaints the recorded picture, whatever the stores hold meanwhile.
    world.app->charts.graphListSelection = 0;
    form.repaint();
    QImage again = form.grab().toImage();
    EXPECT_EQ(first, again);
}

TEST(GraphWindow, DxfExportAddsTheExtensionAndCancelWritesNothing) {
    GuiWorld world({1280, 800});
    world.setFolders();
    storeMonthlyChart(*world.app);
    TForm8 form(*world.gui);
    showWindow(form);
    QString base = QString::fromStdString((world.exeDir() / "progetti_pdc" / "grafico").string());

    world.dialogs.saveAnswer = QString();
    form.BitBtn1->click();
    EXPECT_EQ(world.dialogs.saveCalls, 1);
    EXPECT_FALSE(QFile::exists(base + ".DXF"));
    EXPECT_TRUE(world.messages.texts.empty());

    world.dialogs.saveAnswer = base;
    form.BitBtn1->click();
    ASSERT_TRUE(QFile::exists(base + ".DXF"));
    std::string dxf = readFileBytes(toEngineText(base + ".DXF"));
    EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
    EXPECT_NE(dxf.find("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"), std::string::npos);
    EXPECT_NE(dxf.find("TEXT\r\n"), std::string::npos);
    EXPECT_NE(dxf.find("\r\n  1\r\nenergia mensile\r\n"), std::string::npos);
    EXPECT_NE(dxf.find("\r\n  1\r\nDic\r\n"), std::string::npos);
    EXPECT_EQ(dxf.substr(dxf.size() - 18), "ENDSEC\r\n  0\r\nEOF\r\n");
}

TEST(GraphWindow, PrintsTheChartToPdf) {
    GuiWorld world({1280, 800});
    storeMonthlyChart(*world.app);
    TForm8 form(*world.gui);
    showWindow(form);
    QString pdf = QString::fromStdString((world.exeDir() / "grafico.pdf").string());
    world.dialogs.pdfPath = pdf;
    form.BitBtn2->click();
    EXPECT_EQ(world.dialogs.printCalls, 1);
    ASSERT_TRUE(QFile::exists(pdf));
    std::string bytes = readFileBytes(toEngineText(pdf));
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    EXPECT_GT(bytes.size(), 3000u);
    EXPECT_TRUE(world.messages.texts.empty());

    // Cancelling the print set-up prints nothing.
    QFile::remove(pdf);
    world.dialogs.printAnswer = false;
    form.BitBtn2->click();
    EXPECT_FALSE(QFile::exists(pdf));
}

// The caption names the chart shown: the archive's heat pump with the flow temperature of its curves, the
// part-load class, a study.
TEST(GraphWindow, CaptionNamesTheChart) {
    struct Case {
        ChartPainter painter;
        const char* caption;
    } cases[] = {
        {ChartPainter::HeatPumpChart, "Grafico della PDC PROVA: potenza e COP a 45 \u00B0C di mandata"},
        {ChartPainter::PartLoadChart, "Grafico della parzializzazione: INVERTER"},
        {ChartPainter::ResultChart, "Studio 4 di 4: al variare della temperatura di mandata"},
    };
    for (const Case& k : cases) {
        GuiWorld world({1280, 800});
        AppState& app = *world.app;
        app.heatPumps.heatPumpArchive[1].name = "PROVA";
        app.heatPumps.partLoadClasses[1].name = "INVERTER";
        app.ui.archiveWindowRecord = 1;
        app.ui.archiveSelectedColumn = 2;
        app.charts.chartCaption = "Studio 4 di 4: al variare della temperatura di mandata";
        app.charts.chartPainter = k.painter;
        TForm8 form(*world.gui);
        showWindow(form);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(k.caption));
    }
}

// The engine shows a chart by opening the graph window as it opens every other window: with the windows
// built, the one graph window opens modal on the chart; a graph window without the list of windows says
// that it is not available; once it is gone, showing a chart opens nothing.
TEST(GraphWindow, TheEngineOpensItAsEveryOtherWindow) {
    {
        GuiWorld world;
        storeMonthlyChart(*world.app);
        auto main = createWindows(*world.gui);
        QWidget* opened = nullptr;
        whenModal([&] {
            auto* graph = qobject_cast<TForm8*>(QApplication::activeModalWidget());
            ASSERT_NE(graph, nullptr);
            opened = graph;
            graph->Button1->click();
        });
        showStoredChart(world.app->charts, 1);
        EXPECT_EQ(opened, world.gui->windows.Form8);
        EXPECT_TRUE(world.messages.texts.empty());
    }
    GuiWorld world;
    storeMonthlyChart(*world.app);
    {
        TForm8 alone(*world.gui);
        showStoredChart(world.app->charts, 1);
        EXPECT_EQ(world.messages.texts,
                  std::vector<std::string>{W(
                      "La finestra \"grafico\" non è ancora disponibile in questa versione del programma.")});
    }
    EXPECT_EQ(world.app->charts.windows, nullptr);
    showStoredChart(world.app->charts, 1);
    EXPECT_EQ(world.messages.texts.size(), 1u);
}

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "engine/shell/encoding.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/project/lista_scelgo.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

// "Studio" in the chooser's chart list runs the four studies, each showing its chart, with the report
// muted; the project keeps the values the user set.
TEST(ParametricStudiesWindow, StudioShowsFourChartsAndKeepsTheProject) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    auto main = createWindows(*world.gui);
    AppState& app = *world.app;
    app.ui.chooserMode = 3;
    app.project.flowTemp = 45;
    app.project.selectedHeatPump = 2;
    const int reportLines = app.report.reportLineCount;
    std::vector<std::string> titles;
    WindowOpenerFunction graphWindow([&](WindowId window) {
        EXPECT_EQ(window, WindowId::Graph);
        EXPECT_EQ(app.charts.chartPainter, ChartPainter::ResultChart);
        titles.push_back(app.charts.chartXLabel);
    });
    app.charts.windows = &graphWindow;
    TForm3 form(*world.gui);
    showWindow(form);
    QListWidgetItem* studio = form.ListBox1->item(7);
    ASSERT_EQ(studio->text(), "Studio");
    form.ListBox1->scrollToItem(studio);
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                      form.ListBox1->visualItemRect(studio).center());
    EXPECT_EQ(titles, (std::vector<std::string>{"FT%", "WC", W("Tmin[°C]"), W("tc°C")}));
    EXPECT_DOUBLE_EQ(app.project.flowTemp, 45);
    EXPECT_EQ(app.project.selectedHeatPump, 2);
    EXPECT_EQ(app.report.reportLineCount, reportLines);
    EXPECT_TRUE(world.messages.texts.empty());
}

// Without the windows built, a stored chart and "Studio" clicked in the chooser's chart list each say that
// their window is not available; nothing is drawn or calculated.
TEST(ParametricStudiesWindow, ChartLinesSayNotAvailableWithoutTheWindows) {
    struct Case {
        int row; // of the list
        const char* message;
    } cases[] = {
        {0, "La finestra \"grafico\" non è ancora disponibile in questa versione del programma."},
        {7, "La finestra \"Studio\" non è ancora disponibile in questa versione del programma."},
    };
    for (const auto& c : cases) {
        GuiWorld world;
        world.copyFixtureArchives();
        world.loadReference();
        AppState& app = *world.app;
        app.ui.chooserMode = 3;
        app.charts.graphList[1].title = "distribuzione temperature ";
        const std::string caption = app.ui.mainCaption;
        TForm3 form(*world.gui);
        showWindow(form);
        QListWidgetItem* line = form.ListBox1->item(c.row);
        form.ListBox1->scrollToItem(line);
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                          form.ListBox1->visualItemRect(line).center());
        ASSERT_EQ(world.messages.texts.size(), 1u) << c.row;
        EXPECT_EQ(toUtf8(world.messages.texts[0]), c.message);
        EXPECT_EQ(app.charts.graphListSelection, c.row + 1);
        EXPECT_EQ(app.ui.mainCaption, caption);
        EXPECT_TRUE(form.isVisible());
    }
}

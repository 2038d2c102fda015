#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "engine/shell/encoding.h"
#include "gui/app/eseer.h"
#include "gui/app/windows.h"
#include "gui/project/dati_generali.h"
#include "gui/project/parametri_economici.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// The row of the window whose first column reads description, -1 when none.
int rowOf(const TParametriEconomici& w, const char* description) {
    for (int r = 0; r < w.Grid->rowCount(); ++r)
        if (w.Grid->item(r, 0)->text() == QString::fromUtf8(description)) return r;
    return -1;
}

} // namespace

// The button of the general-data window opens the table; a price written wrong is refused by name and the
// window stays open; a good one is taken and goes into the report of the next calculation.
TEST(EconomicParametersWindow, OpensFromTheGeneralDataAndRefusesBadValues) {
    GuiWorld world;
    world.copyFixtureArchives();
    auto main = createWindows(*world.gui);
    showWindow(*main);
    Tdatigenerali& form = *world.gui->windows.datigenerali;
    showWindow(form);
    EXPECT_EQ(form.BtnEconomici->text(), "Parametri econo&mici");
    EXPECT_TRUE(form.BtnEconomici->isVisible());
    world.messages.texts.clear();

    QString title, heading, unit, defaultText, source;
    bool openAfterRefusal = false;
    whenModal([&] {
        auto* w = qobject_cast<TParametriEconomici*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        title = w->windowTitle();
        heading = w->Grid->horizontalHeaderItem(4)->text();
        const int gas = rowOf(*w, "prezzo del gas naturale, imposte incluse");
        const int boiler = rowOf(*w, "rendimento stagionale della caldaia a gas esistente (sul PCI)");
        ASSERT_GE(gas, 0);
        ASSERT_GE(boiler, 0);
        unit = w->Grid->item(gas, 2)->text();
        defaultText = w->Grid->item(gas, 3)->text();
        source = w->Grid->item(gas, 4)->text();
        w->Grid->item(gas, 1)->setText("1,1x");
        w->Grid->item(boiler, 1)->setText("1,3");
        w->BtnConferma->click();
        openAfterRefusal = w->isVisible();
        w->Grid->item(gas, 1)->setText("1,10");
        w->Grid->item(boiler, 1)->setText("0,9");
        w->BtnConferma->click();
    });
    form.BtnEconomici->click();
    EXPECT_EQ(title, "Parametri economici");
    EXPECT_EQ(heading, "fonte (anno)");
    EXPECT_EQ(unit, QString::fromUtf8("euro/Sm³"));
    EXPECT_EQ(defaultText, "1,02");
    EXPECT_EQ(source, "prezzo tipico per le famiglie, fine 2025");
    EXPECT_TRUE(openAfterRefusal);
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(toUtf8(world.messages.texts[0]),
              "Parametri economici non modificati:\n"
              "\"rendimento stagionale della caldaia a gas esistente (sul PCI)\": 1,3 è oltre il massimo "
              "ammesso 1,2\n"
              "\"prezzo del gas naturale, imposte incluse\" [euro/Sm³]: \"1,1x\" non è un numero");
    EXPECT_EQ(world.app->parameters.value(parameterKey::gasPrice), 1.1);
    EXPECT_EQ(world.app->parameters.value(parameterKey::boilerEfficiency), 0.9);
}

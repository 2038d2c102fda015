#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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
    EXPECT_EQ(source, "stima: prezzo per le famiglie, fine 2025 (2025)");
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

namespace {

// The table row (from 0) of a setting in the window.
int tableRow(TParametriEconomici& w, std::string_view key) {
    return w.model().rowOf(key) - 1;
}

// Types text into the value of a setting and leaves the editor open, as a user who then presses a button
// from the keyboard does.
void typeWithoutLeaving(TParametriEconomici& w, std::string_view key, const QString& text) {
    const int row = tableRow(w, key);
    w.Grid->setCurrentCell(row, 1);
    w.Grid->editItem(w.Grid->item(row, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
}

} // namespace

// The table shows the program's texts as written; what the user types, the edit still open included,
// reaches the project only through "Conferma", and the window then closes as accepted.
TEST(EconomicParametersWindow, ConfirmTakesWhatIsTypedWithTheEditStillOpen) {
    ItalianLocale italian;
    GuiWorld world;
    TParametriEconomici w(*world.gui);
    showWindow(w);
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::gasPrice), 1)->text(), "1,02");
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::gasPrice), 0)->toolTip(), "prezzo_gas");
    // A name keeps its point; the defaults show as the values do.
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::incentiveQufE), 0)->text(),
              "Conto Termico 3.0: coefficiente di utilizzo Quf, zona E");
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::incentiveCiSmall), 3)->text(), "0,15");
    w.Grid->item(tableRow(w, parameterKey::installationCost), 1)->setText("12000");
    typeWithoutLeaving(w, parameterKey::gasPrice, "1,25");
    EXPECT_EQ(world.app->parameters.value(parameterKey::gasPrice), 1.02); // not yet
    w.BtnConferma->click();
    EXPECT_TRUE(world.messages.texts.empty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(world.app->parameters.value(parameterKey::gasPrice), 1.25);
    EXPECT_EQ(world.app->parameters.optionalValue(parameterKey::installationCost), 12000.0);
}

// A value refused is quoted as the user typed it, decimal comma and all, with every other refusal; the
// window stays open showing the typed texts and the project keeps its values.
TEST(EconomicParametersWindow, RefusalQuotesTheTypedTextAndKeepsTheWindow) {
    ItalianLocale italian;
    GuiWorld world;
    TParametriEconomici w(*world.gui);
    showWindow(w);
    const ProjectParameters before = world.app->parameters;
    w.Grid->item(tableRow(w, parameterKey::electricityPrice), 1)->setText("-0,30");
    typeWithoutLeaving(w, parameterKey::boilerEfficiency, "1,3");
    w.BtnConferma->click();
    ASSERT_EQ(world.messages.texts.size(), 1u);
    EXPECT_EQ(toUtf8(world.messages.texts[0]),
              "Parametri economici non modificati:\n"
              "\"rendimento stagionale della caldaia a gas esistente (sul PCI)\": 1,3 è oltre il massimo "
              "ammesso 1,2\n"
              "\"prezzo unico dell'energia elettrica, tutto incluso\" [euro/kWh]: il valore non può "
              "essere negativo (-0,30)");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(world.app->parameters == before);
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::boilerEfficiency), 1)->text(), "1,3");
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::electricityPrice), 1)->text(), "-0,30");
}

// "Valori predefiniti" puts the defaults in the table and writes nothing; "Annulla" leaves the project
// as it was, whatever the table shows.
TEST(EconomicParametersWindow, DefaultsShowInTheTableAndCancelWritesNothing) {
    ItalianLocale italian;
    GuiWorld world;
    world.app->parameters.set(parameterKey::gasPrice, 1.5);
    world.app->parameters.set(parameterKey::priceF3, 0.2);
    const ProjectParameters before = world.app->parameters;
    TParametriEconomici w(*world.gui);
    showWindow(w);
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::gasPrice), 1)->text(), "1,5");
    typeWithoutLeaving(w, parameterKey::priceF1, "0,4");
    w.BtnPredefiniti->click();
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::gasPrice), 1)->text(), "1,02");
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::priceF1), 1)->text(), "");
    EXPECT_EQ(w.Grid->item(tableRow(w, parameterKey::priceF3), 1)->text(), "");
    EXPECT_TRUE(world.app->parameters == before);
    w.BtnAnnulla->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(world.app->parameters == before);
    EXPECT_TRUE(world.messages.texts.empty());
}

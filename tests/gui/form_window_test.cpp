#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <stdexcept>
#include <string>

#include "engine/shell/encoding.h"
#include "engine/shell/errors.h"
#include "gui/shell/form_window.h"
#include "gui/shell/qt_text.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// A window on the base: one table cell the user types in and one label, mirroring a model of two texts.
class ProbeWindow : public FormWindow {
  public:
    explicit ProbeWindow(Gui& gui) : FormWindow(gui, nullptr) {
        table = new QTableWidget(1, 1, this);
        table->setItem(0, 0, new QTableWidgetItem("uno"));
        table->setGeometry(0, 0, 200, 100);
        label = new QLabel(this);
        label->setGeometry(0, 110, 200, 20);
    }
    QTableWidget* table;
    QLabel* label;

    // The model: what the cell held at the last pull, what the label shows.
    std::string cell;
    std::string shown = "all'apertura";
    int activations = 0;

    void inizia() override {
        ++activations;
        guard([&] { push(); });
    }
    template <class F> void press(F&& handler) { handle(std::forward<F>(handler)); }

  private:
    void pull() override { cell = toEngineText(table->item(0, 0)->text()); }
    void push() override { label->setText(toQString(shown)); }
};

// Opens the editor of the cell and types text into it, leaving it open as a user who presses a button
// from the keyboard does.
void typeWithoutLeaving(QTableWidget& table, const QString& text) {
    table.setCurrentCell(0, 0);
    table.editItem(table.item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
}

} // namespace

TEST(WindowBase, TheEditInProgressReachesTheModelBeforeTheHandler) {
    GuiWorld world;
    ProbeWindow window(*world.gui);
    showWindow(window);
    EXPECT_EQ(window.activations, 1);
    EXPECT_EQ(window.label->text(), QString::fromUtf8("all'apertura"));
    typeWithoutLeaving(*window.table, "tre");
    ASSERT_NE(window.table->indexWidget(window.table->currentIndex()), nullptr); // the editor is open
    std::string seen;
    window.press([&] {
        seen = window.cell;
        window.shown = "fatto";
    });
    EXPECT_EQ(seen, "tre");
    EXPECT_EQ(window.table->item(0, 0)->text(), "tre");
    EXPECT_EQ(window.table->indexWidget(window.table->currentIndex()), nullptr); // and closed
    EXPECT_EQ(window.label->text(), "fatto");
    EXPECT_TRUE(world.messages.texts.empty());
}

// A handler that fails halfway: its message is shown in Italian, the controls show what the model holds
// after the failure, and the window stays open and answers the next event.
TEST(WindowBase, AFailingHandlerShowsItsMessageAndLeavesTheWindowUsable) {
    struct Case {
        const char* name;
        void (*fail)();
        std::string message;
    } cases[] = {
        {"an error of the program", [] { throw pdc::IoError(pdc::W("File non trovato: \"materiali.csv\"")); },
         pdc::W("File non trovato: \"materiali.csv\"")},
        {"a standard exception", [] { throw std::out_of_range("vector::at"); }, "vector::at"},
        {"an exception without text", [] { throw std::runtime_error(""); }, "Errore imprevisto"},
        {"something that is no exception", [] { throw 42; }, "Errore imprevisto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GuiWorld world;
        ProbeWindow window(*world.gui);
        showWindow(window);
        window.press([&] {
            window.shown = pdc::W("a metà");
            c.fail();
            window.shown = "mai";
        });
        EXPECT_EQ(world.messages.texts, std::vector<std::string>{c.message});
        EXPECT_EQ(window.label->text(), QString::fromUtf8("a metà"));
        EXPECT_TRUE(window.isVisible());
        typeWithoutLeaving(*window.table, "dopo");
        window.press([&] { window.shown = window.cell; });
        EXPECT_EQ(window.label->text(), "dopo");
        EXPECT_EQ(world.messages.texts.size(), 1u);
    }
}

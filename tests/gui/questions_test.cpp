#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "engine/shell/questions.h"
#include "gui/project/dati_generali.h"
#include "gui/shell/box_messages.h"
#include "gui_fixture.h"

using namespace pdc;
using namespace pdc::gui;
using namespace pdc::gui::testing;

namespace {

// The button a dialog's Enter presses: its default push button.
QString defaultButtonText(QWidget& dialog) {
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->isDefault()) return b->text();
    return {};
}

} // namespace

// Enter pressed in a question box (in haste, or still typing) takes the choice that changes nothing: no file
// is written over, no edit is dropped, nothing is put back.
TEST(Questions, EnterTakesTheChoiceThatChangesNothing) {
    struct Case {
        const char* question;
        std::function<bool(BoxMessages&)> askAndCancelled; // true when the answer changed nothing
    } cases[] = {
        {"Salvare le modifiche",
         [](BoxMessages& m) { return askSaveChanges(m, "villa.GEN") == SaveChoice::Cancel; }},
        {"modificato da un altro programma",
         [](BoxMessages& m) { return askChangedOnDisk(m, "/progetti/villa.GEN") == DiskChoice::Cancel; }},
    };
    for (const auto& c : cases) {
        BoxMessages messages;
        QString shown, byEnter;
        whenModal([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << c.question;
            shown = box->text();
            byEnter = defaultButtonText(*box);
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_TRUE(c.askAndCancelled(messages)) << c.question;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.question))) << shown.toStdString();
        EXPECT_EQ(byEnter, "Annulla") << c.question;
    }
}

// "Ripristina esempi…": a stored project ticked, then Enter: nothing is put back and nothing is said.
TEST(Questions, EnterInRestoreExamplesPutsNothingBack) {
    GuiWorld world;
    world.copyFixtureArchives();
    world.loadReference();
    Tdatigenerali form(*world.gui);
    showWindow(form);
    world.messages.texts.clear();
    QString byEnter;
    bool asked = false;
    whenModal([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        asked = dialog->objectName() == "ripristinaEsempi";
        dialog->findChildren<QCheckBox*>().front()->setChecked(true);
        byEnter = defaultButtonText(*dialog);
        QTest::keyClick(dialog, Qt::Key_Return);
        if (dialog->isVisible()) qobject_cast<QDialog*>(dialog)->reject();
    });
    form.findChild<QAction*>("actionRipristinaEsempi")->trigger();
    EXPECT_TRUE(asked);
    EXPECT_EQ(byEnter, "Annulla");
    EXPECT_TRUE(world.messages.texts.empty()) << world.messages.texts.front();
    form.hide();
}

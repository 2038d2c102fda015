#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QWidget>
#include <map>
#include <set>

#include "every_window.h"
#include "gui_fixture.h"

using namespace pdc::gui::testing;

namespace {

// A caption as the documentation names it: without the keyboard mark "&", the "…" of an entry that opens a
// dialog, and the blanks around it.
QString plainCaption(QString caption) {
    caption.remove('&').remove(QString::fromUtf8("…")).replace("...", " ");
    return caption.simplified();
}

// The fixed part of a window's title: what comes before a number, a name or a count it shows
// ("Dati generali - villa.gen", "materiali numero: 96", "Dati EN 14825: ARIA-ACQUA 6kW").
QString fixedTitle(const QString& title) {
    static const QRegularExpression variablePart(" - |:|=");
    const QRegularExpressionMatch m = variablePart.match(title);
    return plainCaption(m.hasMatch() ? title.left(m.capturedStart()) : title);
}

// What a window shows the user by name: its title, the captions of its buttons and check boxes, the titles of
// its groups, its menus and their entries (recent files left out: they are the user's).
std::set<QString> captionsOf(QWidget& window) {
    std::set<QString> captions{fixedTitle(window.windowTitle())};
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        if (b->isVisibleTo(&window)) captions.insert(plainCaption(b->text()));
    for (QGroupBox* g : window.findChildren<QGroupBox*>())
        if (g->isVisibleTo(&window)) captions.insert(plainCaption(g->title()));
    for (QMenu* menu : window.findChildren<QMenu*>()) {
        captions.insert(plainCaption(menu->title()));
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && !a->text().contains('/') && !a->text().contains('\\'))
                captions.insert(plainCaption(a->text()));
    }
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (QAction* a : bar->actions())
            captions.insert(plainCaption(a->text()));
    // Texts without a word (a lone arrow, a number) name nothing.
    static const QRegularExpression word("[A-Za-zÀ-ÿ]{2}");
    std::erase_if(captions, [](const QString& c) { return !c.contains(word); });
    return captions;
}

// The documentation as a reader sees it: its text without the markup, blanks run together, lower case.
QString documentationText() {
    QFile file(QString(PDC_DATA_DIR) + "/pdc_documentazione/documentazione_brenvik.htm");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString html = QString::fromUtf8(file.readAll());
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified().toLower();
}

} // namespace

// The documentation describes the program as it is: every window's title, every button, check box, menu and
// menu entry a user meets is named in it, so a new command cannot be added without its description.
TEST(Manual, NamesEveryWindowCaptionAndMenuEntry) {
    const QString documentation = documentationText();
    ASSERT_FALSE(documentation.isEmpty());
    GuiWorld world;
    std::map<QString, std::string> missing; // caption, window
    int captions = 0;
    forEveryWindow(world, [&](const std::string& name, QWidget& window) {
        for (const QString& caption : captionsOf(window)) {
            ++captions;
            if (!documentation.contains(caption.toLower())) missing.emplace(caption, name);
        }
    });
    EXPECT_GT(captions, 100);
    for (const auto& [caption, window] : missing)
        ADD_FAILURE() << window << ": \"" << caption.toStdString() << "\" is not named in the documentation";
}

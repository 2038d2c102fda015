/*
 * Builds the windows' labels, edits, buttons and lists, and moves engine text in and out of them.
 * Lists receive their lines through setLines or mirrorLines, which convert the text and its
 * numbers for display and attach tooltips; setTips can replace those tooltips afterwards, but the
 * next refill discards them. Memos skip the number conversion in both directions. The remaining
 * helpers fit captions to buttons and translate file-dialog filters.
 */
#include "gui/shell/widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>

#include "gui/shell/gui_context.h"
#include "gui/shell/qt_text.h"
#include "gui/shell/window_numbers.h"

namespace pdc::gui {

namespace {
void colourText(QWidget* w, QColor colour) {
    // An invalid colour, the default in makeLabel and makeButton, keeps the palette of the parent
    // or style.
    if (!colour.isValid()) return;
    QPalette p = w->palette();
    // Labels, buttons and edits draw their text with different palette roles, so all three are
    // set.
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}
} // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& family, double pointSize, QColor colour) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(systemFont(family, pointSize));
    colourText(l, colour);
    return l;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& family, double pointSize,
                    bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(systemFont(family, pointSize));
    e->setReadOnly(readOnly);
    return e;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& family, double pointSize,
                        QColor colour) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFont(systemFont(family, pointSize));
    colourText(b, colour);
    return b;
}

QListWidget* makeList(QWidget* parent, const char* name, const QString& family, double pointSize) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    l->setFont(systemFont(family, pointSize));
    l->setUniformItemSizes(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    showLinesWhole(*l);
    return l;
}

namespace {
// One line of a list: its whole text also in the tooltip, for a list too narrow to show it all.
void addLine(QListWidget& list, const QString& text) {
    auto* item = new QListWidgetItem(text, &list);
    item->setToolTip(text);
}
} // namespace

void showLinesWhole(QListWidget& list) {
    // A line wider than the list loses its middle ("ARIA-ACQUA…INVERTER   6.0"): its start and its figures
    // stay in view, and no scrolling sideways hides them.
    list.setTextElideMode(Qt::ElideMiddle);
    list.setWordWrap(false);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The lines are laid out again when the list changes width, so the shortening follows it.
    list.setResizeMode(QListView::Adjust);
}

std::size_t lineRoom(const QListWidget& list) {
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    // The scroll bar's width is taken off even while the bar is hidden, so the result does not
    // depend on the number of lines. With width 300, frame 1, bar 16 and margin 3 the room is 300
    // - 2 - 16 - 6 - 2 = 274 pixels; at 8 pixels a character that is 34 characters.
    const int room =
        list.width() - 2 * list.frameWidth() - list.verticalScrollBar()->sizeHint().width() - 2 * margin - 2;
    const int advance = QFontMetrics(list.font()).horizontalAdvance('M');
    return room <= 0 || advance <= 0 ? 0 : static_cast<std::size_t>(room / advance);
}

void setTips(QListWidget& list, const std::vector<std::string>& tips) {
    // The shorter of the two decides: spare tips are ignored, and lines without a tip keep the
    // tooltip they had.
    for (int i = 0; i < list.count() && i < static_cast<int>(tips.size()); ++i)
        list.item(i)->setToolTip(shownNumbersIn(toQString(tips[static_cast<std::size_t>(i)])));
}

void setLines(QListWidget& list, const std::vector<std::string>& lines) {
    QSignalBlocker block(&list);
    list.clear();
    // Numbers in the lines with the user's decimal separator.
    for (const auto& l : lines)
        addLine(list, shownNumbersIn(toQString(l)));
}

void mirrorLines(QListWidget& list, const std::vector<std::string>& lines) {
    // The counts are compared first, so the loop never indexes past the end of lines. The texts
    // are compared in their displayed form, because that is what the items hold.
    bool same = list.count() == static_cast<int>(lines.size());
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == shownNumbersIn(toQString(lines[i]));
    if (same) return;
    const QSignalBlocker block(&list);
    const int current = list.currentRow();
    list.clear();
    for (const auto& line : lines)
        addLine(list, shownNumbersIn(toQString(line)));
    // The selection returns by row number, not by text: after a line is inserted above it, the
    // same row holds another line. A row past the new end leaves nothing restored.
    if (current >= 0 && current < list.count()) list.setCurrentRow(current);
}

void selectLine(QListWidget& list, int n) {
    QSignalBlocker block(&list);
    // Any number outside 1 to count clears the selection, not only 0.
    if (n < 1 || n > list.count()) {
        list.setCurrentRow(-1);
        list.clearSelection();
        return;
    }
    list.setCurrentRow(n - 1);
    list.scrollToItem(list.item(n - 1), QAbstractItemView::PositionAtCenter);
}

std::vector<std::string> memoLines(const QPlainTextEdit& memo) {
    std::vector<std::string> lines;
    QString text = memo.toPlainText();
    if (text.isEmpty()) return lines;
    QStringList parts = text.split('\n');
    // Only one final empty part is dropped: "a\nb\n" gives a and b, while "a\n\n" gives a and an
    // empty line.
    if (parts.size() > 1 && parts.last().isEmpty()) parts.removeLast();
    for (const QString& p : parts)
        lines.push_back(toEngineText(p));
    return lines;
}

void setMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines) {
    QStringList texts;
    // The notes are the user's own words, shown and saved exactly as written ("10.000 euro" stays so).
    for (const auto& l : lines)
        texts << toQString(l);
    memo.setPlainText(texts.join('\n'));
}

void fitCaption(QPushButton& button, const QString& family, double pointSize) {
    QFont font = systemFont(family, pointSize);
    // The & that marks a shortcut key is not drawn, so it must not count in the width.
    const QString plain = QString(button.text()).remove('&');
    // Sizes go down by half a point and stay above 6: from 8 the tries are 8, 7.5, 7 and 6.5. When
    // none fits, the last one tried is used, and the caption may still be too wide. A pointSize of
    // 6 or less is used as given, without measuring.
    for (double pt = pointSize; pt > 6; pt -= 0.5) {
        font.setPointSizeF(pt);
        QFontMetrics fm(font);
        if (fm.horizontalAdvance(plain) + 12 <= button.width() && fm.height() + 4 <= button.height()) break;
    }
    button.setFont(font);
}

QString qtFilter(std::string_view systemFilter) {
    QStringList parts = toQString(systemFilter).split('|');
    QStringList entries;
    // Parts are taken in pairs of description and pattern; a last part without a partner is left
    // out.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        // A description with a parenthesis is taken to show its pattern already, and the separate
        // pattern is then not used. "Testo|*.txt" becomes "Testo (*.txt)", while "Testo
        // (*.txt)|*.txt" keeps its description unchanged.
        QString entry = description.contains('(') ? description : description + " (" + pattern + ")";
        if (!entries.contains(entry)) entries << entry;
    }
    return entries.join(";;");
}

} // namespace pdc::gui

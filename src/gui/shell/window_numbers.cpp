#include "gui/shell/window_numbers.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTableWidgetItem>

namespace pdc::gui {

namespace {

// What showInCell put in a cell: the text shown, and the program's text it came from.
constexpr int kShownRole = Qt::UserRole + 1;
constexpr int kProgramRole = Qt::UserRole + 2;

// A decimal number with the separator sep, blanks around it allowed.
// Read by hand: every cell of every grid shown goes through here, and a regular expression per cell made
// the first window wait for thousands of compilations.
bool isDecimal(const QString& text, const QString& sep) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - from;
    };
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    digits();
    if (sep.isEmpty() || !QStringView(text).sliced(i).startsWith(sep)) return false;
    i += sep.size();
    if (digits() == 0) return false;
    while (i < n && text[i] == u' ')
        ++i;
    return i == n;
}

} // namespace

QString shownNumber(const QString& text) {
    const QString sep = QLocale().decimalPoint();
    if (sep == "." || !isDecimal(text, ".")) return text;
    return QString(text).replace('.', sep);
}

QString shownNumbersIn(const QString& text) {
    const QString sep = QLocale().decimalPoint();
    if (sep == "." || !text.contains('.')) return text;
    // Digits, a point, digits, with no other point or digit next to them ("1.2.3" is no number).
    static const QRegularExpression decimal(QStringLiteral("(?<![0-9.])([0-9]+)\\.([0-9]+)(?![0-9.])"));
    QString shown = text;
    return shown.replace(decimal, QStringLiteral("\\1") + sep + QStringLiteral("\\2"));
}

QString typedNumber(const QString& text) {
    const QString sep = QLocale().decimalPoint();
    if (sep == "." || !isDecimal(text, sep)) return text;
    return QString(text).replace(sep, ".");
}

void showInCell(QTableWidgetItem& item, const QString& programText) {
    // A cell the user cannot type in shows every decimal number of its text so ("R= 3,375  K= 0,285").
    const bool readOnly = !(item.flags() & Qt::ItemIsEditable);
    const QString shown = (readOnly ? shownNumbersIn(programText) : shownNumber(programText)).trimmed();
    item.setText(shown);
    item.setData(kShownRole, shown);
    item.setData(kProgramRole, programText);
}

QString programTextOf(const QTableWidgetItem& item) {
    const QVariant shown = item.data(kShownRole);
    if (shown.isValid() && item.text() == shown.toString()) return item.data(kProgramRole).toString();
    return typedNumber(item.text());
}

} // namespace pdc::gui

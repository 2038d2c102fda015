#include "shell/window_numbers.h"

#include <QLocale>
#include <QRegularExpression>

namespace pdc::gui {

namespace {

// A decimal number with the separator sep, blanks around it allowed.
bool isDecimal(const QString& text, const QString& sep) {
    static const QString pattern = QStringLiteral("^ *[+-]?[0-9]*%1[0-9]+ *$");
    return QRegularExpression(pattern.arg(QRegularExpression::escape(sep))).match(text).hasMatch();
}

} // namespace

QString shownNumber(const QString& text) {
    const QString sep = QLocale().decimalPoint();
    if (sep == "." || !isDecimal(text, ".")) return text;
    return QString(text).replace('.', sep);
}

QString typedNumber(const QString& text) {
    const QString sep = QLocale().decimalPoint();
    if (sep == "." || !isDecimal(text, sep)) return text;
    return QString(text).replace(sep, ".");
}

} // namespace pdc::gui

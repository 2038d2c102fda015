/*
 * Converts between Qt strings and engine text, with UTF-8 as the step between.
 */
#include "gui/shell/qt_text.h"

#include "engine/shell/encoding.h"

namespace pdc::gui {

QString toQString(std::string_view cp1252) {
    return QString::fromStdString(pdc::toUtf8(cp1252));
}

std::string toEngineText(const QString& text) {
    return pdc::fromUtf8(text.toStdString());
}

QValidator::State EngineTextValidator::validate(QString& input, int& /*pos*/) const {
    // Each Windows-1252 character is one QString unit, so for an accepted text size() is also its
    // length in bytes.
    if (input.size() > most_ || !firstCharacterWithoutByte(input).isEmpty()) return Invalid;
    return Acceptable;
}

QString firstCharacterWithoutByte(const QString& text) {
    return QString::fromStdString(pdc::firstCharacterWithoutByte(text.toStdString()));
}

} // namespace pdc::gui

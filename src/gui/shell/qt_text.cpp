#include "gui/shell/qt_text.h"

#include "engine/shell/encoding.h"

namespace pdc::gui {

QString toQString(std::string_view cp1252) {
    return QString::fromStdString(pdc::toUtf8(cp1252));
}

std::string toEngineText(const QString& text) {
    return pdc::fromUtf8(text.toStdString());
}

} // namespace pdc::gui

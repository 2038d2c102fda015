#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace pdc::gui {

// Engine text (Windows-1252 bytes) as a QString; 0x80..0x9F get their Windows-1252 characters (€, ‘, …).
QString toQString(std::string_view cp1252);

// A QString as engine text; a character that Windows-1252 lacks becomes "?".
std::string toEngineText(const QString& text);

} // namespace pdc::gui

#pragma once
#include <QString>

namespace pdc::gui {

// A number the program wrote for a window ("-5.0", blanks kept) with the decimal separator of the locale in
// force (the Italian comma); any other text unchanged.
QString shownNumber(const QString& text);

// What the user typed where a number is read: a number written with the locale's decimal separator gets
// the program's "."; a number typed with "." and any other text stay as they are.
QString typedNumber(const QString& text);

} // namespace pdc::gui

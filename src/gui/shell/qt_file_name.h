#pragma once
#include <QString>
#include <string>

namespace pdc::gui {

// A file name from a dialog or an edit as engine text that opens and saves that very file, whatever its
// characters (pdc::nameFromSystem); toQString shows it as it was.
std::string toEngineName(const QString& name);

} // namespace pdc::gui

/*
 * Turns a Qt file name into engine text through its system-encoded bytes.
 */
#include "gui/shell/qt_file_name.h"

#include <QFile>

#include "engine/shell/file_name.h"

namespace pdc::gui {

std::string toEngineName(const QString& name) {
    return pdc::nameFromSystem(QFile::encodeName(name).toStdString());
}

} // namespace pdc::gui

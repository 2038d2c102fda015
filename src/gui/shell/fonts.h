#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

namespace pdc::gui {

// A font of the family the system names, with metric-compatible substitutes where it is not installed
// ("COURIER NEW" → Liberation Mono, "Times New Roman" → Liberation Serif, "verdana" → DejaVu Sans).
QFont systemFont(const QString& family, double pointSize);

// The families tried, in order, for a family the system names.
QStringList fontFamilies(const QString& family);

} // namespace pdc::gui

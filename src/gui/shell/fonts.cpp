/*
 * Builds fonts from a family name and an ordered list of substitutes, matching the name whatever
 * its letter case.
 */
#include "gui/shell/fonts.h"

namespace pdc::gui {

QStringList fontFamilies(const QString& family) {
    QString key = family.toLower();
    if (key == "courier new") return {family, "Liberation Mono", "Cousine", "DejaVu Sans Mono", "monospace"};
    if (key == "times new roman") return {family, "Liberation Serif", "Tinos", "DejaVu Serif", "serif"};
    if (key == "arial") return {family, "Liberation Sans", "Arimo", "DejaVu Sans", "sans-serif"};
    if (key == "verdana") return {family, "DejaVu Sans", "Liberation Sans", "sans-serif"};
    // A family not listed above is tried alone, leaving the rest to Qt's matching.
    return {family};
}

QFont systemFont(const QString& family, double pointSize) {
    QFont font;
    font.setFamilies(fontFamilies(family));
    QString key = family.toLower();
    if (key == "courier new") {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (key == "times new roman") {
        font.setStyleHint(QFont::Serif);
    } else {
        // Arial, Verdana and every unlisted name end here, so an unknown family leans towards a
        // sans-serif face.
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace pdc::gui

#pragma once
#include <QString>

class QTableWidgetItem;

namespace pdc::gui {

// A number the program wrote for a window ("-5.0", blanks kept) with the decimal separator of the locale in
// force (the Italian comma); any other text unchanged.
QString shownNumber(const QString& text);

// A text the program wrote for a window to read only (a label, a list line: "k= 3.800", "SCOP 4.85 (...)")
// with every decimal number in it given the locale's decimal separator; the rest unchanged.
QString shownNumbersIn(const QString& text);

// What the user typed where a number is read: a number written with the locale's decimal separator gets
// the program's "."; a number typed with "." and any other text stay as they are.
QString typedNumber(const QString& text);

// Puts a text of the program into a grid cell as the user sees it: a number with the locale's decimal
// separator and without the blanks that pad the program's fixed widths, so that a narrow cell shows its
// digits; a cell the user cannot type in shows the numbers inside its text so too. The program's text is
// kept with the cell.
void showInCell(QTableWidgetItem& item, const QString& programText);

// The program's text of a cell: exactly as it was given to showInCell while the user leaves the cell alone,
// otherwise what was typed, a number's decimal comma turned into the program's point.
QString programTextOf(const QTableWidgetItem& item);

} // namespace pdc::gui

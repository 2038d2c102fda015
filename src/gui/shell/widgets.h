#pragma once
#include <QColor>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pdc::gui {

// A label named as the window definition names it, in the family and size given, optionally coloured.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& family, double pointSize,
                  QColor colour = QColor());

// A one-line edit, read-only where the window only shows a text in it.
QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& family, double pointSize,
                    bool readOnly);

// A button that does not react to Enter by default (every action is an explicit click).
QPushButton* makeButton(QWidget* parent, const char* name, const QString& family, double pointSize,
                        QColor colour = QColor());

// A list box of lines (engine texts) in the family and size given.
QListWidget* makeList(QWidget* parent, const char* name, const QString& family, double pointSize);

// A list box whose lines wider than it lose their middle instead of their end (every line set by setLines
// or mirrorLines also has its whole text as tooltip).
void showLinesWhole(QListWidget& list);

// The characters of the list's fixed-pitch font that one line shows whole beside the vertical scroll bar.
std::size_t lineRoom(const QListWidget& list);

// Gives line i of a list the tooltip tips[i] (the whole line where the list shows it shortened).
void setTips(QListWidget& list, const std::vector<std::string>& tips);

// Replaces the lines of a list box without firing its signals; their numbers show with the user's decimal
// separator.
void setLines(QListWidget& list, const std::vector<std::string>& lines);

// Shows lines (engine texts) in a list box, their numbers with the user's decimal separator; a list that
// already shows them is left as it is, so its selection and scrolling stay where the user put them.
void mirrorLines(QListWidget& list, const std::vector<std::string>& lines);

// Selects line n (1-based; 0 selects nothing) without firing the list's signals, and shows it.
void selectLine(QListWidget& list, int n);

// The lines of a memo as engine texts, and back (a final line end adds no empty line).
std::vector<std::string> memoLines(const QPlainTextEdit& memo);
void setMemoLines(QPlainTextEdit& memo, const std::vector<std::string>& lines);

// The largest size, up to pointSize, at which the button's caption fits its current width and height.
void fitCaption(QPushButton& button, const QString& family, double pointSize);

// A file-dialog filter of the system's form ("text (*.x)|*.x|...") in Qt's form ("text (*.x);;..."), each
// distinct entry once.
QString qtFilter(std::string_view systemFilter);

} // namespace pdc::gui

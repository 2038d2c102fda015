#pragma once
#include <QString>
#include <QValidator>
#include <string>
#include <string_view>

namespace pdc::gui {

// Engine text (Windows-1252 bytes) as a QString; 0x80..0x9F get their Windows-1252 characters (€, ‘, …).
QString toQString(std::string_view cp1252);

// A QString as engine text; a character that Windows-1252 lacks becomes "?".
std::string toEngineText(const QString& text);

// What an engine text can hold, as an edit takes it: characters of Windows-1252 (the files' code; an emoji
// has none), at most `most` of them (what the field's file reads back). A key or a paste that would go
// beyond is not taken.
class EngineTextValidator : public QValidator {
  public:
    EngineTextValidator(int most, QObject* parent) : QValidator(parent), most_(most) {}
    State validate(QString& input, int& pos) const override;

  private:
    int most_;
};

// The first character of text that the files cannot hold (Windows-1252 lacks it); empty when none.
QString firstCharacterWithoutByte(const QString& text);

} // namespace pdc::gui

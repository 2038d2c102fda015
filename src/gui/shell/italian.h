#pragma once

class QCoreApplication;

namespace pdc::gui {

// Speaks Italian in Qt's own dialogs and buttons: the Italian locale as default (numbers written by Qt
// with a decimal comma) and Qt's Italian translations, from the folder where Qt keeps them. The file,
// print and message dialogs are Qt's own (not the platform's), so that they are translated too. Returns
// false when no translation was found (the dialogs then stay in English).
bool speakItalian(QCoreApplication& application);

} // namespace pdc::gui

#include "gui/shell/italian.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pdc::gui {

bool speakItalian(QCoreApplication& application) {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool any = false;
    // qtbase: the dialogs and standard buttons; qt: the rest of Qt's own texts (print preview among them).
    for (const char* name : {"qtbase", "qt"}) {
        auto* translator = new QTranslator(&application);
        if (translator->load(italian, QString::fromLatin1(name), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            any = true;
        } else {
            delete translator;
        }
    }
    return any;
}

} // namespace pdc::gui

/*
 * Loads Qt's "qt" Turkish catalogue from Qt's translations folder into a translator owned by the
 * application and installs it. When loading fails, the translator is deleted and nullptr is
 * returned.
 */
#include "qt_turkish.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

QTranslator* installQtTurkish(QCoreApplication& application) {
    // "qt_tr" gathers the modules' catalogues (qtbase_tr and the others).
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qt"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace ui

#include "ui/qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace sorabel {

bool installQtTranslation(QCoreApplication &app)
{
    return installQtTranslation(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installQtTranslation(QCoreApplication &app, const QString &folder)
{
    // The exact file, not one chosen by the locale's list of languages.
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja.qm"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace sorabel

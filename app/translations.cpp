#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lirenza {

bool messagesInCLocale()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return value == "C" || value == "POSIX" || value.startsWith("C.");
    }
    return true;
}

QLocale translationLocale()
{
    return messagesInCLocale() ? QLocale::c() : QLocale::system();
}

QString installTranslators(QCoreApplication &application, const QLocale &locale)
{
    auto *own = new QTranslator(&application);
    // QTranslator tries each of the user's languages in turn, "de_AT" and then "de".
    if (!own->load(locale, QStringLiteral("lirenza"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    const QString language = own->language().section(QLatin1Char('_'), 0, 0);

    // Qt's own texts only in a language of the program's, never beside an English window.
    auto *qt = new QTranslator(&application);
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return language;
}

} // namespace lirenza

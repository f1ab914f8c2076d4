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

namespace {

// The program's own translator for the first of the locale's languages it has, or none.
QString installOwnTranslator(QCoreApplication &application, const QLocale &locale)
{
    auto *own = new QTranslator(&application);
    // QTranslator tries each of the user's languages in turn, "de_AT" and then "de".
    if (!own->load(locale, QStringLiteral("lirenza"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        return {};
    }
    QCoreApplication::installTranslator(own);
    return own->language().section(QLatin1Char('_'), 0, 0);
}

// Qt's own texts only in a language of the program's, never beside an English window.
void installQtTranslator(QCoreApplication &application, const QString &language)
{
    auto *qt = new QTranslator(&application);
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

// Qt's system locale can speak another language than the translators: under LANG=C.UTF-8 it
// takes the first language of LANGUAGE (German where the program stays English), under
// LANGUAGE=fr:de French (where the program speaks German). Its language would pick the guide
// texts.
void speakInDefaultLocale(const QString &language)
{
    const QLocale system = QLocale::system();
    const QLocale::Language spoken =
        language.isEmpty() ? QLocale::English : QLocale(language).language();
    const bool agrees = system.language() == spoken
        || (spoken == QLocale::English && system.language() == QLocale::C);
    QLocale::setDefault(agrees ? system : QLocale(spoken, system.territory()));
}

} // namespace

QString installTranslators(QCoreApplication &application, const QLocale &locale)
{
    const QString language = installOwnTranslator(application, locale);
    if (!language.isEmpty())
        installQtTranslator(application, language);
    speakInDefaultLocale(language);
    return language;
}

} // namespace lirenza

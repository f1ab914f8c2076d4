// The program's texts in the user's language: its own translation, compiled into the program,
// and Qt's translation of its own dialogs and buttons for the same language.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace lirenza {

// Whether the messages' locale (LC_ALL, LC_MESSAGES or LANG, the first that is set) is C or
// POSIX, or none is set: the program then speaks as written, whatever LANGUAGE lists, as gettext
// has it, so that LANG=C shows the program in English.
bool messagesInCLocale();

// The locale whose languages the program looks for: the system's as Qt reads it (LANGUAGE
// first), or C under a C locale for messages.
QLocale translationLocale();

// Installs the translators for the first of the locale's languages that the program has been
// translated into, and returns that language ("de"); with none, installs nothing and returns an
// empty string, so that the program speaks English as written. The default locale then speaks
// the same language, so that the guide texts (language-tagged resources, looked up in the
// default locale) follow the translators; it keeps the system's territory and formats where the
// system's language is already that one. Call before the first widget.
QString installTranslators(QCoreApplication &application,
                           const QLocale &locale = translationLocale());

} // namespace lirenza

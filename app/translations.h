// The program's texts in the user's language: its own translation, compiled into the program,
// and Qt's translation of its own dialogs and buttons for the same language.
#pragma once

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace lirenza {

// Installs the translators for the first of the locale's languages that the program has been
// translated into, and returns that language ("de"); with none, installs nothing and returns an
// empty string, so that the program speaks English as written. Call before the first widget.
QString installTranslators(QCoreApplication &application, const QLocale &locale = QLocale());

} // namespace lirenza

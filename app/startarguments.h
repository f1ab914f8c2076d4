// The program's own command line: an optional FILE to open at start, --help and --version.
// Qt takes its own options (-platform, -display, -style and the like) before these are read.
#pragma once

#include <QString>
#include <QStringList>

namespace lirenza {

struct StartArguments
{
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QString file;  // empty: start with an empty editor
    QString error; // a usage error, without the program's name
};

// --help and --version are answered before the window system is reached, so that they work
// without a display; they count anywhere before a "--".
StartArguments::Action earlyAction(int argc, const char *const *argv);

// The arguments that Qt has left, without the program's name.
StartArguments parseStartArguments(const QStringList &arguments);

QString usageText();
QString versionText();

} // namespace lirenza

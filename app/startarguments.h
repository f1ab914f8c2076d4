// The program's own command line: an optional FILE to open at start, --help and --version,
// read from the raw argv before the window system is reached, so that a usage error is one
// with or without a display and a file name keeps its bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace lirenza {

struct StartArguments
{
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QByteArray file; // the name as given, byte for byte; empty: start with an empty editor
    QString error;   // a usage error, without the program's name
};

// Qt's own options (-platform, -display, -style and the like) are passed over with their
// values, as Qt takes them out of argv itself. --help and --version count anywhere before a
// "--" and win over a usage error.
StartArguments parseStartArguments(int argc, const char *const *argv);

// The name made absolute against the current folder, with "." and ".." and doubled slashes
// taken out, byte for byte.
QByteArray absoluteFileName(const QByteArray &name);

QString usageText();
QString versionText();

} // namespace lirenza

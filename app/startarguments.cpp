#include "startarguments.h"

#include "buildsettings.h"

#include <cstring>

namespace lirenza {

StartArguments::Action earlyAction(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        if (std::strcmp(argv[i], "--help") == 0)
            return StartArguments::Action::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return StartArguments::Action::Version;
    }
    return StartArguments::Action::Run;
}

StartArguments parseStartArguments(const QStringList &arguments)
{
    StartArguments parsed;
    bool optionsEnd = false;
    QStringList files;
    for (const QString &argument : arguments) {
        if (!optionsEnd && argument == QLatin1String("--")) {
            optionsEnd = true;
        } else if (!optionsEnd && argument == QLatin1String("--help")) {
            parsed.action = StartArguments::Action::Help;
            return parsed;
        } else if (!optionsEnd && argument == QLatin1String("--version")) {
            parsed.action = StartArguments::Action::Version;
            return parsed;
        } else if (!optionsEnd && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            parsed.error = QStringLiteral("unrecognized option '%1'").arg(argument);
            return parsed;
        } else {
            files << argument;
        }
    }
    if (files.size() > 1) {
        parsed.error = QStringLiteral("one FILE at most, not %1").arg(files.size());
        return parsed;
    }
    parsed.file = files.value(0);
    return parsed;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: lirenza [QT-OPTION]... [FILE]\n"
        "Open the chord transposer's window, with FILE in its editor when one is given.\n"
        "FILE is read as the Open file command reads it; its errors show in the window.\n"
        "\n"
        "      --help            show this help and exit\n"
        "      --version         show the version and exit\n"
        "\n"
        "Qt's own options (such as -platform, -display and -style) and its QT_* environment\n"
        "variables apply. Without a display the program says so and exits.\n"
        "\n"
        "Exit status: 0 on success, 1 if no display can be reached, 2 on a usage error.\n");
}

QString versionText()
{
    return QStringLiteral("lirenza %1\n").arg(QLatin1String(build::Version));
}

} // namespace lirenza

/*
 * Sorts the raw argv in one left-to-right pass into an action, a file and an error, without
 * needing an application object. Arguments that belong to Qt are recognised from the tables below
 * and stepped over, so the rest is a file name or a usage error. The first error is kept while the
 * scan goes on, because a later --help or --version still replaces it. File names stay byte arrays
 * throughout; only error messages are decoded to text.
 */
#include "startarguments.h"

#include "buildsettings.h"

#include <QByteArrayList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <unistd.h>

namespace lirenza {

namespace {

// Qt's options as Qt 6 reads them in QCoreApplication, QGuiApplication, QApplication and the
// xcb plugin, each also with two dashes.
constexpr std::array QtOptionsWithValue {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-geometry",
    "-qwindowtitle",    "-title",
    "-qwindowicon",     "-icon",
    "-session",         "-style",
    "-stylesheet",      "-qmljsdebugger",
    "-display",         "-name",
    "-visual",
};
constexpr std::array QtOptionsJoinedToValue {"-style=", "-stylesheet=", "-qmljsdebugger="};
constexpr std::array QtFlags {
    "-reverse", "-testability", "-widgetcount", "-nograb", "-dograb", "-qdevel", "-qdebug",
};

// The option with one dash, as Qt compares it.
std::string_view singleDashed(std::string_view argument)
{
    // The length check leaves a bare "--" whole. Only one dash goes: "--style" becomes "-style",
    // but "---style" becomes "--style" and matches no table entry.
    if (argument.size() > 2 && argument.starts_with("--"))
        argument.remove_prefix(1);
    return argument;
}

template<std::size_t N>
bool isOneOf(std::string_view option, const std::array<const char *, N> &options)
{
    // The string_view operand makes == compare characters, not pointers.
    return std::any_of(options.begin(), options.end(),
                       [option](const char *known) { return option == known; });
}

bool joinsValue(std::string_view option)
{
    return std::any_of(QtOptionsJoinedToValue.begin(), QtOptionsJoinedToValue.end(),
                       [option](const char *known) { return option.starts_with(known); });
}

} // namespace

StartArguments parseStartArguments(int argc, const char *const *argv)
{
    StartArguments parsed;
    bool optionsEnd = false;
    QByteArrayList files;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        const std::string_view option = singleDashed(argument);
        // An empty argument and a lone "-" count as file names, as does everything after "--".
        if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
            files << QByteArray(argument.data(), static_cast<qsizetype>(argument.size()));
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "--help" || argument == "--version") {
            parsed.action = argument == "--help" ? StartArguments::Action::Help
                                                 : StartArguments::Action::Version;
            parsed.error.clear();
            return parsed;
        } else if (isOneOf(option, QtOptionsWithValue)) {
            // The increment runs whether or not an error is already held, so the value is never
            // examined: "-style --help" asks for no help.
            if (++i == argc && parsed.error.isEmpty())
                parsed.error = QStringLiteral("option '%1' requires an argument")
                                   .arg(QString::fromLocal8Bit(argument));
        } else if (!isOneOf(option, QtFlags) && !joinsValue(option) && parsed.error.isEmpty()) {
            parsed.error =
                QStringLiteral("unrecognized option '%1'").arg(QString::fromLocal8Bit(argument));
        }
    }
    // Counted only after the scan, so an option error takes precedence over surplus files.
    if (parsed.error.isEmpty() && files.size() > 1)
        parsed.error = QStringLiteral("one FILE at most, not %1").arg(files.size());
    if (parsed.error.isEmpty())
        parsed.file = files.value(0);
    return parsed;
}

// Works on the text alone, so ".." drops the name before it without following symbolic links. In
// /home/u, "../x//y" becomes "/home/u/../x//y" and then "/home/x/y".
QByteArray absoluteFileName(const QByteArray &name)
{
    QByteArray full = name;
    if (!name.startsWith('/')) {
        std::string folder(256, '\0');
        // ERANGE means the buffer is too small, so it doubles until the path fits. On any other
        // failure the name goes back unchanged and may still be relative.
        while (!::getcwd(folder.data(), folder.size())) {
            if (errno != ERANGE)
                return name;
            folder.resize(folder.size() * 2);
        }
        full = QByteArray(folder.c_str()) + '/' + name;
    }
    QByteArrayList parts;
    for (const QByteArray &part : full.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            // At the root there is nothing to remove, so "/../a" gives "/a".
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << part;
    }
    return '/' + parts.join('/');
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

// Lirenza: transposes chord symbols written as plain text.
#include "bitmaps.h"
#include "buildsettings.h"
#include "displayguard.h"
#include "failure.h"
#include "mainform.h"
#include "sessionbus.h"
#include "shownaccessibility.h"
#include "startarguments.h"
#include "translations.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The program keeps no settings and writes no file. Qt's own file dialog saves its state into
// the user's settings when it is destroyed; a settings path that cannot hold a file leaves
// those settings in memory.
static void keepNoSettings()
{
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

// Qt's -display names the display the program uses; the clipboard is read over a connection of
// the program's own too (clipboardtext.cpp), which finds its display by DISPLAY.
static void displayFromArguments(int argc, char *argv[])
{
    for (int i = 1; i + 1 < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "-display") == 0)
            ::setenv("DISPLAY", argv[i + 1], 1);
    }
}

static int answer(lirenza::StartArguments::Action action)
{
    const QString text = action == lirenza::StartArguments::Action::Help ? lirenza::usageText()
                                                                         : lirenza::versionText();
    std::fputs(qPrintable(text), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int main(int argc, char *argv[])
{
    const lirenza::StartArguments start = lirenza::parseStartArguments(argc, argv);
    if (!start.error.isEmpty()) {
        std::fprintf(stderr, "lirenza: %s\nTry 'lirenza --help' for more information.\n",
                     qPrintable(start.error));
        return 2;
    }
    if (start.action != lirenza::StartArguments::Action::Run)
        return answer(start.action);

    keepNoSettings();
    displayFromArguments(argc, argv);
    lirenza::startNoSessionBus();
    lirenza::DisplayGuard guard;
    QApplication application(argc, argv);
    guard.release();

    lirenza::installTranslators(application);
    QApplication::setApplicationName(QString::fromLatin1(lirenza::ApplicationTitle));
    QApplication::setWindowIcon(lirenza::icon(QStringLiteral(":/pictures/programicon.png")));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(lirenza::build::ApplicationId));

    lirenza::reportOnlyVisibleAsShowing(TMainForm::staticMetaObject);
    TMainForm MainForm;
    MainForm.show();
    // Opened once the window stands, as Open file would open it, so that its messages have the
    // window behind them.
    if (!start.file.isEmpty())
        QTimer::singleShot(0, &MainForm, [&MainForm, file = lirenza::absoluteFileName(start.file)] {
            MainForm.openFile(file);
        });
    return QApplication::exec();
}

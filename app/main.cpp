// Lirenza: transposes chord symbols written as plain text.
#include "buildsettings.h"
#include "failure.h"
#include "mainform.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>

// The program keeps no settings and writes no file. Qt's own file dialog saves its state into
// the user's settings when it is destroyed; a settings path that cannot hold a file leaves
// those settings in memory.
static void keepNoSettings()
{
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

int main(int argc, char *argv[])
{
    keepNoSettings();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(lirenza::ApplicationTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/programicon.png")));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(lirenza::build::ApplicationId));

    TMainForm MainForm;
    MainForm.show();
    return QApplication::exec();
}

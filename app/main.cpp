// Lirenza: transposes chord symbols written as plain text.
#include "failure.h"
#include "mainform.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(lirenza::ApplicationTitle));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/programicon.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.fenwold.Lirenza"));

    TMainForm MainForm;
    MainForm.show();
    return QApplication::exec();
}

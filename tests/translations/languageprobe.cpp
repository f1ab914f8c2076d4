// Starts as Lirenza starts, in the locale of its environment, and prints the language its
// translators speak ("-" for none), a window text in that language and the help page's first
// text as the guide page reads it, one to a line.
#include "translations.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QString language = lirenza::installTranslators(application);
    QFile help(QStringLiteral(":/texts/help1.txt"));
    if (!help.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray report = (language.isEmpty() ? QStringLiteral("-") : language).toUtf8() + '\n'
        + QCoreApplication::translate("TMainForm", "&Transpose").toUtf8() + '\n' + help.readLine();
    return std::fwrite(report.constData(), 1, size_t(report.size()), stdout)
            == size_t(report.size())
        ? 0
        : 1;
}

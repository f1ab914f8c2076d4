// The program's own command line, as data in and data out.
#include "startarguments.h"

#include <QTest>

using lirenza::StartArguments;
Q_DECLARE_METATYPE(StartArguments::Action)

class StartArgumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void answersHelpAndVersionEarly_data();
    void answersHelpAndVersionEarly();
};

void StartArgumentsTest::parses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<StartArguments::Action>("action");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("error");
    using A = StartArguments::Action;

    QTest::newRow("nothing") << QStringList {} << A::Run << QString() << QString();
    QTest::newRow("a file") << QStringList {"song.txt"} << A::Run << "song.txt" << QString();
    QTest::newRow("a file named -") << QStringList {"-"} << A::Run << "-" << QString();
    QTest::newRow("a dashed file after --")
        << QStringList {"--", "-song.txt"} << A::Run << "-song.txt" << QString();
    QTest::newRow("help") << QStringList {"song.txt", "--help"} << A::Help << QString()
                          << QString();
    QTest::newRow("version") << QStringList {"--version"} << A::Version << QString() << QString();
    QTest::newRow("unknown long option")
        << QStringList {"--up"} << A::Run << QString() << "unrecognized option '--up'";
    QTest::newRow("unknown short option")
        << QStringList {"-h"} << A::Run << QString() << "unrecognized option '-h'";
    QTest::newRow("two files") << QStringList {"a.txt", "b.txt"} << A::Run << QString()
                               << "one FILE at most, not 2";
}

void StartArgumentsTest::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(StartArguments::Action, action);
    QFETCH(QString, file);
    QFETCH(QString, error);
    const StartArguments parsed = lirenza::parseStartArguments(arguments);
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.file, file);
    QCOMPARE(parsed.error, error);
}

void StartArgumentsTest::answersHelpAndVersionEarly_data()
{
    QTest::addColumn<QByteArrayList>("argv");
    QTest::addColumn<StartArguments::Action>("action");
    using A = StartArguments::Action;
    QTest::newRow("no arguments") << QByteArrayList {"lirenza"} << A::Run;
    QTest::newRow("help among Qt options")
        << QByteArrayList {"lirenza", "-display", ":3", "--help"} << A::Help;
    QTest::newRow("version") << QByteArrayList {"lirenza", "--version", "--help"} << A::Version;
    QTest::newRow("help after --") << QByteArrayList {"lirenza", "--", "--help"} << A::Run;
    QTest::newRow("program name is no option") << QByteArrayList {"--help"} << A::Run;
}

void StartArgumentsTest::answersHelpAndVersionEarly()
{
    QFETCH(QByteArrayList, argv);
    QFETCH(StartArguments::Action, action);
    std::vector<const char *> pointers;
    for (const QByteArray &argument : argv)
        pointers.push_back(argument.constData());
    QCOMPARE(lirenza::earlyAction(static_cast<int>(pointers.size()), pointers.data()), action);
}

QTEST_GUILESS_MAIN(StartArgumentsTest)
#include "startarguments_test.moc"

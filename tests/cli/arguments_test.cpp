// Command-line parsing of lirenza-transpose: options, files, and the messages for bad input.
#include "arguments.h"

#include <QtTest>

using lirenza::cli::Arguments;
using lirenza::cli::parseArguments;

Q_DECLARE_METATYPE(Arguments::Action)

class ArgumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void acceptsGoodArguments_data();
    void acceptsGoodArguments();
    void rejectsBadArguments_data();
    void rejectsBadArguments();
};

namespace {

std::vector<std::string> toStd(const QStringList &list)
{
    std::vector<std::string> result;
    for (const QString &item : list)
        result.push_back(item.toStdString());
    return result;
}

} // namespace

void ArgumentsTest::acceptsGoodArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Arguments::Action>("action");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<QStringList>("files");

    const auto transpose = Arguments::Action::Transpose;
    QTest::newRow("defaults") << QStringList {} << transpose << true << 1 << true << true
                              << QStringList {};
    QTest::newRow("long options") << QStringList {"--down", "--semitones", "5", "--flats", "--h"}
                                  << transpose << false << 5 << false << false << QStringList {};
    QTest::newRow("short options") << QStringList {"-d", "-n", "7", "-f"} << transpose << false << 7
                                   << false << true << QStringList {};
    QTest::newRow("count attached to -n")
        << QStringList {"-n3"} << transpose << true << 3 << true << true << QStringList {};
    QTest::newRow("count after =") << QStringList {"--semitones=12"} << transpose << true << 12
                                   << true << true << QStringList {};
    QTest::newRow("count 0") << QStringList {"-n", "0"} << transpose << true << 0 << true << true
                             << QStringList {};
    QTest::newRow("count with plus sign")
        << QStringList {"-n", "+4"} << transpose << true << 4 << true << true << QStringList {};
    QTest::newRow("last of a pair wins")
        << QStringList {"--down", "--up", "-f", "-s", "--h", "--b", "-n", "2", "-n", "9"}
        << transpose << true << 9 << true << true << QStringList {};
    QTest::newRow("files and stdin dash")
        << QStringList {"a.txt", "-u", "-", "b.txt"} << transpose << true << 1 << true << true
        << QStringList {"a.txt", "-", "b.txt"};
    QTest::newRow("double dash ends the options")
        << QStringList {"-d", "--", "--up", "-n"} << transpose << false << 1 << true << true
        << QStringList {"--up", "-n"};
    QTest::newRow("help") << QStringList {"--help"} << Arguments::Action::Help << true << 1 << true
                          << true << QStringList {};
    QTest::newRow("short help") << QStringList {"-h"} << Arguments::Action::Help << true << 1
                                << true << true << QStringList {};
    QTest::newRow("version") << QStringList {"--version"} << Arguments::Action::Version << true << 1
                             << true << true << QStringList {};
}

void ArgumentsTest::acceptsGoodArguments()
{
    QFETCH(QStringList, args);
    QFETCH(Arguments::Action, action);
    QFETCH(bool, up);
    QFETCH(int, semitones);
    QFETCH(bool, sharps);
    QFETCH(bool, useB);
    QFETCH(QStringList, files);

    const auto result = parseArguments(toStd(args));
    QCOMPARE(QString::fromStdString(result.error), QString());
    QCOMPARE(result.arguments.action, action);
    QCOMPARE(result.arguments.options.Up, up);
    QCOMPARE(result.arguments.options.Semitones, semitones);
    QCOMPARE(result.arguments.options.UseSharps, sharps);
    QCOMPARE(result.arguments.options.UseB, useB);
    QCOMPARE(result.arguments.files, toStd(files));
}

void ArgumentsTest::rejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown long option")
        << QStringList {"--bogus"} << "unknown option '--bogus' (try --help)";
    QTest::newRow("unknown short option")
        << QStringList {"-x", "file"} << "unknown option '-x' (try --help)";
    QTest::newRow("short options run together")
        << QStringList {"-ud"} << "unknown option '-ud' (try --help)";
    QTest::newRow("b in one dash") << QStringList {"-b"} << "unknown option '-b' (try --help)";
    QTest::newRow("count missing")
        << QStringList {"-d", "-n"} << "option '-n' needs a number of semitones from 0 to 12";
    QTest::newRow("long count missing")
        << QStringList {"--semitones"}
        << "option '--semitones' needs a number of semitones from 0 to 12";
    QTest::newRow("count empty after =")
        << QStringList {"--semitones="}
        << "'' given to --semitones is not a whole number from 0 to 12";
    QTest::newRow("count a word") << QStringList {"-n", "two"}
                                  << "'two' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count a fraction")
        << QStringList {"-n", "1.5"} << "'1.5' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count with a space")
        << QStringList {"-n", " 3"} << "' 3' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count negative")
        << QStringList {"-n", "-1"} << "'-1' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count too large")
        << QStringList {"-n13"} << "'13' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count beyond int")
        << QStringList {"--semitones", "99999999999999999999"}
        << "'99999999999999999999' given to --semitones is not a whole number from 0 to 12";
}

void ArgumentsTest::rejectsBadArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    QCOMPARE(QString::fromStdString(parseArguments(toStd(args)).error), message);
}

QTEST_APPLESS_MAIN(ArgumentsTest)
#include "arguments_test.moc"

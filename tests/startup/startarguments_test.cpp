// The program's own command line, as data in and data out.
#include "startarguments.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

using namespace Qt::StringLiterals;
using lirenza::StartArguments;
// Makes the enum known to Qt's meta-type system, through which the "action" column stores and
// fetches it.
Q_DECLARE_METATYPE(StartArguments::Action)

class StartArgumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parses_data();
    void parses();
    void absoluteFileName_data();
    void absoluteFileName();
};

// Rows leave out the program name, which parses() puts in front. In the rows with an error the
// action is still Run and the file empty, so the action alone does not tell that the command line
// was good.
void StartArgumentsTest::parses_data()
{
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<StartArguments::Action>("action");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    using A = StartArguments::Action;
    const QByteArray none;

    QTest::newRow("nothing") << QByteArrayList {} << A::Run << none << QString();
    QTest::newRow("a file") << QByteArrayList {"song.txt"} << A::Run << "song.txt"_ba << QString();
    QTest::newRow("a file named -") << QByteArrayList {"-"} << A::Run << "-"_ba << QString();
    QTest::newRow("a dashed file after --")
        << QByteArrayList {"--", "-song.txt"} << A::Run << "-song.txt"_ba << QString();
    // The byte 0xFF does not occur in UTF-8, so a detour through QString would lose it; the file
    // name has to stay bytes.
    QTest::newRow("a name that is not UTF-8, byte for byte")
        << QByteArrayList {"bad\xffname.txt"} << A::Run << "bad\xffname.txt"_ba << QString();
    QTest::newRow("help") << QByteArrayList {"song.txt", "--help"} << A::Help << none << QString();
    QTest::newRow("version") << QByteArrayList {"--version"} << A::Version << none << QString();
    // Whichever comes first wins, here --version.
    QTest::newRow("the first of help and version")
        << QByteArrayList {"--version", "--help"} << A::Version << none << QString();
    QTest::newRow("help among Qt options")
        << QByteArrayList {"-display", ":3", "--help"} << A::Help << none << QString();
    // An unknown option and two files would be errors by themselves, yet the error stays empty
    // because --help follows.
    QTest::newRow("help wins over a usage error")
        << QByteArrayList {"--bogus", "a", "b", "--help"} << A::Help << none << QString();
    QTest::newRow("help after -- is a file")
        << QByteArrayList {"--", "--help"} << A::Run << "--help"_ba << QString();
    // "xcb", ":1", "a b" and "x.qss" are values of the option before them, "-style=fusion" carries
    // its own and "-reverse" takes none. That leaves song.txt as the one file. "--display" shows
    // that two dashes work as well.
    QTest::newRow("Qt's options and their values are passed over")
        << QByteArrayList {"-platform", "xcb",         "-style=fusion", "--display",
                           ":1",        "-reverse",    "-qwindowtitle", "a b",
                           "song.txt",  "-stylesheet", "x.qss"}
        << A::Run << "song.txt"_ba << QString();
    // "-song" is used up as the value of -name, so it is neither an unknown option nor a file.
    QTest::newRow("a Qt option's value that looks like an option")
        << QByteArrayList {"-name", "-song"} << A::Run << none << QString();
    // Nothing follows -style to serve as its value. The file is empty in the result although
    // song.txt came before the error.
    QTest::newRow("a Qt option without its value")
        << QByteArrayList {"song.txt", "-style"} << A::Run << none
        << "option '-style' requires an argument";
    QTest::newRow("unknown long option")
        << QByteArrayList {"--bogus"} << A::Run << none << "unrecognized option '--bogus'";
    QTest::newRow("unknown short option")
        << QByteArrayList {"-h"} << A::Run << none << "unrecognized option '-h'";
    // "a" is a file and "-x" the first unknown option; "--y" is not mentioned.
    QTest::newRow("the first usage error")
        << QByteArrayList {"a", "-x", "--y"} << A::Run << none << "unrecognized option '-x'";
    // Unlike the file name, the error is text to show, so the undecodable byte becomes U+FFFD.
    QTest::newRow("an unknown option's bytes shown with replacement characters")
        << QByteArrayList {"--\xff"} << A::Run << none << "unrecognized option '--\uFFFD'";
    QTest::newRow("two files") << QByteArrayList {"a", "b"} << A::Run << none
                               << "one FILE at most, not 2";
    // "-b" is a file only because of the "--", and it is counted together with the "a" before it.
    QTest::newRow("two files, one after --")
        << QByteArrayList {"a", "--", "-b"} << A::Run << none << "one FILE at most, not 2";
}

void StartArgumentsTest::parses()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(StartArguments::Action, action);
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    arguments.prepend("lirenza");
    // Holds pointers into the byte arrays of "arguments", which must stay unchanged until the
    // parser is done. No null pointer closes the list, so the count passed along marks its end.
    std::vector<const char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    const StartArguments parsed =
        lirenza::parseStartArguments(static_cast<int>(argv.size()), argv.data());
    QCOMPARE(parsed.action, action);
    QCOMPARE(parsed.file, file);
    QCOMPARE(parsed.error, error);
}

void StartArgumentsTest::absoluteFileName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("full"); // "@" stands for the current folder
    QTest::newRow("absolute") << "/tmp/song.txt"_ba
                              << "/tmp/song.txt"_ba;
    QTest::newRow("relative") << "song.txt"_ba
                              << "@/song.txt"_ba;
    // The leading dot and the doubled slash drop out, and "b" cancels with "..". Neither a nor b
    // exists in the test's folder, so the name is worked out as text.
    QTest::newRow("dots and doubled slashes") << "./a//b/../song.txt"_ba
                                              << "@/a/song.txt"_ba;
    QTest::newRow("not UTF-8") << "bad\xffname.txt"_ba
                               << "@/bad\xffname.txt"_ba;
    // The parent of the root is the root itself, so both ".." drop out.
    QTest::newRow("above the root") << "/../../song.txt"_ba
                                    << "/song.txt"_ba;
}

void StartArgumentsTest::absoluteFileName()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, full);
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QByteArray made = lirenza::absoluteFileName(name);
    // The current folder belongs to the whole process. It is put back before the comparison, which
    // leaves the function on failure, and before the temporary folder is removed.
    QDir::setCurrent(before);
    // The temporary folder's path may lead through a symbolic link, while the system reports the
    // current folder with links resolved; hence the canonical path for "@".
    QCOMPARE(made, full.replace('@', QFile::encodeName(QDir(dir.path()).canonicalPath())));
}

QTEST_GUILESS_MAIN(StartArgumentsTest)
#include "startarguments_test.moc"

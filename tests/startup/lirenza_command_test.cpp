// The built lirenza as it is started from a shell: --help and --version without any display, one
// clear line and status 1 when no display can be reached, usage errors with status 2 with a
// display or without one.
#include "buildsettings.h"
#include "programrun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Program = QStringLiteral(LIRENZA_BINARY_DIR "/bin/lirenza");

using Variables = QList<QPair<QString, QString>>;

// A bare environment: no display, no session bus, a home and a runtime folder of its own.
ProgramRun run(const QStringList &args, const Variables &variables, const QString &home)
{
    // A default QProcessEnvironment is empty, so a DISPLAY or QT_QPA_PLATFORM set in the tester's
    // session cannot reach the program and change a row's outcome.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Added last, since insert() replaces an earlier value: a row could also override one of the
    // four above.
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    return runProgram(Program, args, {}, environment);
}

} // namespace

class LirenzaCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersWithoutAWindow_data();
    void answersWithoutAWindow();

private:
    // Shared by all rows as home and runtime folder, and removed together with the test object.
    QTemporaryDir m_home;
};

// An empty "out" demands that nothing is printed, any other is only the start of the expected
// output; "err" is compared whole.
void LirenzaCommandTest::answersWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");

    const Variables none;
    // The offscreen platform needs no X server, so these rows show that usage errors read the same
    // with a working window system.
    const Variables offscreen {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}};
    const QByteArray noDisplay = "lirenza: cannot connect to a display (DISPLAY is not set)\n";
    const QByteArray tryHelp = "Try 'lirenza --help' for more information.\n";

    QTest::newRow("help without a display")
        << QStringList {"--help"} << none << 0
        << QByteArray("Usage: lirenza [QT-OPTION]... [FILE]\n") << QByteArray();
    QTest::newRow("version without a display")
        << QStringList {"--version"} << none << 0
        << QByteArray("lirenza ") + lirenza::build::Version + '\n' << QByteArray();
    // "fusion" is the value of -style and song.txt a plain file; --help still counts after both.
    QTest::newRow("help after a file and a Qt option")
        << QStringList {"-style", "fusion", "song.txt", "--help"} << none << 0
        << QByteArray("Usage: lirenza") << QByteArray();
    QTest::newRow("no display") << QStringList {} << none << 1 << QByteArray() << noDisplay;
    QTest::newRow("no display, a file")
        << QStringList {"song.txt"} << none << 1 << QByteArray() << noDisplay;
    // DISPLAY is set here but no server is expected behind that number, so the message names the
    // display instead of saying that it is not set.
    QTest::newRow("display that does not answer")
        << QStringList {} << Variables {{QStringLiteral("DISPLAY"), QStringLiteral(":4711")}} << 1
        << QByteArray() << QByteArray("lirenza: cannot connect to display :4711\n");
    QTest::newRow("unknown platform")
        << QStringList {} << Variables {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nope")}}
        << 1 << QByteArray()
        << QByteArray("lirenza: cannot start the window system (QT_QPA_PLATFORM=nope)\n");
    QTest::newRow("unknown option") << QStringList {"--transpose"} << offscreen << 2 << QByteArray()
                                    << "lirenza: unrecognized option '--transpose'\n" + tryHelp;
    // Status 2 rather than 1 shows that the arguments are judged before a display is tried.
    QTest::newRow("unknown option without a display")
        << QStringList {"--bogus"} << none << 2 << QByteArray()
        << "lirenza: unrecognized option '--bogus'\n" + tryHelp;
    QTest::newRow("two files without a display")
        << QStringList {"a", "b"} << none << 2 << QByteArray()
        << "lirenza: one FILE at most, not 2\n" + tryHelp;
    QTest::newRow("a Qt option without its value, without a display")
        << QStringList {"-display"} << none << 2 << QByteArray()
        << "lirenza: option '-display' requires an argument\n" + tryHelp;
    // Both "fusion" and ":4711" are option values, so one file is left and there is no usage
    // error. DISPLAY is unset, so the number in the message can only come from -display.
    QTest::newRow("Qt's options with a file, without a display")
        << QStringList {"-style", "fusion", "-display", ":4711", "song.txt"} << none << 1
        << QByteArray() << QByteArray("lirenza: cannot connect to display :4711\n");
    QTest::newRow("two files") << QStringList {"a.txt", "b.txt"} << offscreen << 2 << QByteArray()
                               << "lirenza: one FILE at most, not 2\n" + tryHelp;
    // Behind "--" both words are files, so --help and x make two and the status is 2, not the 0 of
    // a help request.
    QTest::newRow("help after --- is a file")
        << QStringList {"--", "--help", "x"} << offscreen << 2 << QByteArray()
        << "lirenza: one FILE at most, not 2\n" + tryHelp;
}

void LirenzaCommandTest::answersWithoutAWindow()
{
    QFETCH(QStringList, args);
    QFETCH(Variables, variables);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    const ProgramRun result = run(args, variables, m_home.path());
    QCOMPARE(result.exitCode, exitCode);
    // Every output starts with an empty prefix, so a row that expects silence needs the exact
    // comparison.
    if (out.isEmpty())
        QCOMPARE(result.out, out);
    else
        QVERIFY2(result.out.startsWith(out), result.out.constData());
    QCOMPARE(result.err, err);
}

// Uses a QCoreApplication, so the test itself runs without a display too.
QTEST_GUILESS_MAIN(LirenzaCommandTest)
#include "lirenza_command_test.moc"

// The built lirenza-transpose as a user runs it: output bytes, files, messages and exit codes.
#include "transposer.h"

#include <QtTest>

namespace {

const QString Program = QStringLiteral(LIRENZA_BINARY_DIR "/bin/lirenza-transpose");

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList &args, const QByteArray &input = {})
{
    QProcess process;
    process.start(Program, args);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray transposed(const QByteArray &text, const lirenza::TransposeOptions &options = {})
{
    const std::string result =
        lirenza::TransposeText(std::string(text.constData(), text.size()), options);
    return QByteArray(result.data(), static_cast<qsizetype>(result.size()));
}

// One message line that starts with the program's name and holds the given part.
bool isOneMessage(const QByteArray &err, const QByteArray &part)
{
    return err.startsWith("lirenza-transpose: ") && err.endsWith('\n') && err.count('\n') == 1
        && err.contains(part);
}

} // namespace

class CommandTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void transposesStandardInput_data();
    void transposesStandardInput();
    void transposesFilesOneAfterAnother();
    void reportsUnreadableFilesAndGoesOn_data();
    void reportsUnreadableFilesAndGoesOn();
    void rejectsUsageErrorsBeforeReading_data();
    void rejectsUsageErrorsBeforeReading();
    void printsHelpAndVersion();
    void streamsLargeInput();
    void endsQuietlyWhenOutputCloses();

private:
    QTemporaryDir m_dir;
    QString writeFile(const QString &name, const QByteArray &content);
};

QString CommandTest::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

void CommandTest::initTestCase()
{
    QVERIFY2(QFileInfo(Program).isExecutable(), qPrintable(Program + " is not built"));
    QVERIFY(m_dir.isValid());
}

void CommandTest::transposesStandardInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("new user's first try")
        << QStringList {"-n", "2"} << QByteArray("Am  F  C  G\n") << QByteArray("Bm  G  D  A\n");
    QTest::newRow("defaults up 1 sharps B")
        << QStringList {} << QByteArray("Bb Eb7") << QByteArray("B E7");
    QTest::newRow("down flats H") << QStringList {"--down", "--semitones", "4", "--flats", "--h"}
                                  << QByteArray("Eb C#m") << QByteArray("H Am");
    QTest::newRow("CR LF and a last line without break")
        << QStringList {"-n", "2"} << QByteArray("Am  F\r\nDm  G7")
        << QByteArray("Bm  G\r\nEm  A7");
    QTest::newRow("NUL bytes kept")
        << QStringList {} << QByteArray("A\0b\0C\0", 6) << QByteArray("A#\0\0C#\0", 7);
    QTest::newRow("bytes above 127 kept")
        << QStringList {"-f"} << QByteArray("C\xE9\xFF\x80") << QByteArray("Db\xE9\xFF\x80");
    QTest::newRow("dash reads standard input")
        << QStringList {"-"} << QByteArray("G") << QByteArray("G#");
    QTest::newRow("empty input") << QStringList {} << QByteArray() << QByteArray();
}

void CommandTest::transposesStandardInput()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    const Run result = run(args, input);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, expected);
    QCOMPARE(result.err, QByteArray());
}

void CommandTest::transposesFilesOneAfterAnother()
{
    // The first file ends in a root and the second starts with an accidental: each file is a
    // text of its own, so the flat does not reach back.
    const QByteArray first = "Am  F\r\nC  G";
    const QByteArray second = "b7  Bb\n";
    const QByteArray fromStdin = "Eb\n";
    const Run result =
        run({"-n", "3", writeFile("first.txt", first), "-", writeFile("second.txt", second)},
            fromStdin);
    lirenza::TransposeOptions options;
    options.Semitones = 3;
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
             transposed(first, options) + transposed(fromStdin, options)
                 + transposed(second, options));
    QCOMPARE(result.out, QByteArray("Cm  G#\r\nD#  A#F#\n7  C#\n"));
}

void CommandTest::reportsUnreadableFilesAndGoesOn_data()
{
    QTest::addColumn<QString>("badName");
    QTest::addColumn<bool>("isDirectory");
    QTest::addColumn<QByteArray>("reason");

    QTest::newRow("missing file") << "missing.txt" << false
                                  << QByteArray("No such file or directory");
    QTest::newRow("directory") << "folder" << true << QByteArray("Is a directory");
}

void CommandTest::reportsUnreadableFilesAndGoesOn()
{
    QFETCH(QString, badName);
    QFETCH(bool, isDirectory);
    QFETCH(QByteArray, reason);

    const QString bad = m_dir.filePath(badName);
    if (isDirectory)
        QVERIFY(QDir().mkpath(bad));
    const QString before = writeFile("before.txt", "Am\n");
    const QString after = writeFile("after.txt", "Dm\n");

    const Run result = run({before, bad, after});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray("A#m\nD#m\n"));
    QVERIFY2(isOneMessage(result.err, "'" + bad.toLocal8Bit() + "': " + reason),
             result.err.constData());
}

void CommandTest::rejectsUsageErrorsBeforeReading_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("problem");

    QTest::newRow("unknown option")
        << QStringList {"--sideways"} << QByteArray("unknown option '--sideways'");
    QTest::newRow("count missing") << QStringList {"-n"} << QByteArray("needs a number");
    QTest::newRow("count not a number")
        << QStringList {"-n", "x"} << QByteArray("'x' given to -n is not a whole number");
    QTest::newRow("count out of range")
        << QStringList {"--semitones", "13"} << QByteArray("'13' given to --semitones");
    QTest::newRow("bad option after a file")
        << QStringList {"FILE", "-q"} << QByteArray("unknown option '-q'");
}

void CommandTest::rejectsUsageErrorsBeforeReading()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, problem);

    const QString file = writeFile("good.txt", "C\n");
    const Run result = run(args.replaceInStrings("FILE", file), "D\n");
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(isOneMessage(result.err, problem), result.err.constData());
}

void CommandTest::printsHelpAndVersion()
{
    const Run help = run({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Usage: lirenza-transpose "));
    for (const char *option :
         {"--up", "--down", "--semitones", "--sharps", "--flats", "--b", "--h", "--version"})
        QVERIFY2(help.out.contains(option), option);
    QCOMPARE(help.err, QByteArray());

    const Run version = run({"--version"});
    QCOMPARE(version.exitCode, 0);
    QCOMPARE(version.out, QByteArray("lirenza-transpose 1.1\n"));
}

void CommandTest::streamsLargeInput()
{
    // Several read buffers, with a root and its accidental across every 4 KiB boundary.
    QByteArray text;
    const QByteArray line = "Am  F#m  C/G  Hb7  Ebm7b5\r\nThe road is long and bright\r\n";
    while (text.size() < 3 * 1024 * 1024)
        text += line;
    for (qsizetype at = 4096; at < text.size(); at += 4096) {
        text[at - 1] = 'B';
        text[at] = 'b';
    }
    lirenza::TransposeOptions options;
    options.Up = false;
    options.Semitones = 7;
    options.UseSharps = false;
    const QByteArray expected = transposed(text, options);

    const QStringList args {"-d", "-n", "7", "-f"};
    const Run fromFile = run(args + QStringList {writeFile("large.txt", text)});
    QCOMPARE(fromFile.exitCode, 0);
    QVERIFY(fromFile.out == expected);
    const Run fromPipe = run(args, text);
    QCOMPARE(fromPipe.exitCode, 0);
    QVERIFY(fromPipe.out == expected);
}

void CommandTest::endsQuietlyWhenOutputCloses()
{
    const QString large = writeFile("endless.txt", QByteArray(8 * 1024 * 1024, 'C'));
    QProcess transpose;
    QProcess head;
    transpose.setStandardOutputProcess(&head);
    head.start("head", {"-c", "10"});
    transpose.start(Program, {large});
    QVERIFY(head.waitForFinished(30000));
    QVERIFY(transpose.waitForFinished(30000));
    QCOMPARE(head.readAllStandardOutput(), QByteArray("C#C#C#C#C#"));
    QCOMPARE(transpose.exitStatus(), QProcess::NormalExit);
    QCOMPARE(transpose.exitCode(), 0);
    QCOMPARE(transpose.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(CommandTest)
#include "command_test.moc"

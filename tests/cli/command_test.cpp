// The built lirenza-transpose as a user runs it: output bytes, files, messages and exit codes.
#include "buildsettings.h"
#include "programrun.h"
#include "sheet.h"
#include "transposer.h"

#include <QtTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The path is joined from string literals at compile time, so the tests run the program in the
// build folder and not one installed on the system.
const QString Program = QStringLiteral(LIRENZA_BINARY_DIR "/bin/lirenza-transpose");

using Run = ProgramRun;

Run run(const QStringList &args, const QByteArray &input = {})
{
    return runProgram(Program, args, input);
}

// The library's own result for the whole text is the measure for the program's output. The size
// goes along both ways, so NUL bytes count as text.
QByteArray transposed(const QByteArray &text, const lirenza::TransposeOptions &options = {})
{
    const std::string result =
        lirenza::TransposeText(std::string(text.constData(), text.size()), options);
    return QByteArray(result.data(), static_cast<qsizetype>(result.size()));
}

// The counterpart of transposed for --sheet: the options given here have to say the same as the
// arguments given to the program.
QByteArray sheetTransposed(const QByteArray &text, const lirenza::SheetOptions &options)
{
    const std::string result =
        lirenza::TransposeSheet(std::string_view(text.constData(), text.size()), options);
    return QByteArray(result.data(), static_cast<qsizetype>(result.size()));
}

// One message line that starts with the program's name and holds the given part.
bool isOneMessage(const QByteArray &err, const QByteArray &part)
{
    // A single line break that is also the last byte means exactly one line, so a second message
    // or a help text after the first would fail.
    return err.startsWith("lirenza-transpose: ") && err.endsWith('\n') && err.count('\n') == 1
        && err.contains(part);
}

// The exit statuses of a shell pipeline, as `set -o pipefail` sees them.
QByteArray pipelineStatuses(const QString &pipeline)
{
    // PIPESTATUS belongs to bash, so a plain sh would not do. The pipeline has to send its own
    // output elsewhere, since what is read here should hold just the numbers, such as "141 0" for
    // two commands. A timeout comes back as text, which then fails the comparison and shows up in
    // its message.
    QProcess shell;
    shell.start("bash", {"-c", pipeline + "; echo ${PIPESTATUS[*]}"});
    if (!shell.waitForFinished(60000))
        return "timed out";
    return shell.readAllStandardOutput().trimmed();
}

// What streamThrough found out. The starting values are those of a failed run, so a return before
// the program was started cannot pass for success.
struct StreamedRun
{
    // Stays -1 when the program was ended by a signal; 127 means that it could not be executed.
    int status = -1;
    // Stays 0 when the run was too short for a sample, so a test has to check for 0 before it
    // trusts an upper bound.
    long peakKiB = 0;
    qint64 outputBytes = 0;
    bool outputAsExpected = false;
    // The program wrote nothing for a minute and was killed: a hang, told apart from slowness.
    bool stalled = false;
};

// The peak resident memory of a running process's own memory map, in KiB; 0 once it is gone.
long highWaterKiB(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line reads like "VmHWM:    5120 kB". Taking off the 6 characters of the label and
        // the blanks around leaves "5120 kB", whose first word is the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    // A process that has ended but is not yet waited for still has a status file, but without
    // memory lines, and so ends up here.
    return 0;
}

// Runs the program with a periodic input of the given size written into its standard input,
// checks its output against the periodic expected output as it comes, and follows its peak
// resident memory. That is read from the program's own memory map while it runs: wait4's
// figure would also count the pages of this test process, which the child shares until exec.
StreamedRun streamThrough(const QStringList &args, const QByteArray &period,
                          const QByteArray &expectedPeriod, qint64 total)
{
    StreamedRun result;
    int in[2];
    int out[2];
    // Close-on-exec keeps the program from inheriting the pipe ends as they are. If it held the
    // writing end of its own input, it would never see that input end. The copies that dup2 makes
    // on standard input and output do not carry the flag and stay open.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)
        return result;
    // The strings are stored first and the pointers taken afterwards, because argv points into
    // their bytes and they must stay put until execv. The program's path comes first, as argv[0].
    std::vector<QByteArray> argStorage {Program.toLocal8Bit()};
    for (const QString &arg : args)
        argStorage.push_back(arg.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &arg : argStorage)
        argv.push_back(arg.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);

    // The arguments are ready and the writer thread is not yet started, so the child needs nothing
    // but dup2, execv and _exit, which are allowed between fork and exec. _exit leaves out the
    // exit handlers and buffers copied from the test. The parent then closes the child's ends:
    // with out[1] still open here, the reading loop would never see the end of the output.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);

    // Writing needs a thread of its own, because a pipe holds little. If one thread wrote the
    // whole input before it read, the program would block on its full output pipe and stop
    // reading, and both sides would wait for each other.
    std::thread writer([&] {
        // A program killed for stalling closes the pipe: that ends the writing, not the test.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        // The signal is blocked in this thread alone, and after the fork: a blocked signal is
        // inherited through exec and would change how the program itself behaves. With SIGPIPE
        // held back, write fails with an error and the loop below ends.
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        QByteArray block;
        // Each write starts again at the first byte of the block, so the block must consist of
        // whole periods for the input to stay periodic. With 64 bytes a period, 16384 of them make
        // exactly 1 MiB.
        while (block.size() < 1024 * 1024)
            block += period;
        for (qint64 left = total; left > 0;) {
            const auto size = static_cast<size_t>(std::min<qint64>(left, block.size()));
            const ssize_t written = ::write(in[1], block.constData(), size);
            if (written <= 0)
                break;
            left -= written;
        }
        ::close(in[1]);
    });

    // Once a difference is found this stays false and comparing stops, but reading goes on, so
    // that the program can finish and the byte count is complete.
    bool same = true;
    std::vector<char> buffer(1024 * 1024);
    // Positions in the output are taken modulo this length, so the expected period must not be
    // empty.
    const qint64 length = expectedPeriod.size();
    int reads = 0;
    for (;;) {
        pollfd ready {out[0], POLLIN, 0};
        // The minute starts anew with each wait. A slow program that writes now and then is left
        // alone, however long the whole run takes.
        const int polled = ::poll(&ready, 1, 60 * 1000);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0) {
            // Killing the program also frees the writer: with the reading end of the input gone,
            // its write fails and the join further down returns. The exit status then stays -1.
            result.stalled = true;
            ::kill(child, SIGKILL);
            break;
        }
        const ssize_t got = ::read(out[0], buffer.data(), buffer.size());
        // Zero is the end of the output, which comes when the program has closed it, normally by
        // ending.
        if (got <= 0)
            break;
        // Compares in runs that stop at the end of the buffer or of the period, whichever is
        // nearer. With a period of 80 bytes, 100 bytes already seen and 200 read, the runs are 60
        // bytes from position 20, then 80 from 0, then 60 from 0.
        for (qint64 i = 0; same && i < got;) {
            const qint64 at = (result.outputBytes + i) % length;
            const qint64 run = std::min<qint64>(got - i, length - at);
            same = std::memcmp(buffer.data() + i, expectedPeriod.constData() + at,
                               static_cast<size_t>(run))
                == 0;
            i += run;
        }
        // Added after the comparison, which needs the count of the bytes before this buffer to
        // find its place in the period.
        result.outputBytes += got;
        // The kernel's figure is a high-water mark, so a peak between two samples is not lost and
        // looking at every 16th read is enough. By then the program has written output, so the
        // figure cannot be that of the forked test process before exec.
        if (++reads % 16 == 0)
            result.peakKiB = std::max(result.peakKiB, highWaterKiB(child));
    }
    ::close(out[0]);
    // The thread uses this function's variables by reference, so it has to end before they go;
    // destroying a thread that is not joined would also end the whole test process.
    writer.join();

    int status = 0;
    // waitpid also clears away the ended child. An exit by signal does not count as an exit here
    // and leaves the status at -1.
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.outputAsExpected = same;
    return result;
}

} // namespace

// Lets a test table have a column of SheetOptions, as keepsMemoryBoundedOnHugeSheets_data does. It
// has to stand outside the unnamed namespace and before the first use of the type in a table.
Q_DECLARE_METATYPE(lirenza::SheetOptions)

class CommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    void endsWithStatus141WhenOutputCloses_data();
    void endsWithStatus141WhenOutputCloses();
    void skipsInputThatIsTheOutput_data();
    void skipsInputThatIsTheOutput();
    void writesToAnotherRegularFile();
    void reportsAFullDisk_data();
    void reportsAFullDisk();
    void transposesChordSheets_data();
    void transposesChordSheets();
    void spellsEachFileByItsKey();
    void reportsChordsLeftAsTheyAre();
    void movesEachFileToTheKey();
    void rewritesForACapo_data();
    void rewritesForACapo();
    void reportsCapoMentionsAndGoesOn();
    void readsAndWritesNotations_data();
    void readsAndWritesNotations();
    void transposesTheSampleSheets_data();
    void transposesTheSampleSheets();
    void keepsMemoryBoundedOnHugeSheets_data();
    void keepsMemoryBoundedOnHugeSheets();

private:
    // Shared by the tests and removed with its contents when the test object goes. Files stay from
    // one test to the next.
    QTemporaryDir m_dir;
    QString writeFile(const QString &name, const QByteArray &content);
};

// Replaces a file of the same name, so the rows of a table can reuse one name. The file is closed,
// and with that its content written out, before the path reaches the caller. qFatal ends the test
// program, since the QVERIFY macros work by a plain return and cannot be used in a function that
// returns a value.
QString CommandTest::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

// QtTest calls this before the tests, and a failure here keeps them from running, so a program
// that is not built gives one clear message instead of a failure in each test.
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
    // With --h the note B is written H: Eb down 4 is B, so "H". C#m down 4 is Am.
    QTest::newRow("down flats H") << QStringList {"--down", "--semitones", "4", "--flats", "--h"}
                                  << QByteArray("Eb C#m") << QByteArray("H Am");
    QTest::newRow("CR LF and a last line without break")
        << QStringList {"-n", "2"} << QByteArray("Am  F\r\nDm  G7")
        << QByteArray("Bm  G\r\nEm  A7");
    // The sizes are given because a literal would otherwise end at its first NUL. The NUL parts
    // the "b" from the A, so A becomes A# and the "b", with no root before it, is dropped: 6 bytes
    // in, 7 out.
    QTest::newRow("NUL bytes kept")
        << QStringList {} << QByteArray("A\0b\0C\0", 6) << QByteArray("A#\0\0C#\0", 7);
    QTest::newRow("bytes above 127 kept")
        << QStringList {"-f"} << QByteArray("C\xE9\xFF\x80") << QByteArray("Db\xE9\xFF\x80");
    QTest::newRow("dash reads standard input")
        << QStringList {"-"} << QByteArray("G") << QByteArray("G#");
    // No input is no error: the exit code is 0 and nothing is written.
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
    // The "-" stands between the two files, so this text must come out between theirs.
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
    // The literal result holds even if the library and the program were wrong in the same way. The
    // G that ends the first file becomes A#, followed straight by F# from standard input, with no
    // line break put between. The "b" that opens the second file is dropped.
    QCOMPARE(result.out, QByteArray("Cm  G#\r\nD#  A#F#\n7  C#\n"));
}

void CommandTest::reportsUnreadableFilesAndGoesOn_data()
{
    QTest::addColumn<QString>("badName");
    QTest::addColumn<bool>("isDirectory");
    QTest::addColumn<QByteArray>("reason");

    // The reasons are the system's English error texts, so the tests expect the program to report
    // in that language.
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

    // The bad name stands in the middle: the file before it shows that output already made is
    // kept, the one after it that the run goes on. The exit code still tells of the failure.
    const Run result = run({before, bad, after});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray("A#m\nD#m\n"));
    QCOMPARE(result.err, "lirenza-transpose: " + bad.toLocal8Bit() + ": " + reason + "\n");
}

// FILE stands for a readable file that the test puts in. Where it comes before the faulty option,
// the row shows that the arguments are checked to the end before a file is touched.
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
    QTest::newRow("-h among options and a file")
        << QStringList {"-d", "-n", "3", "-h", "FILE"}
        << QByteArray("unknown option '-h': --help shows the help, --h writes H");
    // Single letters may be run together: "-db" is -d, which is known, and then -b, which is not.
    // The message names the letter at fault and not the whole word.
    QTest::newRow("-b in a run") << QStringList {
        "-db", "FILE"} << QByteArray("unknown option '-b': --b writes B, --help shows the help");
    // Both --sheet and --sharps begin this way. One letter more, "--she", is enough and is used
    // further down.
    QTest::newRow("ambiguous abbreviation")
        << QStringList {"--sh", "FILE"} << QByteArray("option '--sh' is ambiguous");
    QTest::newRow("key spelling without sheet")
        << QStringList {"--key-spelling", "FILE"} << QByteArray("give --sheet as well");
    QTest::newRow("warn without sheet")
        << QStringList {"--warn", "FILE"} << QByteArray("--warn reports the lines of a sheet");
    QTest::newRow("to a key without sheet")
        << QStringList {"--to-key", "G", "FILE"} << QByteArray("give --sheet as well");
    QTest::newRow("to a key and a count") << QStringList {"--sheet", "--to-key", "G", "-n2", "FILE"}
                                          << QByteArray("it does not go with -n");
    QTest::newRow("not a key") << QStringList {"--sheet", "--to-key", "Q", "FILE"}
                               << QByteArray("'Q' given to --to-key");
    QTest::newRow("capo without sheet")
        << QStringList {"--capo", "3", "FILE"}
        << QByteArray("--capo rewrites the capo of a sheet: give --sheet as well");
    QTest::newRow("decapo without sheet")
        << QStringList {"FILE", "--decapo"}
        << QByteArray("--decapo rewrites the capo of a sheet: give --sheet as well");
    QTest::newRow("capo out of range")
        << QStringList {"--sheet", "--capo", "12", "FILE"}
        << QByteArray("'12' given to --capo is not a whole number from 0 to 11");
    QTest::newRow("capo missing") << QStringList {"FILE", "--sheet", "--capo"}
                                  << QByteArray("option '--capo' needs a fret from 0 to 11");
    QTest::newRow("notation without sheet")
        << QStringList {"--from-notation", "german", "FILE"}
        << QByteArray("--from-notation reads the chords of a sheet: give --sheet as well");
    // The option is given as "--to-n", but the message names it in full.
    QTest::newRow("not a notation")
        << QStringList {"--sheet", "FILE", "--to-n", "solfege"}
        << QByteArray("'solfege' given to --to-notation is not a notation: english, german, "
                      "latin, nashville or roman");
    QTest::newRow("notation missing")
        << QStringList {"--sheet", "FILE", "--from-notation"}
        << QByteArray("option '--from-notation' needs a notation: english, german, latin, "
                      "nashville or roman");
}

void CommandTest::rejectsUsageErrorsBeforeReading()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, problem);

    const QString file = writeFile("good.txt", "C\n");
    // Both the file and standard input hold a chord, so a program that read either before it found
    // the mistake would show it in its output. The replacement changes the fetched list in place
    // and returns it.
    const Run result = run(args.replaceInStrings("FILE", file), "D\n");
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QByteArray());
    QVERIFY2(isOneMessage(result.err, problem), result.err.constData());
}

void CommandTest::printsHelpAndVersion()
{
    const Run help = run({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.startsWith("Usage: lirenza-transpose [OPTION]... [FILE]...\n"));
    // The blanks around a name such as " --b " make sure that the option itself is listed, and not
    // a longer one that begins with the same letters.
    for (const char *option :
         {"-u, --up", "-d, --down", "-n, --semitones N", "-s, --sharps", "-f, --flats", " --b ",
          " --h ", " --sheet ", " --key-spelling ", " --from-notation NAME ",
          " --to-notation NAME ", " --help ", " --version "})
        QVERIFY2(help.out.contains(option), option);
    QVERIFY2(!help.out.contains("-h,"), "-h is no short form of --help");
    QVERIFY(help.out.contains("[Am]All the [F]lights"));
    QVERIFY(help.out.contains("{key: G}"));
    QCOMPARE(help.err, QByteArray());
    // An abbreviation that fits one option is taken as that option, so the text must be the same.
    QCOMPARE(run({"--he"}).out, help.out);

    const Run version = run({"--version"});
    QCOMPARE(version.exitCode, 0);
    // value() gives an empty line when there are too few, so a short output fails a comparison
    // instead of reading past the end of the list.
    const QList<QByteArray> lines = version.out.split('\n');
    QCOMPARE(lines.value(0), QByteArray("lirenza-transpose ") + lirenza::build::Version);
    QCOMPARE(lines.value(1), QByteArray("Copyright (C) 2026 Fenwold"));
    QVERIFY2(lines.value(2).startsWith("License: MIT"), lines.value(2).constData());
    QVERIFY(version.out.endsWith('\n'));
    QCOMPARE(version.err, QByteArray());
}

void CommandTest::streamsLargeInput()
{
    // Several read buffers, with a root and its accidental across every 4 KiB boundary.
    QByteArray text;
    const QByteArray line = "Am  F#m  C/G  Hb7  Ebm7b5\r\nThe road is long and bright\r\n";
    while (text.size() < 3 * 1024 * 1024)
        text += line;
    for (qsizetype at = 4096; at < text.size(); at += 4096) {
        // At the first boundary the byte 4095 becomes B and 4096 becomes b, whatever the line had
        // there. A reader whose buffer is a multiple of 4 KiB then meets a split Bb at each of its
        // cuts.
        text[at - 1] = 'B';
        text[at] = 'b';
    }
    // These options say the same as "-d -n 7 -f" below.
    lirenza::TransposeOptions options;
    options.Up = false;
    options.Semitones = 7;
    options.UseSharps = false;
    const QByteArray expected = transposed(text, options);

    const QStringList args {"-d", "-n", "7", "-f"};
    const Run fromFile = run(args + QStringList {writeFile("large.txt", text)});
    QCOMPARE(fromFile.exitCode, 0);
    QVERIFY(fromFile.out == expected);
    // A pipe hands out what it has at the moment, so the reads can end at other places than those
    // from a file, and the result must not depend on it.
    const Run fromPipe = run(args, text);
    QCOMPARE(fromPipe.exitCode, 0);
    QVERIFY(fromPipe.out == expected);
}

void CommandTest::endsWithStatus141WhenOutputCloses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("firstBytes");

    // Ten bytes, as many as head takes: five times "C#" here, and twice "[C#] " in the sheet row.
    QTest::newRow("plain") << QStringList {} << QByteArray("C#C#C#C#C#");
    QTest::newRow("sheet") << QStringList {"--sheet"} << QByteArray("[C#] [C#] ");
}

void CommandTest::endsWithStatus141WhenOutputCloses()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, firstBytes);

    // 8 MiB is far more than a pipe holds, so the program still has output to write when head has
    // taken its ten bytes and left.
    QByteArray text;
    while (text.size() < 8 * 1024 * 1024)
        text += args.isEmpty() ? "C" : "[C] ";
    const QString large = writeFile("endless.txt", text);
    QProcess transpose;
    QProcess head;
    // The two processes have to be connected before either is started.
    transpose.setStandardOutputProcess(&head);
    head.start("head", {"-c", "10"});
    transpose.start(Program, args + QStringList {large});
    QVERIFY(head.waitForFinished(30000));
    QVERIFY(transpose.waitForFinished(30000));
    QCOMPARE(head.readAllStandardOutput(), firstBytes);
    // The program must end by itself with 141, which is 128 plus 13, the number of SIGPIPE. Had
    // the signal killed it, QProcess would report a crash instead of a normal exit. A shell shows
    // 141 in both cases, so the pipeline below could not tell them apart.
    QCOMPARE(transpose.exitStatus(), QProcess::NormalExit);
    QCOMPARE(transpose.exitCode(), 141);
    QCOMPARE(transpose.readAllStandardError(), QByteArray());

    // What a script with pipefail sees.
    const QString command = Program + " " + args.join(' ');
    // The output of head goes to /dev/null so that pipelineStatuses reads nothing but the two
    // statuses: 141 for the program and 0 for head.
    QCOMPARE(pipelineStatuses(command + " " + large + " | head -c 10 >/dev/null"),
             QByteArray("141 0"));
}

void CommandTest::skipsInputThatIsTheOutput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("songOnStdin");
    QTest::addColumn<QByteArray>("message");

    // SONG and OTHER become the paths of two files, and standard output is appended to SONG. The
    // skipped file comes first in one row and last in another, and OTHER must be transposed either
    // way.
    QTest::newRow("named file") << QStringList {"SONG", "OTHER"} << false
                                << QByteArray("SONG: input file is output file");
    QTest::newRow("named file in sheet mode") << QStringList {"--sheet", "OTHER", "SONG"} << false
                                              << QByteArray("SONG: input file is output file");
    QTest::newRow("standard input") << QStringList {"-", "OTHER"} << true
                                    << QByteArray("standard input: input file is output file");
}

void CommandTest::skipsInputThatIsTheOutput()
{
    QFETCH(QStringList, args);
    QFETCH(bool, songOnStdin);
    QFETCH(QByteArray, message);

    // Appending to the file that is read would read the program's own output for ever; the
    // timeout and the limit on file size end such a run so that it fails instead of filling
    // the disk.
    const QByteArray song = "Am  F  C  G\n";
    const QByteArray other = "[D]Hello\n";
    const QString songPath = writeFile("song.txt", song);
    const QString otherPath = writeFile("other.txt", other);
    QProcess transpose;
    transpose.setStandardOutputFile(songPath, QIODevice::Append);
    if (songOnStdin)
        transpose.setStandardInputFile(songPath);
    // bash counts the file size in units of 1024 bytes, so the limit is 16 MiB. The word after the
    // script becomes $0, and "$@" is the program with its arguments, passed on without being split
    // again. When the time is up, timeout exits with 124, which fails the check for 1.
    const QString limited = "ulimit -f 16384 && exec timeout 10 \"$@\"";
    transpose.start(
        "bash",
        QStringList {"-c", limited, "bash", Program}
            + args.replaceInStrings("SONG", songPath).replaceInStrings("OTHER", otherPath));
    // Waits longer than the 10 seconds above, so a run that does not end is stopped from inside
    // and its exit code can still be seen.
    QVERIFY(transpose.waitForFinished(30000));
    QCOMPARE(transpose.exitCode(), 1);
    QCOMPARE(transpose.readAllStandardError(),
             "lirenza-transpose: " + message.replace("SONG", songPath.toLocal8Bit()) + "\n");

    QFile result(songPath);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // The song's own text must be intact, with the other file's result after it. In sheet mode
    // just the bracketed chord moves. Plain mode also takes the H of "Hello" for a root: H is the
    // note B, and up 1 it is C, hence "Cello".
    const bool sheet = args.contains("--sheet");
    QCOMPARE(result.readAll(),
             song + (sheet ? QByteArray("[D#]Hello\n") : QByteArray("[D#]Cello\n")));
}

// The counterpart of skipsInputThatIsTheOutput: an output that is a regular file in the same
// folder is fine as long as it is not one of the inputs.
void CommandTest::writesToAnotherRegularFile()
{
    const QString input = writeFile("input.txt", "Am  F\n");
    const QString output = writeFile("output.txt", "kept\n");
    QProcess transpose;
    transpose.setStandardOutputFile(output, QIODevice::Append);
    transpose.start(Program, {input, "-"});
    // Ends the standard input that "-" reads; without it the program would wait for more until the
    // time is up.
    transpose.closeWriteChannel();
    QVERIFY(transpose.waitForFinished(30000));
    QCOMPARE(transpose.exitCode(), 0);
    QFile result(output);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), QByteArray("kept\nA#m  F#\n"));
}

void CommandTest::reportsAFullDisk_data()
{
    QTest::addColumn<QStringList>("args");

    QTest::newRow("plain") << QStringList {"-"};
    QTest::newRow("sheet") << QStringList {"--sheet"};
    QTest::newRow("help") << QStringList {"--help"};
    QTest::newRow("version") << QStringList {"--version"};
}

void CommandTest::reportsAFullDisk()
{
    QFETCH(QStringList, args);

    QProcess transpose;
    // Opening this device works, but each write to it fails as on a full disk. The output is so
    // short that a buffered failure may not show before the last flush, so the program has to
    // check that one too, also for --help and --version.
    transpose.setStandardOutputFile("/dev/full");
    transpose.start(Program, args);
    transpose.write("[Am] C\n");
    transpose.closeWriteChannel();
    QVERIFY(transpose.waitForFinished(30000));
    QCOMPARE(transpose.exitStatus(), QProcess::NormalExit);
    QCOMPARE(transpose.exitCode(), 1);
    QCOMPARE(transpose.readAllStandardError(),
             QByteArray("lirenza-transpose: standard output: No space left on device\n"));
}

void CommandTest::transposesChordSheets_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("new user's first try")
        << QStringList {"--sheet", "-n", "2"} << QByteArray("Am  F  C  G\nAll the bright lights\n")
        << QByteArray("Bm  G  D  A\nAll the bright lights\n");
    // G and Am stay at columns 4 and 8, over the same syllables: the longer "C#" takes one of the
    // blanks after it instead of pushing the rest to the right.
    QTest::newRow("chords over lyrics keep their columns")
        << QStringList {"--sheet"} << QByteArray("C   G   Am\nAmazing Grace, how sweet\n")
        << QByteArray("C#  G#  A#m\nAmazing Grace, how sweet\n");
    // "-un2" is -u and -n with the value 2. [Verse] is in brackets but is no chord, and the CR LF
    // is kept.
    QTest::newRow("ChordPro brackets, run together options")
        << QStringList {"--sheet", "-un2"}
        << QByteArray("[Am]All the [F]bright [Verse] [C/E]lights\r\n")
        << QByteArray("[Bm]All the [G]bright [Verse] [D/F#]lights\r\n");
    QTest::newRow("key directive, abbreviated options")
        << QStringList {"--she", "--sem=2"} << QByteArray("{key: G}\n[G]Hello")
        << QByteArray("{key: A}\n[A]Hello");
    // A move by 0 still spells anew: the song is in F, a key with flats, so C# becomes Db.
    QTest::newRow("key spelling") << QStringList {"--sheet", "--key-spelling", "-n", "0"}
                                  << QByteArray("F  Bb  C#\n") << QByteArray("F  Bb  Db\n");
    // Of -f and -s the later one counts. H and B both mean the note B here, so both go up 2 to C#.
    QTest::newRow("H, sharps after flats") << QStringList {"--sheet", "-f", "-s", "-n2", "--h"}
                                           << QByteArray("H  Hm  B\n") << QByteArray("C# C#m C#\n");
    QTest::newRow("tuning line stays")
        << QStringList {"--sheet", "-n2"} << QByteArray("Tuning: E A D G B E\n")
        << QByteArray("Tuning: E A D G B E\n");
    QTest::newRow("manual: chords over lyrics with marks")
        << QStringList {"--sheet", "-n", "2"}
        << QByteArray("Intro: C   G   Am  | (D7)  x2\n       Amazing Grace, how sweet the sound\n")
        << QByteArray("Intro: D   A   Bm  | (E7)  x2\n       Amazing Grace, how sweet the sound\n");
    QTest::newRow("manual: key line")
        << QStringList {"--sheet", "-n", "2"} << QByteArray("{key: G}\n[G]Hello [Em7]again\n")
        << QByteArray("{key: A}\n[A]Hello [F#m7]again\n");
    // Cma7 is one letter shorter than Bbma7, so a blank is added and the next chord keeps its
    // column 7. A bass note alone, /D, moves as well, while "x" and "(Break)" stay.
    QTest::newRow("a new user's chart")
        << QStringList {"--sheet", "-n", "2"} << QByteArray("Bbma7  Ebma7/F  x  /D  (Break)\n")
        << QByteArray("Cma7   Fma7/G   x  /E  (Break)\n");
    QTest::newRow("signs, OpenSong, a tab block, a staff")
        << QStringList {"--sheet", "-n", "2"}
        << QByteArray(".C\u266Fm  B\u266D  E\u266D\n{sot}\nEm\n{eot}\nE-----\nAm7  x02010\n")
        << QByteArray(".D\u266Fm  C   F\n{sot}\nEm\n{eot}\nE-----\nAm7  x02010\n");
    // No count is needed: the distance from D to Bb follows from the key line, and G moves by the
    // same distance to Eb. The name Bb asks for flats; the next row shows that --sharps overrides
    // that.
    QTest::newRow("to a key") << QStringList {"--sheet", "--to-key", "Bb"}
                              << QByteArray("{key: D}\n[D]la [G]\n")
                              << QByteArray("{key: Bb}\n[Bb]la [Eb]\n");
    QTest::newRow("to a key, sharps given")
        << QStringList {"--sheet", "--to-key", "Bb", "--sharps"}
        << QByteArray("{key: D}\n[D]la [G]\n") << QByteArray("{key: A#}\n[A#]la [D#]\n");
    // The new key decides the spelling: Db up 3 is E, a key with sharps, so Bb becomes C# and not
    // Db.
    QTest::newRow("manual: key spelling")
        << QStringList {"--sheet", "--key-spelling", "-n", "3"}
        << QByteArray("Db    Bb     Gb\nAmazing Grace, how sweet\n")
        << QByteArray("E     C#     A\nAmazing Grace, how sweet\n");
}

void CommandTest::transposesChordSheets()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    const Run fromStdin = run(args, input);
    QCOMPARE(fromStdin.exitCode, 0);
    QCOMPARE(fromStdin.out, expected);
    QCOMPARE(fromStdin.err, QByteArray());
    // The same text from a file must give the same bytes as from standard input.
    const Run fromFile = run(args + QStringList {writeFile("sheet.txt", input)});
    QCOMPARE(fromFile.out, expected);
}

void CommandTest::spellsEachFileByItsKey()
{
    // The first file is in F (flats), the second in D#m, whose key F# takes sharps; the third,
    // from standard input, starts with its key line.
    const QString inF = writeFile("in-f.txt", "F  Bb  C#\n");
    const QString inDSharpMinor = writeFile("in-d-sharp-minor.txt", "D#m  A#\n");
    const QByteArray fromStdin = "{key: Eb}\n[D#]Hello [G#]there";
    const QStringList options {"--sheet", "--key-spelling", "-n", "0"};

    const Run result = run(options + QStringList {inF, inDSharpMinor, "-"}, fromStdin);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QByteArray("F  Bb  Db\nD#m  A#\n{key: Eb}\n[Eb]Hello [Ab]there"));

    // In the other order each file must still come out as before, which shows that no key is
    // carried over from one file to the next.
    const Run reversed = run(options + QStringList {inDSharpMinor, inF});
    QCOMPARE(reversed.out, QByteArray("D#m  A#\nF  Bb  Db\n"));

    lirenza::SheetOptions sheetOptions;
    sheetOptions.Transpose.Semitones = 3;
    sheetOptions.KeySpelling = true;
    // Both files move up 3 but are spelled apart: the first goes from Db to E and writes C#, the
    // second from F to Ab and writes Db for the same note.
    const QByteArray upThree = "Db  Bb\n";
    const Run moved = run({"--sheet", "--key-spelling", "-n3", writeFile("up3.txt", upThree), inF});
    QCOMPARE(moved.out,
             sheetTransposed(upThree, sheetOptions) + sheetTransposed("F  Bb  C#\n", sheetOptions));
    QCOMPARE(moved.out, QByteArray("E   C#\nAb Db  E\n"));
}

void CommandTest::reportsChordsLeftAsTheyAre()
{
    const QByteArray sheet = "Am  F  C  Gsus2$\nAll the lights\nG  (Am F)\nC  G\n";
    const QString file = writeFile("warn.txt", sheet);
    // The same run without --warn: the warnings must leave the output alone, and without the
    // option nothing is reported. The sheet is read twice, from the file and from standard input,
    // so that the line numbers are seen to start again at 1 for the second.
    const Run quiet = run({"--sheet", "-n", "2", file, "-"}, sheet);
    const Run result = run({"--sheet", "--warn", "-n", "2", file, "-"}, sheet);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, quiet.out);
    QCOMPARE(quiet.err, QByteArray());
    const QByteArray name = file.toLocal8Bit();
    QCOMPARE(result.err,
             "lirenza-transpose: " + name
                 + ":1: chords left as they are: Gsus2$\n"
                   "lirenza-transpose: "
                 + name
                 + ":3: chords left as they are: (Am\n"
                   "lirenza-transpose: standard input:1: chords left as they are: Gsus2$\n"
                   "lirenza-transpose: standard input:3: chords left as they are: (Am\n");

    // A word with a NUL byte in it is named whole, the NUL shown as \0.
    const Run withNul = run({"--sheet", "--warn"}, QByteArray("Am  F  C\0m\n", 11));
    QCOMPARE(withNul.err,
             QByteArray("lirenza-transpose: standard input:1: chords left as they are: C\\0m\n"));

    // A long file read in many pieces numbers its lines all the same.
    QByteArray longSheet;
    for (int n = 0; n < 40000; ++n)
        longSheet += "C  G  Am  F\nAll the lights\n";
    longSheet += "Am  F  C  Gsus2$\n";
    const Run late = run({"--sheet", "--warn", "-"}, longSheet);
    QCOMPARE(late.err,
             QByteArray("lirenza-transpose: standard input:80001: chords left as they "
                        "are: Gsus2$\n"));
}

void CommandTest::movesEachFileToTheKey()
{
    const QString major = writeFile("major.txt", "{key: D}\n[D]la [G]\n");
    const QString minor = writeFile("minor.txt", "Am  F\n");
    // A minor song cannot be moved to a major key, so that file is copied and makes the exit code
    // 1, while the two after it still move. The text on standard input has no key line: it starts
    // on Bb, and going to G takes Ebma7/F to Cma7/D.
    const Run result = run({"--sheet", "--to-key", "G", minor, major, "-"}, "Bbma7  Ebma7/F\n");
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QByteArray("Am  F\n{key: G}\n[G]la [C]\nGma7   Cma7/D\n"));
    QVERIFY2(isOneMessage(result.err,
                          minor.toLocal8Bit()
                              + ": the song's key Am is minor and G is major: "
                                "copied as it is"),
             result.err.constData());

    // The other way round, with a minor key asked for: the major song is copied, and Am  F becomes
    // Gm  Eb.
    const Run toMinor = run({"--sheet", "--to-key", "Gm", major, minor});
    QCOMPARE(toMinor.exitCode, 1);
    QCOMPARE(toMinor.out, QByteArray("{key: D}\n[D]la [G]\nGm  Eb\n"));
    QVERIFY2(isOneMessage(toMinor.err, "the song's key D is major and Gm is minor"),
             toMinor.err.constData());
}

void CommandTest::rewritesForACapo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // G shapes with a capo at fret 2 sound as A. Without the capo the chords are written as they
    // sound, 2 higher, the key line moves along and the capo line goes.
    QTest::newRow("decapo") << QStringList {"--sheet", "--decapo"}
                            << QByteArray("{title: Song}\n{key: G}\n{capo: 2}\n[G]Hello [C]there")
                            << QByteArray("{title: Song}\n{key: A}\n[A]Hello [D]there");
    // The song sounds in Bb, so with a capo at fret 3 the shapes are 3 lower, in G. The added line
    // takes the CR LF of the file.
    QTest::newRow("a capo line added")
        << QStringList {"--sheet", "--capo", "3"} << QByteArray("Bb   Eb   F\r\nAmazing grace\r\n")
        << QByteArray("Capo 3\r\nG    C    D\r\nAmazing grace\r\n");
    // The key asked for is the one that sounds: A with a capo at fret 2 means shapes in G.
    QTest::newRow("to a key under a capo")
        << QStringList {"--sheet", "--to-key", "A", "--capo", "2"}
        << QByteArray("Bb   Eb   F\nAmazing grace")
        << QByteArray("Capo 2\nG    C    D\nAmazing grace");
    QTest::newRow("to a key: shapes in F# are written with sharps")
        << QStringList {"--sheet", "--to-key", "A", "--capo", "3"} << QByteArray("C  G\n")
        << QByteArray("Capo 3\nF# C#\n");
    // The capo line stays when no new fret is asked for. The G shapes at fret 2 sound as A, so
    // going to B is a move of 2 and the shapes go to A.
    QTest::newRow("to the key the song sounds in")
        << QStringList {"--sheet", "--to-key", "B"} << QByteArray("Capo: 2nd fret\nG    C    D")
        << QByteArray("Capo: 2nd fret\nA    D    E");
    // The new fret is written in the manner of the old one, so III becomes V. G at fret 3 sounds
    // as Bb, and 5 below that is F.
    QTest::newRow("a Roman numeral, abbreviated option")
        << QStringList {"--she", "--ca=5"} << QByteArray("{c: Capo: III}\n[G]la [Em]la")
        << QByteArray("{c: Capo: V}\n[F]la [Dm]la");
    // -d without a count does not bring in the usual move of 1 semitone. C at fret 4 sounds as E,
    // and with the capo at fret 1 the shape is Eb.
    QTest::newRow("down gives only the direction")
        << QStringList {"--sheet", "-d", "--capo", "1", "--flats"} << QByteArray("capo iv\nC  G")
        << QByteArray("capo i\nEb Bb");
    QTest::newRow("an ordinal ending")
        << QStringList {"--sheet", "--capo", "2"} << QByteArray("CAPO 4TH FRET\n[C]la")
        << QByteArray("CAPO 2ND FRET\n[D]la");
    QTest::newRow("da capo") << QStringList {"--sheet", "--decapo"}
                             << QByteArray("Da capo al fine\nD  G")
                             << QByteArray("Da capo al fine\nD  G");
    // Each key line decides the spelling from there on: after G has gone to C the bass is B, and
    // after F has gone to Bb the last chord is Eb.
    QTest::newRow("key lines spell on")
        << QStringList {"--sheet", "--key-spelling", "-n", "5"}
        << QByteArray("{key: G}\n[G]la [D/F#]la\n{key: F}\n[F]la [C/E]la [Bb]la")
        << QByteArray("{key: C}\n[C]la [G/B]la\n{key: Bb}\n[Bb]la [F/A]la [Eb]la");
}

void CommandTest::rewritesForACapo()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    const Run result = run(args, input);
    QCOMPARE(result.out, expected);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
}

void CommandTest::reportsCapoMentionsAndGoesOn()
{
    const QByteArray mention = "Dropped D tuning, capo 4th fret\nD  G\n";
    const QString first = writeFile("mention.txt", mention);
    const QString second = writeFile("capo.txt", "Capo 2\nC  G\n");
    const Run result = run({"--sheet", "--decapo", first, second, "-"},
                           "la\r\nCapo 1\r\n[C]la, da capo\r\nsee CAPO:\r\n");
    QCOMPARE(result.out, mention + "D  A\n" + "la\r\n[C#]la, da capo\r\nsee CAPO:\r\n");
    QCOMPARE(result.err,
             "lirenza-transpose: " + first.toLocal8Bit()
                 + ":1: capo left as it is\n"
                   "lirenza-transpose: standard input:4: capo left as it is\n");
    QCOMPARE(result.exitCode, 1);

    // Without --capo, a mention is no concern.
    const Run moved = run({"--sheet", "-n", "2", first});
    QCOMPARE(moved.out, QByteArray("Dropped D tuning, capo 4th fret\nE  A\n"));
    QCOMPARE(moved.err, QByteArray());
    QCOMPARE(moved.exitCode, 0);
}

void CommandTest::readsAndWritesNotations_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    // In German a small letter is a minor chord, so "h" is B minor and goes up 2 to C#m. Es7 is
    // Eb7 and becomes F7.
    QTest::newRow("German to English")
        << QStringList {"--sheet", "--from-notation", "german", "--to-notation", "english", "-n",
                        "2"}
        << QByteArray("Fis    h    E    Es7\n") << QByteArray("G#     C#m  F#   F7\n");
    // The German B is Bb, so up 1 it becomes H. Small letters stay small: g7 becomes gis7.
    QTest::newRow("German stays German")
        << QStringList {"--sheet", "--from-notation", "german", "-n", "1", "--sharps"}
        << QByteArray("[B]Ich [F/A]bin [g7]da [Esmaj7]\n")
        << QByteArray("[H]Ich [Fis/Ais]bin [gis7]da [Emaj7]\n");
    QTest::newRow("English to German")
        << QStringList {"--sheet", "--to-notation", "german", "-n", "0", "--flats"}
        << QByteArray("[Bb]la [Gm7]la [Ebmaj7]la\n") << QByteArray("[B]la [Gm7]la [Esmaj7]la\n");
    QTest::newRow("Latin") << QStringList {"--sheet", "--from-notation", "latin", "-n", "2"}
                           << QByteArray("Sol  Re/Fa#  Mim7  Do\n")
                           << QByteArray("La   Mi/Sol# Fa#m7 Re\n");
    // The numbers count from the key G: Em7 is 6m7, D7 is the fifth step with a 7 and so "57", and
    // F lies a semitone below the seventh step, hence "b7".
    QTest::newRow("English to Nashville")
        << QStringList {"--sheet", "--to-notation", "nashville", "-n", "0"}
        << QByteArray("{key: G}\n[G]la [Em7]la [C/E]la [D7]la [F]la\n")
        << QByteArray("{key: G}\n[1]la [6m7]la [4/6]la [57]la [b7]la\n");
    QTest::newRow("English to Roman")
        << QStringList {"--sheet", "--to-notation", "roman", "-n", "0"}
        << QByteArray("{key: C}\nAm7  F  C/E  G7\n") << QByteArray("{key: C}\nvi7  IV I/III V7\n");
    QTest::newRow("Nashville to English, to a key")
        << QStringList {"--sheet", "--from-notation", "nashville", "--to-notation",
                        "english", "--to-key",        "A"}
        << QByteArray("{key: D}\n1    4/6    5m7    b7\n")
        << QByteArray("{key: A}\nA    D/F#   Em7    G\n");
    // Numbers are relative to the key and hold in any key, so a move of 3 changes just the key
    // line, from D to F.
    QTest::newRow("Nashville stays Nashville: only the key line moves")
        << QStringList {"--sheet", "--from-notation", "nashville", "-n", "3"}
        << QByteArray("{key: D}\n1  4  5\n") << QByteArray("{key: F}\n1  4  5\n");
    QTest::newRow("German chord line up 2")
        << QStringList {"--sheet", "--from-notation", "german", "-n", "2"}
        << QByteArray("B F g Es\n") << QByteArray("C G a F\n");
    // The key B is read as the German Bb although the notation is given after it, so the option's
    // value can be judged only when the arguments are all known. From G to Bb is up 3, which takes
    // "e" to "g".
    QTest::newRow("German key with the notation after it, abbreviated")
        << QStringList {"--sheet", "--to-key", "B", "--fr", "germ"}
        << QByteArray("{key: G}\n[G]la [e]la\n") << QByteArray("{key: B}\n[B]la [g]la\n");
    // "La" and "Mi" are chords on a line of chords or in brackets, but words in a line of lyrics.
    QTest::newRow("manual: Latin words stay in lyrics")
        << QStringList {"--sheet", "--from-notation", "latin", "-n", "2"}
        << QByteArray("La  Mi\nLa luna, Mi amor\n[La]Si tu [Mi]quieres\n")
        << QByteArray("Si  Fa#\nLa luna, Mi amor\n[Si]Si tu [Fa#]quieres\n");
}

// The examples of the manual page and --help, run as a user runs them.
void CommandTest::readsAndWritesNotations()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    const Run result = run(args, input);
    QCOMPARE(result.out, expected);
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.exitCode, 0);
}

void CommandTest::transposesTheSampleSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args");

    const QDir folder(LIRENZA_SOURCE_DIR "/tests/sheets");
    for (const QString &input : folder.entryList({"*.in"}, QDir::Files, QDir::Name)) {
        // Takes off the 3 characters of ".in"; the name left over leads to the .args, .out and
        // .err files.
        const QString name = input.chopped(3);
        QFile argsFile(folder.filePath(name + ".args"));
        QVERIFY(argsFile.open(QIODevice::ReadOnly));
        // The options are split at white space, so an option in an .args file cannot contain a
        // blank. An empty file gives no options.
        const QStringList args =
            QString::fromUtf8(argsFile.readAll()).simplified().split(' ', Qt::SkipEmptyParts);
        QTest::newRow(qPrintable(name)) << name << args;
    }
}

// Sheets written in the way of real files, each with the options in its .args file: the output
// is its .out file, and the notes on standard error its .err file (with FILE for its name).
void CommandTest::transposesTheSampleSheets()
{
    QFETCH(QString, name);
    QFETCH(QStringList, args);

    const QDir folder(LIRENZA_SOURCE_DIR "/tests/sheets");
    // A file that cannot be opened counts as empty, so a sample without an .err file is one that
    // must report nothing.
    const auto read = [&](const QString &file) {
        QFile contents(folder.filePath(file));
        return contents.open(QIODevice::ReadOnly) ? contents.readAll() : QByteArray();
    };
    const QString input = folder.filePath(name + ".in");
    const Run result = run(args + QStringList {input});
    QCOMPARE(result.out, read(name + ".out"));
    QCOMPARE(result.err, read(name + ".err").replace("FILE", input.toLocal8Bit()));
    // A song copied because its key does not fit makes the exit code 1. Other notes, such as
    // chords left as they are, keep it at 0.
    QCOMPARE(result.exitCode, read(name + ".err").contains("copied as it is") ? 1 : 0);
}

// Each row says the same thing twice: as arguments for the program and as options for the library,
// whose result is the measure. The two have to be changed together.
void CommandTest::keepsMemoryBoundedOnHugeSheets_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<lirenza::SheetOptions>("options");
    QTest::addColumn<QByteArray>("period");

    // 64 bytes each, so that 1 GiB holds a whole number of them.
    lirenza::SheetOptions upTwo;
    upTwo.Transpose.Semitones = 2;
    QTest::newRow("one line of 1 GiB")
        << QStringList {"--sheet", "-n", "2"} << upTwo
        << QByteArray("[Am]la la [F]lights [C#m7/G#]so [Bb]bright [Dbm7b5]x[H] and on, ");
    lirenza::SheetOptions downFiveByKey;
    downFiveByKey.Transpose.Up = false;
    downFiveByKey.Transpose.Semitones = 5;
    downFiveByKey.KeySpelling = true;
    QTest::newRow("1 GiB of chord and lyric lines")
        << QStringList {"--sheet", "--key-spelling", "-dn5"} << downFiveByKey
        << QByteArray("Am    F   C/E   G7\r\nAll the bright lights of the city,    [Eb]\r\n");
    lirenza::SheetOptions toGMinor;
    // The key is stored in the options by the call itself. Flats are set here by hand to match the
    // program, which is given no spelling and takes flats for Gm.
    toGMinor.ToKey = lirenza::ParseSheetKey("Gm", toGMinor.Key);
    toGMinor.Transpose.UseSharps = false;
    QTest::newRow("1 GiB to a key, with notes")
        << QStringList {"--sheet", "--to-key", "Gm", "--warn"} << toGMinor
        << QByteArray("Am    F   C/E   G7\r\nAll the bright lights of the  Am C cities \r\n");
    lirenza::SheetOptions capoThree;
    // The library's default is a move of 1, while --capo without a count does not change how the
    // song sounds.
    capoThree.Transpose.Semitones = 0;
    capoThree.Capo = true;
    capoThree.CapoFret = 3;
    QTest::newRow("1 GiB for a capo")
        << QStringList {"--sheet", "--capo", "3"} << capoThree
        << QByteArray("Capo 2\nAm    F   C/E   G7\r\nAll the bright lights of the cities\r\n");
    lirenza::SheetOptions germanToRoman;
    germanToRoman.Transpose.Semitones = 3;
    germanToRoman.From = lirenza::Notation::German;
    germanToRoman.To = lirenza::Notation::Roman;
    QTest::newRow("1 GiB from German to Roman numerals")
        << QStringList {"--sheet", "--from-notation", "german", "--to-notation", "roman", "-n3"}
        << germanToRoman
        << QByteArray("{key: D}\nFis    h    E    Es7\nDie Lichter der Stadt [g7]so hell\n");
}

void CommandTest::keepsMemoryBoundedOnHugeSheets()
{
    QFETCH(QStringList, args);
    QFETCH(lirenza::SheetOptions, options);
    QFETCH(QByteArray, period);
    // 1 GiB is then 16777216 whole periods, so the input does not end in the middle of one and the
    // expected size below is exact.
    QCOMPARE(period.size(), 64);

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The memory bound cannot be seen under a sanitizer, and 1 GiB would take minutes.
    const qint64 total = qint64(64) << 20;
#else
    const qint64 total = qint64(1) << 30;
#endif
    // Repeated, the period gives its own result over again, after the first one.
    const QByteArray twice = sheetTransposed(period + period, options);
    const QByteArray expectedPeriod = twice.mid(twice.size() / 2);
    // Checks that the output really repeats. If the first period came out differently from the
    // second, the comparison in streamThrough would have no fixed pattern to hold on to.
    QCOMPARE(expectedPeriod + expectedPeriod, twice);

    const StreamedRun result = streamThrough(args, period, expectedPeriod, total);
    // Looked at first, because after a stall the exit status and the byte count would fail too,
    // with messages that say less.
    QVERIFY2(!result.stalled,
             qPrintable(QStringLiteral("no output for a minute after %1 of %2 bytes")
                            .arg(result.outputBytes)
                            .arg(total / period.size() * expectedPeriod.size())));
    QCOMPARE(result.status, 0);
    QVERIFY(result.outputAsExpected);
    // A matching start is not enough: output that stops early agrees with the pattern as far as it
    // goes, and just the count tells.
    QCOMPARE(result.outputBytes, total / period.size() * expectedPeriod.size());
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Placed after the checks of the output, so that a sanitizer build still tests those and
    // leaves out the memory bound alone.
    QSKIP("the sanitizer's own memory hides the program's");
#endif
    qInfo("peak resident memory %ld KiB", result.peakKiB);
    // Without this, a run in which no sample was taken would pass the bound below with a peak of
    // 0.
    QVERIFY2(result.peakKiB > 0, "the program's memory was never seen");
    // 16 MiB is a sixty-fourth of the input, so a program that collects a whole line, a whole song
    // or its notes in memory goes far beyond it.
    QVERIFY2(result.peakKiB < 16 * 1024, qPrintable(QString::number(result.peakKiB) + " KiB"));
}

// Gives the tests an application object without a graphical display, so they also run on a machine
// that has none.
QTEST_GUILESS_MAIN(CommandTest)
#include "command_test.moc"

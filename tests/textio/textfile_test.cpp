// Loading a file: the cut at NUL, decoding, and the files that are refused.
#include "textfile.h"
#include "writefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A child process that holds a lock on a file until it is told to let go.
class LockHolder
{
public:
    enum class Kind { FcntlWrite, FcntlRead, Flock };

    // The lock is taken in a forked child because a process's own fcntl locks never conflict with
    // its own requests. The constructor returns after the child has answered, so locked() is
    // settled from then on.
    LockHolder(const QString &path, Kind kind)
    {
        // The first pipe carries the child's one-byte answer. Nothing is ever written to the
        // second: closing its write end is the signal to let go.
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // fcntl grants a write lock only on a descriptor open for writing and a read lock only
            // on one open for reading, so the mode follows the kind.
            const int fd = ::open(QFile::encodeName(path).constData(),
                                  kind == Kind::FcntlRead ? O_RDONLY : O_RDWR);
            bool locked = false;
            if (kind == Kind::Flock) {
                locked = ::flock(fd, LOCK_EX) == 0;
            } else {
                // The empty braces zero l_start and l_len. Together with SEEK_SET that covers the
                // file from its first byte to its end, as a length of 0 means "to the end".
                struct flock lock
                {
                };
                lock.l_type = kind == Kind::FcntlWrite ? F_WRLCK : F_RDLCK;
                lock.l_whence = SEEK_SET;
                locked = ::fcntl(fd, F_SETLK, &lock) == 0;
            }
            const char answer = locked ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            // Blocks until the parent closes its write end, or dies. The child has closed its own
            // copy of that end, without which the read would never see the end of the pipe.
            char ignored;
            (void)!::read(release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char answer = 'n';
        // If the child dies before answering, the read returns 0, since the parent has closed its
        // copy of the write end, and the lock counts as not taken.
        m_locked = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }

    // Closing comes before waiting: the child sleeps in its read until the pipe closes, so the
    // reverse order would hang. Its exit drops the lock.
    ~LockHolder()
    {
        ::close(m_release);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }

    bool locked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_locked = false;
};

// A child process blocked in opening a FIFO for writing, which returns only once a reader has
// opened the FIFO.
class BlockedFifoWriter
{
public:
    // Returns without waiting for the child to reach its open, so a test has to poll
    // waitingInOpen() before it relies on the writer being blocked.
    explicit BlockedFifoWriter(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        int report[2];
        if (::pipe(report) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(report[0]);
            const int fd = ::open(m_path.constData(), O_WRONLY);
            (void)!::write(report[1], fd >= 0 ? "o" : "e", 1);
            ::_exit(0);
        }
        ::close(report[1]);
        m_report = report[0];
    }

    // The non-blocking open succeeds without a writer and lets the child's open return. The reader
    // stays open until the child is reaped, so that a child which had not yet reached its open
    // gets through as well.
    ~BlockedFifoWriter()
    {
        if (m_pid <= 0)
            return;
        const int reader = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        ::waitpid(m_pid, nullptr, 0);
        ::close(reader);
        ::close(m_report);
    }

    // Sleeping in the FIFO's open, waiting for a reader.
    bool waitingInOpen() const
    {
        // Linux names here the kernel function a process sleeps in, without a line break, hence
        // the exact comparison. A child that is running or sleeping elsewhere gives another text.
        QFile wchan(u"/proc/%1/wchan"_s.arg(m_pid));
        return wchan.open(QIODevice::ReadOnly) && wchan.readAll() == "wait_for_partner";
    }

    // Whether its open returned within the given time.
    bool released(int milliseconds) const
    {
        // The child writes a byte whether its open succeeded or failed, and its exit also wakes
        // the poll. The byte is not consumed, so asking again gives the same answer.
        pollfd report {m_report, POLLIN, 0};
        return ::poll(&report, 1, milliseconds) == 1;
    }

private:
    QByteArray m_path;
    pid_t m_pid = -1;
    int m_report = -1;
};

} // namespace

class TextFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutAtNul_data();
    void cutAtNul();
    void decodeText_data();
    void decodeText();
    void wholeFileToEditorText_data();
    void wholeFileToEditorText();

    void loadsARegularFile();
    void refusesWhatCannotBeOpened_data();
    void refusesWhatCannotBeOpened();
    void refusesAFifoWithoutWaiting();
    void refusesAFifoWithoutOpeningIt();
    void refusesAFileTooLargeBeforeReadingIt();
    void refusesATextBeyondTheCapacity_data();
    void refusesATextBeyondTheCapacity();
    void linesAtTheCapacity_data();
    void linesAtTheCapacity();
    void opensANameThatIsNotUtf8();
    void fileLockedForWriting_data();
    void fileLockedForWriting();
    void fileOpenElsewhereForWritingStillLoads();

private:
    // One directory serves the whole run. Tests with several rows write the same name again for
    // each row, while the two FIFO tests need names of their own, as mkfifo fails on an existing
    // one.
    QTemporaryDir m_dir;
};

void TextFileTest::cutAtNul_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("kept");
    // The lengths are given because QByteArray would otherwise stop at the first NUL, and the
    // bytes behind it would never reach the function.
    QTest::newRow("NUL in the middle") << QByteArray("Am\0G", 4) << "Am"_ba;
    QTest::newRow("NUL first") << QByteArray("\0G", 2) << ""_ba;
    QTest::newRow("two NULs") << QByteArray("C\0D\0E", 5) << "C"_ba;
    QTest::newRow("no NUL") << "C D"_ba
                            << "C D"_ba;
}

void TextFileTest::cutAtNul()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, kept);
    const std::string whole = bytes.toStdString();
    QCOMPARE(QByteArray::fromStdString(std::string(lirenza::cutAtNul(whole))), kept);
}

void TextFileTest::decodeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << "Am G"_ba << u"Am G"_s;
    QTest::newRow("UTF-8 lyrics") << "l\xc3\xa0 o\xc3\xb9 \xe2\x82\xac"_ba
                                  << u"l\u00e0 o\u00f9 \u20ac"_s;
    // The literal is split because "C" is a hexadecimal digit and would be taken into the escape
    // before it.
    QTest::newRow("byte order mark kept") << "\xef\xbb\xbf"
                                             "C"_ba
                                          << u"\ufeffC"_s;
    QTest::newRow("Windows-1252 accents") << "caf\xe9 na\xefve"_ba << u"caf\u00e9 na\u00efve"_s;
    QTest::newRow("Windows-1252 euro and quotes")
        << "\x80 \x93x\x94"_ba << u"\u20ac \u201cx\u201d"_s;
    // 0x81 has no character in Windows-1252 and is expected to come out as the code point of the
    // same number.
    QTest::newRow("Windows-1252 unassigned byte") << "a\x81"_ba << u"a\u0081"_s;
    // A lead byte without its continuation makes the whole text invalid as UTF-8, so 0xC3 is read
    // as the single Windows-1252 character U+00C3.
    QTest::newRow("UTF-8 cut short at the end") << "caf\xc3"_ba << u"caf\u00c3"_s;
    QTest::newRow("overlong UTF-8 is not UTF-8") << "\xc0\xaf"_ba << u"\u00c0\u00af"_s;
}

void TextFileTest::decodeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(lirenza::decodeText(bytes.toStdString()), text);
}

void TextFileTest::wholeFileToEditorText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("final line break kept") << "C\nG\n"_ba << u"C\r\nG\r\n"_s;
    // The cut leaves "C" and a lone CR, which becomes CR LF. The LF and the G behind the NUL leave
    // no trace.
    QTest::newRow("cut before normalising") << QByteArray("C\r\0\nG", 5) << u"C\r\n"_s;
    QTest::newRow("empty file") << ""_ba << QString();
}

void TextFileTest::wholeFileToEditorText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(lirenza::editorTextFromFile(bytes.toStdString()), text);
}

void TextFileTest::loadsARegularFile()
{
    const QString path = writeFile(m_dir, u"song.txt"_s, "Am  F\nl\xc3\xa0\r\nG"_ba);
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path);
    QCOMPARE(loaded.error, QString());
    QCOMPARE(loaded.text, u"Am  F\r\nl\u00e0\r\nG"_s);
}

void TextFileTest::refusesWhatCannotBeOpened_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << m_dir.filePath(u"missing.txt"_s);
    QTest::newRow("directory") << m_dir.path();
    // This device opens without error and delivers bytes without end, so it has to be refused for
    // its kind and not because opening or reading fails.
    QTest::newRow("character device") << u"/dev/zero"_s;
    QTest::newRow("socket") << m_dir.filePath(u"socket"_s);
    QTest::newRow("empty name") << QString();
}

void TextFileTest::refusesWhatCannotBeOpened()
{
    QFETCH(QString, path);
    // The row holds only a path. Binding creates the socket's file there, and the file stays after
    // the descriptor is closed. The path has to fit into sun_path with its terminator.
    if (path.endsWith(u"/socket"_s)) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QCOMPARE(::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(socket);
    }
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path);
    QCOMPARE(loaded.error, u"Cannot open file "_s + path);
    QVERIFY(loaded.text.isEmpty());
}

// A plain open for reading would sleep until a writer came, and none does here, so a loader that
// opened the FIFO that way would hang the test.
void TextFileTest::refusesAFifoWithoutWaiting()
{
    const QString path = m_dir.filePath(u"pipe"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path);
    QCOMPARE(loaded.error, u"Cannot open file "_s + path);
}

void TextFileTest::refusesAFifoWithoutOpeningIt()
{
    // Opening a FIFO for reading would let a writer waiting for a reader go on.
    const QString path = m_dir.filePath(u"waiting"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    BlockedFifoWriter writer(path);
    // Without this wait the later checks could pass merely because the child had not yet reached
    // its open.
    QTRY_VERIFY(writer.waitingInOpen());
    QCOMPARE(lirenza::loadTextFile(path).error, u"Cannot open file "_s + path);
    // Waits half a second for a release that must not come. A loader using a non-blocking open
    // would pass the previous test but wake the writer and fail here.
    QVERIFY(!writer.released(500));
    QVERIFY(writer.waitingInOpen());
}

void TextFileTest::refusesAFileTooLargeBeforeReadingIt()
{
    const QString path = writeFile(m_dir, u"big.txt"_s, QByteArray(101, 'C'));
    // The limits are bytes, lines and characters per line. The file is one line of 101 characters,
    // and only the byte limit differs between the two calls, so the refusal comes from the size.
    QCOMPARE(lirenza::loadTextFile(path, {101, 1, 101}).error, QString());
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path, {100, 1, 101});
    QCOMPARE(loaded.error, u"Text exceeds memo capacity"_s);
    QVERIFY(loaded.text.isEmpty());

    // A sparse file far beyond the capacity costs nothing to refuse.
    const QString huge = m_dir.filePath(u"huge.txt"_s);
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(lirenza::Capacity.bytes * 64));
    file.close();
    QCOMPARE(lirenza::loadTextFile(huge).error, u"Text exceeds memo capacity"_s);
}

void TextFileTest::refusesATextBeyondTheCapacity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    // The capacity: 12 bytes, 3 lines, lines of 4 characters.
    QTest::newRow("at every limit") << "Am7\r\nG\r\nC#m7"_ba << true;
    // Four short lines stay within 12 bytes even with CR LF breaks only if the breaks are left
    // out, but three lines are the limit either way.
    QTest::newRow("a fourth line") << "A\nB\nC\nD"_ba << false;
    QTest::newRow("a line of 5") << "Am7b5"_ba << false;
    // 10 bytes in the file, but each of the two LFs becomes CR LF, which gives exactly 12.
    QTest::newRow("LF counted as CR LF") << "Am7\nG\nC#m7"_ba << true;
    // 11 bytes in the file; each of the two CRs gains an LF, which gives 13.
    QTest::newRow("lone CRs make 13 bytes") << "Am7\rGm\rC#m7"_ba << false;
    // 8 bytes in the file. The six accented letters take two bytes each in UTF-8, and with the
    // line break that makes 14.
    QTest::newRow("Windows-1252 grows in UTF-8") << "\xe9\xe9\xe9\xe9\r\n\xe9\xe9"_ba << false;
    // The file has 12 bytes and too many lines and characters, but "Am" is all that is left to
    // measure after the cut.
    QTest::newRow("cut at NUL first") << QByteArray("Am\0\n\n\n\nAm7b5", 12) << true;
}

void TextFileTest::refusesATextBeyondTheCapacity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    const QString path = writeFile(m_dir, u"capacity.txt"_s, bytes);
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path, {12, 3, 4});
    QCOMPARE(loaded.error, taken ? QString() : u"Text exceeds memo capacity"_s);
    // No accepted row has an empty text, so an empty text goes with a refusal.
    QCOMPARE(loaded.text.isEmpty(), !taken);
}

void TextFileTest::linesAtTheCapacity_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("taken");
    const qsizetype lines = lirenza::Capacity.lines;
    // A final line break ends the last line and does not start another, so as many breaks as the
    // limit are still accepted.
    QTest::newRow("150 000 lines, a final line break") << "Am\n"_ba.repeated(lines) << true;
    QTest::newRow("150 000 lines, no final line break")
        << "Am\n"_ba.repeated(lines).chopped(1) << true;
    QTest::newRow("150 000 lines, CR LF") << "Am\r\n"_ba.repeated(lines) << true;
    // The letter after the last break starts one line more than the limit.
    QTest::newRow("150 001 lines") << "Am\n"_ba.repeated(lines) + "G" << false;
    QTest::newRow("150 001 empty lines") << "\n"_ba.repeated(lines + 1) << false;
}

void TextFileTest::linesAtTheCapacity()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, taken);
    const lirenza::LoadedFile loaded =
        lirenza::loadTextFile(writeFile(m_dir, u"lines.txt"_s, bytes));
    QCOMPARE(loaded.error, taken ? QString() : u"Text exceeds memo capacity"_s);
    QCOMPARE(loaded.text.isEmpty(), !taken);
}

void TextFileTest::opensANameThatIsNotUtf8()
{
    const QByteArray name = QFile::encodeName(m_dir.path()) + "/bad\xffname.txt";
    // Qt cannot name the file, so it is written by its bytes.
    FILE *file = std::fopen(name.constData(), "wb");
    QVERIFY(file);
    QVERIFY(std::fputs("Am\n", file) >= 0);
    QCOMPARE(std::fclose(file), 0);
    const QString shown = QString::fromUtf8(name);
    // The byte 0xFF decodes to the replacement character, which encodes as three other bytes. The
    // shown name therefore cannot lead back to the file.
    QVERIFY(shown.contains(QChar::ReplacementCharacter));
    // The bytes are used to find the file, and the decoded name serves for messages.
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(name, shown);
    QCOMPARE(loaded.error, QString());
    QCOMPARE(loaded.text, u"Am\r\n"_s);
    // Its name decoded and encoded again names no file.
    QCOMPARE(lirenza::loadTextFile(shown).error, u"Cannot open file "_s + shown);
    QCOMPARE(lirenza::loadTextFile(name + "x", shown + u"x"_s).error,
             u"Cannot open file "_s + shown + u"x"_s);
}

void TextFileTest::fileLockedForWriting_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("refused");
    QTest::newRow("fcntl write lock") << int(LockHolder::Kind::FcntlWrite) << true;
    QTest::newRow("flock exclusive lock") << int(LockHolder::Kind::Flock) << true;
    // A read lock is shared with other readers, so it is no reason to refuse the file.
    QTest::newRow("fcntl read lock") << int(LockHolder::Kind::FcntlRead) << false;
}

void TextFileTest::fileLockedForWriting()
{
    QFETCH(int, kind);
    QFETCH(bool, refused);
    // The file has to exist before the holder starts, as the child opens it without creating it.
    const QString path = writeFile(m_dir, u"locked.txt"_s, "C G"_ba);
    LockHolder holder(path, LockHolder::Kind(kind));
    QVERIFY(holder.locked());
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path);
    if (refused) {
        QCOMPARE(loaded.error, u"Cannot open file "_s + path);
    } else {
        QCOMPARE(loaded.error, QString());
        QCOMPARE(loaded.text, u"C G"_s);
    }
}

void TextFileTest::fileOpenElsewhereForWritingStillLoads()
{
    const QString path = writeFile(m_dir, u"open.txt"_s, "Dm"_ba);
    QFile writer(path);
    // Append keeps the contents, where plain WriteOnly would empty the file. No lock is taken, so
    // being open for writing elsewhere is not enough for a refusal.
    QVERIFY(writer.open(QIODevice::Append));
    QCOMPARE(lirenza::loadTextFile(path).text, u"Dm"_s);
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "textfile_test.moc"

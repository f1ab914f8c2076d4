// Loading a file: the cut at NUL, decoding, and the files that are refused.
#include "textfile.h"
#include "writefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A child process that holds a lock on a file until it is told to let go.
class LockHolder
{
public:
    enum class Kind { FcntlWrite, FcntlRead, Flock };

    LockHolder(const QString &path, Kind kind)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(QFile::encodeName(path).constData(),
                                  kind == Kind::FcntlRead ? O_RDONLY : O_RDWR);
            bool locked = false;
            if (kind == Kind::Flock) {
                locked = ::flock(fd, LOCK_EX) == 0;
            } else {
                struct flock lock
                {
                };
                lock.l_type = kind == Kind::FcntlWrite ? F_WRLCK : F_RDLCK;
                lock.l_whence = SEEK_SET;
                locked = ::fcntl(fd, F_SETLK, &lock) == 0;
            }
            const char answer = locked ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            char ignored;
            (void)!::read(release[0], &ignored, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char answer = 'n';
        m_locked = ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }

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
    void refusesAFileTooLargeBeforeReadingIt();
    void fileLockedForWriting_data();
    void fileLockedForWriting();
    void fileOpenElsewhereForWritingStillLoads();

private:
    QTemporaryDir m_dir;
};

void TextFileTest::cutAtNul_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("kept");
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
    QTest::newRow("byte order mark kept") << "\xef\xbb\xbf"
                                             "C"_ba
                                          << u"\ufeffC"_s;
    QTest::newRow("Windows-1252 accents") << "caf\xe9 na\xefve"_ba << u"caf\u00e9 na\u00efve"_s;
    QTest::newRow("Windows-1252 euro and quotes")
        << "\x80 \x93x\x94"_ba << u"\u20ac \u201cx\u201d"_s;
    QTest::newRow("Windows-1252 unassigned byte") << "a\x81"_ba << u"a\u0081"_s;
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
    QTest::newRow("character device") << u"/dev/zero"_s;
    QTest::newRow("empty name") << QString();
}

void TextFileTest::refusesWhatCannotBeOpened()
{
    QFETCH(QString, path);
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path);
    QCOMPARE(loaded.error, u"Cannot open file "_s + path);
    QVERIFY(loaded.text.isEmpty());
}

void TextFileTest::refusesAFifoWithoutWaiting()
{
    const QString path = m_dir.filePath(u"pipe"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path);
    QCOMPARE(loaded.error, u"Cannot open file "_s + path);
}

void TextFileTest::refusesAFileTooLargeBeforeReadingIt()
{
    const QString path = writeFile(m_dir, u"big.txt"_s, QByteArray(101, 'C'));
    QCOMPARE(lirenza::loadTextFile(path, 101).error, QString());
    const lirenza::LoadedFile loaded = lirenza::loadTextFile(path, 100);
    QCOMPARE(loaded.error, u"Text exceeds memo capacity"_s);
    QVERIFY(loaded.text.isEmpty());
    QVERIFY(lirenza::EditorCapacity >= 16 * 1024 * 1024);

    // A sparse file far beyond the capacity costs nothing to refuse.
    const QString huge = m_dir.filePath(u"huge.txt"_s);
    QFile file(huge);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(lirenza::EditorCapacity * 64));
    file.close();
    QCOMPARE(lirenza::loadTextFile(huge).error, u"Text exceeds memo capacity"_s);
}

void TextFileTest::fileLockedForWriting_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("refused");
    QTest::newRow("fcntl write lock") << int(LockHolder::Kind::FcntlWrite) << true;
    QTest::newRow("flock exclusive lock") << int(LockHolder::Kind::Flock) << true;
    QTest::newRow("fcntl read lock") << int(LockHolder::Kind::FcntlRead) << false;
}

void TextFileTest::fileLockedForWriting()
{
    QFETCH(int, kind);
    QFETCH(bool, refused);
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
    QVERIFY(writer.open(QIODevice::Append));
    QCOMPARE(lirenza::loadTextFile(path).text, u"Dm"_s);
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "textfile_test.moc"

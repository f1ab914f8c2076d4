// Reopening a checked file for reading: through the process's handle folder it is the very file
// the handle names, whatever has since happened to its path; without that folder it is the path
// again, which is why the loader compares the two files.
#include "reopen.h"
#include "writefile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder that no system has, as on a machine without /proc.
constexpr char NoHandleFolder[] = "/nonexistent-lirenza-handles/";

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    { }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

    QByteArray readAll() const
    {
        QByteArray bytes(64, '\0');
        const ssize_t got = ::pread(m_fd, bytes.data(), static_cast<size_t>(bytes.size()), 0);
        bytes.resize(got < 0 ? 0 : got);
        return bytes;
    }

private:
    int m_fd;
};

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

class ReopenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheFileTheHandleNames_data();
    void readsTheFileTheHandleNames();
    void opensReadOnlyAndNonBlocking();
    void failsWhereNothingCanBeOpened();

private:
    QTemporaryDir m_dir;
};

// The file at the path is replaced between the check and the reopening: through /proc the
// checked file is read, without it the newcomer, which the loader's comparison then refuses.
void ReopenTest::readsTheFileTheHandleNames_data()
{
    QTest::addColumn<QByteArray>("handleFolder");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("through /proc")
        << QByteArray(lirenza::ProcessHandleFolder) << QByteArray("checked");
    QTest::newRow("without /proc") << QByteArray(NoHandleFolder) << QByteArray("newcomer");
}

void ReopenTest::readsTheFileTheHandleNames()
{
    QFETCH(QByteArray, handleFolder);
    QFETCH(QByteArray, expected);

    const QString path = writeFile(m_dir, QStringLiteral("song.txt"), "checked");
    const Descriptor handle(::open(native(path).constData(), O_PATH | O_CLOEXEC));
    QVERIFY(handle.get() >= 0);

    const QString aside = m_dir.filePath(QStringLiteral("aside.txt"));
    QVERIFY(QFile::rename(path, aside));
    writeFile(m_dir, QStringLiteral("song.txt"), "newcomer");

    const Descriptor reopened(lirenza::reopenForReading(handle.get(), native(path).constData(),
                                                        handleFolder.constData()));
    QVERIFY(reopened.get() >= 0);
    QCOMPARE(reopened.readAll(), expected);
    QVERIFY(QFile::remove(aside));
    QVERIFY(QFile::remove(path));
}

void ReopenTest::opensReadOnlyAndNonBlocking()
{
    const QString path = writeFile(m_dir, QStringLiteral("flags.txt"), "C");
    const Descriptor handle(::open(native(path).constData(), O_PATH | O_CLOEXEC));
    for (const char *folder : {lirenza::ProcessHandleFolder, NoHandleFolder}) {
        const Descriptor reopened(
            lirenza::reopenForReading(handle.get(), native(path).constData(), folder));
        const int flags = ::fcntl(reopened.get(), F_GETFL);
        QVERIFY2(flags >= 0, folder);
        QCOMPARE(flags & O_ACCMODE, O_RDONLY);
        QVERIFY2(flags & O_NONBLOCK, folder);
        QVERIFY2(::fcntl(reopened.get(), F_GETFD) & FD_CLOEXEC, folder);
    }
}

// Without /proc and with the path gone there is nothing to open: -1, and the loader reports
// that it cannot open the file.
void ReopenTest::failsWhereNothingCanBeOpened()
{
    const QString path = writeFile(m_dir, QStringLiteral("gone.txt"), "C");
    const Descriptor handle(::open(native(path).constData(), O_PATH | O_CLOEXEC));
    QVERIFY(QFile::remove(path));
    errno = 0;
    QCOMPARE(lirenza::reopenForReading(handle.get(), native(path).constData(), NoHandleFolder), -1);
    QCOMPARE(errno, ENOENT);
}

QTEST_GUILESS_MAIN(ReopenTest)
#include "reopen_test.moc"

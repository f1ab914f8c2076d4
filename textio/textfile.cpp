#include "textfile.h"

#include "plaintext.h"
#include "reopen.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace lirenza {
namespace {

// Windows-1252 at 0x80 to 0x9F; its five unassigned bytes map to the C1 controls.
constexpr std::array<char16_t, 32> Cp1252High {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        *out++ = QChar(c >= 0x80 && c < 0xA0 ? Cp1252High[c - 0x80u] : char16_t(c));
    }
    return text;
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Another process holds a write lock (fcntl or flock) on the file.
bool heldForWriting(int fd)
{
    struct flock probe
    {
    };
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
        return true;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    ::flock(fd, LOCK_UN);
    return false;
}

bool readWhole(int fd, std::int64_t limit, std::string &bytes)
{
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (static_cast<std::int64_t>(bytes.size()) > limit)
            return true;
    }
}

} // namespace

std::string_view cutAtNul(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

QString decodeText(std::string_view bytes)
{
    // Stateless: a sequence cut short by the end of the file is an error, where a stateful
    // decoder would keep it back for more input and silently drop it ("caf\xE9" in
    // Windows-1252 would lose its last letter).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QString editorTextFromFile(std::string_view bytes)
{
    return decodeText(normaliseLineBreaks(cutAtNul(bytes)));
}

LoadedFile loadTextFile(const QString &path, const EditorCapacity &capacity)
{
    return loadTextFile(QFile::encodeName(path), path, capacity);
}

LoadedFile loadTextFile(const QByteArray &nativePath, const QString &shownPath,
                        const EditorCapacity &capacity)
{
    const QString cannotOpen =
        QCoreApplication::translate("lirenza::TextFile", "Cannot open file %1").arg(shownPath);
    const QString tooLarge = capacityMessage();

    // Opening a device or a FIFO for reading can itself act (a waiting writer goes on, a tape
    // rewinds), so the type is checked on a handle that only names the file.
    FileDescriptor named(::open(nativePath.constData(), O_PATH | O_CLOEXEC));
    struct stat info
    {
    };
    if (named.get() < 0 || ::fstat(named.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {{}, cannotOpen};
    // The editor's text has at least as many bytes as the file: decoding and line breaks only
    // add to them.
    if (info.st_size > capacity.bytes)
        return {{}, tooLarge};

    FileDescriptor file(reopenForReading(named.get(), nativePath.constData()));
    struct stat opened
    {
    };
    if (file.get() < 0 || ::fstat(file.get(), &opened) != 0 || opened.st_dev != info.st_dev
        || opened.st_ino != info.st_ino || heldForWriting(file.get()))
        return {{}, cannotOpen};

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    if (!readWhole(file.get(), capacity.bytes, bytes))
        return {{}, cannotOpen};
    if (static_cast<std::int64_t>(bytes.size()) > capacity.bytes)
        return {{}, tooLarge};
    QString text = editorTextFromFile(bytes);
    if (!capacity.takes(measureText(text)))
        return {{}, tooLarge};
    return {std::move(text), {}};
}

} // namespace lirenza

/*
 * Keeps the device and inode of standard output from construction on, to recognise it among the
 * inputs, and writes buffers out in full through short writes, signals and a full non-blocking
 * descriptor.
 */
#include "standardoutput.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace lirenza::cli {

StandardOutput::StandardOutput()
{
    struct stat output = {};
    if (::fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode)) {
        m_isRegular = true;
        m_device = output.st_dev;
        m_inode = output.st_ino;
    }
}

bool StandardOutput::isSameFile(const struct stat &input) const
{
    return m_isRegular && input.st_dev == m_device && input.st_ino == m_inode;
}

int StandardOutput::write(std::string &buffer)
{
    const char *data = buffer.data();
    std::size_t left = buffer.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(STDOUT_FILENO, POLLOUT))
                continue;
            // The buffer keeps all its bytes here, though some may be written already: passing it
            // in again would repeat those.
            return errno;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer.clear();
    return 0;
}

bool waitFor(int fd, short events)
{
    pollfd request {fd, events, 0};
    // An interrupted wait counts as done, since the callers then retry their read or write.
    return ::poll(&request, 1, -1) >= 0 || errno == EINTR;
}

} // namespace lirenza::cli

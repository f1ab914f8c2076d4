/*
 * Turns a handle into a readable descriptor, trying its folder entry first.
 */
#include "reopen.h"

#include <cerrno>
#include <fcntl.h>
#include <string>

namespace lirenza {

int reopenForReading(int handle, const char *path, const char *handleFolder)
{
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const std::string entry = handleFolder + std::to_string(handle);
    const int fd = ::open(entry.c_str(), flags);
    // Only a missing entry leads to the path; other errors, such as EACCES, return with errno
    // intact.
    if (fd >= 0 || errno != ENOENT)
        return fd;
    return ::open(path, flags);
}

} // namespace lirenza

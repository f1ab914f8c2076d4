// Standard output of lirenza-transpose: whole writes, and whether a file is the one written to.
#pragma once

#include <string>
#include <sys/stat.h>

namespace lirenza::cli {

class StandardOutput
{
public:
    StandardOutput();

    // True when the file behind stat is the regular file that standard output writes to, so
    // that reading it would read the program's own output.
    bool isSameFile(const struct stat &input) const;

    // Writes the whole buffer and empties it. Returns 0 or the system's error.
    int write(std::string &buffer);

private:
    bool m_isRegular = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// Waits for a descriptor that its opener left non-blocking; false when waiting fails.
bool waitFor(int fd, short events);

} // namespace lirenza::cli

/*
 * Runs the files one after another through a single pass and writes each read's result before the
 * next read. transposeFiles opens and checks a file, transposeStream loops over its reads, and the
 * outcome comes back as error numbers, from which the messages and the exit status are made. The
 * input and result buffers are shared by all files, and the pass must be finished after one file
 * before the next is fed. A file that fails leaves the others to run, while a failed write ends
 * the run.
 */
#include "transposefiles.h"

#include "standardoutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <span>
#include <unistd.h>

namespace lirenza::cli {
namespace {

constexpr std::size_t ReadSize = 256 * 1024;

struct StreamOutcome
{
    int readError = 0;
    int writeError = 0;
    bool failed = false; // the pass reported the file as failed
};

StreamOutcome transposeStream(int fd, const std::string &name, const StreamPass &pass,
                              StandardOutput &output, std::span<char> input, std::string &result)
{
    StreamOutcome outcome;
    // Called after the write even when that failed, so the pass's messages about what it was fed
    // still come out.
    const auto report = [&] {
        if (pass.report && !pass.report(name))
            outcome.failed = true;
    };
    for (;;) {
        const ssize_t got = ::read(fd, input.data(), input.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLIN))
                continue;
            outcome.readError = errno;
            break;
        }
        if (got == 0)
            break;
        pass.feed(std::string_view(input.data(), static_cast<std::size_t>(got)), result);
        outcome.writeError = output.write(result);
        report();
        if (outcome.writeError != 0)
            return outcome;
    }
    // A read error leads here as the end of the input does: what the pass held back is written,
    // and it is ready for the next file. The return on a write error above skips this, which is
    // fine only because the run then ends.
    pass.finish(result);
    outcome.writeError = output.write(result);
    report();
    return outcome;
}

} // namespace

void reportError(const std::string &message)
{
    std::fprintf(stderr, "lirenza-transpose: %s\n", message.c_str());
}

int transposeFiles(const std::vector<std::string> &files, const StreamPass &pass)
{
    StandardOutput output;
    // Read into as it comes: never filled beforehand.
    const auto input = std::make_unique_for_overwrite<char[]>(ReadSize);
    std::string result;
    result.reserve(ReadSize * 2 + 64);
    int status = ExitSuccess;

    for (const std::string &file : files) {
        const bool isStdin = file == "-";
        const std::string name = isStdin ? "standard input" : file;
        const int fd = isStdin ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            reportError(name + ": " + std::strerror(errno));
            status = ExitFileFailed;
            continue;
        }
        struct stat info = {};
        // When fstat fails the comparison is skipped and the file is read all the same.
        if (::fstat(fd, &info) == 0 && output.isSameFile(info)) {
            reportError(name + ": input file is output file");
            status = ExitFileFailed;
            if (!isStdin)
                ::close(fd);
            continue;
        }
        const StreamOutcome outcome =
            transposeStream(fd, name, pass, output, {input.get(), ReadSize}, result);
        if (!isStdin)
            ::close(fd);
        // A closed output ends the run without a message, by its status alone.
        if (outcome.writeError == EPIPE)
            return ExitOutputClosed;
        if (outcome.writeError != 0) {
            reportError(std::string("standard output: ") + std::strerror(outcome.writeError));
            return ExitFileFailed;
        }
        if (outcome.readError != 0) {
            reportError(name + ": " + std::strerror(outcome.readError));
            status = ExitFileFailed;
        }
        if (outcome.failed)
            status = ExitFileFailed;
    }
    return status;
}

} // namespace lirenza::cli

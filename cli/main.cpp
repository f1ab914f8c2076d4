// lirenza-transpose: transposes chord text from files or standard input to standard output.
#include "arguments.h"
#include "chordstream.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace lirenza::cli;

constexpr const char *ProgramName = "lirenza-transpose";
constexpr std::size_t ReadSize = 256 * 1024;

// Waits for a descriptor that its opener left non-blocking; false when waiting fails.
bool waitFor(int fd, short events)
{
    pollfd request {fd, events, 0};
    return ::poll(&request, 1, -1) >= 0 || errno == EINTR;
}

// Writes the whole buffer to standard output and empties it. Returns 0 or the system's error.
int writeAll(std::string &buffer)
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
            return errno;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer.clear();
    return 0;
}

void reportError(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
}

struct StreamOutcome
{
    int readError = 0;
    int writeError = 0;
};

StreamOutcome transposeStream(int fd, ChordStream &stream, std::vector<char> &input,
                              std::string &output)
{
    StreamOutcome outcome;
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
        stream.feed(std::string_view(input.data(), static_cast<std::size_t>(got)), output);
        outcome.writeError = writeAll(output);
        if (outcome.writeError != 0)
            return outcome;
    }
    stream.finish(output);
    if (outcome.readError == 0)
        outcome.writeError = writeAll(output);
    output.clear();
    return outcome;
}

// Help and version go through stdio; a failed write there is reported like any other.
int finishPrinting()
{
    if (std::fflush(stdout) == 0 || errno == EPIPE)
        return 0;
    reportError(std::string("cannot write the output: ") + std::strerror(errno));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN);

    const ParseResult parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        reportError(parsed.error);
        return 2;
    }
    const Arguments &args = parsed.arguments;
    if (args.action == Arguments::Action::Help) {
        std::fputs(usageText().c_str(), stdout);
        return finishPrinting();
    }
    if (args.action == Arguments::Action::Version) {
        std::puts("lirenza-transpose 1.1");
        return finishPrinting();
    }

    std::vector<std::string> files = args.files;
    if (files.empty())
        files.emplace_back("-");

    std::vector<char> input(ReadSize);
    std::string output;
    output.reserve(ReadSize * 2 + 64);
    int status = 0;

    for (const std::string &file : files) {
        const bool isStdin = file == "-";
        const int fd = isStdin ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            reportError("cannot read '" + file + "': " + std::strerror(errno));
            status = 1;
            continue;
        }
        ChordStream stream(args.options);
        const StreamOutcome outcome = transposeStream(fd, stream, input, output);
        if (!isStdin)
            ::close(fd);
        if (outcome.writeError == EPIPE)
            return status;
        if (outcome.writeError != 0) {
            reportError(std::string("cannot write the output: ")
                        + std::strerror(outcome.writeError));
            return 1;
        }
        if (outcome.readError != 0) {
            reportError("cannot read '" + (isStdin ? std::string("standard input") : file)
                        + "': " + std::strerror(outcome.readError));
            status = 1;
        }
    }
    return status;
}

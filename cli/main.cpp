// lirenza-transpose: transposes chord text from files or standard input to standard output.
#include "arguments.h"
#include "chordstream.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace lirenza::cli;

constexpr const char *ProgramName = "lirenza-transpose";
constexpr std::size_t ReadSize = 256 * 1024;

enum class WriteResult { Ok, PipeClosed, Failed };

WriteResult writeAll(std::string &buffer)
{
    const char *data = buffer.data();
    std::size_t left = buffer.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno == EPIPE ? WriteResult::PipeClosed : WriteResult::Failed;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    buffer.clear();
    return WriteResult::Ok;
}

void reportError(const std::string &message)
{
    std::fprintf(stderr, "%s: %s\n", ProgramName, message.c_str());
}

struct StreamOutcome
{
    WriteResult write = WriteResult::Ok;
    int readErrno = 0;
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
            outcome.readErrno = errno;
            break;
        }
        if (got == 0)
            break;
        stream.feed(std::string_view(input.data(), static_cast<std::size_t>(got)), output);
        outcome.write = writeAll(output);
        if (outcome.write != WriteResult::Ok)
            return outcome;
    }
    stream.finish(output);
    if (outcome.readErrno == 0)
        outcome.write = writeAll(output);
    output.clear();
    return outcome;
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
        return 0;
    }
    if (args.action == Arguments::Action::Version) {
        std::puts("lirenza-transpose 1.1");
        return 0;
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
        struct stat info {};
        if (!isStdin && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
            reportError("cannot read '" + file + "': " + std::strerror(EISDIR));
            ::close(fd);
            status = 1;
            continue;
        }
        ChordStream stream(args.options);
        const StreamOutcome outcome = transposeStream(fd, stream, input, output);
        if (!isStdin)
            ::close(fd);
        if (outcome.write == WriteResult::PipeClosed)
            return 0;
        if (outcome.write == WriteResult::Failed) {
            reportError(std::string("cannot write the output: ") + std::strerror(errno));
            return 1;
        }
        if (outcome.readErrno != 0) {
            reportError("cannot read '" + (isStdin ? std::string("standard input") : file)
                        + "': " + std::strerror(outcome.readErrno));
            status = 1;
        }
    }
    return status;
}

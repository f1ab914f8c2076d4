// The run of lirenza-transpose over its files: reading, one streaming pass, writing, messages.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lirenza::cli {

// Exit statuses of lirenza-transpose.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitFileFailed = 1, // a file could not be read or was the output file; the others were done
    ExitUsage = 2,
    ExitOutputClosed = 141, // what a shell reports for a program that SIGPIPE ended
};

// A streaming transposer: feed appends the result of the next piece of a file; finish appends
// what it held back and makes it ready for the next file. report, where set, is called after
// each feed and finish with the file's name, writes the pass's messages about the file and
// returns false when the file counts as failed.
struct StreamPass
{
    std::function<void(std::string_view piece, std::string &out)> feed;
    std::function<void(std::string &out)> finish;
    std::function<bool(const std::string &name)> report;
};

// Sends each file ("-" is standard input) through the pass to standard output, one after
// another, with a message on standard error for each file that cannot be done.
int transposeFiles(const std::vector<std::string> &files, const StreamPass &pass);

// Writes "lirenza-transpose: <message>" on standard error.
void reportError(const std::string &message);

} // namespace lirenza::cli

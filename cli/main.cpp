// lirenza-transpose: transposes chord text from files or standard input to standard output.
#include "arguments.h"
#include "buildsettings.h"
#include "sheet.h"
#include "transposefiles.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace lirenza::cli;

// Help and version go through stdio; a failed write there is reported like any other.
// written: whether the text went into stdio, which writes out what fills its buffer at once, so
// that a text longer than the buffer may fail before the flush.
int finishPrinting(bool written)
{
    const int writeError = written ? 0 : errno;
    if (std::fflush(stdout) == 0 && written)
        return ExitSuccess;
    const int error = writeError != 0 ? writeError : errno;
    if (error == EPIPE)
        return ExitOutputClosed;
    reportError(std::string("standard output: ") + std::strerror(error));
    return ExitFileFailed;
}

template<class Transposer>
StreamPass passOf(const lirenza::TransposeOptions &options)
{
    auto pass = std::make_shared<Transposer>(options);
    return {[pass](std::string_view piece, std::string &out) { pass->feed(piece, out); },
            [pass](std::string &out) { pass->finish(out); }, nullptr};
}

// A word of the input as a message shows it: a NUL byte, which would end the message, as "\0".
std::string shown(const std::string &word)
{
    std::string text;
    for (const char c : word)
        text += c == '\0' ? std::string("\\0") : std::string(1, c);
    return text;
}

// Writes a sheet pass's notes about a file; false when its key did not fit --to-key or a capo
// mention was left.
bool reportNotes(std::vector<lirenza::SheetNote> notes, const std::string &name,
                 const std::string &key)
{
    bool fits = true;
    for (const lirenza::SheetNote &note : notes) {
        const std::string line = name + ":" + std::to_string(note.Line) + ": ";
        switch (note.Type) {
        case lirenza::SheetNote::Kind::ChordsLeft:
            reportError(line + "chords left as they are: " + shown(note.Text));
            break;
        case lirenza::SheetNote::Kind::CapoLeft:
            reportError(line + "capo left as it is");
            fits = false;
            break;
        case lirenza::SheetNote::Kind::KeyMismatch: {
            const bool minor = note.Text.ends_with('m');
            reportError(name + ": the song's key " + note.Text + " is "
                        + (minor ? "minor" : "major") + " and " + key + " is "
                        + (minor ? "major" : "minor") + ": copied as it is");
            fits = false;
            break;
        }
        }
    }
    return fits;
}

StreamPass sheetPassOf(const lirenza::SheetOptions &options, const std::string &key)
{
    auto pass = std::make_shared<lirenza::SheetTransposer>(options);
    return {[pass](std::string_view piece, std::string &out) { pass->feed(piece, out); },
            [pass](std::string &out) { pass->finish(out); },
            [pass, key](const std::string &name) {
                return reportNotes(pass->takeNotes(), name, key);
            }};
}

StreamPass passFor(const Arguments &args)
{
    if (!args.sheet)
        return passOf<lirenza::TextTransposer>(args.options);
    lirenza::SheetOptions options;
    options.Transpose = args.options;
    options.KeySpelling = args.keySpelling;
    options.Warn = args.warn;
    options.ToKey = args.toKey;
    options.Key = args.key;
    options.Capo = args.capo;
    options.CapoFret = args.capoFret;
    options.From = args.from;
    options.To = args.to;
    return sheetPassOf(options, args.keyName);
}

} // namespace

int main(int argc, char **argv)
{
    // A closed output shows as EPIPE, so that the run can end with its own status.
    std::signal(SIGPIPE, SIG_IGN);

    const ParseResult parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        reportError(parsed.error);
        return ExitUsage;
    }
    const Arguments &args = parsed.arguments;
    if (args.action == Arguments::Action::Help)
        return finishPrinting(std::fputs(usageText().c_str(), stdout) != EOF);
    if (args.action == Arguments::Action::Version) {
        const bool written = std::printf("lirenza-transpose %s\n", lirenza::build::Version) >= 0
            && std::puts("Copyright (C) 2026 Fenwold\n"
                         "License: MIT <https://opensource.org/licenses/MIT>\n"
                         "This is free software: you may use, change and pass it on.\n"
                         "There is NO WARRANTY, to the extent permitted by law.")
                != EOF;
        return finishPrinting(written);
    }

    std::vector<std::string> files = args.files;
    if (files.empty())
        files.emplace_back("-");
    return transposeFiles(files, passFor(args));
}

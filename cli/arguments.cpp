#include "arguments.h"

#include <charconv>

namespace lirenza::cli {
namespace {

bool parseCount(const std::string &text, int &count)
{
    const char *first = text.data();
    const char *last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    const auto [ptr, ec] = std::from_chars(first, last, count);
    return ec == std::errc() && ptr == last && count >= 0 && count <= 12;
}

} // namespace

ParseResult parseArguments(const std::vector<std::string> &args)
{
    ParseResult result;
    Arguments &parsed = result.arguments;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            parsed.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.action = Arguments::Action::Help;
        } else if (arg == "--version") {
            parsed.action = Arguments::Action::Version;
        } else if (arg == "--up" || arg == "-u") {
            parsed.options.Up = true;
        } else if (arg == "--down" || arg == "-d") {
            parsed.options.Up = false;
        } else if (arg == "--sharps" || arg == "-s") {
            parsed.options.UseSharps = true;
        } else if (arg == "--flats" || arg == "-f") {
            parsed.options.UseSharps = false;
        } else if (arg == "--b") {
            parsed.options.UseB = true;
        } else if (arg == "--h") {
            parsed.options.UseB = false;
        } else if (arg == "--semitones" || arg == "-n" || arg.starts_with("--semitones=")
                   || (arg.starts_with("-n") && !arg.starts_with("--"))) {
            std::string value;
            std::string name = arg;
            if (arg.starts_with("--semitones=")) {
                name = "--semitones";
                value = arg.substr(name.size() + 1);
            } else if (arg.starts_with("-n") && arg.size() > 2) {
                name = "-n";
                value = arg.substr(2);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                result.error = "option '" + arg + "' needs a number of semitones from 0 to 12";
                return result;
            }
            if (!parseCount(value, parsed.options.Semitones)) {
                result.error =
                    "'" + value + "' given to " + name + " is not a whole number from 0 to 12";
                return result;
            }
        } else {
            result.error = "unknown option '" + arg + "' (try --help)";
            return result;
        }
    }
    return result;
}

std::string usageText()
{
    return "Usage: lirenza-transpose [OPTION]... [FILE]...\n"
           "Transpose the chord roots in each FILE (or standard input) and write the result\n"
           "to standard output. With no FILE, or when FILE is -, read standard input.\n"
           "\n"
           "Every upper-case C, D, E, F, G, A, B and H is a chord root and takes a following\n"
           "'#' or 'b' with it; every other '#' and 'b' is removed; all else is copied.\n"
           "\n"
           "  -u, --up              transpose upwards (default)\n"
           "  -d, --down            transpose downwards\n"
           "  -n, --semitones N     move by N semitones, a whole number from 0 to 12 (default 1)\n"
           "  -s, --sharps          spell results mainly with sharps (default)\n"
           "  -f, --flats           spell results mainly with flats\n"
           "      --b               write the note above Bb as B (default)\n"
           "      --h               write the note above Bb as H\n"
           "  -h, --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Exit status: 0 on success, 1 if a FILE could not be read, 2 on a usage error.\n"
           "\n"
           "Example: echo 'Am  F  C  G' | lirenza-transpose -n 2   prints   Bm  G  D  A\n";
}

} // namespace lirenza::cli

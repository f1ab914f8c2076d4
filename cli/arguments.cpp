#include "arguments.h"

#include <algorithm>
#include <charconv>
#include <getopt.h>

namespace lirenza::cli {
namespace {

// Values of the options that have no short form; above every character.
enum LongOnly : int {
    WriteB = 256,
    WriteH,
    Help,
    Version,
    Sheet,
    KeySpelling,
    Warn,
    ToKey,
    Capo,
    Decapo,
    FromNotation,
    ToNotation
};

const option LongOptions[] = {
    {"up", no_argument, nullptr, 'u'},
    {"down", no_argument, nullptr, 'd'},
    {"semitones", required_argument, nullptr, 'n'},
    {"sharps", no_argument, nullptr, 's'},
    {"flats", no_argument, nullptr, 'f'},
    {"b", no_argument, nullptr, WriteB},
    {"h", no_argument, nullptr, WriteH},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {"sheet", no_argument, nullptr, Sheet},
    {"key-spelling", no_argument, nullptr, KeySpelling},
    {"warn", no_argument, nullptr, Warn},
    {"to-key", required_argument, nullptr, ToKey},
    {"capo", required_argument, nullptr, Capo},
    {"decapo", no_argument, nullptr, Decapo},
    {"from-notation", required_argument, nullptr, FromNotation},
    {"to-notation", required_argument, nullptr, ToNotation},
    // Abbreviations that named --flats and --to-key alone before the notation options came,
    // kept as whole names so that the commands written with them still work.
    {"f", no_argument, nullptr, 'f'},
    {"t", required_argument, nullptr, ToKey},
    {"to", required_argument, nullptr, ToKey},
    {"to-", required_argument, nullptr, ToKey},
    {nullptr, 0, nullptr, 0},
};

// "-h" and "-b" are taken so that they can be refused: many tools read "-h" as help, and here
// "--h" means something else.
constexpr const char ShortOptions[] = ":udn:sfhb";

// A whole number from 0 to most, with an optional "+".
bool parseNumber(const std::string &text, int most, int &count)
{
    const char *first = text.data();
    const char *last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    if (first == last)
        return false;
    const auto [ptr, ec] = std::from_chars(first, last, count);
    return ec == std::errc() && ptr == last && count >= 0 && count <= most;
}

const option *optionWithValue(int value)
{
    for (const option *entry = LongOptions; entry->name; ++entry) {
        if (entry->val == value)
            return entry;
    }
    return nullptr;
}

// The message for a long option that getopt_long could not take: unknown or ambiguous.
std::string badLongOption(const std::string &arg)
{
    const std::string name = arg.substr(2, arg.find('=') - 2);
    std::string candidates;
    int count = 0;
    for (const option *entry = LongOptions; entry->name; ++entry) {
        // A kept abbreviation is a second name of an option listed before it.
        if (optionWithValue(entry->val) == entry
            && std::string_view(entry->name).starts_with(name)) {
            candidates += std::string(count == 0 ? "" : ", ") + "--" + entry->name;
            ++count;
        }
    }
    if (count > 1)
        return "option '--" + name + "' is ambiguous: it could be " + candidates;
    return "unknown option '--" + name + "' (try --help)";
}

// "english, german, latin, nashville or roman"
std::string notationList()
{
    std::string list;
    for (std::size_t i = 0; i < NotationNames.size(); ++i) {
        list += i == 0 ? "" : (i + 1 == NotationNames.size() ? " or " : ", ");
        list += NotationNames[i];
    }
    return list;
}

// A notation's name, or the start of only one, in any letter case.
bool parseNotation(const std::string &text, Notation &notation)
{
    int matches = 0;
    for (std::size_t i = 0; i < NotationNames.size(); ++i) {
        const std::string_view name = NotationNames[i];
        const bool starts = !text.empty() && text.size() <= name.size()
            && std::equal(text.begin(), text.end(), name.begin(), [](char given, char letter) {
                   return (given >= 'A' && given <= 'Z' ? given - 'A' + 'a' : given) == letter;
               });
        if (!starts)
            continue;
        notation = static_cast<Notation>(i);
        if (text.size() == name.size())
            return true;
        ++matches;
    }
    return matches == 1;
}

// Keys as --to-key reads them in the notation chords are read in.
std::string keyExamples(Notation notation)
{
    switch (notation) {
    case Notation::German:
        return "G, B, Fis, Es, fis or H";
    case Notation::Latin:
        return "Sol, Sib, Fa#m or Re";
    default:
        return "G, Bb, F#m or H";
    }
}

// --to-key's spelling: as KEY is written, or under a capo as the key of the shapes, KEY that
// many semitones lower, is spelled by key.
bool toKeySpelledWithFlats(const Arguments &parsed)
{
    if (!parsed.capo)
        return parsed.key.Flats;
    const int shapes = (parsed.key.Position - 1 - parsed.capoFret + 12) % 12 + 1;
    return IsFlatKey(shapes, parsed.key.Minor);
}

} // namespace

ParseResult parseArguments(const std::vector<std::string> &args)
{
    ParseResult result;
    Arguments &parsed = result.arguments;
    bool keySpellingGiven = false;
    bool warnGiven = false;
    // Options that choose the interval or the spelling by key, which --to-key does itself.
    std::string intervalOption;
    bool spellingGiven = false;
    bool writingGiven = false; // --b or --h
    bool countGiven = false;
    std::string capoOption; // --capo or --decapo, the last given
    bool fromNotationGiven = false;
    bool toNotationGiven = false;

    std::vector<std::string> storage;
    storage.reserve(args.size() + 1);
    storage.emplace_back("lirenza-transpose");
    storage.insert(storage.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &arg : storage)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(storage.size());

    // optind 0 makes glibc forget everything of an earlier scan, the place within "-dn3" too.
    optind = 0;
    opterr = 0;
    for (;;) {
        int longIndex = -1;
        const int choice = getopt_long(argc, argv.data(), ShortOptions, LongOptions, &longIndex);
        if (choice == -1)
            break;
        switch (choice) {
        case 'u':
            parsed.options.Up = true;
            intervalOption = longIndex >= 0 ? "--up" : "-u";
            break;
        case 'd':
            parsed.options.Up = false;
            intervalOption = longIndex >= 0 ? "--down" : "-d";
            break;
        case 's':
            parsed.options.UseSharps = true;
            parsed.keySpelling = false;
            spellingGiven = true;
            break;
        case 'f':
            parsed.options.UseSharps = false;
            parsed.keySpelling = false;
            spellingGiven = true;
            break;
        case KeySpelling:
            parsed.keySpelling = true;
            keySpellingGiven = true;
            spellingGiven = false;
            intervalOption = "--key-spelling";
            break;
        case Warn:
            parsed.warn = true;
            warnGiven = true;
            break;
        case ToKey:
            // Read once every option is known: the notation decides how.
            parsed.keyName = optarg;
            parsed.toKey = true;
            break;
        case FromNotation:
        case ToNotation: {
            const bool from = choice == FromNotation;
            const std::string value = optarg;
            if (!parseNotation(value, from ? parsed.from : parsed.to)) {
                result.error = "'" + value + "' given to --" + optionWithValue(choice)->name
                    + " is not a notation: " + notationList();
                return result;
            }
            (from ? fromNotationGiven : toNotationGiven) = true;
            break;
        }
        case WriteB:
            parsed.options.UseB = true;
            writingGiven = true;
            break;
        case WriteH:
            parsed.options.UseB = false;
            writingGiven = true;
            break;
        case Capo: {
            const std::string value = optarg;
            if (!parseNumber(value, 11, parsed.capoFret)) {
                result.error = "'" + value + "' given to --capo is not a whole number from 0 to 11";
                return result;
            }
            parsed.capo = true;
            capoOption = "--capo";
            break;
        }
        case Decapo:
            parsed.capo = true;
            parsed.capoFret = 0;
            capoOption = "--decapo";
            break;
        case Sheet:
            parsed.sheet = true;
            break;
        case Help:
            parsed.action = Arguments::Action::Help;
            break;
        case Version:
            parsed.action = Arguments::Action::Version;
            break;
        case 'n': {
            const std::string name = longIndex >= 0 ? "--semitones" : "-n";
            intervalOption = name;
            countGiven = true;
            const std::string value = optarg;
            if (!parseNumber(value, 12, parsed.options.Semitones)) {
                result.error =
                    "'" + value + "' given to " + name + " is not a whole number from 0 to 12";
                return result;
            }
            break;
        }
        case 'h':
            result.error = "unknown option '-h': --help shows the help, --h writes H";
            return result;
        case 'b':
            result.error = "unknown option '-b': --b writes B, --help shows the help";
            return result;
        case ':':
            if (optopt == ToKey)
                result.error = "option '--to-key' needs a key such as G, Bb, F#m or H";
            else if (optopt == Capo)
                result.error = "option '--capo' needs a fret from 0 to 11";
            else if (optopt == FromNotation || optopt == ToNotation)
                result.error = std::string("option '--") + optionWithValue(optopt)->name
                    + "' needs a notation: " + notationList();
            else
                result.error = std::string("option '")
                    + (longIndex >= 0 || argv[static_cast<std::size_t>(optind - 1)][1] == '-'
                           ? "--semitones"
                           : "-n")
                    + "' needs a number of semitones from 0 to 12";
            return result;
        default:
            if (const option *entry = optopt != 0 ? optionWithValue(optopt) : nullptr)
                result.error = std::string("option '--") + entry->name + "' takes no value";
            else if (optopt != 0)
                result.error = "unknown option '-" + std::string(1, static_cast<char>(optopt))
                    + "' (try --help)";
            else
                result.error = badLongOption(argv[static_cast<std::size_t>(optind - 1)]);
            return result;
        }
    }
    parsed.files.assign(argv.begin() + optind, argv.end() - 1);
    if (!toNotationGiven)
        parsed.to = parsed.from;
    if (parsed.toKey && !ParseSheetKey(parsed.keyName, parsed.key, parsed.from))
        result.error = "'" + parsed.keyName + "' given to --to-key is not a key such as "
            + keyExamples(parsed.from);
    else if (keySpellingGiven && !parsed.sheet)
        result.error = "--key-spelling spells the chords of a sheet: give --sheet as well";
    else if (warnGiven && !parsed.sheet)
        result.error = "--warn reports the lines of a sheet: give --sheet as well";
    else if (parsed.toKey && !parsed.sheet)
        result.error = "--to-key moves the chords of a sheet: give --sheet as well";
    else if (parsed.capo && !parsed.sheet)
        result.error = capoOption + " rewrites the capo of a sheet: give --sheet as well";
    else if (fromNotationGiven && !parsed.sheet)
        result.error = "--from-notation reads the chords of a sheet: give --sheet as well";
    else if (toNotationGiven && !parsed.sheet)
        result.error = "--to-notation writes the chords of a sheet: give --sheet as well";
    else if (parsed.toKey && !intervalOption.empty())
        result.error = "--to-key finds the interval itself: it does not go with " + intervalOption;
    else if (parsed.toKey && !spellingGiven)
        parsed.options.UseSharps = !toKeySpelledWithFlats(parsed);
    // With a capo, the song keeps its sound unless a count or a key is given: -u and -d alone
    // only say which way.
    if (result.error.empty() && parsed.capo && !countGiven && !parsed.toKey)
        parsed.options.Semitones = 0;
    // A key written with H asks for H, as a German reader takes B for B-flat.
    if (result.error.empty() && parsed.toKey && !writingGiven && parsed.keyName.starts_with('H'))
        parsed.options.UseB = false;
    return result;
}

} // namespace lirenza::cli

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

std::string usageText()
{
    return "Usage: lirenza-transpose [OPTION]... [FILE]...\n"
           "Transpose the chords in each FILE (or standard input) and write the result to\n"
           "standard output. With no FILE, or when FILE is -, read standard input.\n"
           "\n"
           "  -u, --up              transpose upwards (default)\n"
           "  -d, --down            transpose downwards\n"
           "  -n, --semitones N     move by N semitones, a whole number from 0 to 12 (default 1)\n"
           "  -s, --sharps          spell results mainly with sharps (default)\n"
           "  -f, --flats           spell results mainly with flats\n"
           "      --b               write the note above Bb as B (default)\n"
           "      --h               write the note above Bb as H\n"
           "      --sheet           read the input as a chord sheet (see below)\n"
           "      --key-spelling    with --sheet: sharps or flats by the key of each file\n"
           "      --to-key KEY      with --sheet: move each file from the key it sounds in\n"
           "                          to KEY (G, Bb, F#m, H ...), spelled as KEY is\n"
           "                          unless --sharps or --flats is given (see below)\n"
           "      --capo F          with --sheet: rewrite each file for a capo at fret F,\n"
           "                          0 to 11, keeping its sound unless -n or --to-key\n"
           "                          is given (see below)\n"
           "      --decapo          with --sheet: write the chords as they sound; the same\n"
           "                          as --capo 0\n"
           "      --warn            with --sheet: report lines that look like chords but\n"
           "                          are left as they are, on standard error\n"
           "      --from-notation NAME  with --sheet: read chords in NAME, one of english\n"
           "                            (default), german, latin, nashville and roman\n"
           "      --to-notation NAME    with --sheet: write chords in NAME (default: the\n"
           "                            notation they are read in; see below)\n"
           "      --help            show this help and exit\n"
           "      --version         show the version and exit\n"
           "\n"
           "Without --sheet, as in the Lirenza window: every upper-case C, D, E, F, G, A, B\n"
           "and H is a chord root and takes a following '#' or 'b' with it; every other '#'\n"
           "and 'b' is removed; all else is copied.\n"
           "\n"
           "With --sheet, only chords move, with their own '#' and 'b' after the root\n"
           "(C7#9, Dbm7b5, Bbma7, C\u266Fm, /D), and every other byte stays as it is:\n"
           "  * a line of chords over lyrics: a line of no more than chords, bar lines and\n"
           "    marks such as | / % x x2 N.C. (Am) (F)(F/C), a first word like Intro: and\n"
           "    a closing remark like (to Chorus); each chord stays over its syllable where\n"
           "    there is room. A '.' that starts the line (OpenSong) stays;\n"
           "  * a key line such as {key: G}, {k: Am} or {meta: key G};\n"
           "  * in every other line, chords in square brackets: [Am]All the [F]lights.\n"
           "A line that starts with Tuning: and a line with '--' in it (a tab staff) stay\n"
           "as they are, and so do ChordPro tab, ABC and LilyPond blocks, from {sot} or\n"
           "{start_of_tab} to {eot} or {end_of_tab}, {start_of_abc} to {end_of_abc},\n"
           "{start_of_ly} to {end_of_ly}. Chords written with \u266F or \u266D are written\n"
           "back with them.\n"
           "With --key-spelling, the first chord of each file, once moved, names its key:\n"
           "the keys F, Bb, Eb, Ab and Db (and Dm, Gm, Cm, Fm and Bbm) are written with\n"
           "flats, all other keys with sharps.\n"
           "With --to-key, the first chord of a file, under the capo in force, names the\n"
           "key the song sounds in, and KEY is the key it is to sound in. A file whose\n"
           "first chord is minor goes only to a minor KEY and a major one only to a major\n"
           "KEY; otherwise it is copied as it is, with a message.\n"
           "\n"
           "Notations: german reads B as the note above A, and H, Fis, Es, and a\n"
           "lower-case root as minor (fis); latin reads Do Re Mi Fa Sol La Si (Sol, Fa#m).\n"
           "nashville (1 4 5 6m) and roman (I IV V vi) count from the key of the last key\n"
           "line above a chord, a key line written in English; without one, chords are\n"
           "read from --to-key's KEY, else from C, and written from the song's key, its\n"
           "first chord as moved. --to-key reads KEY in german or latin as chords are read\n"
           "(B, fis, Sol). Only the notation read decides what is a chord: lyric words such\n"
           "as La, Mi and Si move only on a line of chords or in brackets. NAME may be\n"
           "shortened, as in --to-n nash.\n"
           "\n"
           "A capo line names the fret of a capo, 0 to 11, and nothing else: Capo 3,\n"
           "Capo: 2nd fret, CAPO IV, {capo: 3}, {meta: capo 3} or {c: Capo: III}. The\n"
           "chords of a sheet are the shapes played under the capo, which sound that many\n"
           "semitones higher. One in the lines before the first chord counts from the top.\n"
           "With --capo F, each chord moves up by the count plus the capo in force less F,\n"
           "the capo lines name F (with F = 0 they go), and a file without one gets one\n"
           "before its first chord. Other lines that mention a capo stay as they are and\n"
           "are reported. Without --capo, capo lines stay and chords move by the count.\n"
           "\n"
           "Exit status: 0 on success, 1 if a FILE could not be read or is the output file\n"
           "or its key does not fit --to-key or --capo left a line that mentions a capo,\n"
           "2 on a usage error, 141 if the output was closed before the end.\n"
           "\n"
           "Examples:\n"
           "  echo 'Am  F  C  G' | lirenza-transpose -n 2     prints   Bm  G  D  A\n"
           "  lirenza-transpose --sheet --key-spelling -n 3 song.cho > song-up3.cho\n"
           "  lirenza-transpose --sheet --to-key G song.cho > song-in-g.cho\n"
           "  printf 'Bb   Eb   F\\nAmazing grace\\n' | lirenza-transpose --sheet --capo 3\n"
           "      prints   Capo 3\n"
           "               G    C    D\n"
           "               Amazing grace\n"
           "\n"
           "Notations, before and after:\n"
           "  lirenza-transpose --sheet --from-notation german -n 2\n"
           "      B F g Es                         C G a F\n"
           "  lirenza-transpose --sheet --from-notation latin -n 2\n"
           "      Sol  Re/Fa#  Mim7  Do            La   Mi/Sol# Fa#m7 Re\n"
           "  lirenza-transpose --sheet --to-notation nashville -n 0\n"
           "      {key: G}                         {key: G}\n"
           "      [G]la [Em7]la [C/E]la [D7]la     [1]la [6m7]la [4/6]la [57]la\n"
           "  lirenza-transpose --sheet --to-notation roman -n 0\n"
           "      {key: C}                         {key: C}\n"
           "      Am7  F  C/E  G7                  vi7  IV I/III V7\n"
           "  lirenza-transpose --sheet --from-notation german --to-notation english -n 2\n"
           "      Fis    h    E    Es7             G#     C#m  F#   F7\n";
}

} // namespace lirenza::cli

// Command-line parsing of lirenza-transpose: options, files, and the messages for bad input.
#include "arguments.h"

#include <QtTest>

using lirenza::cli::Arguments;
using lirenza::cli::parseArguments;

// Qt Test runs each private slot as a test and, where a slot of the same name ending in _data
// exists, runs the test once for each row that slot adds. Good input is checked by flattening the
// parse result to one line with describe(), bad input by comparing the error text alone, and the
// last slot calls the parser several times within one test.
class ArgumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The _data suffix is what ties this slot to its test: rename one without the other and the
    // test runs with no rows to fetch from.
    void acceptsGoodArguments_data();
    void acceptsGoodArguments();
    void rejectsBadArguments_data();
    void rejectsBadArguments();
    void keepsNoStateBetweenCalls();
};

namespace {

// The rows hold QStringList, but the parser takes standard strings. toStdString() encodes as
// UTF-8, so a flat sign reaches the parser as three bytes, and describe() decodes it back with
// fromStdString(). The list has no program name in front: the first item is already an argument.
std::vector<std::string> toStd(const QStringList &list)
{
    std::vector<std::string> result;
    for (const QString &item : list)
        result.push_back(item.toStdString());
    return result;
}

// The enumerator's value is the index into NotationNames, so the enumeration and the array must
// keep the same order. Nothing checks the range here.
QString notationName(lirenza::Notation notation)
{
    return QString::fromLatin1(lirenza::NotationNames[static_cast<std::size_t>(notation)]);
}

// The parsed arguments in one line: action, direction, count, spelling, B or H, mode, key, capo,
// notations where not English, files.
QString describe(const Arguments &arguments)
{
    // Indexed by the value of arguments.action, so the order must follow the enumerators, and a
    // new action needs a name here or the lookup below reads past the end.
    static const char *const actions[] = {"transpose", "help", "version"};
    const auto &options = arguments.options;
    // These six words are present whatever was parsed, so each expected text starts with them. Key
    // spelling is tested before UseSharps, so "key" hides whichever of sharps or flats is stored
    // beneath it.
    QStringList words {actions[static_cast<int>(arguments.action)],
                       options.Up ? "up" : "down",
                       QString::number(options.Semitones),
                       arguments.keySpelling ? "key" : (options.UseSharps ? "sharps" : "flats"),
                       options.UseB ? "B" : "H",
                       arguments.sheet ? "sheet" : "plain"};
    // From here on a word appears only when its option took effect. As the whole line is compared,
    // a flag set by mistake fails a row just as a missing one does.
    if (arguments.warn)
        words << "warn";
    // Shows both the key as typed and what it was read as. Positions count semitones with C as 1,
    // so D is 3, G is 8 and H is 12; "Dm" gives "to Dm at 3 minor".
    if (arguments.toKey)
        words << "to " + QString::fromStdString(arguments.keyName) + " at "
                + QString::number(arguments.key.Position) + (arguments.key.Minor ? " minor" : "");
    // The flag decides, not the fret, because fret 0 is a real request: --decapo shows as "capo
    // 0", while no capo option shows nothing.
    if (arguments.capo)
        words << "capo " + QString::number(arguments.capoFret);
    // Both names are written as soon as one differs from English, so "german to english" is told
    // apart from "german to german". English on both sides adds nothing, which keeps the rows
    // without notations short.
    if (arguments.from != lirenza::Notation::English || arguments.to != lirenza::Notation::English)
        words << notationName(arguments.from) + " to " + notationName(arguments.to);
    // The brackets mark where each file name starts and ends, and set a file called "--up" apart
    // from an option that was obeyed.
    for (const std::string &file : arguments.files)
        words << "[" + QString::fromStdString(file) + "]";
    return words.join(' ');
}

} // namespace

void ArgumentsTest::acceptsGoodArguments_data()
{
    // The column names and types must match the QFETCH lines of the test, since the values are
    // looked up by name at run time and not by the compiler.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");

    // The baseline for the other rows: whatever an option does not touch must still read up, 1,
    // sharps, B, plain.
    QTest::newRow("defaults") << QStringList {} << "transpose up 1 sharps B plain";
    QTest::newRow("long options") << QStringList {"--down", "--semitones", "5", "--flats", "--h"}
                                  << "transpose down 5 flats H plain";
    QTest::newRow("short options apart")
        << QStringList {"-d", "-n", "7", "-f"} << "transpose down 7 flats B plain";
    QTest::newRow("count joined to -n") << QStringList {"-n3"} << "transpose up 3 sharps B plain";
    QTest::newRow("count after =")
        << QStringList {"--semitones=12"} << "transpose up 12 sharps B plain";
    QTest::newRow("count 0") << QStringList {"-n", "0"} << "transpose up 0 sharps B plain";
    QTest::newRow("count with plus sign")
        << QStringList {"-n", "+4"} << "transpose up 4 sharps B plain";
    // In a run of short options, n takes the rest of the run as its count: "-dn3" is -d followed
    // by -n 3.
    QTest::newRow("short options run together")
        << QStringList {"-dn3"} << "transpose down 3 sharps B plain";
    // Nothing follows n inside the run, so the count comes from the next argument, 4.
    QTest::newRow("run ending in -n, count apart")
        << QStringList {"-dfn", "4"} << "transpose down 4 flats B plain";
    // All that follows n belongs to the count, here 11, and the later -u overrides the d from the
    // run.
    QTest::newRow("run with the count inside")
        << QStringList {"-fdn11", "-u"} << "transpose up 11 flats B plain";
    // Each of these is long enough to fit one option: --do leaves out --decapo, and --she leaves
    // out --sharps, which --sh would still match.
    QTest::newRow("abbreviated long options")
        << QStringList {"--do", "--sem", "4", "--fl", "--she"} << "transpose down 4 flats B sheet";
    QTest::newRow("abbreviation with =")
        << QStringList {"--semi=6"} << "transpose up 6 sharps B plain";
    // An exact name is taken before abbreviations are considered; otherwise --h would be ambiguous
    // between itself and --help.
    QTest::newRow("whole name --h wins over --help")
        << QStringList {"--h"} << "transpose up 1 sharps H plain";
    QTest::newRow("--he abbreviates --help") << QStringList {"--he"} << "help up 1 sharps B plain";
    // Four pairs in one row: up beats down, sharps beat flats, --b beats --h, and 9 beats 2, each
    // because it comes later.
    QTest::newRow("last of a pair wins")
        << QStringList {"--down", "--up", "-f", "-s", "--h", "--b", "-n", "2", "-n", "9"}
        << "transpose up 9 sharps B plain";
    QTest::newRow("sheet") << QStringList {"--sheet", "-n", "2"} << "transpose up 2 sharps B sheet";
    QTest::newRow("key spelling") << QStringList {"--sheet", "--key-spelling"}
                                  << "transpose up 1 key B sheet";
    QTest::newRow("key spelling abbreviated")
        << QStringList {"--k", "--sheet"} << "transpose up 1 key B sheet";
    // The later -s must also switch key spelling off, not merely set sharps, because describe()
    // would go on printing "key" otherwise.
    QTest::newRow("sharps after key spelling wins")
        << QStringList {"--sheet", "--key-spelling", "-s"} << "transpose up 1 sharps B sheet";
    QTest::newRow("flats after key spelling wins")
        << QStringList {"--sheet", "--key-spelling", "--flats"} << "transpose up 1 flats B sheet";
    QTest::newRow("key spelling after flats wins")
        << QStringList {"--sheet", "-f", "--key-spelling"} << "transpose up 1 key B sheet";
    QTest::newRow("warn") << QStringList {"--sheet", "--warn"}
                          << "transpose up 1 sharps B sheet warn";
    // The count stays at its default of 1: parsing records the target key, and no interval is
    // worked out from it at this stage. The spelling does change, to flats for Bb.
    QTest::newRow("to a flat key: flats")
        << QStringList {"--sheet", "--to-key", "Bb"} << "transpose up 1 flats B sheet to Bb at 11";
    QTest::newRow("to a sharp minor key, joined")
        << QStringList {"--to-key=F#m", "--sheet"}
        << "transpose up 1 sharps B sheet to F#m at 7 minor";
    // Dm has no sign in its name, yet gives flats, as its relative major F has one flat. --to also
    // begins --to-notation but is still taken as --to-key.
    QTest::newRow("to a natural key by the key table")
        << QStringList {"--sheet", "--to", "Dm", "--h"}
        << "transpose up 1 flats H sheet to Dm at 3 minor";
    // Naming the key H is enough to write H without --h. The key B below has the same position,
    // 12, and leaves B in place, so the letter typed matters and not only the pitch.
    QTest::newRow("to H writes H")
        << QStringList {"--sheet", "--to-key", "H"} << "transpose up 1 sharps H sheet to H at 12";
    QTest::newRow("to Hm writes H") << QStringList {"--sheet", "--to-key", "Hm"}
                                    << "transpose up 1 sharps H sheet to Hm at 12 minor";
    // An explicit --b outranks the H implied by the key. This row and the next give it on either
    // side of --to-key, so the result must not depend on the order.
    QTest::newRow("to H with --b given after") << QStringList {"--sheet", "--to-key", "H", "--b"}
                                               << "transpose up 1 sharps B sheet to H at 12";
    QTest::newRow("to H with --b given before") << QStringList {"--b", "--sheet", "--to-key", "H"}
                                                << "transpose up 1 sharps B sheet to H at 12";
    QTest::newRow("to B writes B")
        << QStringList {"--sheet", "--to-key", "B"} << "transpose up 1 sharps B sheet to B at 12";
    QTest::newRow("to a key with a sign")
        << QStringList {"--sheet", "--to-key", "E\u266D"}
        << QString::fromUtf8("transpose up 1 flats B sheet to E\u266D at 4");
    // Bb alone would give flats and G alone sharps; in this row and the next an explicit spelling
    // wins over the key, whether given after it or before.
    QTest::newRow("to a key, sharps given") << QStringList {"--sheet", "--to-key", "Bb", "-s"}
                                            << "transpose up 1 sharps B sheet to Bb at 11";
    QTest::newRow("to a key, flats given before") << QStringList {"-f", "--sheet", "--to-key", "G"}
                                                  << "transpose up 1 flats B sheet to G at 8";
    // A capo without a count moves the default from 1 to 0, so that rewriting the capo does not
    // also shift the song by a semitone.
    QTest::newRow("capo: no count")
        << QStringList {"--sheet", "--capo", "3"} << "transpose up 0 sharps B sheet capo 3";
    QTest::newRow("capo joined, abbreviated")
        << QStringList {"--sheet", "--ca=11"} << "transpose up 0 sharps B sheet capo 11";
    QTest::newRow("capo with a plus sign")
        << QStringList {"--sheet", "--capo", "+0"} << "transpose up 0 sharps B sheet capo 0";
    QTest::newRow("capo with a count") << QStringList {"--sheet", "-n", "2", "--capo", "1"}
                                       << "transpose up 2 sharps B sheet capo 1";
    // The count is kept when it comes after the capo as well, so the capo's default of 0 must not
    // overwrite or be mistaken for a given count.
    QTest::newRow("capo with a count after") << QStringList {"--sheet", "--capo", "1", "-dn4"}
                                             << "transpose down 4 sharps B sheet capo 1";
    // A direction is not a count: -d turns the direction but leaves the 0 that the capo brought,
    // and does not restore the usual 1.
    QTest::newRow("capo: down gives only the direction")
        << QStringList {"--sheet", "-d", "--capo", "5"} << "transpose down 0 sharps B sheet capo 5";
    QTest::newRow("capo: up gives only the direction")
        << QStringList {"--sheet", "--capo", "5", "--up"} << "transpose up 0 sharps B sheet capo 5";
    QTest::newRow("decapo") << QStringList {"--sheet", "--decapo", "-f"}
                            << "transpose up 0 flats B sheet capo 0";
    QTest::newRow("decapo abbreviated")
        << QStringList {"--sheet", "--de"} << "transpose up 0 sharps B sheet capo 0";
    QTest::newRow("the last capo counts")
        << QStringList {"--sheet", "--capo", "4", "--decapo", "--capo", "7"}
        << "transpose up 0 sharps B sheet capo 7";
    QTest::newRow("decapo after a capo counts")
        << QStringList {"--sheet", "--capo", "4", "--decapo"}
        << "transpose up 0 sharps B sheet capo 0";
    QTest::newRow("capo with key spelling")
        << QStringList {"--sheet", "--key-spelling", "--capo", "2"}
        << "transpose up 0 key B sheet capo 2";
    // Under a capo the spelling follows the key of the shapes played, which is the target less the
    // fret: A is 10, less 3 is 7, the position of F#, hence sharps.
    QTest::newRow("to a key under a capo: the shapes' key spells")
        << QStringList {"--sheet", "--to-key", "A", "--capo", "3"}
        << "transpose up 1 sharps B sheet to A at 10 capo 3";
    // G by itself is spelled with sharps, but 8 less 2 is 6, the position of F, which has one
    // flat.
    QTest::newRow("to a sharp key under a capo: shapes in a flat key")
        << QStringList {"--sheet", "--to-key", "G", "--capo", "2"}
        << "transpose up 1 flats B sheet to G at 8 capo 2";
    // Em is 5, less 2 is 3: the shapes are in D minor, whose relative major F takes flats. The
    // capo is given first here, so the spelling cannot be settled when --capo is met.
    QTest::newRow("to a minor key under a capo: by its relative major")
        << QStringList {"--sheet", "--capo", "2", "--to-key", "Em"}
        << "transpose up 1 flats B sheet to Em at 5 minor capo 2";
    // At fret 0 the position stays 7, which is spelled with sharps just as in the row for A at
    // fret 3, although the key was typed with a flat.
    QTest::newRow("to a flat key at fret 0: spelled by key")
        << QStringList {"--sheet", "--to-key", "Gb", "--decapo"}
        << "transpose up 1 sharps B sheet to Gb at 7 capo 0";
    // The shapes in F would take flats, but the explicit -s wins. The next row is the reverse: -f
    // wins over the sharps of position 7.
    QTest::newRow("to a key under a capo, sharps given")
        << QStringList {"--sheet", "--to-key", "G", "--capo", "2", "-s"}
        << "transpose up 1 sharps B sheet to G at 8 capo 2";
    QTest::newRow("to a key under a capo, flats given")
        << QStringList {"--sheet", "-f", "--to-key", "A", "--capo", "3"}
        << "transpose up 1 flats B sheet to A at 10 capo 3";
    // Without --to-notation the output follows the input notation, so naming German once does not
    // turn the sheet into English.
    QTest::newRow("from a notation: written in it too")
        << QStringList {"--sheet", "--from-notation", "german"}
        << "transpose up 1 sharps B sheet german to german";
    QTest::newRow("to a notation, option and name shortened")
        << QStringList {"--sheet", "--to-n", "nash"}
        << "transpose up 1 sharps B sheet english to nashville";
    QTest::newRow("both notations, joined")
        << QStringList {"--sheet", "--from-notation=latin", "--to-notation=roman"}
        << "transpose up 1 sharps B sheet latin to roman";
    QTest::newRow("both notations, shortest forms")
        << QStringList {"--she", "--fr", "g", "--to-n=e"}
        << "transpose up 1 sharps B sheet german to english";
    // An output notation that was given must survive a later --from-notation, even when it is
    // English and so equal to the default.
    QTest::newRow("to a notation given before from")
        << QStringList {"--to-notation", "english", "--sheet", "--from-notation", "r"}
        << "transpose up 1 sharps B sheet roman to english";
    // Notation names are matched without regard to case and may be shortened: "LAT" is Latin.
    QTest::newRow("notation name in capitals")
        << QStringList {"--sheet", "--from-notation", "German", "--to-notation", "LAT"}
        << "transpose up 1 sharps B sheet german to latin";
    QTest::newRow("the last notation given counts")
        << QStringList {"--sheet", "--to-n", "roman", "--from-n", "nashville", "--to-n", "latin"}
        << "transpose up 1 sharps B sheet nashville to latin";
    QTest::newRow("english both ways")
        << QStringList {"--sheet", "--from-notation", "english"} << "transpose up 1 sharps B sheet";
    // --f also begins --from-notation, yet it is kept for --flats and not reported as ambiguous.
    // The next two rows hold --t and --to- to --to-key in the same way, although --to-notation
    // fits them too.
    QTest::newRow("--f still means --flats")
        << QStringList {"--f", "--sheet"} << "transpose up 1 flats B sheet";
    QTest::newRow("--t still means --to-key")
        << QStringList {"--sheet", "--t", "G"} << "transpose up 1 sharps B sheet to G at 8";
    QTest::newRow("--to- still means --to-key")
        << QStringList {"--sheet", "--to-=Dm"} << "transpose up 1 flats B sheet to Dm at 3 minor";
    // In German notation B is the note a semitone below H, so the same letter gives 11 here and 12
    // in English, and the spelling turns from sharps to flats.
    QTest::newRow("German key B: the note above A")
        << QStringList {"--sheet", "--from-notation", "german", "--to-key", "B"}
        << "transpose up 1 flats B sheet to B at 11 german to german";
    // The key comes before the notation that gives it its meaning. Reading it as soon as it is met
    // would give the English B at 12, so it can be judged only once --from-notation is known.
    QTest::newRow("German key B given before the notation")
        << QStringList {"--sheet", "--to-key", "B", "--to-n", "english", "--from-n", "ger"}
        << "transpose up 1 flats B sheet to B at 11 german to english";
    QTest::newRow("German key H") << QStringList {"--from-n", "german", "--sheet", "--to-key", "H"}
                                  << "transpose up 1 sharps H sheet to H at 12 german to german";
    // German marks minor by a small letter, without an m: "fis" is F# minor, position 7. The same
    // text is refused when the input notation is English.
    QTest::newRow("German minor key by case")
        << QStringList {"--sheet", "--to-key", "fis", "--from-notation", "german"}
        << "transpose up 1 sharps B sheet to fis at 7 minor german to german";
    QTest::newRow("German key with es: flats")
        << QStringList {"--sheet", "--from-notation", "german", "--to-key", "Es"}
        << "transpose up 1 flats B sheet to Es at 4 german to german";
    QTest::newRow("Latin key") << QStringList {"--sheet", "--from-notation", "latin", "--to-key",
                                               "Sol"}
                               << "transpose up 1 sharps B sheet to Sol at 8 latin to latin";
    QTest::newRow("Latin minor key with a flat")
        << QStringList {"--sheet", "--to-key", "Sibm", "--from-notation", "latin"}
        << "transpose up 1 flats B sheet to Sibm at 11 minor latin to latin";
    // Nashville numbers name no fixed notes, so the key is read the English way: B is 12, not the
    // German 11.
    QTest::newRow("numbers read an English key")
        << QStringList {"--sheet", "--from-notation", "nashville", "--to-key", "B"}
        << "transpose up 1 sharps B sheet to B at 12 nashville to nashville";
    // The key is read in the input notation, English here, and not in the one written, so Bb is
    // accepted although the output is German.
    QTest::newRow("an English key, to German")
        << QStringList {"--sheet", "--to-notation", "german", "--to-key", "Bb"}
        << "transpose up 1 flats B sheet to Bb at 11 english to german";
    QTest::newRow("options after files") << QStringList {"a.txt", "-d", "b.txt", "-n2"}
                                         << "transpose down 2 sharps B plain [a.txt] [b.txt]";
    QTest::newRow("files and stdin dash") << QStringList {"a.txt", "-u", "-", "b.txt"}
                                          << "transpose up 1 sharps B plain [a.txt] [-] [b.txt]";
    // The double dash is not itself a file, and what follows it is taken as files even if it looks
    // like an option: the direction stays down despite "--up".
    QTest::newRow("double dash ends the options")
        << QStringList {"-d", "x", "--", "--up", "-n"}
        << "transpose down 1 sharps B plain [x] [--up] [-n]";
    // An option that needs a value takes the next argument even when it starts with a dash. "-0"
    // is then read as the number 0, which is in range.
    QTest::newRow("count that looks like an option")
        << QStringList {"--semitones", "-0"} << "transpose up 0 sharps B plain";
    QTest::newRow("help") << QStringList {"--help"} << "help up 1 sharps B plain";
    // Help does not end the parsing: the direction before it and the file after it are both still
    // recorded.
    QTest::newRow("help among other options")
        << QStringList {"-d", "--help", "song.txt"} << "help down 1 sharps B plain [song.txt]";
    QTest::newRow("version") << QStringList {"--version"} << "version up 1 sharps B plain";
}

void ArgumentsTest::acceptsGoodArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);

    const auto result = parseArguments(toStd(args));
    // Comparing the error first makes an unexpected refusal show its message, and since a failed
    // QCOMPARE leaves the function, describe() sees only arguments that parsed without error.
    QCOMPARE(QString::fromStdString(result.error), QString());
    QCOMPARE(describe(result.arguments), expected);
}

// The expected messages are compared in full, so any change to the parser's wording, its order of
// checks or its list of options has to be repeated here.
void ArgumentsTest::rejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown long option")
        << QStringList {"--bogus"} << "unknown option '--bogus' (try --help)";
    QTest::newRow("unknown long option with a value")
        << QStringList {"--bogus=3"} << "unknown option '--bogus' (try --help)";
    QTest::newRow("unknown short option")
        << QStringList {"-x", "file"} << "unknown option '-x' (try --help)";
    // The message names the one letter at fault, not the run "-dx" as typed.
    QTest::newRow("unknown short option in a run")
        << QStringList {"-dx"} << "unknown option '-x' (try --help)";
    QTest::newRow("-h") << QStringList {"-h"}
                        << "unknown option '-h': --help shows the help, --h writes H";
    QTest::newRow("-h in a run after files")
        << QStringList {"-d", "-n", "3", "song.txt", "-dh"}
        << "unknown option '-h': --help shows the help, --h writes H";
    QTest::newRow("-b") << QStringList {"-b"}
                        << "unknown option '-b': --b writes B, --help shows the help";
    // The candidates are listed in the parser's own order, not the alphabet's. In the next row
    // --sh drops --semitones, and the ambiguity is reported before the value is looked at.
    QTest::newRow("ambiguous --s")
        << QStringList {"--s"}
        << "option '--s' is ambiguous: it could be --semitones, --sharps, --sheet";
    QTest::newRow("ambiguous --sh with a value")
        << QStringList {"--sh=1"} << "option '--sh' is ambiguous: it could be --sharps, --sheet";
    QTest::newRow("value given to a switch")
        << QStringList {"--up=3"} << "option '--up' takes no value";
    // Once an abbreviation is resolved, messages give the full name, --sheet, and no longer what
    // was typed.
    QTest::newRow("value given to an abbreviated switch")
        << QStringList {"--she=yes"} << "option '--sheet' takes no value";
    QTest::newRow("value given to --help")
        << QStringList {"--help=all"} << "option '--help' takes no value";
    QTest::newRow("count missing")
        << QStringList {"-d", "-n"} << "option '-n' needs a number of semitones from 0 to 12";
    QTest::newRow("count missing after a run")
        << QStringList {"-dn"} << "option '-n' needs a number of semitones from 0 to 12";
    QTest::newRow("long count missing")
        << QStringList {"--semitones"}
        << "option '--semitones' needs a number of semitones from 0 to 12";
    QTest::newRow("abbreviated count missing")
        << QStringList {"--sem"} << "option '--semitones' needs a number of semitones from 0 to 12";
    // Nothing after the equals sign is an empty value, not a missing one, so this gets the message
    // for a bad number and not the one for an absent count.
    QTest::newRow("count empty after =")
        << QStringList {"--semitones="}
        << "'' given to --semitones is not a whole number from 0 to 12";
    QTest::newRow("count a word") << QStringList {"-n", "two"}
                                  << "'two' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count a fraction")
        << QStringList {"-n", "1.5"} << "'1.5' given to -n is not a whole number from 0 to 12";
    // The leading space must be refused, though the usual C conversions such as strtol would skip
    // it.
    QTest::newRow("count with a space")
        << QStringList {"-n", " 3"} << "' 3' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count negative")
        << QStringList {"-n", "-1"} << "'-1' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count too large")
        << QStringList {"-n13"} << "'13' given to -n is not a whole number from 0 to 12";
    QTest::newRow("count too large in a run")
        << QStringList {"-dn13"} << "'13' given to -n is not a whole number from 0 to 12";
    // Twenty digits do not fit an int; the number must be refused as out of range and not wrap
    // round to some accepted count.
    QTest::newRow("count beyond int")
        << QStringList {"--semitones", "99999999999999999999"}
        << "'99999999999999999999' given to --semitones is not a whole number from 0 to 12";
    QTest::newRow("key spelling without sheet")
        << QStringList {"-n", "2", "--key-spelling", "song.txt"}
        << "--key-spelling spells the chords of a sheet: give --sheet as well";
    // The later --sharps cancels key spelling in a sheet, but having asked for it without --sheet
    // is still an error.
    QTest::newRow("key spelling without sheet, then sharps")
        << QStringList {"--key-spelling", "--sharps"}
        << "--key-spelling spells the chords of a sheet: give --sheet as well";
    QTest::newRow("warn without sheet")
        << QStringList {"--warn"} << "--warn reports the lines of a sheet: give --sheet as well";
    QTest::newRow("to a key without sheet")
        << QStringList {"--to-key", "G"}
        << "--to-key moves the chords of a sheet: give --sheet as well";
    // The count is refused even though it came before --to-key, and the message names the
    // conflicting option as it was typed, -n here and --down in the next row.
    QTest::newRow("to a key with a count")
        << QStringList {"--sheet", "-n", "2", "--to-key", "G"}
        << "--to-key finds the interval itself: it does not go with -n";
    QTest::newRow("to a key with a direction")
        << QStringList {"--sheet", "--to-key", "G", "--down"}
        << "--to-key finds the interval itself: it does not go with --down";
    QTest::newRow("to a key with key spelling")
        << QStringList {"--sheet", "--key-spelling", "--to-key", "G"}
        << "--to-key finds the interval itself: it does not go with --key-spelling";
    QTest::newRow("not a key") << QStringList {"--sheet", "--to-key", "Gmaj"}
                               << "'Gmaj' given to --to-key is not a key such as G, Bb, F#m or H";
    QTest::newRow("lower-case key") << QStringList {"--sheet", "--to-key", "g"}
                                    << "'g' given to --to-key is not a key such as G, Bb, F#m or H";
    QTest::newRow("empty key") << QStringList {"--sheet", "--to-key="}
                               << "'' given to --to-key is not a key such as G, Bb, F#m or H";
    QTest::newRow("key missing") << QStringList {"--sheet", "--to-key"}
                                 << "option '--to-key' needs a key such as G, Bb, F#m or H";
    QTest::newRow("capo without sheet")
        << QStringList {"--capo", "3", "song.txt"}
        << "--capo rewrites the capo of a sheet: give --sheet as well";
    // Both options set the capo, and the message names the last one given, --decapo.
    QTest::newRow("decapo without sheet")
        << QStringList {"--capo", "3", "--decapo"}
        << "--decapo rewrites the capo of a sheet: give --sheet as well";
    // Frets stop at 11 while semitone counts go up to 12, so 12 is the first value refused here
    // and the last accepted there.
    QTest::newRow("capo 12") << QStringList {"--sheet", "--capo", "12"}
                             << "'12' given to --capo is not a whole number from 0 to 11";
    QTest::newRow("capo negative") << QStringList {"--sheet", "--capo=-1"}
                                   << "'-1' given to --capo is not a whole number from 0 to 11";
    QTest::newRow("capo a Roman numeral")
        << QStringList {"--sheet", "--capo", "III"}
        << "'III' given to --capo is not a whole number from 0 to 11";
    QTest::newRow("capo empty") << QStringList {"--sheet", "--capo="}
                                << "'' given to --capo is not a whole number from 0 to 11";
    QTest::newRow("capo missing") << QStringList {"--sheet", "--capo"}
                                  << "option '--capo' needs a fret from 0 to 11";
    QTest::newRow("value given to decapo")
        << QStringList {"--sheet", "--decapo=2"} << "option '--decapo' takes no value";
    QTest::newRow("ambiguous --d")
        << QStringList {"--d"} << "option '--d' is ambiguous: it could be --down, --decapo";
    // A capo may go with a count, and a capo with a target key, but the count still clashes with
    // the key when all three are given.
    QTest::newRow("to a key under a capo with a count")
        << QStringList {"--sheet", "--capo", "2", "-n", "1", "--to-key", "G"}
        << "--to-key finds the interval itself: it does not go with -n";
    const QString names = "english, german, latin, nashville or roman";
    QTest::newRow("from a notation without sheet")
        << QStringList {"--from-notation", "german", "song.txt"}
        << "--from-notation reads the chords of a sheet: give --sheet as well";
    QTest::newRow("to a notation without sheet, shortened")
        << QStringList {"-n", "2", "--to-n", "nash"}
        << "--to-notation writes the chords of a sheet: give --sheet as well";
    QTest::newRow("not a notation")
        << QStringList {"--sheet", "--to-notation", "french"}
        << "'french' given to --to-notation is not a notation: " + names;
    // A shortened name must be the beginning of a notation's name, not the other way round:
    // "germany" starts with "german" and is still refused.
    QTest::newRow("more than a notation's name")
        << QStringList {"--sheet", "--from-notation", "germany"}
        << "'germany' given to --from-notation is not a notation: " + names;
    QTest::newRow("a name shortened in the middle")
        << QStringList {"--sheet", "--from-notation", "nville"}
        << "'nville' given to --from-notation is not a notation: " + names;
    // An empty text begins every name, so it has to be refused on its own account instead of
    // counting as a very short abbreviation.
    QTest::newRow("empty notation") << QStringList {"--sheet", "--fr="}
                                    << "'' given to --from-notation is not a notation: " + names;
    QTest::newRow("notation missing") << QStringList {"--sheet", "--to-notation"}
                                      << "option '--to-notation' needs a notation: " + names;
    QTest::newRow("shortened notation option missing its name")
        << QStringList {"--sheet", "--from-n"}
        << "option '--from-notation' needs a notation: " + names;
    // A bad value is reported when it is met, while the missing --sheet can be known only after
    // the last argument, so the value's message comes first.
    QTest::newRow("bad notation before sheet is known")
        << QStringList {"--to-notation", "klingon"}
        << "'klingon' given to --to-notation is not a notation: " + names;
    // With "=1" attached this is an option with an empty name, not the double dash that ends the
    // options. The empty name fits all options, so the message lists the parser's whole table in
    // order, and a new option must be added here too.
    QTest::newRow("no name: every option but the kept abbreviations")
        << QStringList {"--=1"}
        << "option '--' is ambiguous: it could be --up, --down, --semitones, --sharps, --flats, "
           "--b, --h, --help, --version, --sheet, --key-spelling, --warn, --to-key, --capo, "
           "--decapo, --from-notation, --to-notation";
    QTest::newRow("value given to --f")
        << QStringList {"--f=2"} << "option '--flats' takes no value";
    // The examples in the message follow the input notation, so a German reader is offered Fis and
    // Es and not F#m and Bb.
    QTest::newRow("English key in German")
        << QStringList {"--sheet", "--from-notation", "german", "--to-key", "Bb"}
        << "'Bb' given to --to-key is not a key such as G, B, Fis, Es, fis or H";
    QTest::newRow("German key in English")
        << QStringList {"--sheet", "--to-notation", "german", "--to-key", "fis"}
        << "'fis' given to --to-key is not a key such as G, Bb, F#m or H";
    // As with the German B above, the key is judged by a notation that comes after it: G is good
    // English but no Latin key.
    QTest::newRow("English key in Latin, notation after the key")
        << QStringList {"--sheet", "--to-key", "G", "--from-notation", "latin"}
        << "'G' given to --to-key is not a key such as Sol, Sib, Fa#m or Re";
    QTest::newRow("Latin key without the notation")
        << QStringList {"--sheet", "--to-key", "Sol"}
        << "'Sol' given to --to-key is not a key such as G, Bb, F#m or H";
    // The count 20 is out of range as well, but parsing stops at the first fault and reports only
    // that.
    QTest::newRow("first error wins")
        << QStringList {"--sideways", "-n", "20"} << "unknown option '--sideways' (try --help)";
    // The option after --help is still checked, so a request for help does not hide a mistake.
    QTest::newRow("error wins over help")
        << QStringList {"--help", "-q"} << "unknown option '-q' (try --help)";
}

void ArgumentsTest::rejectsBadArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);

    // Only the error is compared; what the arguments hold after a refusal is left open.
    QCOMPARE(QString::fromStdString(parseArguments(toStd(args)).error), message);
}

void ArgumentsTest::keepsNoStateBetweenCalls()
{
    // Each call stops in the middle of a run of short options, where a parser that kept its
    // place would go on in the next call.
    QCOMPARE(QString::fromStdString(parseArguments({"-dxf", "a"}).error),
             "unknown option '-x' (try --help)");
    // Anything left from the call before would show: d would give "down", f "flats", and the file
    // "a" would appear in brackets. The order of these four calls is therefore part of the test.
    QCOMPARE(describe(parseArguments({"-n5"}).arguments), "transpose up 5 sharps B plain");
    QCOMPARE(QString::fromStdString(parseArguments({"b", "-uqd"}).error),
             "unknown option '-q' (try --help)");
    // The unread d of "-uqd" must not turn the direction, and of the files only this call's "c"
    // may be listed, not the earlier "b".
    QCOMPARE(describe(parseArguments({"c", "-s"}).arguments), "transpose up 1 sharps B plain [c]");
}

// This main creates no application object, which is enough for string handling; a test that needs
// an event loop would need another of the QTEST main macros.
QTEST_APPLESS_MAIN(ArgumentsTest)
#include "arguments_test.moc"

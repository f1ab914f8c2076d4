// The chord sheet pass against its worked examples, the edges of its rules, and a plain reading
// of the rules over many random sheets, whole and cut into pieces.
#include "sheet.h"
#include "sheetmaker.h"
#include "sheetreference.h"
#include "testtext.h"

#include <QtTest>

#include <random>

using lirenza::SheetOptions;
using lirenza::SheetTransposer;
using lirenza::test::bytes;
using lirenza::test::cutAt;
using lirenza::test::SheetMaker;
using lirenza::test::text;

namespace {

enum class Spelling { Sharps, Flats, ByKey };

// up: semitones upward, or downward when negative.
SheetOptions sheetOptions(int up, Spelling spelling, bool useB)
{
    SheetOptions options;
    options.Transpose.Up = up >= 0;
    options.Transpose.Semitones = up >= 0 ? up : -up;
    options.Transpose.UseSharps = spelling != Spelling::Flats;
    options.Transpose.UseB = useB;
    options.KeySpelling = spelling == Spelling::ByKey;
    return options;
}

QByteArray shown(const std::string &text, std::size_t from = 0)
{
    constexpr std::size_t Shown = 160;
    const QByteArray part =
        bytes(std::string_view(text).substr(from, Shown)).toPercentEncoding(" #/[]");
    return '"' + part + (text.size() - from > Shown ? "\"..." : "\"");
}

QByteArray describe(const SheetOptions &options)
{
    const auto &transpose = options.Transpose;
    return (transpose.Up ? "up " : "down ") + QByteArray::number(transpose.Semitones)
        + (options.KeySpelling       ? " by key"
               : transpose.UseSharps ? " sharps"
                                     : " flats")
        + (transpose.UseB ? " B" : " H");
}

// Empty when equal, else where and how actual and expected part.
QByteArray difference(const std::string &input, const SheetOptions &options,
                      const std::string &actual, const std::string &expected)
{
    if (actual == expected)
        return {};
    const auto at = static_cast<std::size_t>(
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first
        - actual.begin());
    const std::size_t from = at > 20 ? at - 20 : 0;
    return "sheet " + shown(input) + ", " + describe(options) + ": output differs from byte "
        + QByteArray::number(at) + ", got " + shown(actual, from) + ", expected "
        + shown(expected, from);
}

std::vector<SheetOptions> allOptions()
{
    std::vector<SheetOptions> all;
    for (const int up : {0, 1, 2, 5, 11, 12, -1, -3, -7}) {
        for (const Spelling spelling : {Spelling::Sharps, Spelling::Flats, Spelling::ByKey}) {
            for (const bool useB : {true, false})
                all.push_back(sheetOptions(up, spelling, useB));
        }
    }
    return all;
}

} // namespace

Q_DECLARE_METATYPE(Spelling)

class SheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples() { transposes(); }
    void rules_data();
    void rules() { transposes(); }
    void eachFileDecidesItsSpelling();
    void chordsMatchReference_data();
    void chordsMatchReference();
    void sheetsMatchReference_data();
    void sheetsMatchReference();
    void piecesGiveTheWhole_data();
    void piecesGiveTheWhole();
    void longLinesHoldLittle_data();
    void longLinesHoldLittle();

private:
    static void addColumns();
    static void transposes();
};

void SheetTest::addColumns()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("up");
    QTest::addColumn<Spelling>("spelling");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<QByteArray>("expected");
}

// The row's sheet, whole and cut anywhere once or twice, gives the expected text; so does the
// plain reading of the rules.
void SheetTest::transposes()
{
    QFETCH(QByteArray, input);
    QFETCH(int, up);
    QFETCH(Spelling, spelling);
    QFETCH(bool, useB);
    QFETCH(QByteArray, expected);

    const SheetOptions options = sheetOptions(up, spelling, useB);
    const std::string whole = text(input);
    QCOMPARE(bytes(lirenza::TransposeSheet(whole, options)), expected);
    QCOMPARE(bytes(lirenza::reference::transposeSheet(whole, options)), expected);

    if (whole.size() > 300) {
        SheetTransposer pass(options);
        for (std::size_t cut = 0; cut <= whole.size(); cut += 7)
            QCOMPARE(bytes(lirenza::test::streamed(pass, cutAt(whole, {cut}))), expected);
        return;
    }
    SheetTransposer pass(options);
    for (std::size_t first = 0; first <= whole.size(); ++first) {
        for (std::size_t second = first; second <= whole.size(); ++second)
            QCOMPARE(bytes(lirenza::test::streamed(pass, cutAt(whole, {first, second}))), expected);
    }
}

void SheetTest::workedExamples_data()
{
    addColumns();
    const auto sharps = Spelling::Sharps, byKey = Spelling::ByKey;
    auto row = [](const char *name, const QByteArray &input, int up, Spelling spelling, bool useB,
                  const QByteArray &expected) {
        QTest::newRow(name) << input << up << spelling << useB << expected;
    };

    row("chords over lyrics", "Am  F  C  G\nAll the bright lights", 2, sharps, true,
        "Bm  G  D  A\nAll the bright lights");
    row("slash chords", "C#m7/G#   Dbm7b5", 2, sharps, true, "D#m7/A#   D#m7b5");
    row("longer names keep columns", "C   G   Am", 1, sharps, true, "C#  G#  A#m");
    row("longer names push on by one space", "C G Am", 1, sharps, true, "C# G# A#m");
    row("heading and bars", "Intro: Am | F | C | G |", 2, sharps, true, "Intro: Bm | G | D | A |");
    row("chord in parentheses and repeat", "(Am)  E7  x2", 2, sharps, true, "(Bm)  F#7 x2");
    row("suffixes kept", "C6/9  Cmaj7(b9,#11)  Csus4  N.C.", 2, sharps, true,
        "D6/9  Dmaj7(b9,#11)  Dsus4  N.C.");
    row("bracket chords", "[Am]All the [F]bright [Verse] [C/E]lights", 2, sharps, true,
        "[Bm]All the [G]bright [Verse] [D/F#]lights");
    row("key directive", "{key: G}\n[G]Hello", 2, sharps, true, "{key: A}\n[A]Hello");
    row("H in, H out", "H  Hm  B", 2, sharps, false, "C# C#m C#");
    row("key of F: flats", "F  Bb  C#", 0, byKey, true, "F  Bb  Db");
    row("D minor is F major: flats", "Dm  A#", 0, byKey, true, "Dm  Bb");
    row("Db up 3 is E: sharps", "Db  Bb", 3, byKey, true, "E   C#");
    row("D# minor is F# major: sharps", "D#m  F#", 0, byKey, true, "D#m  F#");
    row("N.C. in parentheses", "Am  (N.C.)  F", 2, sharps, true, "Bm  (N.C.)  G");
    row("tuning line", "Tuning: E A D G B E", 2, sharps, true, "Tuning: E A D G B E");
}

void SheetTest::rules_data()
{
    addColumns();
    const auto sharps = Spelling::Sharps, flats = Spelling::Flats, byKey = Spelling::ByKey;
    // Up 2, sharps, B unless the row says otherwise.
    auto row = [](const char *name, const QByteArray &input, const QByteArray &expected, int up = 2,
                  Spelling spelling = Spelling::Sharps, bool useB = true) {
        QTest::newRow(name) << input << up << spelling << useB << expected;
    };
    const QByteArray c4094 = "C" + QByteArray(4094, ' ');
    const QByteArray chord64 = "C" + QByteArray(63, '7');

    row("shorter names keep the next column", "Bb  Eb A", "B   E  A#", 1);
    row("wide gap keeps the column", "Am      F", "Bm      G");
    row("no room left: one space", "C# D", "D# E");
    row("longer names collapse the gap", "C G Am", "C# G# A#m", 1);
    row("columns after a collapsed gap", "C G    Am", "C# G#  A#m", 1);
    row("tab gap copied", "C\tG  \t A", "D\tA  \t B");
    row("leading blanks copied", "  \t C  G", "  \t D  A");
    row("trailing blanks copied", "C  \t \r", "D  \t \r");
    row("leading spaces keep the first column", "   C", "   D");
    row("CR LF line ends kept", "Am\r\nC\r\n", "Bm\r\nD\r\n");
    row("CR inside a line is a gap", "C\rG", "D\rA");
    row("lone CR at the end is content", "Am\r", "Bm\r");
    row("two CRs before LF", "Am\r\r\n", "Bm\r\r\n");
    row("empty lines", "\n\r\n\n", "\n\r\n\n");
    row("chord line of 4096 bytes", c4094 + "G", "D" + QByteArray(4094, ' ') + "A");
    row("chord line of 4096 bytes and CR LF", c4094 + "G\r\n",
        "D" + QByteArray(4094, ' ') + "A\r\n");
    row("line of 4097 bytes is no chord line", c4094 + " G\n", c4094 + " G\n");
    row("line of 4097 bytes keeps its brackets", c4094 + "[G]\n",
        "C" + QByteArray(4094, ' ') + "[A]\n");
    row("bracket of 64 bytes", "[" + chord64 + "]", "[D" + QByteArray(63, '7') + "]");
    row("bracket of 65 bytes", "[" + chord64 + "7]", "[" + chord64 + "7]");
    row("empty brackets", "[] []x", "[] []x");
    row("bracket across a line end", "[Am\n]", "[Am\n]");
    row("bracket in brackets", "[[Am]]", "[[Bm]]");
    row("open bracket then a chord", "[x [Am]", "[x [Bm]");
    row("word in brackets", "[Verse] [A m] [N.C.]", "[Verse] [A m] [N.C.]");
    row("greedy root", "Cb5  Cb", "C#5  C#");
    row("greedy root in brackets", "[Cb5]", "[C#5]");
    row("not a chord: Dim", "Dim", "Dim");
    row("not a chord: Add", "Add", "Add");
    row("not a chord: Be", "Be", "Be");
    row("not a chord: two basses", "C/G/E", "C/G/E");
    row("not a chord: slash without bass", "Am/", "Am/");
    row("not chords in brackets", "[Dim][Add][Be][C/G/E][Am/]", "[Dim][Add][Be][C/G/E][Am/]");
    row("suffix pieces", "Cmaj7 Cmin Cdim Caug Csus Cadd9 Calt CM7 Co C+ C- C(b5) C7,9",
        "Dmaj7 Dmin Ddim Daug Dsus Dadd9 Dalt DM7 Do D+ D- D(b5) D7,9");
    row("suffix signs in UTF-8",
        "C\xC2\xB0"
        "7 G\xC3\xB8 C\xCE\x94"
        "7",
        "D\xC2\xB0"
        "7 A\xC3\xB8 D\xCE\x94"
        "7");
    row("suffix accidental needs digits", "C#b", "C#b");
    row("slash and digits is a suffix", "C/9 C6/9/E", "D/9 D6/9/F#");
    row("m then a word is no chord", "Cmi", "Cmi");
    row("suffix kept as written", "Bbm7b5 F#7#9", "Cm7b5  G#7#9");
    row("bass follows the options", "C/F#", "Db/G", 1, flats);
    row("B# and Hb", "B# Hb", "D  C");
    row("H written for B", "A  C#", "H  D#", 2, sharps, false);
    row("down", "C  Am", "A  F#m", -3);
    row("a line needs a chord", "Intro: | % |", "Intro: | % |");
    row("a word spoils the line", "Am the F", "Am the F");
    row("heading only as the first token", "Am Intro:", "Am Intro:");
    row("heading alone", "Chorus:", "Chorus:");
    row("heading of any word", "Verse-2: C", "Verse-2: D");
    row("repeat marks", "C x2 2x X3 3X (x4) x", "C x2 2x X3 3X (x4) x");
    row("repeat marks move no chord", "C x2 2x X3 3X (x4)", "D x2 2x X3 3X (x4)");
    row("no chord forms", "C NC N.C N.C. (NC) (N.C)", "D NC N.C N.C. (NC) (N.C)");
    row("bar signs", "|: C :| % / - * ~ ( ) .", "|: D :| % / - * ~ ( ) .");
    row("chord in parentheses", "(C/E)  (Am7)", "(D/F#) (Bm7)");
    row("tuning in any case", "tUNING: E A", "tUNING: E A");
    row("indented tuning line", "  Tuning: E A", "  Tuning: E A");
    row("tuning line keeps its brackets", "Tuning: [Am]", "Tuning: [Bm]");
    row("key directive forms", "{k:Am}\n  {key:  Am }  \n\t{key:\tG\t}\t",
        "{k:Bm}\n  {key:  Bm }  \n\t{key:\tA\t}\t");
    row("key directive not in lower case", "{Key: G}", "{Key: G}");
    row("key directive with a space before the colon", "{key : G}", "{key : G}");
    row("key directive with more after it", "{key: G} x", "{key: G} x");
    row("key directive without a chord", "{key: Dim}\n{key:}", "{key: Dim}\n{key:}");
    row("key directive with a bracket chord", "{key: [G]}", "{key: [A]}");
    row("bytes above 127 are words", "C \xC3\xA9t\xC3\xA9 [G]", "C \xC3\xA9t\xC3\xA9 [A]");
    row("key spelling from a bracket chord", "[Am]x\nA#  Eb", "[Am]x\nA#  D#", 0, byKey);
    row("key spelling from a key directive", "{key: Dm}\nA#", "{key: Dm}\nBb", 0, byKey);
    row("key spelling from the first chord of a line", "Gm  D#", "Gm  Eb", 0, byKey);
    row("key spelling: a rejected line decides nothing", "Am the\nDb Gb", "Am the\nDb Gb", 0,
        byKey);
    row("key spelling: minor by -", "D-  A#", "D-  Bb", 0, byKey);
    row("key spelling: mmaj is minor", "Dmmaj7 A#", "Dmmaj7 Bb", 0, byKey);
    row("key spelling: maj is major", "Dmaj7 Bb", "Dmaj7 A#", 0, byKey);
    row("key spelling: moved root decides", "C  D#", "Eb Gb", 3, byKey);
    row("key spelling: bass follows", "G/F#  Bb", "G/F#  A#", 0, byKey);
    row("key spelling keeps H", "Hm  Bb", "Hm  A#", 0, byKey, false);
}

void SheetTest::eachFileDecidesItsSpelling()
{
    SheetTransposer pass(sheetOptions(0, Spelling::ByKey, true));
    std::string out;
    pass.feed("F  C#\n", out);
    pass.finish(out);
    pass.feed("E  Db\n", out);
    pass.finish(out);
    QCOMPARE(bytes(out), QByteArray("F  Db\nE  C#\n"));
}

void SheetTest::chordsMatchReference_data()
{
    QTest::addColumn<QByteArray>("chord");
    QTest::addColumn<bool>("isChord");

    QTest::newRow("plain") << QByteArray("C") << true;
    QTest::newRow("every piece") << QByteArray("Dbmajminmdimaugsusaddalt") << true;
    QTest::newRow("digits and accidentals") << QByteArray("C7#9b13/11") << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("lower-case root") << QByteArray("am") << false;
    QTest::newRow("I is no root") << QByteArray("I") << false;
    QTest::newRow("half a UTF-8 sign") << QByteArray("C\xC2") << false;
    QTest::newRow("bass with accidental") << QByteArray("C/Bb") << true;
    QTest::newRow("bass with suffix") << QByteArray("C/Bm") << false;
}

// The grammar is checked by the rows above and, through the sheets below, against the
// reference's own reading; here both readings meet on single tokens.
void SheetTest::chordsMatchReference()
{
    QFETCH(QByteArray, chord);
    QFETCH(bool, isChord);
    QCOMPARE(lirenza::reference::isChord(text(chord)), isChord);
    const std::string line = "[" + text(chord) + "]";
    const SheetOptions options = sheetOptions(2, Spelling::Sharps, true);
    QCOMPARE(lirenza::TransposeSheet(line, options) != line, isChord);
}

void SheetTest::sheetsMatchReference_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("lines");
    QTest::addColumn<unsigned>("seed");

    QTest::newRow("one-line sheets") << 600 << 1 << 1u;
    QTest::newRow("short sheets") << 200 << 6 << 2u;
    QTest::newRow("long sheets") << 20 << 200 << 3u;
}

// Every option against the plain reading of the rules.
void SheetTest::sheetsMatchReference()
{
    QFETCH(int, sheets);
    QFETCH(int, lines);
    QFETCH(unsigned, seed);

    SheetMaker maker(seed);
    const std::vector<SheetOptions> options = allOptions();
    for (int n = 0; n < sheets; ++n) {
        const std::string sheet = maker.sheet(static_cast<std::size_t>(lines));
        for (const SheetOptions &option : options) {
            const QByteArray differs =
                difference(sheet, option, lirenza::TransposeSheet(sheet, option),
                           lirenza::reference::transposeSheet(sheet, option));
            if (!differs.isEmpty())
                QFAIL(differs.constData());
        }
    }
}

void SheetTest::piecesGiveTheWhole_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("maxPiece");
    QTest::addColumn<unsigned>("seed");

    QTest::newRow("byte pieces") << 30 << 1 << 4u;
    QTest::newRow("small pieces") << 200 << 16 << 5u;
    QTest::newRow("pieces about a bracket long") << 200 << 80 << 6u;
    QTest::newRow("pieces about a line long") << 100 << 5000 << 7u;
}

// Pieces of random sizes, empty ones included, give what the whole gives, and between them the
// pass holds no more than its bound.
void SheetTest::piecesGiveTheWhole()
{
    QFETCH(int, sheets);
    QFETCH(int, maxPiece);
    QFETCH(unsigned, seed);

    SheetMaker maker(seed);
    std::mt19937 random(seed);
    const std::vector<SheetOptions> options = allOptions();
    for (int n = 0; n < sheets; ++n) {
        const std::string sheet = maker.sheet(20);
        const SheetOptions &option = options[random() % options.size()];
        SheetTransposer pass(option);
        std::string out;
        for (std::size_t at = 0; at < sheet.size();) {
            const std::size_t size = random() % (static_cast<unsigned>(maxPiece) + 1);
            pass.feed(std::string_view(sheet).substr(at, size), out);
            QVERIFY(pass.heldBytes() <= SheetTransposer::HeldBytesLimit);
            at += size;
        }
        pass.finish(out);
        QCOMPARE(pass.heldBytes(), std::size_t {0});
        const QByteArray differs =
            difference(sheet, option, out, lirenza::TransposeSheet(sheet, option));
        if (!differs.isEmpty())
            QFAIL(differs.constData());
    }
}

void SheetTest::longLinesHoldLittle_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QByteArray>("transposed");

    QTest::newRow("bracket chords") << QByteArray("la [Am] ") << QByteArray("la [Bm] ");
    QTest::newRow("chords") << QByteArray("Am ") << QByteArray("Am ");
    QTest::newRow("open brackets") << QByteArray("[Am") << QByteArray("[Am");
}

// A line of a megabyte, fed in pieces of 1000 bytes, is rewritten as it comes, holding back at
// most one open bracket.
void SheetTest::longLinesHoldLittle()
{
    QFETCH(QByteArray, unit);
    QFETCH(QByteArray, transposed);

    SheetTransposer pass(sheetOptions(2, Spelling::Sharps, true));
    const std::string piece = text(unit.repeated(1000 / unit.size()));
    std::string out;
    for (int n = 0; n < 1000; ++n) {
        pass.feed(piece, out);
        if (n > 5)
            QVERIFY(pass.heldBytes() <= SheetTransposer::MaxBracket + 1);
    }
    pass.feed("\n", out);
    QCOMPARE(pass.heldBytes(), std::size_t {0});
    pass.finish(out);
    const QByteArray expected = transposed.repeated(1000 / unit.size()).repeated(1000) + "\n";
    QCOMPARE(bytes(out), expected);
}

QTEST_APPLESS_MAIN(SheetTest)
#include "sheet_test.moc"

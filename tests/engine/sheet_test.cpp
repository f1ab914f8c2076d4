// The chord sheet pass against its worked examples, the edges of its rules, and a plain reading
// of the rules over many random sheets, whole and cut into pieces.
#include "sheet.h"
#include "sheetcheck.h"
#include "sheetmaker.h"
#include "sheetreference.h"
#include "testtext.h"

#include <QtTest>

#include <random>

using lirenza::SheetOptions;
using lirenza::SheetTransposer;
using lirenza::test::bytes;
using lirenza::test::commandOptions;
using lirenza::test::cutAt;
using lirenza::test::describe;
using lirenza::test::describeNotes;
using lirenza::test::difference;
using lirenza::test::SheetMaker;
using lirenza::test::shown;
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

// The chords of a sheet in one spelling and one way of spacing, so that two sheets that differ
// only in the spelling of their chords, their signs or the spaces between them compare equal.
QByteArray chordsOf(const std::string &sheet)
{
    std::string respelled =
        lirenza::reference::transposeSheet(sheet, sheetOptions(0, Spelling::Sharps, true));
    const QByteArray plain = bytes(respelled).replace("\u266F", "#").replace("\u266D", "b");
    QByteArray compared;
    for (const char c : plain) {
        if (c != ' ' || !compared.endsWith(' '))
            compared += c;
    }
    return compared;
}

// Every count, spelling and way of writing B, with notes on; and moves to a few keys.
std::vector<SheetOptions> allOptions()
{
    std::vector<SheetOptions> all;
    for (const int up : {0, 1, 2, 5, 11, 12, -1, -3, -7}) {
        for (const Spelling spelling : {Spelling::Sharps, Spelling::Flats, Spelling::ByKey}) {
            for (const bool useB : {true, false}) {
                all.push_back(sheetOptions(up, spelling, useB));
                all.back().Warn = up == 2;
            }
        }
    }
    for (const char *key : {"G", "Bb", "F#m", "Dm", "H", "E\u266D"}) {
        for (const bool useB : {true, false}) {
            SheetOptions options = sheetOptions(0, Spelling::Sharps, useB);
            options.ToKey = true;
            options.Warn = true;
            lirenza::ParseSheetKey(key, options.Key);
            options.Transpose.UseSharps = !options.Key.Flats;
            all.push_back(options);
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
    void keysAndNotes_data();
    void keysAndNotes();
    void eachFileDecidesItsSpelling();
    void eachFileDecidesItsKey();
    void chordsMatchReference_data();
    void chordsMatchReference();
    void sheetsMatchReference_data();
    void sheetsMatchReference();
    void notationSheetsMatchReference_data();
    void notationSheetsMatchReference();
    void capoExamples_data();
    void capoExamples();
    void capoRules_data();
    void capoRules() { capoExamples(); }
    void capoThenDecapo();
    void decapoIsCountOfHeaderCapo();
    void toKeyUnderCapoSoundsInKey();
    void capoSheetsMatchReference_data();
    void capoSheetsMatchReference();
    void piecesGiveTheWhole_data();
    void piecesGiveTheWhole();
    void longLinesHoldLittle_data();
    void longLinesHoldLittle();

private:
    static void addColumns();
    static void transposes();
    static void matchesReference(const std::string &sheet,
                                 const std::vector<SheetOptions> &options);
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

    // Real files: accidentals as signs, more suffixes, basses alone, placeholders, remarks,
    // OpenSong lines, blocks, tablature.
    row("ma7, a bass alone, a placeholder and a remark", "Bbma7  Ebma7/F  x  /D  (Break)", 2,
        sharps, true, "Cma7   Fma7/G   x  /E  (Break)");
    row("accidental signs written back in kind", "C\u266Fm  B\u266D  E\u266D", 2, sharps, true,
        "D\u266Fm  C   F");
    row("more suffix pieces", "Cmadd9  Cmi7  C^7  C(no3)", 2, sharps, true,
        "Dmadd9  Dmi7  D^7  D(no3)");
    row("OpenSong chord line", ".C   G   Am", 2, sharps, true, ".D   A   Bm");
    row("a remark that hides chords", "G  (Am F)", 2, sharps, true, "G  (Am F)");
    row("meta key line", "{meta: key G}", 2, sharps, true, "{meta: key A}");
    row("bracket bass alone and sign", "[/D]la [C\u266Fm7]", 2, sharps, true, "[/E]la [D\u266Fm7]");
    row("tab block copied", "{sot}\n  Em   D\ne |---0---|\n{eot}\nEm  D", 2, sharps, true,
        "{sot}\n  Em   D\ne |---0---|\n{eot}\nF#m E");
    row("tab staff and chord diagram", "E-----------\nAm7  x02010", 2, sharps, true,
        "E-----------\nAm7  x02010");
    row("chords in parentheses written together", "(F)(F/C)(D/A)  G\n[(Cadd9)]la", 2, sharps, true,
        "(G)(G/D)(E/B)  A\n[(Dadd9)]la");
    row("one chord in nested parentheses, a remark after a tab",
        "Am  (C7(b9)(#11))\nHb\t(to Chorus)", 2, sharps, true, "Bm  (D7(b9)(#11))\nC\t(to Chorus)");
}

void SheetTest::keysAndNotes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("key"); // empty: up 2, sharps, B
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("notes");

    auto row = [](const char *name, const QByteArray &input, const QByteArray &key,
                  const QByteArray &expected, const QByteArray &notes) {
        QTest::newRow(name) << input << key << expected << notes;
    };
    row("a remark would hide chords", "G  (Am F)", "", "G  (Am F)", "1: (Am\n");
    row("to a flat key", "{key: D}\n[D]la [G]", "Bb", "{key: Bb}\n[Bb]la [Eb]", "");
    row("minor to minor", "Am  F", "Gm", "Gm  Eb", "");
    row("minor song to a major key", "Am  F", "G", "Am  F", "key Am\n");
    row("an unknown suffix", "Am  F  C  Gsus2$", "", "Am  F  C  Gsus2$", "1: Gsus2$\n");
    row("to G", "Bbma7  Ebma7/F", "G", "Gma7   Cma7/D", "");
    row("a word among chords", "Am  Hey  F  (Break)", "", "Am  Hey  F  (Break)", "1: Hey\n");

    row("lines counted from 1", "Intro\n\nAm F G la\r\nAm F\n", "", "Intro\n\nAm F G la\r\nBm G\n",
        "3: la\n");
    row("half the tokens are not enough", "Am F la li", "", "Am F la li", "");
    row("one chord is not enough", "Am la", "", "Am la", "");
    row("annotations count", "Am F | | la", "", "Am F | | la", "1: la\n");
    row("a chord in a parenthesis counts", "(Am F) la", "", "(Am F) la", "1: (Am\n");
    row("a first chord after a parenthesis", "(Am F yes", "", "(Am F yes", "1: (Am\n");
    row("a first bass before a parenthesis", "/D) F yes", "", "/D) F yes", "1: /D)\n");
    row("a heading and a word among chords", "Intro: G Hey C", "", "Intro: G Hey C", "1: Hey\n");
    row("a remark's words count as annotations", "Am Hey F (a b c d e f)", "",
        "Am Hey F (a b c d e f)", "1: Hey\n");
    row("a long line's remark too", "Am Hey F (a b c d e f g h i j k l m n o p q r s t u v w)", "",
        "Am Hey F (a b c d e f g h i j k l m n o p q r s t u v w)", "1: Hey\n");
    row("a bracket chord says enough", "Am F G [C] la", "", "Am F G [D] la", "");
    row("no note in a block", "{sot}\nAm F G la\n{eot}", "", "{sot}\nAm F G la\n{eot}", "");
    row("no note for a staff", "Am F G --", "", "Am F G --", "");
    row("no note for tuning", "Tuning: E A D G la", "", "Tuning: E A D G la", "");
    row("no note for a long line", "Am F G la " + QByteArray(4090, ' '), "",
        "Am F G la " + QByteArray(4090, ' '), "");
    row("a key line decides", "{key: Em}\nG  D", "Am", "{key: Am}\nC  G", "");
    row("a bracket chord decides", "la [Em]\nG", "Bm", "la [Bm]\nD", "");
    row("a bass alone is major", "/D  G", "F", "/F  Bb", "");
    row("minor by its pieces", "Ami7 F", "Dm", "Dmi7 Bb", "");
    row("ma7 is major", "Cma7 F", "Cm", "Cma7 F", "key C\n");
    row("sharp key", "C  F", "F#", "F# B", "");
    row("natural key by the table", "G  C", "F", "F  Bb", "");
    row("H is B", "C  G", "H", "B  F#", "");
    row("signs keep their kind", "E\u266D  B\u266D", "C", "C   G", "");
    row("a file without chords", "la la\n", "G", "la la\n", "");
}

// Up 2 with sharps, or to the row's key: the output with and without notes, whole and in pieces,
// and the notes, as the plain reading of the rules gives them too.
void SheetTest::keysAndNotes()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, notes);

    SheetOptions options = sheetOptions(2, Spelling::Sharps, true);
    if (!key.isEmpty()) {
        QVERIFY(lirenza::ParseSheetKey(text(key), options.Key));
        options.ToKey = true;
        options.Transpose.UseSharps = !options.Key.Flats;
    }
    // A line that 64 bytes follow is read in one piece of the pass, a line near the end byte by
    // byte: both ways with a lyric line after the row's lines.
    const QByteArray lyrics = "\nand the river runs along the road the night we go home again";
    for (const auto &[sheet, result] :
         {std::pair(input, expected), std::pair(input + lyrics, expected + lyrics)}) {
        const std::string whole = text(sheet);
        options.Warn = false;
        QCOMPARE(bytes(lirenza::TransposeSheet(whole, options)), result);
        options.Warn = true;
        std::vector<lirenza::SheetNote> referenceNotes;
        QCOMPARE(bytes(lirenza::reference::transposeSheet(whole, options, &referenceNotes)),
                 result);
        QCOMPARE(describeNotes(referenceNotes), notes);
        for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
            SheetTransposer pass(options);
            std::vector<lirenza::SheetNote> passNotes;
            std::string out;
            for (const std::string_view piece : cutAt(whole, {cut})) {
                pass.feed(piece, out);
                for (lirenza::SheetNote &note : pass.takeNotes())
                    passNotes.push_back(std::move(note));
            }
            pass.finish(out);
            for (lirenza::SheetNote &note : pass.takeNotes())
                passNotes.push_back(std::move(note));
            QCOMPARE(bytes(out), result);
            QCOMPARE(describeNotes(passNotes), notes);
        }
    }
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
    row("m then a word is no chord", "Cmu Cmix", "Cmu Cmix");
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
    row("repeat marks", "C x2 2x X3 3X (x4) z", "C x2 2x X3 3X (x4) z");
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

    // Accidentals as signs.
    row("sharp sign root", "C\u266F  F\u266F7", "D\u266F  G\u266F7");
    row("flat sign root and bass", "E\u266D/B\u266D", "F/C");
    row("flat sign to flats", "A\u266D  E\u266D", "B\u266D  F", 2, flats);
    row("sign in the bass writes the root in kind", "C/D\u266F", "D/F", 2);
    row("sign in the bass, root with accidental", "A/C\u266F", "A\u266F/D", 1);
    row("sign root, plain bass written in kind", "B\u266D/D", "B/D\u266F", 1);
    row("sign with digits in the suffix", "C7\u266D9  C7\u266F11", "D7\u266D9  D7\u266F11");
    row("sign root is greedy", "C\u266D5", "C\u266F5", 2);
    row("sign root in brackets and key lines", "{key: F\u266F}\n[B\u266Dm]",
        "{key: G\u266F}\n[Cm]");
    row("H and B with a sign", "B\u266D  A\u266F", "H   H", 1, sharps, false);
    row("half a sign is no chord", "C\xE2\x99 G", "C\xE2\x99 G");
    row("a sign alone is no suffix", "C\u266F\u266F", "C\u266F\u266F");
    // Columns count characters.
    row("a shorter sign name keeps the column", "C\u266F  G", "D   G#", 1, sharps);
    row("a longer sign name pushes on", "C\u266F G", "D\u266F A", 2);
    row("a name growing into a sign", "A/D\u266F  G", "A\u266F/E  G#", 1);
    row("signs in the suffix take one column", "C\u00B0  G  F\u00F8  A", "D\u00B0  A  G\u00F8  B");
    row("lyrics of accented letters keep their brackets", "C\u00E9  [G]", "C\u00E9  [A]");
    // More suffix pieces, cut any way.
    row("ma, mi, Maj, omit, no, ^, triangle",
        "Cma7 Cmi Cmi7 CMaj7 C5(omit3) C(no3) C^ C\u25B3 C\u25B37",
        "Dma7 Dmi Dmi7 DMaj7 D5(omit3) D(no3) D^ D\u25B3 D\u25B37");
    row("overlapping pieces", "Cmadim Cmadd9 Cmino Comi Comit Comin Cmaaug CMaug CMadd",
        "Dmadim Dmadd9 Dmino Domi Domit Domin Dmaaug DMaug DMadd");
    row("not pieces", "Cmaj7x Cmad Comi3t CMa Cn", "Cmaj7x Cmad Comi3t CMa Cn");
    // A bass alone.
    row("walking bass", "/D /Db /F# /B\u266D", "/E /D# /G# /C");
    row("a slash alone is a bar sign", "C / /D", "D / /E");
    row("a bass alone takes no suffix", "/Dm", "/Dm");
    row("a bass alone in parentheses", "C (/D)", "D (/E)");
    row("no bass alone in a key line", "{key: /D}", "{key: /D}");
    // Placeholders, remarks, repeats.
    row("placeholders", "C x X", "D x X");
    row("a placeholder is no chord", "x X", "x X");
    row("repeat marks of one or two digits", "C x12 12X", "D x12 12X");
    row("three digits are no repeat mark", "C x123", "C x123");
    row("a remark keeps its gaps", "C  (to    the  Coda)", "D  (to    the  Coda)");
    row("a remark follows the column rule", "C G (Break)\nBbm  (Break)",
        "C# G# (Break)\nBm   (Break)", 1);
    row("a remark needs a chord before it", "| (Break)\nx (Break)", "| (Break)\nx (Break)");
    row("a remark holds no other parenthesis", "C (a (b) c)", "C (a (b) c)");
    row("a remark holds no chord", "C  (Solo on G)", "C  (Solo on G)");
    row("a remark after a chord in parentheses", "(C)  (Break)", "(D)  (Break)");
    row("a remark of annotations keeps its gaps", "Cm7 (|  |)", "C#m7 (|  |)", 1);
    row("a remark only at the end", "C (Break) G", "C (Break) G");
    // A lyric line that starts with a word that reads as a chord and ends in parentheses is a
    // chord line now: the word moves.
    row("a lyric word before a remark moves", "Go (go go)\nA (laughing)",
        "Ao (go go)\nB (laughing)");
    row("a remark with trailing blanks", "C (Break)  \t", "D (Break)  \t");
    // OpenSong lines.
    row("a dot then blanks", ".   C  G", ".   D  A");
    row("a dot only at the start", " .C  G", " .C  G");
    row("a dot then tuning", ".Tuning: E", ".Tuning: E");
    row("a dot then a heading", ".Intro: C", ".Intro: D");
    row("two dots", "..C", "..C");
    row("a dot alone", ".\n.", ".\n.");
    // Key lines.
    row("meta key forms", "{meta:key G}\n  {meta: key\tAm }  ",
        "{meta:key A}\n  {meta: key\tBm }  ");
    row("meta key needs a blank", "{meta: keyG}", "{meta: keyG}");
    row("meta key in lower case", "{meta: Key G}\n{Meta: key G}", "{meta: Key G}\n{Meta: key G}");
    // Chords in parentheses written together.
    row("parts are cut only between parentheses", "(C)(D) (C) (D)(E7)", "(D)(E) (D) (E)(F#7)");
    row("a part that is no chord", "C (C)(x)", "C (C)(x)");
    row("one chord with a bass after parentheses", "(C)(/D)", "(D)(/E)");
    row("fewest parts", "(C)(/D)(/E)", "(D)(/E)(/F#)");
    row("fewest parts with a sign", "(C)(/D\u266F)", "(C\u266F)(/E)", 1);
    row("brackets take one chord in parentheses", "[(C)(D)] [(x)] [(C)]", "[(C)(D)] [(x)] [(D)]");
    // Blocks.
    row("block forms",
        "{start_of_tab: label=\"Tab 1\"}\nE|--\n{end_of_tab}\nC\n"
        " {sot }\r\n[C]\r\n\t{eot} \r\nC",
        "{start_of_tab: label=\"Tab 1\"}\nE|--\n{end_of_tab}\nD\n {sot }\r\n[C]\r\n\t{eot} \r\nD");
    row("a CR before a block's start and end", "\r{sot}\nC\n\r{eot}\r\nC",
        "\r{sot}\nC\n\r{eot}\r\nD");
    row("abc block", "{start_of_abc}\nK: D\n{end_of_tab}\nC\n{end_of_abc}\nC",
        "{start_of_abc}\nK: D\n{end_of_tab}\nC\n{end_of_abc}\nD");
    row("lilypond block", "{start_of_ly}\n{key: G}\n{end_of_ly}\n{key: G}",
        "{start_of_ly}\n{key: G}\n{end_of_ly}\n{key: A}");
    row("not block starts", "{start_of_tabs}\nC\n{sot}x\nC\n{start_of_tab:x\nC",
        "{start_of_tabs}\nD\n{sot}x\nD\n{start_of_tab:x\nD");
    row("a block that never ends", "{sot}\nC\n[C]", "{sot}\nC\n[C]");
    row("a long line in a block", "{sot}\n[C]" + QByteArray(5000, ' ') + "[C]\n{eot}\n[C]",
        "{sot}\n[C]" + QByteArray(5000, ' ') + "[C]\n{eot}\n[D]");
    // Tablature staffs.
    row("two dashes make no chord line", "G |------|\nB--5--5-8--\nC -- G\nC - G",
        "G |------|\nB--5--5-8--\nC -- G\nD - A");
    row("a staff keeps its brackets", "[C] --", "[D] --");
    row("a chord diagram", "Am7  x02010\nC  x3", "Am7  x02010\nD  x3");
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

void SheetTest::eachFileDecidesItsKey()
{
    SheetOptions options = sheetOptions(0, Spelling::Sharps, true);
    options.ToKey = true;
    QVERIFY(lirenza::ParseSheetKey("G", options.Key));
    SheetTransposer pass(options);
    std::string out;
    pass.feed("C  F\n", out);
    pass.finish(out);
    pass.feed("Am\n", out);
    pass.finish(out);
    pass.feed("D  A\n", out);
    pass.finish(out);
    QCOMPARE(bytes(out), QByteArray("G  C\nAm\nG  D\n"));
    QCOMPARE(describeNotes(pass.takeNotes()), QByteArray("key Am\n"));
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
    QTest::newRow("bass alone") << QByteArray("/B\u266D") << true;
    QTest::newRow("slash and digits alone") << QByteArray("/9") << false;
    QTest::newRow("every new piece") << QByteArray("Cmamimajmin^\u25B3omitnoMaj\u266F9") << true;
    QTest::newRow("ma then dim") << QByteArray("Cmadim") << true;
    QTest::newRow("sign bass") << QByteArray("C/E\u266F") << true;
    QTest::newRow("sign bass and more") << QByteArray("C/E\u266F9") << false;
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
    for (int n = 0; n < sheets && !QTest::currentTestFailed(); ++n)
        matchesReference(maker.sheet(static_cast<std::size_t>(lines)), options);
}

// The sheet with each option: the pass's output and notes are the plain reading's.
void SheetTest::matchesReference(const std::string &sheet, const std::vector<SheetOptions> &options)
{
    for (const SheetOptions &option : options) {
        std::vector<lirenza::SheetNote> expectedNotes;
        const QByteArray differs =
            difference(sheet, option, lirenza::TransposeSheet(sheet, option),
                       lirenza::reference::transposeSheet(sheet, option, &expectedNotes));
        if (!differs.isEmpty())
            QFAIL(differs.constData());
        SheetTransposer pass(option);
        std::string out;
        pass.feed(sheet, out);
        pass.finish(out);
        const QByteArray notes = describeNotes(pass.takeNotes());
        if (notes != describeNotes(expectedNotes))
            QFAIL("sheet " + shown(sheet) + ", " + describe(option) + ": notes differ: got " + notes
                  + "expected " + describeNotes(expectedNotes));
    }
}

void SheetTest::notationSheetsMatchReference_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("lines");
    QTest::addColumn<unsigned>("seed");

    QTest::newRow("one-line sheets") << 150 << 1 << 31u;
    QTest::newRow("short sheets") << 40 << 6 << 32u;
    QTest::newRow("long sheets") << 2 << 120 << 33u;
}

// Sheets with chords of every notation, read and written in every pair of notations.
void SheetTest::notationSheetsMatchReference()
{
    QFETCH(int, sheets);
    QFETCH(int, lines);
    QFETCH(unsigned, seed);

    std::vector<SheetOptions> options;
    for (const QByteArray from : {"english", "german", "latin", "nashville", "roman"}) {
        for (const QByteArray to : {"english", "german", "latin", "nashville", "roman"}) {
            const QByteArray notations = " --from-notation " + from + " --to-notation " + to;
            // Keys as the input notation names them.
            const QByteArray g = from == "latin" ? "Sol" : "G";
            const QByteArray dm = from == "latin" ? "Rem" : from == "german" ? "d" : "Dm";
            for (const QByteArray &arguments :
                 {QByteArray("-n 0"), QByteArray("-n 2 --flats --warn"), QByteArray("-d -n 5 --h"),
                  QByteArray("--key-spelling -n 7"), "--to-key " + g, "--to-key " + dm + " --warn",
                  QByteArray("--capo 3"), QByteArray("--decapo --key-spelling")})
                options.push_back(commandOptions(arguments + notations));
        }
    }
    SheetMaker maker(seed, SheetMaker::Capo::None, true);
    for (int n = 0; n < sheets && !QTest::currentTestFailed(); ++n)
        matchesReference(maker.sheet(static_cast<std::size_t>(lines)), options);
}

void SheetTest::capoExamples_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("arguments");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("notes");

    auto row = [](const char *name, const QByteArray &input, const QByteArray &arguments,
                  const QByteArray &expected, const QByteArray &notes = {}) {
        QTest::newRow(name) << input << arguments << expected << notes;
    };
    row("decapo: the key line moves, the capo line goes",
        "{title: Song}\n{key: G}\n{capo: 2}\n[G]Hello [C]there [D7]friend", "--decapo",
        "{title: Song}\n{key: A}\n[A]Hello [D]there [E7]friend");
    row("capo 3 on a sheet without one", "Bb   Eb   F\nAmazing grace", "--capo 3",
        "Capo 3\nG    C    D\nAmazing grace");
    row("to a key under a capo", "Bb   Eb   F\nAmazing grace", "--to-key A --capo 2",
        "Capo 2\nG    C    D\nAmazing grace");
    row("already sounds in the key", "Capo: 2nd fret\nG    C    D", "--to-key A",
        "Capo: 2nd fret\nG    C    D");
    row("to the sounding key, the capo kept", "Capo: 2nd fret\nG    C    D", "--to-key B",
        "Capo: 2nd fret\nA    D    E");
    row("a Roman numeral in a comment", "{c: Capo: III}\n[G]la [Em]la", "--capo 5",
        "{c: Capo: V}\n[F]la [Dm]la");
    row("a lower-case numeral, flats", "capo iv\nC  G", "--capo 1 --flats", "capo i\nEb Bb");
    row("an ordinal in upper case", "CAPO 4TH FRET\n[C]la", "--capo 2", "CAPO 2ND FRET\n[D]la");
    row("a capo mention is left", "Dropped D tuning, capo 4th fret\nD  G", "--decapo",
        "Dropped D tuning, capo 4th fret\nD  G", "1: capo\n");
    row("da capo is no mention", "Da capo al fine\nD  G", "--decapo", "Da capo al fine\nD  G");
    row("each key line spells on", "{key: G}\n[G]la [D/F#]la\n{key: F}\n[F]la [C/E]la [Bb]la",
        "--key-spelling -n 5", "{key: C}\n[C]la [G/B]la\n{key: Bb}\n[Bb]la [F/A]la [Eb]la");
}

// Worked examples of the capo rules, as lirenza-transpose --sheet reads their arguments.
void SheetTest::capoExamples()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, arguments);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, notes);
    lirenza::test::checkCommand(input, arguments, expected, notes);
}

void SheetTest::capoRules_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("arguments");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("notes");

    auto row = [](const char *name, const QByteArray &input, const QByteArray &arguments,
                  const QByteArray &expected, const QByteArray &notes = {}) {
        QTest::newRow(name) << input << arguments << expected << notes;
    };
    const QByteArray chords = "\nC  G";

    // What a capo line is: each form, rewritten for fret 5 (C G under capo 2 move down 3).
    auto capoLine = [&](const char *name, const QByteArray &line, const QByteArray &rewritten) {
        row(name, line + chords, "--capo 5", rewritten + "\nA  E");
    };
    capoLine("ChordPro capo", "{capo: 2}", "{capo: 5}");
    capoLine("capo without blanks", "{capo:2}", "{capo:5}");
    capoLine("capo with tabs and blanks around", " \t{capo:\t2 }\t", " \t{capo:\t5 }\t");
    capoLine("two digits", "{capo: 02}", "{capo: 5}");
    capoLine("meta capo", "{meta: capo 2}", "{meta: capo 5}");
    capoLine("meta capo with a tab", "{meta:capo\t2}", "{meta:capo\t5}");
    capoLine("comment", "{c: Capo 2}", "{c: Capo 5}");
    capoLine("comment without blanks", "{c:capo2}", "{c:capo5}");
    capoLine("comment, long name", "{comment: Capo 2nd fret}", "{comment: Capo 5th fret}");
    capoLine("italic comment", "{ci: Capo II}", "{ci: Capo V}");
    capoLine("italic comment, long name", "{comment_italic: capo ii }",
             "{comment_italic: capo v }");
    capoLine("boxed comment", "{cb:CAPO:2}", "{cb:CAPO:5}");
    capoLine("boxed comment, long name", "{comment_box: Capo 2 FRET}",
             "{comment_box: Capo 5 FRET}");
    capoLine("phrase alone", "Capo 2", "Capo 5");
    capoLine("colon and ordinal", "Capo: 2nd fret", "Capo: 5th fret");
    capoLine("ordinal case letter by letter", "capo 2Nd", "capo 5Th");
    capoLine("ordinal that does not fit", "Capo 2th", "Capo 5th");
    capoLine("blanks before fret", "Capo 2nd \t fret", "Capo 5th \t fret");
    capoLine("Roman upper case", "CAPO II", "CAPO V");
    capoLine("CR of CR LF set aside", "Capo 2\r", "Capo 5\r");
    row("ordinals for 1, 2, 3 and 11", "Capo 4th\nC\n", "--capo 1", "Capo 1st\nD#\n");
    row("ordinal 2nd", "Capo 4th\nC\n", "--capo 2", "Capo 2nd\nD\n");
    row("ordinal 3rd", "Capo 4th\nC\n", "--capo 3", "Capo 3rd\nC#\n");
    row("ordinal 11th", "Capo 4th\nC\n", "--capo 11", "Capo 11th\nF\n");
    row("Roman XI", "capo iv\nC\n", "--capo 11", "capo xi\nF\n");
    row("Roman IX", "Capo IV\nC\n", "--capo 9", "Capo IX\nG\n");

    // Lines that are no capo lines but mention a capo: left, chords moved, reported.
    auto notCapo = [&](const char *name, const QByteArray &line) {
        row(name, line + chords, "--capo 0", line + chords, "1: capo\n");
    };
    notCapo("capo 12", "Capo 12");
    notCapo("capo on the", "Capo on the 3rd");
    notCapo("directive in upper case", "{Capo: 2}");
    notCapo("ChordPro capo takes digits only", "{capo: II}");
    notCapo("ChordPro capo takes no ordinal", "{capo: 2nd}");
    notCapo("meta needs a blank", "{meta: capo2}");
    notCapo("meta capo in upper case", "{meta: Capo 2}");
    notCapo("mixed-case numeral", "Capo Iv");
    notCapo("three digits", "Capo 002");
    notCapo("fret needs a blank", "Capo 2ndfret");
    notCapo("something after", "Capo 2.");
    notCapo("something after the comment", "{c: Capo 2} x");
    notCapo("unknown comment directive", "{comment_boxed: Capo 2}");
    notCapo("a CR that is no line end", "Capo 2\r\r");
    row("a mention's chords move", "Capo: G  C\n", "--capo 2", "Capo 2\nCapo: F  A#\n",
        "1: capo\n");
    row("capo as a word only", "Capodaster 2\nC  G", "--capo 0", "Capodaster 2\nC  G");
    row("da in any case", "DA Capo\nC  G", "--capo 0", "DA Capo\nC  G");
    row("capo after da capo", "da capo, capo 2\nC  G", "--capo 0", "da capo, capo 2\nC  G",
        "1: capo\n");
    row("no mention without --capo", "Capo on the 3rd\nC  G", "-n 2", "Capo on the 3rd\nD  A");
    row("no capo line in a block", "{sot}\nCapo 2\n{eot}\nC  G", "--capo 0",
        "{sot}\nCapo 2\n{eot}\nC  G");
    row("no mention in a block", "{sot: capo}\ncapo on 3\n{eot}\nC  G", "--capo 0",
        "{sot: capo}\ncapo on 3\n{eot}\nC  G");
    row("no capo line longer than a chord line", QByteArray(4100, ' ') + "Capo 2\nC", "--capo 0",
        QByteArray(4100, ' ') + "Capo 2\nC", "1: capo\n");
    row("lines counted from 1", "\n\nla\r\nsee capo\nC  G", "--capo 1",
        "\n\nla\r\nsee capo\nCapo 1\nB  F#", "4: capo\n");

    // The header's capo and the capo in force.
    row("removed with CR LF", "Capo 2\r\nC  G\r\n", "--decapo", "D  A\r\n");
    row("removed at the end", "C  G\nCapo 2", "--decapo", "C  G\n");
    row("the last capo of the header counts", "Capo 1\nCapo 2\nC  G", "--decapo", "D  A");
    row("the header's capo counts for a key line above it", "{key: C}\nCapo 2\nC  G", "--decapo",
        "{key: D}\nD  A");
    row("a capo line after the header counts from its line", "C\nCapo 2\nC\nCapo 0\nC", "--decapo",
        "C\nD\nC");
    row("without a header capo, 0 until the first", "C\nCapo 3\nC\n", "--capo 3",
        "Capo 3\nA\nCapo 3\nC\n");
    row("each capo line rewritten", "Capo 2\nC\nCapo 4th fret\nC", "--capo 1",
        "Capo 1\nC#\nCapo 1st fret\nD#");
    const qsizetype mebibyte = 1024 * 1024;
    const QByteArray upToTheMiB = QByteArray(mebibyte - 9 - 7 - 1, 'x') + "\n";
    row("a header within its first MiB", "{key: C}\n" + upToTheMiB + "Capo 2\nC\n", "--decapo",
        "{key: D}\n" + upToTheMiB + "D\n");
    row("a header ends with its first MiB", "{key: C}\n" + upToTheMiB + "\nCapo 2\nC\n", "--decapo",
        "{key: C}\n" + upToTheMiB + "\nD\n");
    row("a capo line beyond the first MiB is none of the header's",
        "{key: C}\n" + upToTheMiB + "\nCapo 2\nC\n", "--capo 1",
        "{capo: 1}\n{key: B}\n" + upToTheMiB + "\nCapo 1\nC#\n");
    row("a key line ends no header", "{key: C}\n\nCapo 2\n[C]", "--decapo", "{key: D}\n\n[D]");
    row("a file without chords keeps its capo line", "Capo 2\nla\n", "--capo 3", "Capo 3\nla\n");
    row("count added", "Capo 2\nC", "-n 1 --capo 2", "Capo 2\nC#");
    row("count down", "Capo 2\nC", "-d -n 1 --capo 0", "C#");
    row("direction alone gives no count", "Capo 2\nC", "-d --capo 0", "D");
    row("without --capo chords move by the count", "Capo 2\nC  G", "-n 1", "Capo 2\nC# G#");
    row("key spelling by the moved chord", "Capo 3\nD  A#", "--key-spelling --capo 0", "F  Db");
    row("key spelling after a capo: flats", "Capo 3\nC  E", "--key-spelling --capo 0", "Eb G");

    // The inserted capo line.
    row("before the first line that moves", "Title\nla\nC  G\n", "--capo 2",
        "Title\nla\nCapo 2\nA# F\n");
    row("before a key line", "{key: C}\nla\nC  G\n", "--capo 2",
        "{capo: 2}\n{key: A#}\nla\nA# F\n");
    row("ChordPro after a directive", "{title: x}\nC  G", "--capo 2",
        "{title: x}\n{capo: 2}\nA# F");
    row("ChordPro after an indented directive", " \t{title: x}\nC  G", "--capo 2",
        " \t{title: x}\n{capo: 2}\nA# F");
    row("ChordPro before a bracket chord", "[C]la", "--capo 2", "{capo: 2}\n[A#]la");
    row("line break of the line after it", "la\r\nC  G\r\nla", "--capo 2",
        "la\r\nCapo 2\r\nA# F\r\nla");
    row("LF when the line after has none", "C  G", "--capo 2", "Capo 2\nA# F");
    row("none for a file without chords", "la\n", "--capo 2", "la\n");
    row("none at fret 0", "C\n", "--decapo", "C\n");
    row("none when a capo line follows in the header", "{key: C}\nCapo 1\nC", "--capo 2",
        "{key: B}\nCapo 2\nB");

    // --to-key aims at the sounding key.
    row("to a key under the header's capo", "{key: G}\n{capo: 2}\n[G]", "--to-key C",
        "{key: A#}\n{capo: 2}\n[A#]");
    row("to a key, rewritten for another capo", "Capo 2\nG  D", "--to-key C --capo 5",
        "Capo 5\nG  D");
    row("to-key shapes spelled by their key", "C  F", "--to-key A --capo 3", "Capo 3\nF# B");
    row("to-key shapes in a flat key", "C  F", "--to-key C --capo 2", "Capo 2\nBb Eb");
    row("the mode check stays", "Capo 2\nAm  F", "--to-key C --capo 0", "Capo 2\nAm  F",
        "key Am\n");
    row("a mention in a file copied as it is", "capo?\nAm", "--to-key C --capo 3", "capo?\nAm",
        "1: capo\nkey Am\n");
}

// --capo F then --decapo gives what --decapo gives, for sheets whose capo lines all stand in
// their header.
void SheetTest::capoThenDecapo()
{
    SheetMaker maker(8, SheetMaker::Capo::InHeader);
    for (int n = 0; n < 60; ++n) {
        const std::string sheet = maker.capoSheet(8).text;
        for (const Spelling spelling : {Spelling::Sharps, Spelling::Flats, Spelling::ByKey}) {
            SheetOptions decapo = sheetOptions(0, spelling, true);
            decapo.Capo = true;
            const QByteArray expected = chordsOf(lirenza::reference::transposeSheet(sheet, decapo));
            for (int fret = 0; fret < 12; ++fret) {
                SheetOptions capo = decapo;
                capo.CapoFret = fret;
                const std::string rewritten = lirenza::reference::transposeSheet(sheet, capo);
                const QByteArray back =
                    chordsOf(lirenza::reference::transposeSheet(rewritten, decapo));
                const QByteArray differs = difference(sheet, capo, text(back), text(expected));
                if (!differs.isEmpty())
                    QFAIL("then decapo: " + differs);
            }
        }
    }
}

// --decapo of a sheet whose header says capo C gives what -n C gives once its capo lines are
// removed.
void SheetTest::decapoIsCountOfHeaderCapo()
{
    SheetMaker maker(9, SheetMaker::Capo::InHeader);
    for (int n = 0; n < 300; ++n) {
        const SheetMaker::CapoSheet sheet = maker.capoSheet(8);
        for (const Spelling spelling : {Spelling::Sharps, Spelling::Flats, Spelling::ByKey}) {
            SheetOptions decapo = sheetOptions(0, spelling, n % 2 == 0);
            decapo.Capo = true;
            const SheetOptions count = sheetOptions(sheet.capo, spelling, n % 2 == 0);
            const QByteArray differs = difference(
                sheet.text, decapo, lirenza::reference::transposeSheet(sheet.text, decapo),
                lirenza::reference::transposeSheet(sheet.withoutCapoLines, count));
            if (!differs.isEmpty())
                QFAIL(differs.constData());
        }
    }
}

// --to-key K --capo F then --to-key K leaves the chords as they are: the sheet sounds in K.
void SheetTest::toKeyUnderCapoSoundsInKey()
{
    SheetMaker maker(10, SheetMaker::Capo::InHeader);
    for (int n = 0; n < 40; ++n) {
        const std::string sheet = maker.capoSheet(8).text;
        for (const char *key : {"G", "Bb", "F#m", "Dm", "E", "Db"}) {
            const SheetOptions toKey = commandOptions(QByteArray("--to-key ") + key);
            for (int fret = 0; fret < 12; ++fret) {
                const SheetOptions capo = commandOptions(QByteArray("--to-key ") + key + " --capo "
                                                         + QByteArray::number(fret));
                const std::string rewritten = lirenza::reference::transposeSheet(sheet, capo);
                const QByteArray expected = chordsOf(rewritten);
                const QByteArray moved =
                    chordsOf(lirenza::reference::transposeSheet(rewritten, toKey));
                const QByteArray differs = difference(sheet, capo, text(moved), text(expected));
                if (!differs.isEmpty())
                    QFAIL("then to the key again: " + differs);
            }
        }
    }
}

void SheetTest::capoSheetsMatchReference_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("lines");
    QTest::addColumn<unsigned>("seed");

    QTest::newRow("one-line sheets") << 300 << 1 << 11u;
    QTest::newRow("short sheets") << 200 << 6 << 12u;
    QTest::newRow("long sheets") << 20 << 200 << 13u;
}

// Sheets with capo lines, near-capo lines and mentions anywhere, each option with a capo to
// rewrite for, and without one, against the plain reading of the rules.
void SheetTest::capoSheetsMatchReference()
{
    QFETCH(int, sheets);
    QFETCH(int, lines);
    QFETCH(unsigned, seed);

    std::vector<SheetOptions> options;
    for (const char *arguments :
         {"--decapo --warn", "--capo 3", "-n 2 --capo 11", "-d -n 5 --capo 1 --flats",
          "--key-spelling --capo 4 --warn", "--key-spelling -n 7", "--to-key A --capo 2",
          "--to-key Bbm --capo 5", "--to-key F#", "--to-key Dm --warn", "-n 12 --capo 0"})
        options.push_back(commandOptions(arguments));
    SheetMaker maker(seed, SheetMaker::Capo::Anywhere);
    for (int n = 0; n < sheets && !QTest::currentTestFailed(); ++n)
        matchesReference(maker.sheet(static_cast<std::size_t>(lines)), options);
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
            // A key to move to waits for the capo lines of the header.
            QVERIFY(pass.heldBytes() <= (option.ToKey || option.Capo
                                             ? SheetTransposer::HeldHeaderLimit
                                             : SheetTransposer::HeldBytesLimit));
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

// The engine against the worked examples, the decisions on names and counts that the tables
// cannot serve, and a plain reference implementation over many random texts.
#include "reference.h"
#include "testtext.h"
#include "transposer.h"

#include <QtTest>

#include <algorithm>
#include <climits>
#include <random>

using lirenza::TransposeOptions;
using lirenza::test::bytes;
using lirenza::test::text;

namespace {

// Compares the engine with three kinds of expectation: worked texts with their results, a table of
// root names with their pitch positions, and a reference implementation over many option sets and
// random texts. The worked texts run through the reference as well, so the same examples check
// both sides of the later comparisons. The helpers build options and input and turn a failing case
// into a readable message, and fixed seeds make a failing random text come back on the next run.
TransposeOptions makeOptions(bool up, int semitones, bool sharps, bool useB)
{
    TransposeOptions options;
    options.Up = up;
    options.Semitones = semitones;
    options.UseSharps = sharps;
    options.UseB = useB;
    return options;
}

// Quotes at most 120 bytes starting at from, with dots after the closing quote when more follow.
// Control bytes and those above 127 are percent-encoded, while space, # and / stay readable. from
// may equal the text's size, which gives empty quotes, but substr throws beyond that.
QByteArray shown(const std::string &text, std::size_t from = 0)
{
    constexpr std::size_t Shown = 120;
    const QByteArray part = bytes(text.substr(from, Shown)).toPercentEncoding(" #/");
    return '"' + part + (text.size() - from > Shown ? "\"..." : "\"");
}

// Gives a case in the form text "C#" up 13 sharps H. The count is printed as it was passed in, so
// the case can be repeated exactly.
QByteArray describe(const std::string &input, const TransposeOptions &options)
{
    return "text " + shown(input) + (options.Up ? " up " : " down ")
        + QByteArray::number(options.Semitones) + (options.UseSharps ? " sharps" : " flats")
        + (options.UseB ? " B" : " H");
}

QByteArray mismatch(const std::string &input, const TransposeOptions &options,
                    const std::string &actual, const std::string &expected)
{
    // Given both ends, std::mismatch stops at the end of the shorter text. When one output is the
    // beginning of the other, the position is the shorter one's length, which is still a valid
    // start for shown on both.
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first
        - actual.begin());
    // Starts ten bytes early to give context; the test keeps the unsigned subtraction from
    // wrapping near the start.
    const std::size_t from = at > 10 ? at - 10 : 0;
    return describe(input, options) + ": output differs from byte " + QByteArray::number(at)
        + ", got " + shown(actual, from) + ", expected " + shown(expected, from);
}

const std::array<const char *, 3> Accidentals {"", "#", "b"};

// Every option combination with the counts from 0 to 12, and counts well outside that range.
std::vector<TransposeOptions> allOptions()
{
    // INT_MIN has no positive counterpart in an int, so negating a count before reducing it would
    // overflow here. With the 13 counts added below there are 24 counts, and with 8 settings each
    // 192 option sets.
    std::vector<int> counts {INT_MIN, -25, -13, -12, -11, -1, 13, 23, 24, 25, INT_MAX};
    for (int count = 0; count <= 12; ++count)
        counts.push_back(count);
    std::vector<TransposeOptions> all;
    for (const int count : counts) {
        for (const bool up : {true, false}) {
            for (const bool sharps : {true, false}) {
                for (const bool useB : {true, false})
                    all.push_back(makeOptions(up, count, sharps, useB));
            }
        }
    }
    return all;
}

// Random text drawn from the bytes that the engine treats differently. Sparse texts have long
// plain runs between the roots and accidentals, as lyric lines do.
std::string randomText(std::mt19937 &random, std::size_t length, bool sparse)
{
    static const std::string Busy = "ABCDEFGH#b";
    // The lower-case b is left out because it is an accidental and belongs to Busy. The bytes
    // above 127 are negative where char is signed, which matters to code that uses a byte as an
    // index.
    static const std::string Plain = "acdefgh/0123456789 \r\n\x80\xA0\xC3\xE9\xFF";
    std::string result;
    result.reserve(length);
    // On average one byte in 40 is a root or accidental in sparse texts, and one in 3 in dense
    // ones.
    const unsigned busyOneIn = sparse ? 40 : 3;
    for (std::size_t i = 0; i < length; ++i) {
        // Each byte takes two draws, one for the set and one for the character. Changing the
        // number or order of draws changes every text that a seed stands for.
        const std::string &from = random() % busyOneIn == 0 ? Busy : Plain;
        result += from[random() % from.size()];
    }
    return result;
}

} // namespace

class EngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transposeText_data();
    void transposeText();
    void readsEveryRootName_data();
    void readsEveryRootName();
    void leavesOtherNamesAlone_data();
    void leavesOtherNamesAlone();
    void rootsMatchReference();
    void textsMatchReference_data();
    void textsMatchReference();
};

void EngineTest::transposeText_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<QByteArray>("expected");

    // These names let the rows read like the options they set; B and H say how the twelfth note is
    // written.
    const bool up = true, down = false, sharps = true, flats = false, B = true, H = false;
    auto row = [](const char *name, const QByteArray &input, bool up, int semitones, bool sharps,
                  bool useB, const QByteArray &expected) {
        QTest::newRow(name) << input << up << semitones << sharps << useB << expected;
    };

    // Positions count from C as 1: G is 8, and 8 + 6 = 14 wraps to 2, which is C#. In the next row
    // Eb is 4, and 4 - 4 = 0 wraps to 12, written H.
    row("help page: G up 6 sharps", "G", up, 6, sharps, B, "C#");
    row("help page: Eb down 4 sharps H", "Eb", down, 4, sharps, H, "H");
    row("help page: Eb down 4 flats H", "Eb", down, 4, flats, H, "H");

    row("slash chord up 2 sharps B", "C#m7/G#", up, 2, sharps, B, "D#m7/A#");
    row("slash chord up 2 flats B", "C#m7/G#", up, 2, flats, B, "Ebm7/Bb");
    row("slash chord down 1 flats H", "C#m7/G#", down, 1, flats, H, "Cm7/G");

    row("chord line up 2 sharps B", "Am  F  C  G", up, 2, sharps, B, "Bm  G  D  A");
    row("chord line up 3 flats H", "Am  F  C  G", up, 3, flats, H, "Cm  Ab  Eb  Bb");
    row("two lines keep CR LF", "Am  F  C  G\r\nDm  G7  C", up, 2, sharps, B,
        "Bm  G  D  A\r\nEm  A7  D");

    // A capital from A to H is a root wherever it stands, even at the start of a word.
    row("word with capital", "Chorus:", up, 2, sharps, B, "Dhorus:");
    row("bass loses its b, up", "bass", up, 1, sharps, B, "ass");
    row("bass loses its b, down flats H", "bass", down, 7, flats, H, "ass");
    row("heading loses its sharp", "Verse #2", up, 1, sharps, B, "Verse 2");
    // Ab is read as the root and moves from 9 to 11, which is A#; the second b follows an
    // accidental and is dropped.
    row("Abbey", "Abbey", up, 2, sharps, B, "A#ey");
    row("lower-case letters stay", "c d e", up, 1, sharps, B, "c d e");
    row("letters after H stay", "IJKLMNOPQRSTUVWXYZ", up, 1, sharps, B, "IJKLMNOPQRSTUVWXYZ");
    row("root after root", "BC", up, 1, sharps, B, "CC#");

    row("root at the end takes no accidental", "Fm C", up, 1, sharps, B, "F#m C#");
    row("flat in extension dropped", "Dbm7b5", up, 2, flats, B, "Ebm75");
    row("sharp in extension dropped", "C7#9", up, 2, sharps, B, "D79");

    row("second accidental dropped: C#b", "C#b", up, 1, sharps, B, "D");
    row("second accidental dropped: C##", "C##", up, 1, sharps, B, "D");
    row("second accidental dropped: Cb#", "Cb#", up, 1, sharps, B, "C");

    row("normalised Cb", "Cb", up, 1, sharps, B, "C");
    row("normalised Fb", "Fb", up, 1, sharps, B, "F");
    row("normalised E#", "E#", up, 1, sharps, B, "F#");
    row("normalised H#", "H#", up, 1, sharps, B, "C#");
    row("normalised H", "H", up, 1, sharps, B, "C");

    row("Bb up 1 sharps B", "Bb", up, 1, sharps, B, "B");
    row("Bb up 1 sharps H", "Bb", up, 1, sharps, H, "H");
    row("Bb up 2", "Bb", up, 2, sharps, B, "C");
    row("A# up 1 flats H", "A#", up, 1, flats, H, "H");
    row("C down 1 B", "C", down, 1, sharps, B, "B");
    row("C down 1 H", "C", down, 1, sharps, H, "H");
    // The choice of H affects position 12 only, so position 11 is still written Bb.
    row("Bb is not touched by H", "A", up, 1, flats, H, "Bb");

    // A move of 0 or 12 keeps the pitch but still rewrites each root in the chosen spelling.
    row("12 respells Db with sharps", "Db", up, 12, sharps, B, "C#");
    row("12 respells C# with flats", "C#", up, 12, flats, B, "Db");
    row("12 writes H as B", "H", up, 12, sharps, B, "B");
    row("12 keeps H with H", "H", up, 12, sharps, H, "H");
    row("12 down keeps C", "C", down, 12, sharps, B, "C");
    row("0 respells C# with flats", "C#", up, 0, flats, B, "Db");

    row("empty text", "", up, 1, sharps, B, "");
    row("bytes above 127 pass", "\xC3\xA9 A\xFF b\x80", up, 1, sharps, B, "\xC3\xA9 A#\xFF \x80");
    // The explicit lengths keep the NUL bytes in both arrays. The b is dropped and two sharps are
    // added, so 5 bytes become 6.
    row("NUL bytes pass", QByteArray("A\0b\0C", 5), up, 1, sharps, B, QByteArray("A#\0\0C#", 6));

    row("B# reads as C", "B#", up, 0, sharps, B, "C");
    row("B# up 1", "B#m", up, 1, flats, B, "Dbm");
    row("Hb reads as Bb", "Hb", up, 0, flats, B, "Bb");
    row("Hb up 1 H", "Hb7", up, 1, sharps, H, "H7");
    row("Hb down 0 sharps", "Hb", down, 0, sharps, B, "A#");

    row("13 up is 1 up", "C", up, 13, sharps, B, "C#");
    row("25 up is 1 up", "C", up, 25, sharps, B, "C#");
    row("24 up keeps the pitch", "Db", up, 24, sharps, B, "C#");
    row("-1 up is 1 down", "C", up, -1, sharps, B, "B");
    row("13 down is 1 down", "C", down, 13, sharps, H, "H");
    row("-1 down is 1 up", "C", down, -1, flats, B, "Db");
    // INT_MAX leaves 7 when divided by 12, and C at 1 moves to 8, which is G. INT_MIN leaves -8:
    // up, that is 8 down to E, and down, it is 8 up to G#.
    row("largest count", "C", up, INT_MAX, sharps, B, "G");
    row("smallest count", "C", up, INT_MIN, sharps, B, "E");
    row("smallest count down", "C", down, INT_MIN, sharps, B, "G#");
}

void EngineTest::transposeText()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, up);
    QFETCH(int, semitones);
    QFETCH(bool, sharps);
    QFETCH(bool, useB);
    QFETCH(QByteArray, expected);

    const TransposeOptions options = makeOptions(up, semitones, sharps, useB);
    QCOMPARE(bytes(lirenza::TransposeText(text(input), options)), expected);
    // The reference must agree on every worked example before it can judge random texts.
    QCOMPARE(bytes(lirenza::reference::transposeText(text(input), options)), expected);
}

void EngineTest::readsEveryRootName_data()
{
    QTest::addColumn<QByteArray>("root");
    QTest::addColumn<int>("position");

    // Names in one group share a pitch. Cb belongs to 12 and B# to 1 because both cross the
    // octave's end.
    const std::vector<std::pair<int, std::vector<const char *>>> readings {
        {1, {"C", "H#", "B#"}},
        {2, {"C#", "Db"}},
        {3, {"D"}},
        {4, {"D#", "Eb"}},
        {5, {"E", "Fb"}},
        {6, {"F", "E#"}},
        {7, {"F#", "Gb"}},
        {8, {"G"}},
        {9, {"G#", "Ab"}},
        {10, {"A"}},
        {11, {"A#", "Bb", "Hb"}},
        {12, {"B", "H", "Cb"}},
    };
    int names = 0;
    for (const auto &[position, roots] : readings) {
        for (const char *root : roots) {
            QTest::newRow(root) << QByteArray(root) << position;
            ++names;
        }
    }
    // Eight letters with three accidental forms make 24 names, so an entry left out of the table
    // fails here.
    QCOMPARE(names, 24);
}

void EngineTest::readsEveryRootName()
{
    QFETCH(QByteArray, root);
    QFETCH(int, position);

    const auto index = static_cast<std::size_t>(position - 1);
    for (const bool sharps : {true, false}) {
        for (const bool useB : {true, false}) {
            // A count of 0 leaves the pitch alone, so the output shows only how the name was read
            // and spelled. Hb at position 11 must give A# or Bb, whichever way useB is set.
            const auto options = makeOptions(true, 0, sharps, useB);
            const std::string_view spelled =
                sharps ? lirenza::SharpNames[index] : lirenza::FlatNames[index];
            // Position 12 is the only one whose name depends on useB.
            const std::string_view expected = position == 12 && !useB ? "H" : spelled;
            QCOMPARE(bytes(lirenza::TransposeRoot(text(root), options)),
                     bytes(std::string(expected)));
        }
    }
}

void EngineTest::leavesOtherNamesAlone_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a note letter") << QByteArray("X");
    QTest::newRow("lower-case letter") << QByteArray("c");
    QTest::newRow("unknown accidental") << QByteArray("Cx");
    // TransposeRoot takes the whole string as one name and returns it unchanged, whereas
    // TransposeText reads C## as C# and drops the second sharp.
    QTest::newRow("two accidentals") << QByteArray("C##");
}

void EngineTest::leavesOtherNamesAlone()
{
    QFETCH(QByteArray, name);
    // Five semitones would change any name that was read as a root, C to F for example, so an
    // equal result shows that the name was not recognised.
    QCOMPARE(bytes(lirenza::TransposeRoot(text(name), makeOptions(true, 5, false, false))), name);
}

void EngineTest::rootsMatchReference()
{
    for (const TransposeOptions &options : allOptions()) {
        for (const char letter : lirenza::NoteLetters) {
            for (const char *accidental : Accidentals) {
                const std::string root = std::string(1, letter) + accidental;
                QVERIFY2(lirenza::TransposeRoot(root, options)
                             == lirenza::reference::transposeRoot(root, options),
                         describe(root, options).constData());
            }
        }
    }
}

void EngineTest::textsMatchReference_data()
{
    QTest::addColumn<int>("texts");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("sparse");
    QTest::addColumn<unsigned>("seed");

    // Lengths reach past the engine's 64-byte strides and 8 KiB output blocks.
    QTest::newRow("short dense texts") << 400 << 40 << false << 1u;
    // The number of texts falls as their length grows, because each text is run through all 192
    // option sets by both implementations.
    QTest::newRow("medium dense texts") << 150 << 600 << false << 2u;
    QTest::newRow("medium sparse texts") << 150 << 600 << true << 3u;
    QTest::newRow("long dense texts") << 3 << 40000 << false << 4u;
    QTest::newRow("long sparse texts") << 3 << 40000 << true << 5u;
}

void EngineTest::textsMatchReference()
{
    QFETCH(int, texts);
    QFETCH(int, maxLength);
    QFETCH(bool, sparse);
    QFETCH(unsigned, seed);

    // Each row seeds its own generator, so it produces the same texts whether it runs alone or
    // after the others.
    std::mt19937 random(seed);
    const std::vector<TransposeOptions> options = allOptions();
    for (int n = 0; n < texts; ++n) {
        // The added 1 makes maxLength itself reachable; a length of 0 tests the empty text.
        const std::string input = randomText(random, random() % (maxLength + 1u), sparse);
        for (const TransposeOptions &option : options) {
            const std::string expected = lirenza::reference::transposeText(input, option);
            const std::string actual = lirenza::TransposeText(input, option);
            // The message is built only for a mismatch, and QFAIL then leaves the function, so the
            // first differing case is the one reported.
            if (actual != expected)
                QFAIL(mismatch(input, option, actual, expected).constData());
        }
    }
}

// The tests need no event loop or windows, so no application object is created.
QTEST_APPLESS_MAIN(EngineTest)
#include "engine_test.moc"

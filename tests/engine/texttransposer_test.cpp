// The plain pass fed in pieces gives what the plain reference walk gives for the whole text,
// wherever the pieces are cut.
#include "reference.h"
#include "testtext.h"
#include "transposer.h"

#include <QtTest>

#include <random>

using lirenza::TextTransposer;
using lirenza::TransposeOptions;
using lirenza::test::bytes;
using lirenza::test::cutAt;

namespace {

// Checks that chord text fed to TextTransposer in pieces comes out as the reference walk gives it
// for the whole text. The helper streamed runs the pass over a list of pieces and whole gives the
// expected text; the cutting tests make a text, options and cut points and compare the two. The
// two table tests compare with fixed bytes instead. The hard case is a root at the end of a piece:
// its accidental may still come in the next one, so the root is held back until more text or
// finish settles it.
std::string streamed(const std::vector<std::string_view> &pieces, const TransposeOptions &options)
{
    TextTransposer pass(options);
    return lirenza::test::streamed(pass, pieces);
}

std::string whole(const std::string &text, const TransposeOptions &options)
{
    return lirenza::reference::transposeText(text, options);
}

TransposeOptions randomOptions(std::mt19937 &random)
{
    TransposeOptions options;
    options.Up = random() % 2 == 0;
    // The remainder runs from 0 to 12, so both no shift and a full octave come up.
    options.Semitones = static_cast<int>(random() % 13);
    options.UseSharps = random() % 2 == 0;
    options.UseB = random() % 2 == 0;
    return options;
}

std::string randomText(std::mt19937 &random, std::size_t length)
{
    // Of these 33 bytes 16 are capital roots and 6 are # or b, so roots with an accidental,
    // doubled accidentals and bare roots are all frequent. The last two bytes lie outside ASCII.
    static const std::string Bytes = "ABCDEFGHABCDEFGH#b#b#bacdh/7 \r\n\x80\xE9";
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += Bytes[random() % Bytes.size()];
    return text;
}

} // namespace

class TextTransposerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsBackTrailingRoot_data();
    void holdsBackTrailingRoot();
    void cutsBetweenRootAndAccidental_data();
    void cutsBetweenRootAndAccidental();
    void everyCutOfShortTexts();
    void randomCutsOfRandomTexts();
    void largePiecesOfLargeText();
    void finishStartsAfreshText();
};

void TextTransposerTest::holdsBackTrailingRoot_data()
{
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<QByteArray>("fed");
    QTest::addColumn<QByteArray>("finished");

    // Up 1, sharps, B.
    QTest::newRow("trailing root held")
        << QByteArray("Am F") << QByteArray("A#m ") << QByteArray("F#");
    QTest::newRow("root and accidental complete")
        << QByteArray("Bb") << QByteArray("B") << QByteArray();
    QTest::newRow("lone root held") << QByteArray("C") << QByteArray() << QByteArray("C#");
    // A # with no root before it gives no output, neither from feed nor from finish.
    QTest::newRow("trailing accidental dropped")
        << QByteArray("x#") << QByteArray("x") << QByteArray();
    QTest::newRow("empty piece") << QByteArray() << QByteArray() << QByteArray();
}

void TextTransposerTest::holdsBackTrailingRoot()
{
    QFETCH(QByteArray, piece);
    QFETCH(QByteArray, fed);
    QFETCH(QByteArray, finished);

    TextTransposer pass {TransposeOptions {}};
    // feed and finish append, so text already in the string must still be there afterwards.
    std::string out = "kept ";
    pass.feed(lirenza::test::text(piece), out);
    QCOMPARE(bytes(out), "kept " + fed);
    pass.finish(out);
    QCOMPARE(bytes(out), "kept " + fed + finished);
}

void TextTransposerTest::cutsBetweenRootAndAccidental_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QByteArray>("expected");

    // Up 1, sharps, B.
    QTest::newRow("flat in the next piece") << QStringList {"B", "b7"} << QByteArray("B7");
    QTest::newRow("sharp in the next piece") << QStringList {"Am F", "#m"} << QByteArray("A#m Gm");
    // An empty piece must not settle the held E. Eb up 1 is E, while an E settled too early would
    // give F.
    QTest::newRow("empty pieces between") << QStringList {"E", "", "", "b"} << QByteArray("E");
    QTest::newRow("root alone in a piece") << QStringList {"C", "D", "b", "#"} << QByteArray("C#D");
    QTest::newRow("root last of all") << QStringList {"Am", "C"} << QByteArray("A#mC#");
    // Cb up 1 is C. One accidental completes the root, so the # after it is dropped.
    QTest::newRow("second accidental in the next piece")
        << QStringList {"Cb", "#"} << QByteArray("C");
    // H is read as B here: H# is C and goes up to C#, and Gb goes up to G.
    QTest::newRow("byte pieces") << QStringList {"H", "#", " ", "G", "b", "m"}
                                 << QByteArray("C# Gm");
}

void TextTransposerTest::cutsBetweenRootAndAccidental()
{
    QFETCH(QStringList, pieces);
    QFETCH(QByteArray, expected);

    // The views point into these strings, so the vector is filled before any view is taken;
    // growing it later could move the bytes.
    std::vector<std::string> owned;
    for (const QString &piece : pieces)
        owned.push_back(piece.toStdString());
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    QCOMPARE(bytes(streamed(views, TransposeOptions {})), expected);
}

void TextTransposerTest::everyCutOfShortTexts()
{
    const std::vector<std::string> texts {"C#m7/G#b Bb H#", "Abbey Hb\r\nE#", "bBbB#bH"};
    for (const std::string &text : texts) {
        // Down 5 with flats and H, the reverse of the choices in the tables above.
        const TransposeOptions options {false, 5, false, false};
        const std::string expected = whole(text, options);
        for (std::size_t first = 0; first <= text.size(); ++first) {
            // Starting at first lets both cuts fall together, which makes an empty middle piece;
            // cuts at 0 and at the end make empty outer ones. A text of 7 bytes gives 8 * 9 / 2 =
            // 36 pairs.
            for (std::size_t second = first; second <= text.size(); ++second) {
                const auto pieces = cutAt(text, {first, second});
                QCOMPARE(bytes(streamed(pieces, options)), bytes(expected));
            }
        }
    }
}

void TextTransposerTest::randomCutsOfRandomTexts()
{
    // With a fixed seed the generator gives the same numbers on every run, so a failing round can
    // be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = randomText(random, random() % 300);
        const TransposeOptions options = randomOptions(random);
        std::vector<std::size_t> cuts(random() % 12);
        // Cuts go to cutAt as drawn, unsorted and perhaps repeated. The text's size itself is a
        // possible cut.
        for (std::size_t &cut : cuts)
            cut = text.empty() ? 0 : random() % (text.size() + 1);
        QCOMPARE(bytes(streamed(cutAt(text, cuts), options)), bytes(whole(text, options)));
    }
}

void TextTransposerTest::largePiecesOfLargeText()
{
    // The sizes that lirenza-transpose reads, with a root and its accidental across each cut.
    std::mt19937 random(11);
    std::string text = randomText(random, 1 << 20);
    constexpr std::size_t Piece = 64 * 1024;
    std::vector<std::size_t> cuts;
    // 1 MiB in pieces of 64 KiB gives 15 cuts; the loop stops before the end of the text.
    for (std::size_t cut = Piece; cut < text.size(); cut += Piece) {
        text[cut - 1] = 'B';
        text[cut] = 'b';
        cuts.push_back(cut);
    }
    const TransposeOptions options = randomOptions(random);
    QCOMPARE(bytes(streamed(cutAt(text, cuts), options)), bytes(whole(text, options)));
}

void TextTransposerTest::finishStartsAfreshText()
{
    TextTransposer pass(TransposeOptions {});
    std::string out;
    pass.feed("Am F", out);
    pass.finish(out);
    // Had finish kept the F, this # would join it and give G. Instead the F has gone out as F#,
    // and the # here has no root and is dropped.
    pass.feed("#x", out);
    pass.finish(out);
    QCOMPARE(bytes(out), QByteArray("A#m F#x"));
}

QTEST_APPLESS_MAIN(TextTransposerTest)
#include "texttransposer_test.moc"

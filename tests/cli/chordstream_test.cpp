// Streaming in pieces gives exactly what one TransposeText call gives for the whole text,
// wherever the pieces are cut.
#include "chordstream.h"

#include <QtTest>

#include <algorithm>
#include <random>

using lirenza::TransposeOptions;
using lirenza::cli::ChordStream;

namespace {

// The length is passed along, so a NUL byte in the text does not cut the copy short.
QByteArray bytes(const std::string &text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// One stream takes the pieces in turn and appends to the same string. What "B" becomes depends on
// whether "b" follows, so finish is needed to settle a root at the very end.
std::string streamed(const std::vector<std::string_view> &pieces, const TransposeOptions &options)
{
    ChordStream stream(options);
    std::string out;
    for (const std::string_view piece : pieces)
        stream.feed(piece, out);
    stream.finish(out);
    return out;
}

// The cuts may come in any order and may repeat: {3, 1} on "abcd" gives "a", "bc", "d", and an
// equal pair gives an empty piece. A cut beyond the text's size would make substr throw. The
// pieces point into the text, which must outlive them.
std::vector<std::string_view> cutAt(std::string_view text, std::vector<std::size_t> cuts)
{
    std::sort(cuts.begin(), cuts.end());
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        pieces.push_back(text.substr(from, cut - from));
        from = cut;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// Semitones runs from 0 to 12, both ends included.
TransposeOptions randomOptions(std::mt19937 &random)
{
    TransposeOptions options;
    options.Up = random() % 2 == 0;
    options.Semitones = static_cast<int>(random() % 13);
    options.UseSharps = random() % 2 == 0;
    options.UseB = random() % 2 == 0;
    return options;
}

// Of the 33 bytes to draw from, 16 are capital roots and 6 are accidentals, so a root followed by
// an accidental is frequent even in short texts.
std::string randomText(std::mt19937 &random, std::size_t length)
{
    static const std::string Bytes = "ABCDEFGHABCDEFGH#b#b#bacdh/7 \r\n\x80\xE9";
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += Bytes[random() % Bytes.size()];
    return text;
}

} // namespace

class ChordStreamTest : public QObject
{
    Q_OBJECT

private slots:
    void cutsBetweenRootAndAccidental_data();
    void cutsBetweenRootAndAccidental();
    void everyCutOfShortTexts();
    void randomCutsOfRandomTexts();
    void largePiecesOfLargeText();
    void finishStartsAfreshText();
};

void ChordStreamTest::cutsBetweenRootAndAccidental_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QByteArray>("expected");

    // Up 1, sharps, B.
    QTest::newRow("flat in the next piece") << QStringList {"B", "b7"} << QByteArray("B7");
    // F# up 1 is G: had the F been written before the "#" came, the result would start with F#.
    QTest::newRow("sharp in the next piece") << QStringList {"Am F", "#m"} << QByteArray("A#m Gm");
    QTest::newRow("empty pieces between") << QStringList {"E", "", "", "b"} << QByteArray("E");
    QTest::newRow("root alone in a piece") << QStringList {"C", "D", "b", "#"} << QByteArray("C#D");
    QTest::newRow("root last of all") << QStringList {"Am", "C"} << QByteArray("A#mC#");
    // Cb up 1 is C. The second accidental neither moves the root further nor reaches the output.
    QTest::newRow("second accidental in the next piece")
        << QStringList {"Cb", "#"} << QByteArray("C");
    QTest::newRow("byte pieces") << QStringList {"H", "#", " ", "G", "b", "m"}
                                 << QByteArray("C# Gm");
}

void ChordStreamTest::cutsBetweenRootAndAccidental()
{
    QFETCH(QStringList, pieces);
    QFETCH(QByteArray, expected);

    std::vector<std::string> owned;
    for (const QString &piece : pieces)
        owned.push_back(piece.toStdString());
    // The views point into the strings, so they are made once the vector is full: a later
    // push_back could move the strings away.
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    QCOMPARE(bytes(streamed(views, TransposeOptions {})), expected);
}

void ChordStreamTest::everyCutOfShortTexts()
{
    const std::vector<std::string> texts {"C#m7/G#b Bb H#", "Abbey Hb\r\nE#", "bBbB#bH"};
    for (const std::string &text : texts) {
        const TransposeOptions options {false, 5, false, false};
        const std::string whole = lirenza::TransposeText(text, options);
        for (std::size_t first = 0; first <= text.size(); ++first) {
            // Starting at first lets both cuts fall together, and both may lie at 0 or at the end,
            // which gives empty pieces. The 7 bytes of the last text make 36 pairs.
            for (std::size_t second = first; second <= text.size(); ++second) {
                const auto pieces = cutAt(text, {first, second});
                QCOMPARE(bytes(streamed(pieces, options)), bytes(whole));
            }
        }
    }
}

void ChordStreamTest::randomCutsOfRandomTexts()
{
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = randomText(random, random() % 300);
        const TransposeOptions options = randomOptions(random);
        std::vector<std::size_t> cuts(random() % 12);
        for (std::size_t &cut : cuts)
            cut = text.empty() ? 0 : random() % (text.size() + 1);
        QCOMPARE(bytes(streamed(cutAt(text, cuts), options)),
                 bytes(lirenza::TransposeText(text, options)));
    }
}

void ChordStreamTest::largePiecesOfLargeText()
{
    // The sizes that lirenza-transpose reads, with a root and its accidental across each cut.
    std::mt19937 random(11);
    std::string text = randomText(random, 1 << 20);
    constexpr std::size_t Piece = 64 * 1024;
    std::vector<std::size_t> cuts;
    // 1 MiB holds 16 pieces of 64 KiB, so there are 15 cuts; the end of the text is none.
    for (std::size_t cut = Piece; cut < text.size(); cut += Piece) {
        text[cut - 1] = 'B';
        text[cut] = 'b';
        cuts.push_back(cut);
    }
    const TransposeOptions options = randomOptions(random);
    QCOMPARE(bytes(streamed(cutAt(text, cuts), options)),
             bytes(lirenza::TransposeText(text, options)));
}

void ChordStreamTest::finishStartsAfreshText()
{
    // The F that ends the first text must not wait for the "#" of the second: joined, they would
    // give "A#m Gx". F is written as F#, and the lone "#" is dropped.
    ChordStream stream(TransposeOptions {});
    std::string out;
    stream.feed("Am F", out);
    stream.finish(out);
    stream.feed("#x", out);
    stream.finish(out);
    QCOMPARE(bytes(out), QByteArray("A#m F#x"));
}

QTEST_APPLESS_MAIN(ChordStreamTest)
#include "chordstream_test.moc"

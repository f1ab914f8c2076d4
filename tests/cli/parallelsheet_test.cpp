// The chord sheet pass on two cores gives what one pass gives, for any reads: halves cut at line
// ends, lines and brackets held across reads, blocks across pieces, the spelling and key that
// the first chord decides late in a file, a new spelling for each file, and the same notes.
#include "parallelsheet.h"
#include "sheetmaker.h"
#include "testtext.h"

#include <QtTest>

#include <chrono>
#include <random>
#include <thread>

using lirenza::SheetOptions;
using lirenza::cli::ParallelSheet;
using lirenza::test::bytes;

namespace {

SheetOptions optionsFor(int up, bool byKey, bool sharps, const char *key = nullptr)
{
    SheetOptions options;
    options.Transpose.Semitones = up;
    options.Transpose.UseSharps = sharps;
    options.KeySpelling = byKey;
    options.Warn = true;
    if (key != nullptr) {
        options.ToKey = lirenza::ParseSheetKey(key, options.Key);
        options.Transpose.UseSharps = !options.Key.Flats;
    }
    return options;
}

// Each note as "line: text", after the output.
void appendNotes(std::string &out, std::vector<lirenza::SheetNote> notes)
{
    for (const lirenza::SheetNote &note : notes)
        out += "\n--- " + std::to_string(note.Line) + ": " + note.Text;
}

// What the single pass gives for each file, one after another, and then its notes.
std::string expectedFor(const std::vector<std::string> &files, const SheetOptions &options)
{
    std::string out;
    std::string notes;
    for (const std::string &file : files) {
        lirenza::SheetTransposer pass(options);
        pass.feed(file, out);
        pass.finish(out);
        appendNotes(notes, pass.takeNotes());
    }
    return out + notes;
}

// Feeds each file in reads of random sizes up to maxRead, finishing each file.
std::string parallelFor(const std::vector<std::string> &files, const SheetOptions &options,
                        std::size_t maxRead, std::size_t pieceSize, unsigned seed)
{
    std::mt19937 random(seed);
    ParallelSheet pass(options, pieceSize);
    std::string out;
    std::string notes;
    for (const std::string &file : files) {
        for (std::size_t at = 0; at < file.size();) {
            const std::size_t size = 1 + random() % maxRead;
            pass.feed(std::string_view(file).substr(at, size), out);
            appendNotes(notes, pass.takeNotes());
            at += size;
        }
        pass.finish(out);
        appendNotes(notes, pass.takeNotes());
    }
    return out + notes;
}

} // namespace

class ParallelSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesWhatOnePassGives_data();
    void givesWhatOnePassGives();
    void spellingDecidedLateHoldsForTheRest();
    void eachFileDecidesItsSpelling();
    void blocksAcrossPieces();
    void linesAndBracketsAcrossReads_data();
    void linesAndBracketsAcrossReads();
    void readsThatComeSlowly();
};

void ParallelSheetTest::givesWhatOnePassGives_data()
{
    QTest::addColumn<int>("maxRead");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("toKey");

    QTest::newRow("every read cut, short reads") << 40 << 1 << false << false;
    QTest::newRow("every read cut, reads of lines") << 5000 << 1 << false << false;
    QTest::newRow("every read cut, key spelling") << 300 << 1 << true << false;
    QTest::newRow("every read cut, to a key") << 300 << 1 << false << true;
    QTest::newRow("long reads, pieces of 32 KiB") << 300000 << 32 * 1024 << true << false;
}

// Random sheets, several files per pass.
void ParallelSheetTest::givesWhatOnePassGives()
{
    QFETCH(int, maxRead);
    QFETCH(int, pieceSize);
    QFETCH(bool, byKey);
    QFETCH(bool, toKey);

    static const char *const Keys[] = {"G", "Bb", "F#m", "Dm"};
    lirenza::test::SheetMaker maker(static_cast<unsigned>(maxRead));
    for (unsigned round = 0; round < 20; ++round) {
        const std::vector<std::string> files {maker.sheet(60), maker.sheet(300), maker.sheet(5)};
        const SheetOptions options =
            optionsFor(static_cast<int>(round % 12), byKey, (round & 1) != 0,
                       toKey ? Keys[round % 4] : nullptr);
        const std::string expected = expectedFor(files, options);
        const std::string actual = parallelFor(files, options, static_cast<std::size_t>(maxRead),
                                               static_cast<std::size_t>(pieceSize), round);
        QCOMPARE(bytes(actual), bytes(expected));
    }
}

// Reads go through one pass until the first chord decides the key; after that, both halves of
// every read are written in that key.
void ParallelSheetTest::spellingDecidedLateHoldsForTheRest()
{
    std::string file;
    for (int n = 0; n < 50; ++n)
        file += "All the bright lights\n";
    file += "[Dm]Night\n";
    for (int n = 0; n < 200; ++n)
        file += "E  A#  D#\r\nWords [A#] and more\n";
    const SheetOptions options = optionsFor(0, true, true);
    const std::string expected = expectedFor({file}, options);
    QVERIFY(expected.find("E  Bb  Eb\r\nWords [Bb]") != std::string::npos);
    for (const std::size_t read : {7u, 64u, 1000u})
        QCOMPARE(bytes(parallelFor({file}, options, read, 1, 1)), bytes(expected));
}

void ParallelSheetTest::eachFileDecidesItsSpelling()
{
    const std::string flatKey = "F\n" + std::string(2000, 'x') + "\nC#  C#\n[C#]\n";
    const std::string sharpKey = "E\n" + std::string(2000, 'x') + "\nDb  Db\n[Db]\n";
    const SheetOptions options = optionsFor(0, true, true);
    const std::string actual = parallelFor({flatKey, sharpKey, flatKey}, options, 900, 1, 2);
    QCOMPARE(bytes(actual), bytes(expectedFor({flatKey, sharpKey, flatKey}, options)));
    QVERIFY(actual.find("Db  Db\n[Db]\nE\n") != std::string::npos);
    QVERIFY(actual.find("C#  C#\n[C#]\nF\n") != std::string::npos);
}

// A block that opens in one piece and ends pieces later: the pieces inside it stay as they are,
// and the lines after it move, counted right for notes.
void ParallelSheetTest::blocksAcrossPieces()
{
    std::string file = "C\n";
    for (int n = 0; n < 20; ++n) {
        file += "{sot}\n";
        for (int line = 0; line < 40 + n; ++line)
            file += "[C] x C  F  la\nE|---0---|\n";
        file += "{eot}\n";
        for (int line = 0; line < 30; ++line)
            file += "[C] C  F  la\nC  F  la\n";
    }
    const SheetOptions options = optionsFor(2, false, true);
    const std::string expected = expectedFor({file}, options);
    QVERIFY(expected.find("[C] x C  F  la\n") != std::string::npos);
    QVERIFY(expected.find("\n--- ") != std::string::npos);
    for (const std::size_t read : {50u, 333u, 4096u, 70000u})
        QCOMPARE(bytes(parallelFor({file}, options, read, 1, 4)), bytes(expected));
}

void ParallelSheetTest::linesAndBracketsAcrossReads_data()
{
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("a line of a megabyte with bracket chords")
        << QByteArray("la [Am] ").repeated(128 * 1024);
    QTest::newRow("open brackets") << QByteArray("[Am").repeated(300000);
    QTest::newRow("chord lines, CR LF") << QByteArray("Am  F  C  G\r\n").repeated(50000);
    QTest::newRow("line ends only") << QByteArray("\n").repeated(100000);
    QTest::newRow("no line end") << QByteArray("Am ").repeated(1000);
}

// Reads cut by the line ends of a long line around it, and a read that ends right at its cut.
void ParallelSheetTest::linesAndBracketsAcrossReads()
{
    QFETCH(QByteArray, line);
    const std::string file = "G\n"
        + std::string(line.constData(), static_cast<std::size_t>(line.size())) + "\n[C]\n"
        + std::string(line.constData(), static_cast<std::size_t>(line.size()));
    const SheetOptions options = optionsFor(2, false, true);
    const std::string expected = expectedFor({file}, options);
    for (const std::size_t read : {100u, 4099u, 70000u, 1000000u})
        QCOMPARE(bytes(parallelFor({file}, options, read, 1, 3)), bytes(expected));

    ParallelSheet pass(options, 1);
    std::string out;
    pass.feed("Am\nF\n", out);
    pass.feed(file, out);
    pass.finish(out);
    QCOMPARE(bytes(out), bytes(lirenza::TransposeSheet("Am\nF\n" + file, options)));
}

// Reads from a slow pipe: the worker stops spinning and sleeps before each read, and is woken
// for it; the calling thread sleeps whenever the worker's last piece is not yet written. Every
// read is handed over whole, in the right order.
void ParallelSheetTest::readsThatComeSlowly()
{
    lirenza::test::SheetMaker maker(4000);
    const std::string file = maker.sheet(3000);
    const SheetOptions options = optionsFor(5, true, false);
    const std::string expected = expectedFor({file}, options);

    ParallelSheet pass(options, 64);
    std::string out;
    std::string notes;
    for (std::size_t at = 0; at < file.size(); at += 4000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        pass.feed(std::string_view(file).substr(at, 4000), out);
        appendNotes(notes, pass.takeNotes());
    }
    pass.finish(out);
    appendNotes(notes, pass.takeNotes());
    QCOMPARE(bytes(out + notes), bytes(expected));
}

QTEST_APPLESS_MAIN(ParallelSheetTest)
#include "parallelsheet_test.moc"

// The chord sheet pass on two cores gives what one pass gives, for any reads: halves cut at line
// ends, lines and brackets held across reads, the spelling that key spelling decides late in a
// file, and a new spelling for each file.
#include "parallelsheet.h"
#include "sheetmaker.h"
#include "testtext.h"

#include <QtTest>

#include <random>

using lirenza::SheetOptions;
using lirenza::cli::ParallelSheet;
using lirenza::test::bytes;

namespace {

SheetOptions optionsFor(int up, bool byKey, bool sharps)
{
    SheetOptions options;
    options.Transpose.Semitones = up;
    options.Transpose.UseSharps = sharps;
    options.KeySpelling = byKey;
    return options;
}

// What the single pass gives for each file, one after another.
std::string expectedFor(const std::vector<std::string> &files, const SheetOptions &options)
{
    std::string out;
    for (const std::string &file : files)
        out += lirenza::TransposeSheet(file, options);
    return out;
}

// Feeds each file in reads of random sizes up to maxRead, finishing each file.
std::string parallelFor(const std::vector<std::string> &files, const SheetOptions &options,
                        std::size_t maxRead, std::size_t pieceSize, unsigned seed)
{
    std::mt19937 random(seed);
    ParallelSheet pass(options, pieceSize);
    std::string out;
    for (const std::string &file : files) {
        for (std::size_t at = 0; at < file.size();) {
            const std::size_t size = 1 + random() % maxRead;
            pass.feed(std::string_view(file).substr(at, size), out);
            at += size;
        }
        pass.finish(out);
    }
    return out;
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
    void linesAndBracketsAcrossReads_data();
    void linesAndBracketsAcrossReads();
};

void ParallelSheetTest::givesWhatOnePassGives_data()
{
    QTest::addColumn<int>("maxRead");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<bool>("byKey");

    QTest::newRow("every read cut, short reads") << 40 << 1 << false;
    QTest::newRow("every read cut, reads of lines") << 5000 << 1 << false;
    QTest::newRow("every read cut, key spelling") << 300 << 1 << true;
    QTest::newRow("long reads, pieces of 32 KiB") << 300000 << 32 * 1024 << true;
}

// Random sheets, several files per pass.
void ParallelSheetTest::givesWhatOnePassGives()
{
    QFETCH(int, maxRead);
    QFETCH(int, pieceSize);
    QFETCH(bool, byKey);

    lirenza::test::SheetMaker maker(static_cast<unsigned>(maxRead));
    for (unsigned round = 0; round < 20; ++round) {
        const std::vector<std::string> files {maker.sheet(60), maker.sheet(300), maker.sheet(5)};
        const SheetOptions options =
            optionsFor(static_cast<int>(round % 12), byKey, (round & 1) != 0);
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

QTEST_APPLESS_MAIN(ParallelSheetTest)
#include "parallelsheet_test.moc"

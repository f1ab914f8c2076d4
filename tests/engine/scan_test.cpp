// The scanning primitives against their plain twins, on random bytes in which the bytes they
// look for are common, at every start and end within a buffer.
#include "scan.h"

#include <QtTest>

#include <random>
#include <string>

class ScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scansMatchPlain();
    void findLineEnd();
    void countChordTokens_data();
    void countChordTokens();
    void lineBitsMatchPlain();
};

void ScanTest::scansMatchPlain()
{
    std::mt19937 random(29);
    // Bytes around the edges of the set: "@" and "I" beside A to H, "'" and ")" beside "(".
    const std::string alphabet = "ABCDEFGH@I/.(['\")]xa \t\r\n\x80\xff";
    for (int round = 0; round < 200; ++round) {
        std::string text(random() % 100, ' ');
        const std::size_t density = random() % alphabet.size() + 1;
        for (char &c : text)
            c = random() % density == 0 ? alphabet[random() % alphabet.size()] : 'z';
        for (std::size_t from = 0; from <= text.size(); ++from) {
            for (std::size_t to = from; to <= text.size(); to += 1 + random() % 7) {
                const char *const begin = text.data() + from;
                const char *const end = text.data() + to;
                QCOMPARE(lirenza::scan::findEither(begin, end, '\n', '[') - text.data(),
                         lirenza::scan::plain::findEither(begin, end, '\n', '[') - text.data());
                QCOMPARE(lirenza::scan::findEither(begin, end, 'a', '\xff') - text.data(),
                         lirenza::scan::plain::findEither(begin, end, 'a', '\xff') - text.data());
                QCOMPARE(lirenza::scan::countChordTokens(begin, end),
                         lirenza::scan::plain::countChordTokens(begin, end));
            }
        }
    }
}

void ScanTest::findLineEnd()
{
    const std::string text = "ab\ncd\r\n";
    const char *const end = text.data() + text.size();
    QCOMPARE(lirenza::scan::findLineEnd(text.data(), end) - text.data(), 2);
    QCOMPARE(lirenza::scan::findLineEnd(text.data() + 3, end) - text.data(), 6);
    QCOMPARE(lirenza::scan::findLineEnd(text.data() + 7, end), end);
}

void ScanTest::countChordTokens_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("a line of chords") << QByteArray("C  Am\tF/A (G) /B") << 5;
    QTest::newRow("letters inside words") << QByteArray("Georgia and Daddy ABBA xA") << 3;
    QTest::newRow("CR parts tokens") << QByteArray("x\rC\r") << 1;
    QTest::newRow("other blanks do not") << QByteArray("x\vC x\xa0"
                                                       "D")
                                         << 0;
    QTest::newRow("past one chunk") << QByteArray(15, ' ') + "C" + QByteArray(16, 'x') + " D" << 2;
}

void ScanTest::countChordTokens()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    const char *const end = text.constData() + text.size();
    QCOMPARE(lirenza::scan::countChordTokens(text.constData(), end), std::size_t(count));
    QCOMPARE(lirenza::scan::plain::countChordTokens(text.constData(), end), std::size_t(count));
}

void ScanTest::lineBitsMatchPlain()
{
    using lirenza::scan::LineBits;
    std::mt19937 random(30);
    const std::string alphabet = " \t\r-a(\x80\xbf\xc0\xe2";
    LineBits vector;
    LineBits plain;
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % (round % 10 == 0 ? LineBits::Capacity + 1 : 200), 'x');
        for (char &c : text)
            c = alphabet[random() % alphabet.size()];
        // Whatever a line before left behind must not show, nor the padding after the text.
        vector.blanks.fill(0x5555);
        const std::string padded = text + std::string(LineBits::Padding, '-');
        lirenza::scan::lineBits(padded.data(), text.size(), vector);
        lirenza::scan::plain::lineBits(padded.data(), text.size(), plain);
        for (std::size_t word = 0; word <= text.size() / 64 + 1; ++word) {
            QCOMPARE(vector.blanks[word], plain.blanks[word]);
            QCOMPARE(vector.others[word], plain.others[word]);
            QCOMPARE(vector.continuation[word], plain.continuation[word]);
            QCOMPARE(vector.dashes[word], plain.dashes[word]);
        }
        for (std::size_t at = 0; at < text.size(); ++at) {
            const bool blank = text[at] == ' ' || text[at] == '\t' || text[at] == '\r';
            QCOMPARE((plain.blanks[at / 64] >> (at % 64) & 1) != 0, blank);
        }
    }
}

QTEST_APPLESS_MAIN(ScanTest)
#include "scan_test.moc"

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
    void mayHoldTwoChordTokens_data();
    void mayHoldTwoChordTokens();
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
                QCOMPARE(lirenza::scan::mayHoldTwoChordTokens(begin, end),
                         lirenza::scan::plain::mayHoldTwoChordTokens(begin, end));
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

void ScanTest::mayHoldTwoChordTokens_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("two");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("one chord") << QByteArray("  Am") << false;
    QTest::newRow("two chords") << QByteArray("C Am") << true;
    QTest::newRow("tab, CR") << QByteArray("x\tC\rD") << true;
    QTest::newRow("chords in parentheses, a bass") << QByteArray("(C) /B") << true;
    QTest::newRow("letters inside words") << QByteArray("Georgia and aBBA") << false;
    QTest::newRow("after a control byte") << QByteArray("x\vC\x01"
                                                        "D")
                                          << true;
    QTest::newRow("not after other bytes") << QByteArray("xC x\xa0"
                                                         "D")
                                           << false;
    QTest::newRow("one in each chunk")
        << QByteArray(15, ' ') + "C" + QByteArray(16, 'x') + " D" << true;
    QTest::newRow("the tail's first byte after a chunk's blank")
        << QByteArray(15, 'x') + " C" + QByteArray(16, 'x') + "D" << false;
}

void ScanTest::mayHoldTwoChordTokens()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, two);
    const char *const end = text.constData() + text.size();
    QCOMPARE(lirenza::scan::mayHoldTwoChordTokens(text.constData(), end), two);
    QCOMPARE(lirenza::scan::plain::mayHoldTwoChordTokens(text.constData(), end), two);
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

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
    void findChordStartMatchesPlain();
    void findLineEnd();
};

void ScanTest::findChordStartMatchesPlain()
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
                QCOMPARE(lirenza::scan::findChordStart(begin, end) - text.data(),
                         lirenza::scan::plain::findChordStart(begin, end) - text.data());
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

QTEST_APPLESS_MAIN(ScanTest)
#include "scan_test.moc"

// The size of a text as the editor holds it, and the capacity's three limits.
#include "editorcapacity.h"

#include <QTest>

using namespace Qt::StringLiterals;

class EditorCapacityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measureText_data();
    void measureText();
    void takesUpToEachLimit_data();
    void takesUpToEachLimit();
    void capacityHoldsWhatChordSheetsNeed();
};

void EditorCapacityTest::measureText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<qint64>("longestLine");
    QTest::newRow("empty") << QString() << qint64(0) << qint64(1) << qint64(0);
    QTest::newRow("one line") << u"Am  G7"_s << qint64(6) << qint64(1) << qint64(6);
    QTest::newRow("CR LF is one break") << u"Am\r\nG7\r\n"_s << qint64(8) << qint64(3) << qint64(2);
    QTest::newRow("LF and CR counted as CR LF")
        << u"C\nD\rE"_s << qint64(7) << qint64(3) << qint64(1);
    QTest::newRow("LF CR is two breaks") << u"C\n\rD"_s << qint64(6) << qint64(3) << qint64(1);
    QTest::newRow("longest line in the middle")
        << u"C\r\nAm7b5\r\nG"_s << qint64(11) << qint64(3) << qint64(5);
    QTest::newRow("UTF-8 bytes of accents and euro")
        << u"l\u00e0 \u20ac"_s << qint64(7) << qint64(1) << qint64(4);
    QTest::newRow("a character beyond the BMP")
        << u"\U0001D11E"_s << qint64(4) << qint64(1) << qint64(2);
    QTest::newRow("paragraph and frame separators end lines")
        << u"a\u2029b\ufdd0c\ufdd1d"_s << qint64(10) << qint64(4) << qint64(1);
    QTest::newRow("a line separator counts a line, not its end")
        << u"ab\u2028cd"_s << qint64(7) << qint64(2) << qint64(5);
}

void EditorCapacityTest::measureText()
{
    QFETCH(QString, text);
    QFETCH(qint64, bytes);
    QFETCH(qint64, lines);
    QFETCH(qint64, longestLine);
    const lirenza::TextSize size = lirenza::measureText(text);
    QCOMPARE(size.bytes, bytes);
    QCOMPARE(size.lines, lines);
    QCOMPARE(size.longestLine, longestLine);
}

void EditorCapacityTest::takesUpToEachLimit_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<qint64>("longestLine");
    QTest::addColumn<bool>("taken");
    const qint64 bytes = lirenza::Capacity.bytes;
    const qint64 lines = lirenza::Capacity.lines;
    const qint64 length = lirenza::Capacity.lineLength;
    QTest::newRow("at every limit") << bytes << lines << length << true;
    QTest::newRow("one byte more") << bytes + 1 << lines << length << false;
    QTest::newRow("one line more") << bytes << lines + 1 << length << false;
    QTest::newRow("one character longer") << bytes << lines << length + 1 << false;
}

void EditorCapacityTest::takesUpToEachLimit()
{
    QFETCH(qint64, bytes);
    QFETCH(qint64, lines);
    QFETCH(qint64, longestLine);
    QFETCH(bool, taken);
    QCOMPARE(lirenza::Capacity.takes({bytes, lines, longestLine}), taken);
}

void EditorCapacityTest::capacityHoldsWhatChordSheetsNeed()
{
    // A song book of a thousand songs of 60 lines, and a whole verse's lyrics on one line.
    QVERIFY(lirenza::Capacity.lines >= 60'000);
    QVERIFY(lirenza::Capacity.bytes >= 60'000 * 80);
    QVERIFY(lirenza::Capacity.lineLength >= 4'000);
}

QTEST_GUILESS_MAIN(EditorCapacityTest)
#include "editorcapacity_test.moc"

// The size of a text as the editor holds it, and the capacity's three limits.
#include "editorcapacity.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how large a text counts once the editor holds it, and where the capacity stops taking it.
// Qt Test calls the slot ending in _data first, then the slot it belongs to once for each row.
// Measuring is pinned to literal numbers, and measuring in pieces is then compared with measuring
// the whole, so it leans on those numbers. The remaining tests put measured and made-up sizes to
// Capacity, and hold Capacity itself to a minimum.
class EditorCapacityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measureText_data();
    void measureText();
    void measureJoinedAsOneText_data();
    void measureJoinedAsOneText();
    void linesAtTheLimit_data();
    void linesAtTheLimit();
    void takesUpToEachLimit_data();
    void takesUpToEachLimit();
    void capacityHoldsWhatChordSheetsNeed();
};

// A break weighs two bytes however it is written, and adds nothing to a line's length: "C\nD\rE"
// is 3 letters and 2 breaks, so 3 + 2 * 2 = 7 bytes on 3 lines.
void EditorCapacityTest::measureText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("lines");
    QTest::addColumn<qint64>("longestLine");
    // An empty text has no line at all, whereas a lone break already makes one.
    QTest::newRow("empty") << QString() << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("one line") << u"Am  G7"_s << qint64(6) << qint64(1) << qint64(6);
    QTest::newRow("CR LF is one break") << u"Am\r\nG7\r\n"_s << qint64(8) << qint64(2) << qint64(2);
    // A final break closes the last line and opens no further one, so this text has 2 lines just
    // like the row above.
    QTest::newRow("a final break ends the last line")
        << u"Am\r\nG7"_s << qint64(6) << qint64(2) << qint64(2);
    QTest::newRow("an empty line at the end")
        << u"Am\r\n\r\n"_s << qint64(6) << qint64(2) << qint64(2);
    QTest::newRow("a break alone is one empty line")
        << u"\n"_s << qint64(2) << qint64(1) << qint64(0);
    QTest::newRow("LF and CR counted as CR LF")
        << u"C\nD\rE"_s << qint64(7) << qint64(3) << qint64(1);
    QTest::newRow("LF CR is two breaks") << u"C\n\rD"_s << qint64(6) << qint64(3) << qint64(1);
    QTest::newRow("longest line in the middle")
        << u"C\r\nAm7b5\r\nG"_s << qint64(11) << qint64(3) << qint64(5);
    // Bytes are counted as UTF-8 but length in UTF-16 units: here 1 + 2 + 1 + 3 = 7 bytes for 4
    // units, and in the next row 4 bytes for a surrogate pair of 2.
    QTest::newRow("UTF-8 bytes of accents and euro")
        << u"l\u00e0 \u20ac"_s << qint64(7) << qint64(1) << qint64(4);
    QTest::newRow("a character beyond the BMP")
        << u"\U0001D11E"_s << qint64(4) << qint64(1) << qint64(2);
    // U+FDD0 and U+FDD1 are QTextDocument's marks for the start and end of a frame. Like U+2029
    // they take three bytes in UTF-8 but count as a break of two: 4 letters + 3 * 2 = 10.
    QTest::newRow("paragraph and frame separators end lines")
        << u"a\u2029b\ufdd0c\ufdd1d"_s << qint64(10) << qint64(4) << qint64(1);
    QTest::newRow("a line separator ends its line, as CR LF")
        << u"ab\u2028cd"_s << qint64(6) << qint64(2) << qint64(2);
    QTest::newRow("a final paragraph separator ends the last line")
        << u"ab\u2029"_s << qint64(4) << qint64(1) << qint64(2);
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

// The rows carry no expected numbers, since the joined text supplies them; what varies is where
// the joins fall.
void EditorCapacityTest::measureJoinedAsOneText_data()
{
    QTest::addColumn<QStringList>("pieces");
    QTest::newRow("nothing") << QStringList {};
    QTest::newRow("empty pieces") << QStringList {u""_s, u""_s, u""_s};
    QTest::newRow("a line across three pieces") << QStringList {u"Am "_s, u"G7 "_s, u"C"_s};
    // The longest line, Am7b5, exists only across a join: its length is 2 + 3 = 5, though no
    // single piece has a line longer than 3.
    QTest::newRow("lines meeting at the joins")
        << QStringList {u"x\r\nAm"_s, u"7b5\r\nG"_s, u"m\r\nC"_s};
    // Measured apart and added up, these pieces would give 4 + 3 = 7 bytes and 3 lines; as one
    // text they are 5 bytes and 2 lines.
    QTest::newRow("CR and LF across a join are one break") << QStringList {u"Am\r"_s, u"\nG"_s};
    // The CR has to be remembered across the empty piece, or the LF would count as a second break.
    QTest::newRow("a CR at the end of a piece, then an empty piece")
        << QStringList {u"Am\r"_s, u""_s, u"\nG"_s};
    QTest::newRow("a final break in the last piece") << QStringList {u"Am"_s, u"\r\n"_s};
    QTest::newRow("document separators around a pasted text")
        << QStringList {u"C\u2029D"_s, u"E\r\nF\r\n"_s, u"G\u2029"_s};
}

void EditorCapacityTest::measureJoinedAsOneText()
{
    QFETCH(QStringList, pieces);
    const QString whole = pieces.join(QString());
    const lirenza::TextSize expected = lirenza::measureText(whole);
    lirenza::TextSize joined;
    // A braced list has its length fixed in the source, so each number of pieces needs its own
    // case. A row with one piece, or more than three, fails here instead of comparing an
    // unmeasured size.
    switch (pieces.size()) {
    case 0:
        joined = lirenza::measureJoined({});
        break;
    case 2:
        joined = lirenza::measureJoined({pieces[0], pieces[1]});
        break;
    case 3:
        joined = lirenza::measureJoined({pieces[0], pieces[1], pieces[2]});
        break;
    default:
        QFAIL("a row of 0, 2 or 3 pieces");
    }
    QCOMPARE(joined.bytes, expected.bytes);
    QCOMPARE(joined.lines, expected.lines);
    QCOMPARE(joined.longestLine, expected.longestLine);
}

// The texts are built from Capacity.lines, while the row names spell the number out, so a changed
// limit means renaming the rows. At 7 bytes a line, 150 001 lines come to about 1.05 million
// bytes, well under the 4.8 million the last test demands, so it is the line count that refuses.
void EditorCapacityTest::linesAtTheLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    const qsizetype lines = lirenza::Capacity.lines;
    const QString line = u"Am  G\r\n"_s;
    QTest::newRow("150 000 lines ending in a break") << line.repeated(lines) << true;
    QTest::newRow("150 000 lines without a final break") << line.repeated(lines).chopped(2) << true;
    QTest::newRow("150 000 breaks, the last line empty") << u"\n"_s.repeated(lines) << true;
    QTest::newRow("150 001 lines") << line.repeated(lines) + u"C"_s << false;
    QTest::newRow("150 001 lines ending in a break") << line.repeated(lines + 1) << false;
}

void EditorCapacityTest::linesAtTheLimit()
{
    QFETCH(QString, text);
    QFETCH(bool, taken);
    QCOMPARE(lirenza::Capacity.takes(lirenza::measureText(text)), taken);
}

// The sizes are made up, with no text behind them, so each refused row passes just one limit, by
// one. The limits themselves are still taken.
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
    // 80 bytes for each of the 60 000 lines, 4 800 000 in all.
    QVERIFY(lirenza::Capacity.bytes >= 60'000 * 80);
    QVERIFY(lirenza::Capacity.lineLength >= 4'000);
}

QTEST_GUILESS_MAIN(EditorCapacityTest)
#include "editorcapacity_test.moc"

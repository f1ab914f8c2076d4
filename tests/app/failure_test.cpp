// The rule by which a failure's message gets its full stop.
#include "failure.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Holds lirenza::withFullStop() to a table of messages, each beside the text it must become.
// fullStopRule_data() supplies the rows and fullStopRule() runs once for each. A full stop is
// added after a letter, a digit, a slash or a quote; a message ending in a closing bracket, a
// hyphen or a full stop stays as it is, and so does an empty one.
class FailureTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullStopRule_data();
    void fullStopRule();
};

void FailureTest::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter")
        << u"Cannot open file /tmp/a.txt"_s << u"Cannot open file /tmp/a.txt."_s;
    QTest::newRow("ends in a digit") << u"/tmp/song2"_s << u"/tmp/song2."_s;
    QTest::newRow("ends in a bracket")
        << u"Cannot open file /tmp/a (1)"_s << u"Cannot open file /tmp/a (1)"_s;
    QTest::newRow("ends in a full stop") << u"Done."_s << u"Done."_s;
    QTest::newRow("ends in a slash") << u"/tmp/dir/"_s << u"/tmp/dir/."_s;
    QTest::newRow("ends in a quote")
        << u"'' is not a valid integer value"_s << u"'' is not a valid integer value."_s;
    QTest::newRow("ends in a hyphen") << u"a-"_s << u"a-"_s;
    QTest::newRow("empty") << QString() << QString();
}

void FailureTest::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(lirenza::withFullStop(message), shown);
}

QTEST_GUILESS_MAIN(FailureTest)
#include "failure_test.moc"

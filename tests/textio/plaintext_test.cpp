// The program's text where it meets files, the editor's document and the engine.
#include "plaintext.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks the conversions a text goes through: line breaks made uniform as CR LF, the editor's
// document with its own separators, and the engine's UTF-8. Breaks are tested on bytes for
// normaliseLineBreaks and on QString for the document's two directions. Those two are tested apart
// because they do not mirror each other, while the engine's pair is tested as a round trip.
class PlainTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normaliseLineBreaks_data();
    void normaliseLineBreaks();
    void documentText_data();
    void documentText();
    void textFromDocument_data();
    void textFromDocument();
    void engineBytes_data();
    void engineBytes();
};

// Breaks are read from left to right, and a CR takes an LF directly after it into the same break.
// So "\n\r\n\r" is LF, CR LF, CR: three breaks, not four or two.
void PlainTextTest::normaliseLineBreaks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("normalised");
    QTest::newRow("CR, LF and CR LF, four lines") << "a\rb\nc\r\nd"_ba
                                                  << "a\r\nb\r\nc\r\nd"_ba;
    QTest::newRow("LF CR is two breaks") << "x\n\ry"_ba
                                         << "x\r\n\r\ny"_ba;
    QTest::newRow("LF only") << "Am\nG\n"_ba
                             << "Am\r\nG\r\n"_ba;
    QTest::newRow("CR LF kept") << "Am\r\nG"_ba
                                << "Am\r\nG"_ba;
    QTest::newRow("lone CR at the end") << "G\r"_ba
                                        << "G\r\n"_ba;
    // The first CR stands alone and the second pairs with the LF, which leaves an empty line
    // between a and b.
    QTest::newRow("CR CR LF") << "a\r\r\nb"_ba
                              << "a\r\n\r\nb"_ba;
    QTest::newRow("no final break added") << "C G"_ba
                                          << "C G"_ba;
    QTest::newRow("empty") << ""_ba
                           << ""_ba;
    QTest::newRow("breaks only") << "\n\r\n\r"_ba
                                 << "\r\n\r\n\r\n"_ba;
}

void PlainTextTest::normaliseLineBreaks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, normalised);
    const std::string result = lirenza::normaliseLineBreaks(bytes.toStdString());
    QCOMPARE(QByteArray::fromStdString(result), normalised);
    // A second pass must change nothing, so text that is already normalised can go through again
    // without its breaks doubling.
    QCOMPARE(lirenza::normaliseLineBreaks(result), result);
}

void PlainTextTest::documentText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("document");
    QTest::newRow("CR LF") << u"Am\r\nG"_s << u"Am\u2029G"_s;
    QTest::newRow("lone CR and lone LF") << u"a\rb\nc"_s << u"a\u2029b\u2029c"_s;
    QTest::newRow("LF CR is two breaks") << u"x\n\ry"_s << u"x\u2029\u2029y"_s;
    QTest::newRow("final break kept") << u"C\r\n"_s << u"C\u2029"_s;
    // U+2028 passes into the document unchanged, yet textFromDocument turns it into CR LF, so such
    // a text does not come back as it went in.
    QTest::newRow("line separator stays in its line") << u"a\u2028b"_s << u"a\u2028b"_s;
    QTest::newRow("no break") << u"C  G7"_s << u"C  G7"_s;
}

void PlainTextTest::documentText()
{
    QFETCH(QString, text);
    QFETCH(QString, document);
    QCOMPARE(lirenza::documentText(text), document);
}

void PlainTextTest::textFromDocument_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("text");
    QTest::newRow("paragraph separator") << u"Am\u2029G"_s << u"Am\r\nG"_s;
    QTest::newRow("line separator") << u"Am\u2028G"_s << u"Am\r\nG"_s;
    // Each separator is a break of its own, even side by side: a, an empty line, b, and the final
    // break kept.
    QTest::newRow("both, and an empty line") << u"a\u2029\u2028b\u2029"_s << u"a\r\n\r\nb\r\n"_s;
    // QTextDocument::toPlainText would make this an ordinary space; here the character has to
    // survive.
    QTest::newRow("no-break space kept") << u"C\u00a0G"_s << u"C\u00a0G"_s;
    QTest::newRow("empty") << QString() << QString();
}

void PlainTextTest::textFromDocument()
{
    QFETCH(QString, document);
    QFETCH(QString, text);
    QCOMPARE(lirenza::textFromDocument(document), text);
}

void PlainTextTest::engineBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << u"C#m7/G#"_s << "C#m7/G#"_ba;
    QTest::newRow("accents and euro") << u"l\u00e0 \u20ac"_s << "l\xc3\xa0 \xe2\x82\xac"_ba;
    // The surrogate pair becomes one sequence of four bytes, not two of three.
    QTest::newRow("outside the basic plane") << u"\U0001D11E"_s << "\xf0\x9d\x84\x9e"_ba;
    QTest::newRow("CR LF") << u"C\r\nG"_s << "C\r\nG"_ba;
}

// The engine gets UTF-8 and gives back what it got where it changes nothing.
void PlainTextTest::engineBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::string engine = lirenza::engineBytes(text);
    QCOMPARE(QByteArray::fromStdString(engine), bytes);
    // The way back starts from the engine's bytes just made, so a loss in either direction shows
    // against the original text.
    QCOMPARE(lirenza::textFromEngine(engine), text);
}

QTEST_GUILESS_MAIN(PlainTextTest)
#include "plaintext_test.moc"

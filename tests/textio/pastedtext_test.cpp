// Text put into the editor: cut at its first NUL and held, together with the text around it,
// to the editor's capacity.
#include "pastedtext.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 12 bytes, 3 lines, lines of 4 characters.
constexpr lirenza::EditorCapacity Small {12, 3, 4};

} // namespace

class PastedTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertedText_data();
    void insertedText();
    void pasteIsAnInsertionIntoNothing_data();
    void pasteIsAnInsertionIntoNothing();
    void aHugeTextIsRefusedAtOnce();
    void aByteCountRefusesOnlyWhatDecodingWouldRefuse_data();
    void aByteCountRefusesOnlyWhatDecodingWouldRefuse();
};

void PastedTextTest::insertedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("taken");
    const QString refused = u"refused"_s;
    // The editor's document separates its lines by U+2029.
    QTest::newRow("into an empty editor")
        << u"Am7\r\nG"_s << QString() << QString() << u"Am7\r\nG"_s;
    QTest::newRow("filling every limit")
        << u"7\r\nG\r\nC"_s << u"Am"_s << u"#m7"_s << u"7\r\nG\r\nC"_s;
    QTest::newRow("a byte more with the text around it")
        << u"GG"_s << u"Am7\u2029G"_s << u"\u2029Cm7"_s << refused;
    QTest::newRow("a line more with the text around it")
        << u"\r\nD"_s << u"A\u2029B"_s << u"\u2029C"_s << refused;
    QTest::newRow("a line made too long where it joins")
        << u"Cm"_s << u"Am\u2029Gm"_s << u"7\u2029C"_s << refused;
    QTest::newRow("joined within the longest line")
        << u"m"_s << u"A\u2029G"_s << u"7\u2029C"_s << u"m"_s;
    QTest::newRow("a final break ends the third line")
        << u"C\r\n"_s << u"A\u2029B\u2029"_s << QString() << u"C\r\n"_s;
    QTest::newRow("cut at NUL, then held with the text around it")
        << u"G\0Gm7b5"_s << u"Am7"_s << QString() << u"G"_s;
    QTest::newRow("a NUL does not save a text of too many bytes")
        << u"G\0GGGGGGGGGGGG"_s << QString() << QString() << refused;
    QTest::newRow("an empty text") << QString() << u"Am"_s << QString() << QString();
}

void PastedTextTest::insertedText()
{
    QFETCH(QString, text);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, taken);
    const lirenza::PastedText result = lirenza::insertedText(text, before, after, Small);
    const bool refused = taken == u"refused"_s;
    QCOMPARE(result.error, refused ? u"Text exceeds memo capacity"_s : QString());
    QCOMPARE(result.text, refused ? QString() : taken);
}

void PastedTextTest::pasteIsAnInsertionIntoNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("taken") << u"Am\r\nG"_s;
    QTest::newRow("three lines and a final break") << u"A\r\nB\r\nC\r\n"_s;
    QTest::newRow("four lines") << u"A\r\nB\r\nC\r\nD"_s;
    QTest::newRow("cut at NUL") << u"Am\0Gm7b5"_s;
}

void PastedTextTest::pasteIsAnInsertionIntoNothing()
{
    QFETCH(QString, clipboard);
    const lirenza::PastedText pasted = lirenza::pastedText(clipboard, Small);
    const lirenza::PastedText inserted = lirenza::insertedText(clipboard, {}, {}, Small);
    QCOMPARE(pasted.text, inserted.text);
    QCOMPARE(pasted.error, inserted.error);
}

void PastedTextTest::aHugeTextIsRefusedAtOnce()
{
    // More characters than the capacity has bytes cannot fit, whatever they are.
    const QString huge(lirenza::Capacity.bytes + 1, u'\0');
    QCOMPARE(lirenza::insertedText(huge, {}, {}).error, u"Text exceeds memo capacity"_s);
}

void PastedTextTest::aByteCountRefusesOnlyWhatDecodingWouldRefuse_data()
{
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QByteArray>("around"); // before the units, and after them
    // The texts that shrink most when decoded and measured: paragraph separators, three bytes
    // that count as two, with a byte order mark and a final NUL that decoding drops.
    QTest::newRow("paragraph separators with a mark and a NUL")
        << QByteArray("\xE2\x80\xA9") << QByteArray("\xEF\xBB\xBF");
    QTest::newRow("ASCII") << QByteArray("G") << QByteArray();
    QTest::newRow("CR LF") << QByteArray("\r\n") << QByteArray();
    QTest::newRow("bytes that are not UTF-8") << QByteArray("\xFF") << QByteArray();
}

void PastedTextTest::aByteCountRefusesOnlyWhatDecodingWouldRefuse()
{
    QFETCH(QByteArray, unit);
    QFETCH(QByteArray, around);
    // Lines are not what is tested here.
    constexpr lirenza::EditorCapacity capacity {60, 1000, 1000};
    bool someTakenNearTheBound = false;
    for (qsizetype count = 1; count < 60; ++count) {
        QByteArray bytes = around + unit.repeated(count);
        if (!around.isEmpty())
            bytes += '\0';
        const bool exceeds = bytes.size() > lirenza::utf8ByteLimit(capacity);
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        const bool refused =
            !lirenza::pastedText(QString::fromUtf8(bytes), capacity).error.isEmpty();
        if (exceeds)
            QVERIFY2(refused, qPrintable(u"%1 bytes"_s.arg(bytes.size())));
        else if (!refused && bytes.size() + 4 > lirenza::utf8ByteLimit(capacity))
            someTakenNearTheBound = true;
    }
    // The worst text is taken up to the bound: it is as close as it can safely be.
    if (!around.isEmpty())
        QVERIFY(someTakenNearTheBound);
}

QTEST_GUILESS_MAIN(PastedTextTest)
#include "pastedtext_test.moc"

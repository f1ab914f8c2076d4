// The chord sheet pass against its worked examples and the edges of its rules.
#include "sheet.h"
#include "testtext.h"

#include <QtTest>

using lirenza::SheetOptions;
using lirenza::SheetTransposer;
using lirenza::test::bytes;
using lirenza::test::cutAt;
using lirenza::test::text;

namespace {

enum class Spelling { Sharps, Flats, ByKey };

SheetOptions sheetOptions(int up, Spelling spelling, bool useB)
{
    SheetOptions options;
    options.Transpose.Up = up >= 0;
    options.Transpose.Semitones = up >= 0 ? up : -up;
    options.Transpose.UseSharps = spelling != Spelling::Flats;
    options.Transpose.UseB = useB;
    options.KeySpelling = spelling == Spelling::ByKey;
    return options;
}

} // namespace

Q_DECLARE_METATYPE(Spelling)

class SheetTest : public QObject
{
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
};

void SheetTest::workedExamples_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("up");
    QTest::addColumn<Spelling>("spelling");
    QTest::addColumn<bool>("useB");
    QTest::addColumn<QByteArray>("expected");

    const auto sharps = Spelling::Sharps, byKey = Spelling::ByKey;
    auto row = [](const char *name, const QByteArray &input, int up, Spelling spelling, bool useB,
                  const QByteArray &expected) {
        QTest::newRow(name) << input << up << spelling << useB << expected;
    };

    row("chords over lyrics", "Am  F  C  G\nAll the bright lights", 2, sharps, true,
        "Bm  G  D  A\nAll the bright lights");
    row("slash chords", "C#m7/G#   Dbm7b5", 2, sharps, true, "D#m7/A#   D#m7b5");
    row("longer names keep columns", "C   G   Am", 1, sharps, true, "C#  G#  A#m");
    row("longer names push on by one space", "C G Am", 1, sharps, true, "C# G# A#m");
    row("heading and bars", "Intro: Am | F | C | G |", 2, sharps, true, "Intro: Bm | G | D | A |");
    row("chord in parentheses and repeat", "(Am)  E7  x2", 2, sharps, true, "(Bm)  F#7 x2");
    row("suffixes kept", "C6/9  Cmaj7(b9,#11)  Csus4  N.C.", 2, sharps, true,
        "D6/9  Dmaj7(b9,#11)  Dsus4  N.C.");
    row("bracket chords", "[Am]All the [F]bright [Verse] [C/E]lights", 2, sharps, true,
        "[Bm]All the [G]bright [Verse] [D/F#]lights");
    row("key directive", "{key: G}\n[G]Hello", 2, sharps, true, "{key: A}\n[A]Hello");
    row("H in, H out", "H  Hm  B", 2, sharps, false, "C# C#m C#");
    row("key of F: flats", "F  Bb  C#", 0, byKey, true, "F  Bb  Db");
    row("D minor is F major: flats", "Dm  A#", 0, byKey, true, "Dm  Bb");
    row("Db up 3 is E: sharps", "Db  Bb", 3, byKey, true, "E   C#");
    row("D# minor is F# major: sharps", "D#m  F#", 0, byKey, true, "D#m  F#");
    row("N.C. in parentheses", "Am  (N.C.)  F", 2, sharps, true, "Bm  (N.C.)  G");
    row("tuning line", "Tuning: E A D G B E", 2, sharps, true, "Tuning: E A D G B E");
}

void SheetTest::workedExamples()
{
    QFETCH(QByteArray, input);
    QFETCH(int, up);
    QFETCH(Spelling, spelling);
    QFETCH(bool, useB);
    QFETCH(QByteArray, expected);

    const SheetOptions options = sheetOptions(up, spelling, useB);
    QCOMPARE(bytes(lirenza::TransposeSheet(text(input), options)), expected);

    // Cut anywhere, once or twice, the pieces give what the whole gives.
    const std::string whole = text(input);
    SheetTransposer pass(options);
    for (std::size_t first = 0; first <= whole.size(); ++first) {
        for (std::size_t second = first; second <= whole.size(); ++second)
            QCOMPARE(bytes(lirenza::test::streamed(pass, cutAt(whole, {first, second}))), expected);
    }
}

QTEST_APPLESS_MAIN(SheetTest)
#include "sheet_test.moc"

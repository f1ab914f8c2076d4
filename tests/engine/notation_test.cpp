// Chord names in German, Latin, Nashville numbers and Roman numerals: the worked examples and
// the edges of each notation's rules, keys read in a notation, and sheets written in each
// notation and read back.
#include "notationreference.h"
#include "sheet.h"
#include "sheetcheck.h"
#include "sheetreference.h"
#include "testtext.h"

#include <QtTest>

#include <random>

using lirenza::Notation;
using lirenza::SheetOptions;
using lirenza::test::bytes;
using lirenza::test::commandOptions;
using lirenza::test::text;

namespace {

// Both kinds of sign written alike, and one space for each run of spaces.
QByteArray plainly(const std::string &sheet)
{
    const QByteArray signs = bytes(sheet).replace("\u266F", "#").replace("\u266D", "b");
    QByteArray plain;
    for (const char c : signs) {
        if (c != ' ' || !plain.endsWith(' '))
            plain += c;
    }
    return plain;
}

// Sheets whose every line reads alike in every notation: key lines, chord lines with marks,
// lyric lines with chords in brackets and lyrics alone. Only "m" marks a minor chord here, as
// Roman numerals tell minor by their case and drop the other marks.
class RoundTripSheets
{
public:
    explicit RoundTripSheets(unsigned seed)
        : m_random(seed)
    { }

    std::string sheet(std::size_t lines)
    {
        std::string text = pickOf(Keys) + "\n";
        for (std::size_t i = 0; i < lines; ++i) {
            switch (m_random() % 6) {
            case 0:
                text += pickOf(Keys);
                break;
            case 1:
                text += pickOf(Lyrics) + " " + pickOf(Lyrics);
                break;
            case 2:
            case 3:
                for (std::size_t n = 0; n < 1 + m_random() % 4; ++n)
                    text += "[" + pickOf(Chords) + "]" + pickOf(Lyrics) + " ";
                break;
            default:
                if (m_random() % 3 == 0)
                    text += pickOf(Marks) + " ";
                for (std::size_t n = 0; n < 1 + m_random() % 6; ++n) {
                    text += pickOf(Chords) + std::string(1 + m_random() % 4, ' ');
                    if (m_random() % 8 == 0)
                        text += pickOf(Marks) + " ";
                }
            }
            text += "\n";
        }
        return text;
    }

private:
    const std::string &pickOf(const std::vector<std::string> &choices)
    {
        return choices[m_random() % choices.size()];
    }

    inline static const std::vector<std::string> Keys {
        "{key: C}",  "{key: G}", "{key: Eb}",  "{key: F#m}", "{key: Bb}",
        "{key: Am}", "{key: E}", "{key: Dbm}", "{key: B}",   "{k: F}"};
    inline static const std::vector<std::string> Chords {
        "C",        "Cm",     "C7",      "Cmaj7",    "Csus4",     "Cadd9", "C6/9", "C/E",
        "Am",       "Am7",    "Am7b5",   "Bdim",     "Bo7",       "B7",    "Bb",   "Bbmaj7",
        "Eb",       "Ebsus4", "Esus4",   "E7/G#",    "F#m7",      "F#",    "Ab",   "Absus2",
        "Asus2",    "G/B",    "D/F#",    "Dm/C",     "C#m",       "Db",    "Gb",   "G#dim",
        "B\u00F87", "Cmmaj7", "E\u266D", "F\u266Fm", "A/C\u266F", "C7#9",  "G13",  "Gaug",
        "G+",       "Cm6",    "Fm",      "H7",       "Dsus2",     "Em",    "Gm7"};
    inline static const std::vector<std::string> Marks {"|", "x2", "2x", "N.C.", "%", "||:", ":||"};
    inline static const std::vector<std::string> Lyrics {"hello", "world", "tonight", "sing",
                                                         "road",  "heart", "love",    "down"};

    std::mt19937 m_random;
};

} // namespace

class NotationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples() { asCommand(); }
    void rules_data();
    void rules() { asCommand(); }
    void keys_data();
    void keys();
    void chords_data();
    void chords();
    void roundTrips_data();
    void roundTrips();

private:
    static void addColumns();
    static void asCommand();
};

void NotationTest::addColumns()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("arguments");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("notes");
}

void NotationTest::asCommand()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, arguments);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, notes);
    lirenza::test::checkCommand(input, arguments, expected, notes);
}

void NotationTest::workedExamples_data()
{
    addColumns();
    auto row = [](const char *name, const QByteArray &input, const QByteArray &arguments,
                  const QByteArray &expected) {
        QTest::newRow(name) << input << arguments << expected << QByteArray();
    };
    row("German to English", "Fis    h    E    Es7",
        "--from-notation german --to-notation english -n 2", "G#     C#m  F#   F7");
    row("German stays German", "[B]Ich [F/A]bin [g7]da [Esmaj7]",
        "--from-notation german -n 1 --sharps", "[H]Ich [Fis/Ais]bin [gis7]da [Emaj7]");
    row("English to German", "[Bb]la [Gm7]la [Ebmaj7]la", "--to-notation german -n 0 --flats",
        "[B]la [Gm7]la [Esmaj7]la");
    row("Latin stays Latin", "Sol  Re/Fa#  Mim7  Do", "--from-notation latin -n 2",
        "La   Mi/Sol# Fa#m7 Re");
    row("English to Nashville", "{key: G}\n[G]la [Em7]la [C/E]la [D7]la [F]la",
        "--to-notation nashville -n 0", "{key: G}\n[1]la [6m7]la [4/6]la [57]la [b7]la");
    row("English to Roman", "{key: C}\nAm7  F  C/E  G7", "--to-notation roman -n 0",
        "{key: C}\nvi7  IV I/III V7");
    row("Nashville to English in a key", "{key: D}\n1    4/6    5m7    b7",
        "--from-notation nashville --to-notation english --to-key A",
        "{key: A}\nA    D/F#   Em7    G");
    row("Nashville keeps its numbers", "{key: D}\n1  4  5", "--from-notation nashville -n 3",
        "{key: F}\n1  4  5");
    row("a German line of chords", "B F g Es", "--from-notation german -n 2", "C G a F");
}

void NotationTest::rules_data()
{
    addColumns();
    auto row = [](const char *name, const QByteArray &input, const QByteArray &arguments,
                  const QByteArray &expected, const QByteArray &notes = {}) {
        QTest::newRow(name) << input << arguments << expected << notes;
    };
    const QByteArray german = "--from-notation german ";
    const QByteArray germanToEnglish = "--from-notation german --to-notation english ";
    const QByteArray latin = "--from-notation latin ";
    const QByteArray nashville = "--from-notation nashville ";
    const QByteArray roman = "--from-notation roman ";

    // German.
    row("is raises", "Cis Dis Eis Fis Gis Ais His", germanToEnglish + "-n 0",
        "C#  D#  F   F#  G#  A#  C");
    row("es and s lower", "Ces Des Fes Ges Hes Es As", germanToEnglish + "-n 0",
        "B   C#  E   F#  A#  D# G#");
    row("signs and letters as in English", "H# Hb C\u266F E\u266D", germanToEnglish + "-n 0",
        "C  A# C\u266F D\u266F");
    row("B is the note above A, H the note above it", "B  H  b  h", germanToEnglish + "-n 0",
        "A# B  A#m Bm");
    row("a B before an accidental is no chord", "B  Bb", german + "-n 2", "B  Bb");
    row("nor in brackets", "[Bb]la [B#]la [b\u266D]la [B]la", german + "-n 2",
        "[Bb]la [B#]la [b\u266D]la [C]la");
    row("the longer root first, else the shorter", "Esus4  Es7  Essus4  Asus2  As7",
        german + "-n 2", "Fissus4 F7  Fsus4   Hsus2  Ais7");
    row("no suffix after either root", "Eus4  Esu", german + "-n 2", "Eus4  Esu");
    row("lower case is minor", "fis7  a  h  es", germanToEnglish + "-n 0", "F#m7  Am Bm D#m");
    row("lower case is written in lower case", "fis7  a  es  c/e  C/fis", german + "-n 1",
        "g7    ais e  cis/f Cis/g");
    row("a minor mark is kept, never doubled", "am  Am  fism7", germanToEnglish + "-n 0",
        "Am  Am  F#m7");
    row("am stays am in German", "am  Am", german + "-n 2", "hm  Hm");
    row("a bass alone", "/Fis  /h  C", german + "-n 1", "/G    /c  Cis");
    row("German flats", "C  Cis  Dis  Gis  Ais  h", german + "--flats -n 0",
        "C  Des  Es   As   B    h");
    row("B and H options do nothing", "B  H", german + "--h -n 0", "Ais H");
    row("English chords are words", "Bb  Ab  F#m", german + "-n 2", "Bb  Ab  F#m");
    row("English written in German", "F#m  Bb  B  Ebsus4", "--to-notation german -n 0 --flats",
        "Gesm B   H  Essus4");
    row("a German key line", "{key: Es}\n[Es]la [c]la", german + "-n 2", "{key: F}\n[F]la [d]la");
    row("key spelling in German", "F  B  Cis", german + "--key-spelling -n 0", "F  B  Des");
    row("to a German key", "G  C  D", german + "--to-key B", "B  Es F");
    row("to a German minor key", "e  a  H7", german + "--to-key fis", "fis h Cis7");
    row("a German key that does not fit", "fis  h", german + "--to-key C", "fis  h", "key fism\n");
    row("German words move on chord lines only", "es a Es\n[a]es war", german + "-n 2",
        "f  h F\n[h]es war");
    row("chords left in German", "Fis  h  Hallo", german + "--warn -n 2", "Fis  h  Hallo",
        "1: Hallo\n");
    row("capo in German", "Capo 2\nB  Es  F", german + "--decapo", "C  F   G");

    // Latin.
    row("every name", "Do Re Ré Mi Fa Sol La Si", latin + "--to-notation english -n 0",
        "C  D  D  E  F  G   A  B");
    row("all in upper case", "SOL  RE/FA#  LAm  SIb  RÉ", latin + "-n 2",
        "LA   MI/SOL# SIm  DO   MI");
    row("upper case with flats", "SOLb  DO  MI", latin + "--flats -n 1", "SOL   REb FA");
    row("signs written back", "Fa\u266F  Sol\u266D", latin + "-n 2", "Sol\u266F Sol\u266F");
    row("Latin flats", "Do  Do#  Re#  La#", latin + "--flats -n 0", "Do  Reb  Mib  Sib");
    row("minor by its suffix", "Lam  Mim7  Sol-", latin + "--to-notation english -n 0",
        "Am   Em7   G-");
    row("mixed case is no name", "SOl  DO", latin + "-n 2", "SOl  DO");
    row("English written in Latin", "C  F#m  Bb/D  E\u266D", "--to-notation latin -n 0",
        "Do Fa#m La#/Re Re\u266F");
    row("lyrics in Latin move only as chords", "La Si La\nLa la la\n[La]la Si", latin + "-n 2",
        "Si Do# Si\nLa la la\n[Si]la Si");
    row("to a Latin key", "Do  Fa  Sol", latin + "--to-key Sol", "Sol Do  Re");
    row("a Latin key line", "{key: Lam}\n[Lam]la", latin + "-n 3", "{key: Dom}\n[Dom]la");

    // Nashville numbers.
    row("a slash before no degree is a suffix", "{key: C}\n16/9  4/6  1/b7",
        nashville + "--to-notation english -n 0 --flats", "{key: C}\nC6/9  F/A  C/Bb");
    row("accidentals and suffixes", "{key: E}\nb3  #4  \u266D7  57  2-  4sus2  6m7",
        nashville + "--to-notation english -n 0", "{key: E}\nG   A#  D   B7  F#- Asus2  C#m7");
    row("time signatures and repeats are marks", "{key: G}\n3/4  1  4  x2  2x  6/8  12/8  9/8",
        nashville + "--to-notation english -n 0", "{key: G}\n3/4  G  C  x2  2x  6/8  12/8  9/8");
    row("a time signature in parentheses", "{key: G}\n(3/4)  1  5",
        nashville + "-n 0 --to-notation english", "{key: G}\n(3/4)  G  D");
    row("no degree 8", "{key: G}\n8  1", nashville + "--to-notation english -n 0",
        "{key: G}\n8  1");
    row("numbers copied as written", "{key: C}\n\u266D7  b5  #4  16/9", nashville + "-n 5",
        "{key: F}\n\u266D7  b5  #4  16/9");
    row("signs between numbers written as numbers write them", "{key: C}\n\u266D3  \u266F4",
        nashville + "--to-notation roman -n 0", "{key: C}\nbIII #IV");
    row("numerals copied as written", "{key: C}\nVIm7  ii\u00F87  iv", roman + "-n 3",
        "{key: D#}\nVIm7  ii\u00F87  iv");
    row("numbers to numerals", "{key: C}\n1  6m7  b7  4/6  2-  57",
        nashville + "--to-notation roman -n 2", "{key: D}\nI  vi7  bVII IV/VI ii V7");
    row("no key line: from C, moved", "1  4  5", nashville + "--to-notation english -n 2",
        "D  G  A");
    row("no key line: from the key asked for", "4  1  5",
        nashville + "--to-notation english --to-key A", "D  A  E");
    row("key lines move in English", "{key: Bb}\n1  4\n{key: C}\n1  4", nashville + "-n 2",
        "{key: C}\n1  4\n{key: D}\n1  4");
    row("counted from the last key line", "{key: G}\n1\n{key: Em}\n1m  4m",
        nashville + "--to-notation english -n 0", "{key: G}\nG\n{key: Em}\nEm  Am");
    row("written from the song's first chord", "Am  F  C  G", "--to-notation nashville -n 2",
        "1m  b6 b3 b7");
    row("written from the key asked for", "C  F  G", "--to-notation nashville --to-key D",
        "1  4  5");
    row("a capo under numbers", "{key: G}\nCapo 2\n1  4  5", nashville + "--decapo",
        "{key: A}\n1  4  5");
    row("a capo into numbers", "{key: G}\nCapo 2\nG  C  D", "--to-notation nashville --decapo",
        "{key: A}\n1  4  5");
    row("numbers into German", "{key: F}\n1  4  5  6m",
        nashville + "--to-notation german --flats -n 0", "{key: F}\nF  B  C  Dm");

    // Roman numerals.
    row("numerals read", "{key: G}\nI  vi  IV/vi  V7  viio  bVII  ii7",
        roman + "--to-notation english -n 0", "{key: G}\nG  Em  C/E    D7  F#o   F     Am7");
    row("a diminished numeral is not minor", "{key: C}\nviidim  vii\u00B0  ii\u00F87",
        roman + "--to-notation english -n 0", "{key: C}\nBdim    B\u00B0    D\u00F87");
    row("diminished chords in lower case", "{key: C}\nBdim  Bo7  B\u00B0  Bm7b5",
        "--to-notation roman -n 0", "{key: C}\nviidim viio7 vii\u00B0 vii7b5");
    row("minor marks dropped", "{key: C}\nAm7  Ami7  A-7  Amin7  Am", "--to-notation roman -n 0",
        "{key: C}\nvi7  vi7   vi7  vi7    vi");
    row("Roman to Nashville", "{key: C}\nvi7  viio  I/iii  ivm",
        roman + "--to-notation nashville -n 0", "{key: C}\n6m7  7o    1/3    4m");
    row("Roman to German", "{key: C}\nvi  IV  vi/III", roman + "--to-notation german -n 0",
        "{key: C}\na   F   a/E");
    row("a minor key counts from its tonic", "{key: Am}\nAm  C  E7", "--to-notation roman -n 0",
        "{key: Am}\ni   bIII V7");
    row("mixed case is no numeral", "{key: C}\nIv  vI  I", roman + "--to-notation english -n 0",
        "{key: C}\nIv  vI  I");
}

void NotationTest::keys_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("notation");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<bool>("flats");

    auto row = [](const char *name, const QByteArray &key, const QByteArray &notation, bool valid,
                  int position = 0, bool minor = false, bool flats = false) {
        QTest::newRow(name) << key << notation << valid << position << minor << flats;
    };
    row("English", "Bb", "english", true, 11, false, true);
    row("English minor", "F#m", "english", true, 7, true, false);
    row("English H", "H", "english", true, 12, false, false);
    row("English natural flat key", "Dm", "english", true, 3, true, true);
    row("English, no German", "Fis", "english", false);
    row("German B", "B", "german", true, 11, false, true);
    row("German fis", "fis", "german", true, 7, true, false);
    row("German Es", "Es", "german", true, 4, false, true);
    row("German es", "es", "german", true, 4, true, true);
    row("German am", "am", "german", true, 10, true, false);
    row("German H", "H", "german", true, 12, false, false);
    row("German Bb", "Bb", "german", false);
    row("German with more", "Fis7", "german", false);
    row("Latin Sol", "Sol", "latin", true, 8, false, false);
    row("Latin Lam", "Lam", "latin", true, 10, true, false);
    row("Latin SIb", "SIb", "latin", true, 11, false, true);
    row("Latin Ré", "R\u00E9", "latin", true, 3, false, false);
    row("Latin, no English", "G", "latin", false);
    row("Nashville reads English", "Bb", "nashville", true, 11, false, true);
    row("Roman reads English", "Am", "roman", true, 10, true, false);
    row("no numbers", "1", "nashville", false);
}

// The key --to-key reads in the input notation, by the pass and by the plain reading.
void NotationTest::keys()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, notation);
    QFETCH(bool, valid);
    QFETCH(int, position);
    QFETCH(bool, minor);
    QFETCH(bool, flats);

    const Notation read = lirenza::test::notationNamed(notation);
    const auto plain = lirenza::reference::readKey(text(key), read);
    QCOMPARE(plain.has_value(), valid);
    lirenza::SheetKey parsed;
    QCOMPARE(lirenza::ParseSheetKey(text(key), parsed, read), valid);
    if (!valid)
        return;
    QCOMPARE(plain->Position, position);
    QCOMPARE(plain->Minor, minor);
    QCOMPARE(plain->Flats, flats);
    QCOMPARE(parsed.Position, position);
    QCOMPARE(parsed.Minor, minor);
    QCOMPARE(parsed.Flats, flats);
}

void NotationTest::chords_data()
{
    QTest::addColumn<QByteArray>("chord");
    QTest::addColumn<QByteArray>("notation");
    QTest::addColumn<bool>("isChord");

    auto row = [](const char *name, const QByteArray &chord, const QByteArray &notation,
                  bool isChord) {
        QTest::newRow(name) << chord << notation << isChord;
    };
    row("German Fis", "Fis", "german", true);
    row("German lower case", "fis7", "german", true);
    row("German Es7", "Es7", "german", true);
    row("German Esus4", "Esus4", "german", true);
    row("German Eses", "Eses", "german", false);
    row("German Bb", "Bb", "german", false);
    row("German lower-case bass", "C/e", "german", true);
    row("German bass B before b", "C/Bb", "german", false);
    row("German Ais", "Ais", "german", true);
    row("German Aes", "Aes", "german", false);
    row("Latin Sol", "Sol", "latin", true);
    row("Latin SOLb", "SOLb", "latin", true);
    row("Latin SOLB", "SOLB", "latin", false);
    row("Latin Ré", "R\u00E9m7", "latin", true);
    row("Latin RE", "RE", "latin", true);
    row("Latin G", "G", "latin", false);
    row("Nashville 16/9", "16/9", "nashville", true);
    row("Nashville 4/6", "4/6", "nashville", true);
    row("Nashville 1/b7", "1/b7", "nashville", true);
    row("Nashville 1/b9", "1/b9", "nashville", false);
    row("Nashville 1/9", "1/9", "nashville", true);
    row("Nashville 1/13", "1/13", "nashville", false);
    row("Nashville 4/4", "4/4", "nashville", false);
    row("Nashville 12/8", "12/8", "nashville", false);
    row("Nashville 8", "8", "nashville", false);
    row("Nashville bass alone", "/5", "nashville", true);
    row("Roman VII", "VII", "roman", true);
    row("Roman bass in lower case", "I/iii", "roman", true);
    row("Roman mixed case", "Vi", "roman", false);
    row("Roman VIII", "VIII", "roman", false);
    row("Roman IIII", "IIII", "roman", false);
}

// Whether a token is a chord in a notation, by the plain reading and by the pass: moved up 2 and
// written in English, a chord in brackets changes.
void NotationTest::chords()
{
    QFETCH(QByteArray, chord);
    QFETCH(QByteArray, notation);
    QFETCH(bool, isChord);

    const Notation from = lirenza::test::notationNamed(notation);
    QCOMPARE(lirenza::reference::isChord(text(chord), from), isChord);
    SheetOptions options;
    options.Transpose.Semitones = 2;
    options.From = from;
    const std::string line = "[" + text(chord) + "]";
    QCOMPARE(lirenza::TransposeSheet(line, options) != line, isChord);
}

void NotationTest::roundTrips_data()
{
    QTest::addColumn<QByteArray>("notation");
    QTest::addColumn<bool>("sharps");

    for (const char *notation : {"german", "latin", "nashville", "roman"}) {
        for (const bool sharps : {true, false}) {
            QTest::newRow(QByteArray(notation) + (sharps ? ", sharps" : ", flats"))
                << QByteArray(notation) << sharps;
        }
    }
}

// A sheet written in the notation and read back into English gives the chords of the sheet
// written straight into English; so it does through the pass.
void NotationTest::roundTrips()
{
    QFETCH(QByteArray, notation);
    QFETCH(bool, sharps);

    const QByteArray spelling = sharps ? " --sharps" : " --flats";
    const SheetOptions there = commandOptions("-n 0 --to-notation " + notation + spelling);
    const SheetOptions back =
        commandOptions("-n 0 --to-notation english --from-notation " + notation + spelling);
    const SheetOptions straight = commandOptions("-n 0" + spelling);
    RoundTripSheets sheets(21);
    for (int n = 0; n < 300; ++n) {
        const std::string sheet = sheets.sheet(8);
        const QByteArray expected = plainly(lirenza::reference::transposeSheet(sheet, straight));
        const std::string written = lirenza::reference::transposeSheet(sheet, there);
        const QByteArray plain = plainly(lirenza::reference::transposeSheet(written, back));
        if (plain != expected)
            QFAIL("plain reading: "
                  + lirenza::test::difference(sheet, there, text(plain), text(expected)));
        const std::string passWritten = lirenza::TransposeSheet(sheet, there);
        const QByteArray pass = plainly(lirenza::TransposeSheet(passWritten, back));
        if (pass != expected)
            QFAIL("pass: " + lirenza::test::difference(sheet, there, text(pass), text(expected)));
    }
}

QTEST_APPLESS_MAIN(NotationTest)
#include "notation_test.moc"

#include "notation.h"

#include "rules.h"

#include <algorithm>

namespace lirenza::sheet {
namespace {

constexpr char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The position of a natural letter, C = 1; B is German B, the note above A.
int letterPosition(char letter, Notation notation)
{
    switch (upperCase(letter)) {
    case 'C':
        return 1;
    case 'D':
        return 3;
    case 'E':
        return 5;
    case 'F':
        return 6;
    case 'G':
        return 8;
    case 'A':
        return 10;
    case 'B':
        return notation == Notation::German ? 11 : 12;
    case 'H':
        return 12;
    default:
        return 0;
    }
}

// Semitones above the tonic of each degree of the major scale.
constexpr std::array<int, 7> DegreeSteps {0, 2, 4, 5, 7, 9, 11};

int moved(int pitch, char accidental, int modulus, int base)
{
    const int step = accidental == '#' ? 1 : accidental == 'b' ? -1 : 0;
    return ((pitch - base + step) % modulus + modulus) % modulus + base;
}

// "#", "b", "♯" or "♭" at at: its size, and the accidental it stands for.
std::size_t signAt(std::string_view text, std::size_t at, char &accidental, bool &signs)
{
    const std::size_t size = accidentalAt(text, at);
    signs = size == 3;
    accidental = size == 0                               ? 0
        : size == 1                                      ? text[at]
        : text.substr(at, SharpSign.size()) == SharpSign ? '#'
                                                         : 'b';
    return size;
}

void add(NoteReadings &readings, WrittenNote note)
{
    readings.notes[readings.count++] = note;
}

// A letter and at most one accidental, as English reads a root.
void readEnglish(std::string_view text, std::size_t at, NoteReadings &readings)
{
    if (!isRootLetter(text[at]))
        return;
    WrittenNote note;
    note.size = 1 + signAt(text, at + 1, note.accidental, note.signs);
    note.pitch = moved(letterPosition(text[at], Notation::English), note.accidental, 12, 1);
    add(readings, note);
}

void readGerman(std::string_view text, std::size_t at, NoteReadings &readings)
{
    const char letter = text[at];
    const char upper = upperCase(letter);
    if (!(upper >= 'A' && upper <= 'H'))
        return;
    WrittenNote natural;
    natural.size = 1;
    natural.pitch = letterPosition(letter, Notation::German);
    natural.lower = letter != upper;
    WrittenNote sign = natural;
    const std::size_t signSize = signAt(text, at + 1, sign.accidental, sign.signs);
    if (upper == 'B') {
        // "Bb" or "B#" is an English chord, which German does not read.
        if (signSize == 0)
            add(readings, natural);
        return;
    }
    const std::string_view rest = text.substr(at + 1);
    WrittenNote syllable = natural;
    if (rest.starts_with("is")) {
        syllable.accidental = '#';
        syllable.size = 3;
    } else if (rest.starts_with("es") && upper != 'E' && upper != 'A') {
        syllable.accidental = 'b';
        syllable.size = 3;
    } else if (rest.starts_with('s') && (upper == 'E' || upper == 'A')) {
        syllable.accidental = 'b';
        syllable.size = 2;
    }
    if (syllable.size > 1) {
        syllable.pitch = moved(natural.pitch, syllable.accidental, 12, 1);
        add(readings, syllable);
    }
    if (signSize != 0) {
        sign.size = 1 + signSize;
        sign.pitch = moved(natural.pitch, sign.accidental, 12, 1);
        add(readings, sign);
    }
    add(readings, natural);
}

struct LatinName
{
    std::string_view name; // capitalised
    std::string_view capitals;
    int position;
};
constexpr std::array<LatinName, 8> LatinNames {{{"Do", "DO", 1},
                                                {"Re", "RE", 3},
                                                {"R\u00E9", "R\u00C9", 3},
                                                {"Mi", "MI", 5},
                                                {"Fa", "FA", 6},
                                                {"Sol", "SOL", 8},
                                                {"La", "LA", 10},
                                                {"Si", "SI", 12}}};

void readLatin(std::string_view text, std::size_t at, NoteReadings &readings)
{
    const std::string_view rest = text.substr(at);
    for (const LatinName &latin : LatinNames) {
        const bool capitals = rest.starts_with(latin.capitals);
        if (!capitals && !rest.starts_with(latin.name))
            continue;
        WrittenNote note;
        note.upper = capitals;
        note.pitch = latin.position;
        note.size = latin.name.size();
        WrittenNote sign = note;
        if (const std::size_t signSize =
                signAt(text, at + note.size, sign.accidental, sign.signs)) {
            sign.size += signSize;
            sign.pitch = moved(note.pitch, sign.accidental, 12, 1);
            add(readings, sign);
        }
        add(readings, note);
        return;
    }
}

constexpr std::array<std::string_view, 7> Numerals {"I", "II", "III", "IV", "V", "VI", "VII"};

// An accidental, then a degree: a digit 1 to 7, or a numeral all in one case, longest first.
void readNumber(std::string_view text, std::size_t at, Notation notation, NoteReadings &readings)
{
    WrittenNote note;
    const std::size_t signSize = signAt(text, at, note.accidental, note.signs);
    const std::size_t from = at + signSize;
    if (from >= text.size())
        return;
    const auto addDegree = [&](int degree, std::size_t size) {
        WrittenNote reading = note;
        reading.degree = degree;
        reading.size = signSize + size;
        reading.pitch =
            moved(DegreeSteps[static_cast<std::size_t>(degree - 1)], reading.accidental, 12, 0);
        add(readings, reading);
    };
    if (notation == Notation::Nashville) {
        if (text[from] >= '1' && text[from] <= '7')
            addDegree(text[from] - '0', 1);
        return;
    }
    note.lower = text[from] == 'i' || text[from] == 'v';
    for (std::size_t degree = Numerals.size(); degree > 0 && readings.count < 3; --degree) {
        const std::string_view numeral = Numerals[degree - 1];
        if (text.size() - from < numeral.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < numeral.size() && same; ++i)
            same = text[from + i] == (note.lower ? lowerCase(numeral[i]) : numeral[i]);
        if (same)
            addDegree(static_cast<int>(degree), numeral.size());
    }
}

// The state of the chord automaton after a root, and whether it accepts the suffix from there;
// a bass is read apart, so the automaton's own bass is no suffix.
State walkSuffix(std::string_view text, std::size_t from)
{
    State state = RootSharp;
    for (std::size_t at = from; at < text.size() && state != Reject; ++at)
        state = ChordTransitions[state][static_cast<unsigned char>(text[at])];
    return state;
}

bool acceptsSuffix(State state)
{
    return (AcceptingStates >> state & 1) != 0 && state < Bass;
}

// Whether text is a root and a suffix, with the root read the longest way whose suffix reads.
bool readRootAndSuffix(std::string_view text, Notation notation, std::size_t &rootSize)
{
    if (text.empty())
        return false;
    const NoteReadings roots = readNotes(text, 0, notation);
    for (std::size_t i = 0; i < roots.count; ++i) {
        if (acceptsSuffix(walkSuffix(text, roots.notes[i].size))) {
            rootSize = roots.notes[i].size;
            return true;
        }
    }
    return false;
}

constexpr std::array<std::string_view, 12> GermanSharpNames {
    "C", "Cis", "D", "Dis", "E", "F", "Fis", "G", "Gis", "A", "Ais", "H"};
constexpr std::array<std::string_view, 12> GermanFlatNames {"C",   "Des", "D",  "Es", "E", "F",
                                                            "Ges", "G",   "As", "A",  "B", "H"};
constexpr std::array<std::string_view, 12> LatinSharpNames {
    "Do", "Do#", "Re", "Re#", "Mi", "Fa", "Fa#", "Sol", "Sol#", "La", "La#", "Si"};
constexpr std::array<std::string_view, 12> LatinFlatNames {
    "Do", "Reb", "Re", "Mib", "Mi", "Fa", "Solb", "Sol", "Lab", "La", "Sib", "Si"};
constexpr std::array<std::string_view, 12> NashvilleNames {"1",  "b2", "2",  "b3", "3",  "4",
                                                           "#4", "5",  "b6", "6",  "b7", "7"};
constexpr std::array<std::string_view, 12> RomanNames {"I",   "bII", "II",  "bIII", "III",  "IV",
                                                       "#IV", "V",   "bVI", "VI",   "bVII", "VII"};

void put(NoteText &text, std::string_view part)
{
    for (const char c : part)
        text.chars[text.size++] = c;
}

} // namespace

NoteText noteName(Notation notation, int value, const NoteStyle &style)
{
    const auto index = static_cast<std::size_t>(
        notation == Notation::English || notation == Notation::German || notation == Notation::Latin
            ? value - 1
            : value);
    std::string_view name;
    switch (notation) {
    case Notation::English:
        name = style.sharps ? SharpNames[index] : FlatNames[index];
        if (name == "B" && !style.useB)
            name = "H";
        break;
    case Notation::German:
        name = style.sharps ? GermanSharpNames[index] : GermanFlatNames[index];
        break;
    case Notation::Latin:
        name = style.sharps ? LatinSharpNames[index] : LatinFlatNames[index];
        break;
    case Notation::Nashville:
        name = NashvilleNames[index];
        break;
    case Notation::Roman:
        name = RomanNames[index];
        break;
    }
    NoteText text;
    const bool accidental = notation != Notation::German && notation != Notation::Roman
        && notation != Notation::Nashville && name.size() > 1
        && (name.back() == '#' || name.back() == 'b');
    const std::string_view letters = accidental ? name.substr(0, name.size() - 1) : name;
    for (const char c : letters)
        text.chars[text.size++] = style.lower ? lowerCase(c) : style.upper ? upperCase(c) : c;
    if (accidental) {
        if (style.signs)
            put(text, name.back() == '#' ? SharpSign : FlatSign);
        else
            text.chars[text.size++] = name.back();
    }
    return text;
}

NoteText degreeName(Notation notation, int degree, char accidental, bool lower)
{
    NoteText text;
    if (accidental != 0)
        text.chars[text.size++] = accidental;
    if (notation == Notation::Nashville) {
        text.chars[text.size++] = static_cast<char>('0' + degree);
        return text;
    }
    for (const char c : Numerals[static_cast<std::size_t>(degree - 1)])
        text.chars[text.size++] = lower ? lowerCase(c) : c;
    return text;
}

NoteReadings readNotes(std::string_view text, std::size_t at, Notation notation)
{
    NoteReadings readings;
    if (at >= text.size())
        return readings;
    switch (notation) {
    case Notation::English:
        readEnglish(text, at, readings);
        break;
    case Notation::German:
        readGerman(text, at, readings);
        break;
    case Notation::Latin:
        readLatin(text, at, readings);
        break;
    case Notation::Nashville:
    case Notation::Roman:
        readNumber(text, at, notation, readings);
        break;
    }
    return readings;
}

bool readWholeNote(std::string_view text, Notation notation, WrittenNote &note)
{
    const NoteReadings readings = readNotes(text, 0, notation);
    const auto whole = std::find_if(readings.notes.begin(),
                                    readings.notes.begin() + static_cast<long>(readings.count),
                                    [&](const WrittenNote &n) { return n.size == text.size(); });
    if (whole == readings.notes.begin() + static_cast<long>(readings.count))
        return false;
    note = *whole;
    return true;
}

bool readNamedChord(std::string_view text, Notation notation, ChordShape &shape)
{
    const std::size_t slash = text.rfind('/');
    WrittenNote bass;
    if (slash != std::string_view::npos && readWholeNote(text.substr(slash + 1), notation, bass)) {
        std::size_t rootSize = 0;
        if (slash == 0 || readRootAndSuffix(text.substr(0, slash), notation, rootSize)) {
            shape.rootSize = rootSize;
            shape.suffixEnd = slash;
            shape.bassSize = bass.size;
            return true;
        }
    }
    std::size_t rootSize = 0;
    if (!readRootAndSuffix(text, notation, rootSize))
        return false;
    shape.rootSize = rootSize;
    shape.suffixEnd = text.size();
    shape.bassSize = 0;
    return true;
}

bool isMinorByCase(std::string_view chord, const ChordShape &shape, Notation notation)
{
    if (shape.rootSize == 0 || (notation != Notation::German && notation != Notation::Roman))
        return false;
    const std::string_view root = chord.substr(0, shape.rootSize);
    const char first = notation == Notation::Roman && accidentalAt(root, 0) != 0
        ? root[accidentalAt(root, 0)]
        : root[0];
    if (first == upperCase(first))
        return false;
    if (notation == Notation::German)
        return true;
    const std::string_view suffix = chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize);
    for (const std::string_view diminished : {"dim", "\u00B0", "o", "\u00F8"})
        if (suffix.starts_with(diminished))
            return false;
    return true;
}

ReadChord readParts(std::string_view chord, const ChordShape &shape, Notation notation)
{
    ReadChord read;
    if (shape.rootSize != 0)
        readWholeNote(chord.substr(0, shape.rootSize), notation, read.root);
    if (shape.bassSize != 0)
        readWholeNote(chord.substr(shape.suffixEnd + 1, shape.bassSize), notation, read.bass);
    read.suffix = chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize);
    read.minorByCase = isMinorByCase(chord, shape, notation);
    read.minor = shape.rootSize != 0 && (read.minorByCase || isMinorSuffix(read.suffix));
    return read;
}

} // namespace lirenza::sheet

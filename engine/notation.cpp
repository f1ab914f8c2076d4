#include "notation.h"

#include "rules.h"

#include <algorithm>

namespace lirenza::sheet {
namespace {

using namespace detail;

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
    note.size = static_cast<std::uint8_t>(1 + signAt(text, at + 1, note.accidental, note.signs));
    note.pitch = moved(EnglishPositions[static_cast<unsigned char>(text[at])], note.accidental, 1);
    add(readings, note);
}

void readGerman(std::string_view text, std::size_t at, NoteReadings &readings)
{
    const char letter = text[at];
    const std::uint8_t position = GermanPositions[static_cast<unsigned char>(letter)];
    if (position == 0)
        return;
    const char upper = upperCase(letter);
    WrittenNote natural;
    natural.size = 1;
    natural.pitch = position;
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
        syllable.pitch = moved(natural.pitch, syllable.accidental, 1);
        add(readings, syllable);
    }
    if (signSize != 0) {
        sign.size = static_cast<std::uint8_t>(1 + signSize);
        sign.pitch = moved(natural.pitch, sign.accidental, 1);
        add(readings, sign);
    }
    add(readings, natural);
}

struct LatinName
{
    std::string_view name; // capitalised
    std::string_view capitals;
    std::uint8_t position;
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
        if (rest[0] != latin.name[0])
            continue;
        const bool capitals = rest.starts_with(latin.capitals);
        if (!capitals && !rest.starts_with(latin.name))
            continue;
        WrittenNote note;
        note.upper = capitals;
        note.pitch = latin.position;
        note.size = static_cast<std::uint8_t>(latin.name.size());
        WrittenNote sign = note;
        if (const std::size_t signSize =
                signAt(text, at + note.size, sign.accidental, sign.signs)) {
            sign.size = static_cast<std::uint8_t>(sign.size + signSize);
            sign.pitch = moved(note.pitch, sign.accidental, 1);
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
        reading.degree = static_cast<std::uint8_t>(degree);
        reading.size = static_cast<std::uint8_t>(signSize + size);
        reading.pitch =
            moved(DegreeSteps[static_cast<std::size_t>(degree - 1)], reading.accidental, 0);
        add(readings, reading);
    };
    if (notation == Notation::Nashville) {
        if (text[from] >= '1' && text[from] <= '7')
            addDegree(text[from] - '0', 1);
        return;
    }
    // The numeral is the letters I and V in one case, of which the longest reading comes first.
    note.lower = text[from] == 'i' || text[from] == 'v';
    const char one = note.lower ? 'i' : 'I';
    const char five = note.lower ? 'v' : 'V';
    std::size_t run = 0;
    while (run < 3 && from + run < text.size()
           && (text[from + run] == one || text[from + run] == five))
        ++run;
    // The degree of each numeral by its letters, I as 0 and V as 1, the first letter highest.
    static constexpr std::array<std::array<std::uint8_t, 8>, 4> Degrees {{
        {},
        {1, 5},
        {2, 4, 6, 0},
        {3, 0, 0, 0, 7, 0, 0, 0},
    }};
    for (std::size_t size = run; size > 0; --size) {
        std::size_t letters = 0;
        for (std::size_t i = 0; i < size; ++i)
            letters = letters * 2 + (text[from + i] == five ? 1 : 0);
        if (const std::uint8_t degree = Degrees[size][letters])
            addDegree(degree, size);
    }
}

// The state of the chord automaton after a root, and whether it accepts the suffix from there;
// a bass is read apart, so the automaton's own bass is no suffix.
inline State walkSuffix(std::string_view text, std::size_t from, Notation notation)
{
    State state = RootSharp;
    if (notation == Notation::Nashville) {
        for (std::size_t at = from; at < text.size() && state != Reject; ++at) {
            if (text[at] == '/' && isDegreeAfter(text, at))
                return Reject;
            state = ChordTransitions[state][static_cast<unsigned char>(text[at])];
        }
        return state;
    }
    for (std::size_t at = from; at < text.size() && state != Reject; ++at)
        state = ChordTransitions[state][static_cast<unsigned char>(text[at])];
    return state;
}

bool acceptsSuffix(State state)
{
    return (AcceptingStates >> state & 1) != 0 && state < Bass;
}

// Whether text is a root and a suffix, with the root read the longest way whose suffix reads.
// German as readGerman and readRootAndSuffix read it, without listing the readings first: most
// of a German sheet's tokens go through here.
inline bool readGermanRootAndSuffix(std::string_view text, WrittenNote &root)
{
    const auto letter = static_cast<unsigned char>(text[0]);
    const std::uint8_t position = GermanPositions[letter];
    if (position == 0)
        return false;
    const char upper = upperCase(text[0]);
    const std::size_t signSize = accidentalAt(text, 1);
    const auto accept = [&](std::size_t size, char accidental) {
        if (!acceptsSuffix(walkSuffix(text, size, Notation::German)))
            return false;
        root = {};
        root.size = static_cast<std::uint8_t>(size);
        root.pitch = moved(position, accidental, 1);
        root.accidental = accidental;
        root.signs = size == 4;
        root.lower = text[0] != upper;
        return true;
    };
    if (upper == 'B')
        return signSize == 0 && accept(1, 0);
    const std::string_view rest = text.substr(1);
    const bool flatE = upper == 'E' || upper == 'A';
    if ((rest.starts_with("is") && accept(3, '#'))
        || (!flatE && rest.starts_with("es") && accept(3, 'b'))
        || (flatE && rest.starts_with('s') && accept(2, 'b')))
        return true;
    if (signSize != 0) {
        char accidental = text[1];
        if (signSize == 3)
            accidental = text.substr(1, SharpSign.size()) == SharpSign ? '#' : 'b';
        if (accept(1 + signSize, accidental))
            return true;
    }
    return accept(1, 0);
}

bool readRootAndSuffix(std::string_view text, Notation notation, WrittenNote &root)
{
    if (text.empty())
        return false;
    if (notation == Notation::German)
        return readGermanRootAndSuffix(text, root);
    const NoteReadings roots = readNotes(text, 0, notation);
    for (std::size_t i = 0; i < roots.count; ++i) {
        if (acceptsSuffix(walkSuffix(text, roots.notes[i].size, notation))) {
            root = roots.notes[i];
            return true;
        }
    }
    return false;
}

void put(NoteText &text, std::string_view part)
{
    for (const char c : part)
        text.chars[text.size++] = c;
}

} // namespace

NoteText restyled(NoteText text, Notation notation, const NoteStyle &style)
{
    const bool accidental = (notation == Notation::English || notation == Notation::Latin)
        && text.size > 1 && (text.chars[text.size - 1] == '#' || text.chars[text.size - 1] == 'b');
    if (accidental)
        --text.size;
    for (std::size_t i = 0; i < text.size; ++i)
        text.chars[i] = style.lower ? lowerCase(text.chars[i])
            : style.upper           ? upperCase(text.chars[i])
                                    : text.chars[i];
    if (accidental) {
        const char sign = text.chars[text.size];
        if (style.signs)
            put(text, sign == '#' ? SharpSign : FlatSign);
        else
            text.chars[text.size++] = sign;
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

bool isTimeSignature(std::string_view token)
{
    using namespace std::string_view_literals;
    static constexpr std::array Signatures {"2/4"sv, "3/4"sv, "4/4"sv, "5/4"sv,
                                            "6/8"sv, "7/8"sv, "9/8"sv, "12/8"sv};
    // Most tokens are told by their length and the place of the "/".
    if (token.size() < 3 || token.size() > 4 || token[token.size() - 2] != '/')
        return false;
    return std::find(Signatures.begin(), Signatures.end(), token) != Signatures.end();
}

bool isDegreeAfter(std::string_view text, std::size_t slash)
{
    const std::size_t at = slash + 1 + accidentalAt(text, slash + 1);
    return at < text.size() && text[at] >= '1' && text[at] <= '7';
}

bool readNamedChord(std::string_view text, Notation notation, ChordShape &shape)
{
    if (notation == Notation::Nashville && isTimeSignature(text))
        return false;
    // A suffix never ends in "/" and a note, so a chord reads one way at most: without a bass,
    // or with one after its last "/".
    WrittenNote root;
    if (notation == Notation::German ? !text.empty() && readGermanRootAndSuffix(text, root)
                                     : readRootAndSuffix(text, notation, root)) {
        shape.rootSize = root.size;
        shape.suffixEnd = text.size();
        shape.bassSize = 0;
        shape.root = root;
        shape.bass = {};
        return true;
    }
    const std::size_t slash = text.rfind('/');
    WrittenNote bass;
    if (slash == std::string_view::npos || !readWholeNote(text.substr(slash + 1), notation, bass)
        || (slash != 0 && !readRootAndSuffix(text.substr(0, slash), notation, root)))
        return false;
    shape.rootSize = slash == 0 ? 0 : root.size;
    shape.suffixEnd = slash;
    shape.bassSize = bass.size;
    shape.root = slash == 0 ? WrittenNote {} : root;
    shape.bass = bass;
    return true;
}

} // namespace lirenza::sheet

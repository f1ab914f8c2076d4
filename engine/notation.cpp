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

// Each reader calls visit with each way the note at at may be read, longest first, until visit
// takes one; it returns whether one was taken.

// A letter and at most one accidental, as English reads a root.
template<typename Visit>
bool readEnglish(std::string_view text, std::size_t at, Visit &&visit)
{
    if (!isRootLetter(text[at]))
        return false;
    WrittenNote note;
    note.size = static_cast<std::uint8_t>(1 + signAt(text, at + 1, note.accidental, note.signs));
    note.pitch = moved(EnglishPositions[static_cast<unsigned char>(text[at])], note.accidental, 1);
    return visit(note);
}

template<typename Visit>
bool readGerman(std::string_view text, std::size_t at, Visit &&visit)
{
    const char letter = text[at];
    const std::uint8_t position = GermanPositions[static_cast<unsigned char>(letter)];
    if (position == 0)
        return false;
    const char upper = upperCase(letter);
    const auto reading = [&](std::size_t size, char accidental, bool signs) {
        WrittenNote note;
        note.size = static_cast<std::uint8_t>(size);
        note.pitch = moved(position, accidental, 1);
        note.accidental = accidental;
        note.signs = signs;
        note.lower = letter != upper;
        return note;
    };
    const std::size_t signSize = accidentalAt(text, at + 1);
    // "Bb" or "B#" is an English chord, which German does not read.
    if (upper == 'B')
        return signSize == 0 && visit(reading(1, 0, false));
    const char next = at + 1 < text.size() ? text[at + 1] : '\0';
    const char after = at + 2 < text.size() ? text[at + 2] : '\0';
    const bool flatByS = upper == 'E' || upper == 'A'; // "Es", "As"
    if ((next == 'i' && after == 's' && visit(reading(3, '#', false)))
        || (!flatByS && next == 'e' && after == 's' && visit(reading(3, 'b', false)))
        || (flatByS && next == 's' && visit(reading(2, 'b', false))))
        return true;
    if (signSize != 0) {
        char accidental = 0;
        bool signs = false;
        signAt(text, at + 1, accidental, signs);
        if (visit(reading(1 + signSize, accidental, signs)))
            return true;
    }
    return visit(reading(1, 0, false));
}

// The Latin name at at without its accidental: its size, position and whether it is in capitals
// ("SOL"); size 0 for none.
struct LatinName
{
    std::size_t size = 0;
    std::uint8_t position = 0;
    bool capitals = false;
};
LatinName latinNameAt(std::string_view text, std::size_t at)
{
    const auto next = [&](std::size_t offset) {
        return at + offset < text.size() ? text[at + offset] : '\0';
    };
    const char second = next(1);
    const auto name = [&](char lower, std::uint8_t position, std::size_t size = 2) {
        return second == lower || second == upperCase(lower)
            ? LatinName {size, position, second != lower}
            : LatinName {};
    };
    switch (text[at]) {
    case 'D':
        return name('o', 1);
    case 'R':
        // "Re" or "Ré", "RE" or "RÉ".
        if (second == '\xC3' && (next(2) == '\xA9' || next(2) == '\x89'))
            return {3, 3, next(2) == '\x89'};
        return name('e', 3);
    case 'M':
        return name('i', 5);
    case 'F':
        return name('a', 6);
    case 'S':
        if ((second == 'o' && next(2) == 'l') || (second == 'O' && next(2) == 'L'))
            return {3, 8, second == 'O'};
        return name('i', 12);
    case 'L':
        return name('a', 10);
    default:
        return {};
    }
}

template<typename Visit>
bool readLatin(std::string_view text, std::size_t at, Visit &&visit)
{
    const LatinName latin = latinNameAt(text, at);
    if (latin.size == 0)
        return false;
    WrittenNote note;
    note.upper = latin.capitals;
    note.pitch = latin.position;
    note.size = static_cast<std::uint8_t>(latin.size);
    WrittenNote sign = note;
    if (const std::size_t signSize = signAt(text, at + note.size, sign.accidental, sign.signs)) {
        sign.size = static_cast<std::uint8_t>(sign.size + signSize);
        sign.pitch = moved(note.pitch, sign.accidental, 1);
        if (visit(sign))
            return true;
    }
    return visit(note);
}

constexpr std::array<std::string_view, 7> Numerals {"I", "II", "III", "IV", "V", "VI", "VII"};

// An accidental, then a degree: a digit 1 to 7, or a numeral all in one case, longest first.
template<typename Visit>
bool readNumber(std::string_view text, std::size_t at, Notation notation, Visit &&visit)
{
    WrittenNote note;
    const std::size_t signSize = signAt(text, at, note.accidental, note.signs);
    const std::size_t from = at + signSize;
    if (from >= text.size())
        return false;
    const auto degreeRead = [&](int degree, std::size_t size) {
        WrittenNote reading = note;
        reading.degree = static_cast<std::uint8_t>(degree);
        reading.size = static_cast<std::uint8_t>(signSize + size);
        reading.pitch =
            moved(DegreeSteps[static_cast<std::size_t>(degree - 1)], reading.accidental, 0);
        return visit(reading);
    };
    if (notation == Notation::Nashville)
        return text[from] >= '1' && text[from] <= '7' && degreeRead(text[from] - '0', 1);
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
        if (const std::uint8_t degree = Degrees[size][letters];
            degree != 0 && degreeRead(degree, size))
            return true;
    }
    return false;
}

template<typename Visit>
bool eachReading(std::string_view text, std::size_t at, Notation notation, Visit &&visit)
{
    if (at >= text.size())
        return false;
    switch (notation) {
    case Notation::English:
        return readEnglish(text, at, visit);
    case Notation::German:
        return readGerman(text, at, visit);
    case Notation::Latin:
        return readLatin(text, at, visit);
    case Notation::Nashville:
    case Notation::Roman:
        return readNumber(text, at, notation, visit);
    }
    return false;
}

// The one root that a chord may start with: the longest reading, but for German "Es" and "As"
// before "us", which are E and A before "sus" (after "Es", a suffix cannot start with "u").
bool rootAt(std::string_view text, Notation notation, WrittenNote &root)
{
    return eachReading(text, 0, notation, [&](const WrittenNote &note) {
        if (notation == Notation::German && note.size == 2 && text[1] == 's' && text.size() > 2
            && text[2] == 'u')
            return false;
        root = note;
        return true;
    });
}

// Whether the "/" at slash starts a bass: it stands before what a note starts with. A suffix
// holds a "/" only before digits other than degrees, so a bass so started ends the chord, or the
// text is no chord.
bool startsBass(std::string_view text, std::size_t slash, Notation notation)
{
    std::size_t at = slash + 1;
    if (notation == Notation::Nashville)
        return isDegreeAfter(text, slash);
    if (notation == Notation::Roman)
        at += accidentalAt(text, at);
    if (at >= text.size())
        return false;
    const char c = text[at];
    switch (notation) {
    case Notation::German:
        return GermanPositions[static_cast<unsigned char>(c)] != 0;
    case Notation::Latin:
        return latinNameAt(text, at).size != 0;
    case Notation::Roman:
        return c == 'I' || c == 'V' || c == 'i' || c == 'v';
    case Notation::English:
    case Notation::Nashville:
        break;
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
    eachReading(text, at, notation, [&readings](const WrittenNote &note) {
        readings.notes[readings.count++] = note;
        return false;
    });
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
    if (text.empty() || text.size() > UINT32_MAX
        || (notation == Notation::Nashville && isTimeSignature(text)))
        return false;
    WrittenNote root;
    WrittenNote bass;
    if (text[0] == '/') {
        if (!readWholeNote(text.substr(1), notation, bass))
            return false;
    } else if (!rootAt(text, notation, root)) {
        return false;
    }
    // Root, suffix and bass in one walk: the suffix by the chord automaton, whose own bass (an
    // English letter) is no bass here.
    std::size_t end = text.size();
    State state = RootSharp;
    for (std::size_t at = text[0] == '/' ? text.size() : root.size; at < text.size(); ++at) {
        if (text[at] == '/' && startsBass(text, at, notation)) {
            if ((AcceptingStates >> state & 1) == 0 || state >= Bass
                || !readWholeNote(text.substr(at + 1), notation, bass))
                return false;
            end = at;
            break;
        }
        state = ChordTransitions[state][static_cast<unsigned char>(text[at])];
        if (state == Reject)
            return false;
    }
    if ((AcceptingStates >> state & 1) == 0 || state >= Bass)
        return false;
    shape.rootSize = root.size;
    shape.suffixEnd = text[0] == '/' ? 0 : static_cast<std::uint32_t>(end);
    shape.bassSize = bass.size;
    shape.root = root;
    shape.bass = bass;
    return true;
}

} // namespace lirenza::sheet

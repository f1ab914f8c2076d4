// Chord names in the notations other than English: which texts are chords, what notes they name,
// and how a moved chord is written back. English is read by parseChord and written by the root
// tables; the other notations read a root their own way and share the suffix grammar with it.
#pragma once

#include "chord.h"
#include "sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lirenza::sheet {

constexpr bool isNumbers(Notation notation)
{
    return notation == Notation::Nashville || notation == Notation::Roman;
}

// Key lines of a file in numbers are read and written in letters.
constexpr Notation keyNotation(Notation notation)
{
    return isNumbers(notation) ? Notation::English : notation;
}

// The ways a note may be read at at, longest first: German "Es7" is "Es" "7", but "Esus4" is
// "E" "sus4".
struct NoteReadings
{
    std::array<WrittenNote, 3> notes;
    std::uint8_t count = 0;
};
NoteReadings readNotes(std::string_view text, std::size_t at, Notation notation);

// The one way that text is a whole note.
bool readWholeNote(std::string_view text, Notation notation, WrittenNote &note);

// How a note is written beside its name.
struct NoteStyle
{
    bool sharps = true;
    bool useB = true;   // English: the note below C as "B", else "H"
    bool signs = false; // "♯" and "♭" for "#" and "b", in English and Latin
    bool lower = false; // German and Roman numerals
    bool upper = false; // Latin capitals
};

struct NoteText
{
    std::array<char, 8> chars {};
    std::size_t size = 0;
    std::string_view view() const { return {chars.data(), size}; }
};

namespace detail {

constexpr char lowerCase(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upperCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The positions of the natural letters in either case, C = 1; German B is the note above A.
constexpr std::array<std::uint8_t, 256> letterPositions(bool german)
{
    std::array<std::uint8_t, 256> positions {};
    const std::string_view letters = "CDEFGABH";
    const std::array<std::uint8_t, 8> values {
        1, 3, 5, 6, 8, 10, german ? std::uint8_t {11} : std::uint8_t {12}, 12};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        positions[static_cast<unsigned char>(letters[i])] = values[i];
        positions[static_cast<unsigned char>(lowerCase(letters[i]))] = values[i];
    }
    return positions;
}
constexpr std::array<std::uint8_t, 256> EnglishPositions = letterPositions(false);
constexpr std::array<std::uint8_t, 256> GermanPositions = letterPositions(true);

// Semitones above the tonic of each degree of the major scale.
constexpr std::array<int, 7> DegreeSteps {0, 2, 4, 5, 7, 9, 11};

// pitch, from base to base + 11, a semitone up for "#" and down for "b".
constexpr std::uint8_t moved(int pitch, char accidental, int base)
{
    const int step = accidental == '#' ? 1 : accidental == 'b' ? -1 : 0;
    return static_cast<std::uint8_t>((pitch - base + step + 12) % 12 + base);
}

// A root or bass that parseChord found: a letter, and "#" or "b" (size 2), "♯" or "♭" (size 4).
inline WrittenNote englishNote(std::string_view note)
{
    WrittenNote read;
    read.size = static_cast<std::uint8_t>(note.size());
    read.signs = note.size() == 4;
    read.accidental = note.size() == 1 ? 0
        : read.signs                   ? (note[3] == SharpSign[2] ? '#' : 'b')
                                       : note[1];
    read.pitch = moved(EnglishPositions[static_cast<unsigned char>(note[0])], read.accidental, 1);
    return read;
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

constexpr NoteText textOf(std::string_view name)
{
    NoteText text;
    for (const char c : name)
        text.chars[text.size++] = c;
    return text;
}

// The names of each notation, with sharps and with flats, by position or by semitones above the
// key.
constexpr std::array<std::array<std::array<NoteText, 12>, 2>, 5> nameTables()
{
    std::array<std::array<std::array<NoteText, 12>, 2>, 5> tables {};
    const std::array<std::array<const std::array<std::string_view, 12> *, 2>, 5> names {{
        {&FlatNames, &SharpNames},
        {&GermanFlatNames, &GermanSharpNames},
        {&LatinFlatNames, &LatinSharpNames},
        {&NashvilleNames, &NashvilleNames},
        {&RomanNames, &RomanNames},
    }};
    for (std::size_t notation = 0; notation < names.size(); ++notation)
        for (std::size_t sharps = 0; sharps < 2; ++sharps)
            for (std::size_t i = 0; i < 12; ++i)
                tables[notation][sharps][i] = textOf((*names[notation][sharps])[i]);
    return tables;
}
constexpr auto NameTables = nameTables();

} // namespace detail

// A time signature, which a chart in numbers would otherwise read as a chord over a bass: no
// chord, and on a chord line a mark.
bool isTimeSignature(std::string_view token);

// In numbers, a "/" before a degree (and its accidental) starts a bass, which ends the chord;
// before any other digit it is a piece of the suffix ("16/9").
bool isDegreeAfter(std::string_view text, std::size_t slash);

// Whether text is one whole chord in notation, as parseChord reads English: a root, a suffix of
// pieces and a bass after the last "/"; or "/" and a bass alone.
bool readNamedChord(std::string_view text, Notation notation, ChordShape &shape);
inline bool readChord(std::string_view text, Notation notation, ChordShape &shape)
{
    return notation == Notation::English ? parseChord(text, shape)
                                         : readNamedChord(text, notation, shape);
}

// A chord as read: its notes, and whether it is minor.
struct ReadChord
{
    WrittenNote root; // size 0 for a bass alone
    WrittenNote bass; // size 0 without a bass
    std::string_view suffix;
    bool minor = false;
    bool minorByCase = false; // minor by the letter case of a German root or a numeral
    bool minorBySuffix = false;
};
inline ReadChord readParts(std::string_view chord, const ChordShape &shape, Notation notation)
{
    ReadChord read;
    if (notation == Notation::English) {
        if (shape.rootSize != 0)
            read.root = detail::englishNote(chord.substr(0, shape.rootSize));
        if (shape.bassSize != 0)
            read.bass = detail::englishNote(chord.substr(shape.suffixEnd + 1, shape.bassSize));
    } else {
        read.root = shape.root;
        read.bass = shape.bass;
    }
    read.suffix = chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize);
    if (shape.rootSize == 0)
        return read;
    read.minorBySuffix = isMinorSuffix(read.suffix);
    read.minorByCase = read.root.lower
        && (notation == Notation::German
            || (notation == Notation::Roman && !read.suffix.starts_with("dim")
                && !read.suffix.starts_with("\u00B0") && !read.suffix.starts_with('o')
                && !read.suffix.starts_with("\u00F8")));
    read.minor = read.minorByCase || read.minorBySuffix;
    return read;
}

// A name in lower case, in capitals but for its accidental, or with "♯" and "♭".
NoteText restyled(NoteText text, Notation notation, const NoteStyle &style);

// The name of a note: by letters at a position, 1 (C) to 12; by numbers at semitones above the
// key, 0 to 11, whatever the spelling.
inline NoteText noteName(Notation notation, int value, const NoteStyle &style)
{
    const bool letters = !isNumbers(notation);
    NoteText text = detail::NameTables[static_cast<std::size_t>(notation)][style.sharps ? 1 : 0]
                                      [static_cast<std::size_t>(letters ? value - 1 : value)];
    if (notation == Notation::English && value == 12 && !style.useB)
        text.chars[0] = 'H';
    if (style.lower || style.upper || style.signs) [[unlikely]]
        return restyled(text, notation, style);
    return text;
}
// A degree of the scale, 1 to 7, and its accidental, as numbers write them.
NoteText degreeName(Notation notation, int degree, char accidental, bool lower);

namespace detail {
constexpr std::array<bool, 256> startsFor(Notation notation)
{
    std::array<bool, 256> starts {};
    const auto add = [&starts](char c) {
        starts[static_cast<unsigned char>(c)] = true;
    };
    add('/');
    add('(');
    switch (notation) {
    case Notation::English:
        for (char c = 'A'; c <= 'H'; ++c)
            add(c);
        break;
    case Notation::German:
        for (char c = 'A'; c <= 'H'; ++c) {
            add(c);
            add(static_cast<char>(c - 'A' + 'a'));
        }
        break;
    case Notation::Latin:
        for (const char c : {'D', 'R', 'M', 'F', 'S', 'L'})
            add(c);
        break;
    case Notation::Nashville:
    case Notation::Roman:
        for (const char c : {'#', 'b', '\xE2'})
            add(c);
        if (notation == Notation::Nashville) {
            for (char c = '1'; c <= '7'; ++c)
                add(c);
        } else {
            for (const char c : {'I', 'V', 'i', 'v'})
                add(c);
        }
        break;
    }
    return starts;
}

inline constexpr std::array<std::array<bool, 256>, 5> ChordStarts {
    startsFor(Notation::English), startsFor(Notation::German), startsFor(Notation::Latin),
    startsFor(Notation::Nashville), startsFor(Notation::Roman)};
} // namespace detail

// The bytes that may start a chord, chords in parentheses or a bass alone in notation.
constexpr const std::array<bool, 256> &chordStarts(Notation notation)
{
    return detail::ChordStarts[static_cast<std::size_t>(notation)];
}

} // namespace lirenza::sheet

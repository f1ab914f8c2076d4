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

// A note as it is written.
struct WrittenNote
{
    std::size_t size = 0;
    // Letters: the position, 1 (C) to 12. Numbers: the semitones above the key, 0 to 11.
    int pitch = 0;
    int degree = 0;      // numbers: 1 to 7 as written
    char accidental = 0; // "#" or "b", also for "♯", "♭", "is", "es" and "s"
    bool signs = false;  // "♯" or "♭"
    bool lower = false;  // a German root or a numeral in lower case
    bool upper = false;  // a Latin name in capitals
};

// The ways a note may be read at at, longest first: German "Es7" is "Es" "7", but "Esus4" is
// "E" "sus4".
struct NoteReadings
{
    std::array<WrittenNote, 3> notes;
    std::size_t count = 0;
};
NoteReadings readNotes(std::string_view text, std::size_t at, Notation notation);

// The one way that text is a whole note.
bool readWholeNote(std::string_view text, Notation notation, WrittenNote &note);

// Whether text is one whole chord in notation, as parseChord reads English: a root, a suffix of
// pieces and a bass after the last "/"; or "/" and a bass alone.
bool readNamedChord(std::string_view text, Notation notation, ChordShape &shape);
inline bool readChord(std::string_view text, Notation notation, ChordShape &shape)
{
    return notation == Notation::English ? parseChord(text, shape)
                                         : readNamedChord(text, notation, shape);
}

// Whether a chord read in German or Roman numerals is minor by its letter case alone.
bool isMinorByCase(std::string_view chord, const ChordShape &shape, Notation notation);

// A chord as read: its notes, and whether it is minor.
struct ReadChord
{
    WrittenNote root; // size 0 for a bass alone
    WrittenNote bass; // size 0 without a bass
    std::string_view suffix;
    bool minor = false;
    bool minorByCase = false;
};
ReadChord readParts(std::string_view chord, const ChordShape &shape, Notation notation);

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

// The name of a note: by letters at a position, 1 (C) to 12; by numbers at semitones above the
// key, 0 to 11, whatever the spelling.
NoteText noteName(Notation notation, int value, const NoteStyle &style);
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

// The small rules of chord sheets that several parts of the sheet pass read: which bytes are
// blanks, which may start a chord or a mark, the signs that marks are made of, "Tuning:", and
// how keys are spelled. Each lives here once.
#pragma once

#include "sheet.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace lirenza::sheet {

// A chord root starts with one of these: the upper-case NoteLetters, which run from A to H.
constexpr bool isRootLetter(char c)
{
    return c >= 'A' && c <= 'H';
}

constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The signs that bar lines and their marks are made of.
inline constexpr std::string_view MarkSigns = "|:/%.-*~()";

// What the sheet rules tell about a byte, as bits.
enum ByteClass : std::uint8_t {
    TokenBlank = 1, // separates the tokens of a line: space, tab, CR
    Blank = 2,      // separates the parts of a directive: space, tab
    MarkSign = 4,   // one of MarkSigns
    MayBeChord = 8, // may start a chord: a root, a bass alone ("/"), chords in parentheses ("(")
    MayBeMark = 16, // may start a mark: its signs, a repeat "x2" or "2x", "x", "N.C."
};

constexpr std::array<std::uint8_t, 256> byteClasses()
{
    std::array<std::uint8_t, 256> classes {};
    const auto add = [&classes](char c, std::uint8_t bits) {
        classes[static_cast<unsigned char>(c)] |= bits;
    };
    for (const char c : {' ', '\t', '\r'})
        add(c, TokenBlank);
    for (const char c : {' ', '\t'})
        add(c, Blank);
    for (const char c : MarkSigns)
        add(c, MarkSign | MayBeMark);
    for (char c = 'A'; c <= 'H'; ++c)
        add(c, MayBeChord);
    for (char c = '0'; c <= '9'; ++c)
        add(c, MayBeMark);
    for (const char c : {'x', 'X', 'N'})
        add(c, MayBeMark);
    add('/', MayBeChord);
    add('(', MayBeChord);
    return classes;
}
inline constexpr std::array<std::uint8_t, 256> ByteClasses = byteClasses();

constexpr bool is(char c, std::uint8_t classes)
{
    return (ByteClasses[static_cast<unsigned char>(c)] & classes) != 0;
}

constexpr bool isTokenBlank(char c)
{
    return is(c, TokenBlank);
}

constexpr bool isBlank(char c)
{
    return is(c, Blank);
}

constexpr bool isMarkSign(char c)
{
    return is(c, MarkSign);
}

// A line whose first token starts with this, in any letter case, names the strings of an
// instrument and never changes.
inline constexpr std::string_view Tuning = "tuning:";

// Whether token starts with Tuning in any letter case.
bool startsWithTuning(std::string_view token);

// The key that a chord names: its root, or for a minor chord the root of its relative major,
// three semitones higher; positions 1 (C) to 12 (B).
constexpr int keyNamedBy(int position, bool minor)
{
    return minor ? (position + 2) % 12 + 1 : position;
}

// Keys written with flats: F, Bb, Eb, Ab and Db; every other key is written with sharps.
constexpr bool isFlatKey(int position)
{
    return position == 6 || position == 11 || position == 4 || position == 9 || position == 2;
}

} // namespace lirenza::sheet

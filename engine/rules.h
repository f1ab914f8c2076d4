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

// Tokens of a line are separated by these.
constexpr bool isTokenBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The parts of a directive are separated by these.
constexpr bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The signs that bar lines and their marks are made of.
inline constexpr std::string_view MarkSigns = "|:/%.-*~()";

constexpr bool isMarkSign(char c)
{
    return MarkSigns.find(c) != std::string_view::npos;
}

// What the first byte of a token tells about it.
enum TokenStart : std::uint8_t {
    MayBeChord = 1, // a root, a bass alone ("/"), chords in parentheses ("(")
    MayBeMark = 2,  // a mark: its signs, a repeat "x2" or "2x", a placeholder "x", "N.C."
};

constexpr std::array<std::uint8_t, 256> tokenStarts()
{
    std::array<std::uint8_t, 256> starts {};
    for (int c = 0; c < 256; ++c) {
        const char byte = static_cast<char>(c);
        if (isRootLetter(byte) || byte == '/' || byte == '(')
            starts[static_cast<std::size_t>(c)] |= MayBeChord;
        if (isMarkSign(byte) || isDigit(byte) || byte == 'x' || byte == 'X' || byte == 'N')
            starts[static_cast<std::size_t>(c)] |= MayBeMark;
    }
    return starts;
}
inline constexpr std::array<std::uint8_t, 256> TokenStarts = tokenStarts();

constexpr std::uint8_t tokenStartOf(char c)
{
    return TokenStarts[static_cast<unsigned char>(c)];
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

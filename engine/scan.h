// The sheet pass's scanning primitives: each finds the next byte of a kind, the way memchr
// finds one byte. Where the processor has them, vector instructions look at 16 bytes at a
// time; each has a plain twin, which the other builds use and a test compares it with.
#pragma once

#include "sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace lirenza::scan {

// The bytes of a text of at most Capacity bytes that the reading of a chord line asks about, as
// bits, lowest bit first: so that its tokens are found by counting bits, without a branch on
// each byte of the gaps between them.
struct LineBits
{
    static constexpr std::size_t Capacity = MaxChordLine;
    // Bytes that may be read past the end of the text.
    static constexpr std::size_t Padding = 16;
    // The word after the last byte's is filled too: all blanks, nothing else.
    static constexpr std::size_t Words = Capacity / 64 + 2;
    std::array<std::uint64_t, Words> blanks;       // space, tab, CR; and every bit past the end
    std::array<std::uint64_t, Words> others;       // tab, CR
    std::array<std::uint64_t, Words> continuation; // UTF-8 continuation bytes
    std::array<std::uint64_t, Words> dashes;       // "-"
};

// Fills bits for the size bytes at text, up to the word after the last byte's. Padding bytes past
// them may be read.
void lineBits(const char *text, std::size_t size, LineBits &bits);

// The first LF in [at, end), or end.
const char *findLineEnd(const char *at, const char *end);

// The first byte in [at, end) that is a or b, or end: a line end or a bracket, say.
const char *findEither(const char *at, const char *end, char a, char b);

// Whether [at, end) holds at least two bytes that may start a chord or chords in parentheses
// (A to H, "/" or "("), each at at or after a byte at or below space: only then may two of its
// tokens, parted by space, tab and CR, start as a chord can.
bool mayHoldTwoChordTokens(const char *at, const char *end);

namespace plain {
const char *findEither(const char *at, const char *end, char a, char b);
bool mayHoldTwoChordTokens(const char *at, const char *end);
void lineBits(const char *text, std::size_t size, LineBits &bits);
} // namespace plain

} // namespace lirenza::scan

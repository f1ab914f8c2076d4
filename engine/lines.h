// The kinds of line of a chord sheet, each decided in one function from the line's content
// (without its line end). The sheet pass tries them in the order of the grammar; only lines of
// at most MaxChordLine bytes are given to them.
#pragma once

#include "chord.h"
#include "scan.h"
#include "sheet.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lirenza::sheet {

// The blocks of ChordPro that hold no chords: tablature, ABC and LilyPond.
enum class Block : std::uint8_t { None, Tab, Abc, Ly };

// The block that content opens, or None.
Block blockOpenedBy(std::string_view content);
// Whether content ends the given block.
bool endsBlock(std::string_view content, Block block);

enum class TokenKind : std::uint8_t { Chord, ChordsInParentheses, Mark, Word };

// A place in a line of at most MaxChordLine bytes.
using TokenPosition = std::uint16_t;
static_assert(MaxChordLine <= UINT16_MAX);

struct Token
{
    TokenPosition start = 0;
    TokenPosition end = 0;
    TokenPosition column = 0;       // the characters of the line before it
    TokenPosition continuation = 0; // its UTF-8 continuation bytes, which take no column
    bool spaced = false;            // the blanks before it are all spaces
    TokenKind kind = TokenKind::Word;
    ChordShape shape; // of a chord
};

// A line read as a chord line reads it: a "." that starts it is a blank.
struct LineTokens
{
    // Tokens are parted by blanks: a line holds at most half its bytes of them, rounded up.
    LineTokens() { tokens.reserve(MaxChordLine / 2 + 1); }

    // A copy of the line with room to read past its end, which tokens and gaps are copied from.
    std::array<char, MaxChordLine + scan::LineBits::Padding> text;
    std::string_view content() const { return {text.data(), size}; }
    std::size_t size = 0;

    std::vector<Token> tokens;
    // The first token of the closing remark, or tokens.size() when there is none.
    std::size_t remark = 0;
    // Whether it holds "--", as a tablature staff or a rule does.
    bool doubleDash = false;
    // Whether it is a chord line.
    bool chords = false;
    scan::LineBits bits;
};

// Chords are read in the notation given.

// Reads the tokens of content (at most MaxChordLine bytes) once, each with its kind, finds the
// closing remark and decides whether content is a chord line; but only where its first token may
// start a chord line, the one quick look that spares most lyric lines the reading of their
// tokens. Returns whether the tokens were read.
bool readChordLine(std::string_view content, LineTokens &line, Notation notation);

// The parts "(" chord ")" of a token of chords in parentheses, as the ends of the parts; of
// several cuts the one of the fewest parts, and of those the one whose first part is shortest.
bool cutChordsInParentheses(std::string_view token, std::vector<std::size_t> &ends,
                            Notation notation);

constexpr bool inParentheses(std::string_view token)
{
    return token.size() >= 2 && token.front() == '(' && token.back() == ')';
}

// A key line: "{key: X}", "{k: X}" or "{meta: key X}" with blanks around its parts, X a chord
// with a root.
struct KeyDirective
{
    std::size_t chordStart = 0;
    std::size_t chordSize = 0;
    ChordShape shape;
};
bool findKeyDirective(std::string_view content, KeyDirective &found, Notation notation);

// With --warn, for a line that is no chord line, no key line and holds no bracket chord: the
// first token that kept it from being a chord line when the line looks like chords (two of its
// tokens are chord-like, and its chords and marks are more than half of them); else empty.
// line holds the line's tokens when they were read, else nothing.
std::string_view chordsLeft(std::string_view content, LineTokens &line, bool tokensRead,
                            Notation notation);

} // namespace lirenza::sheet

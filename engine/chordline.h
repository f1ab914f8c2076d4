// The kinds of line in a chord sheet that have chords to move, recognised without writing.
#pragma once

#include "chord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lirenza::sheet {

// Tokens are separated by these.
inline bool isTokenBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Parts of a key directive are separated by these.
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The signs that bar lines and their marks are made of: | : / % . - * ~ ( )
inline bool isBarSign(char c)
{
    switch (c) {
    case '|':
    case ':':
    case '/':
    case '%':
    case '.':
    case '-':
    case '*':
    case '~':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

enum class TokenKind { Chord, ChordsInParentheses, Annotation, Other };

// What a token of a chord line is; shape is filled for a chord. first: the token starts its
// line, where a heading ending in ":" counts as an annotation.
TokenKind kindOfToken(std::string_view token, bool first, ChordShape &shape);

// Whether a token that starts with "(" and ends with ")" can be cut, only between a ")" and the
// "(" right after it, into parts that each hold one chord in parentheses.
bool isChordsInParentheses(std::string_view token);
// The same, with the end of each part; of several cuts the one of the fewest parts, and of
// those the one whose first part is shortest.
bool cutChordsInParentheses(std::string_view token, std::vector<std::size_t> &ends);

// "Tuning:" in any letter case starts the token.
bool startsWithTuning(std::string_view token);

// Whether a line whose chord-line reading starts with token (not empty) may be a chord line:
// the token is a chord, chords in parentheses or an annotation, and not "Tuning:". A quick look
// that the whole line is worth reading.
inline bool mayStartChordLine(std::string_view token)
{
    if (token.back() == ':')
        return !startsWithTuning(token);
    const auto first = static_cast<unsigned char>(token[0]);
    ChordShape shape;
    if (first >= 'A' && first <= 'H')
        return parseChord(token, shape);
    // Chords in parentheses, a bass alone, bar signs, repeats and "N.C." start with these.
    if (!isBarSign(token[0]) && first != 'x' && first != 'X' && first != 'N'
        && (first < '0' || first > '9'))
        return false;
    return kindOfToken(token, true, shape) != TokenKind::Other;
}

// Whether the chord-line reading of content (with a leading "." read as a blank) starts with a
// token that may start a chord line, and content is no longer than a chord line may be.
bool mayBeChordLine(std::string_view content);

// Whether text holds "--": such a line is a tablature staff or a rule, never a chord line.
bool hasDoubleDash(std::string_view text);

// Whether rest, the end of a chord line from a token that starts with "(", is a closing remark:
// its tokens hold no "(" or ")" but that first one and a ")" that ends the last, and none of them
// without these is a chord. The caller knows that a chord stands before it.
bool isClosingRemark(std::string_view rest);

// Whether content's first byte after spaces, tabs and CRs is "{": a key directive or a block's
// start or end may follow.
bool startsWithBrace(std::string_view content);

// A key directive "{key: X}", "{k: X}" or "{meta: key X}" with blanks around its parts, X a
// chord with a root.
struct KeyDirective
{
    std::size_t chordStart = 0;
    std::size_t chordSize = 0;
    ChordShape shape;
};
bool findKeyDirective(std::string_view content, KeyDirective &found);

// The blocks of ChordPro that hold no chords: tablature, ABC and LilyPond.
enum class Block : std::uint8_t { None, Tab, Abc, Ly };

// The block that content opens, or None.
Block blockOpenedBy(std::string_view content);
// Whether content ends the given block.
bool endsBlock(std::string_view content, Block block);

// For a line that is no chord line, no key directive and holds no bracket chord: the first
// token that kept it from being a chord line, when the line looks like chords; else empty.
std::string_view chordsLeft(std::string_view content);

} // namespace lirenza::sheet

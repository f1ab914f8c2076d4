// The kinds of line in a chord sheet that have chords to move, recognised without writing.
#pragma once

#include "chord.h"

#include <cstddef>
#include <string_view>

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

enum class TokenKind { Chord, ChordInParentheses, Annotation, Other };

// What a token of a chord line is; shape is filled for the two kinds of chord. first: the token
// starts its line, where a heading ending in ":" counts as an annotation.
TokenKind kindOfToken(std::string_view token, bool first, ChordShape &shape);

// "Tuning:" in any letter case starts the token.
bool startsWithTuning(std::string_view token);

// Whether a line that starts with token (not empty) may be a chord line: the token is a chord,
// a chord in parentheses or an annotation, and not "Tuning:". A quick look that the whole line
// is worth reading.
inline bool mayStartChordLine(std::string_view token)
{
    if (token.back() == ':')
        return !startsWithTuning(token);
    const auto first = static_cast<unsigned char>(token[0]);
    ChordShape shape;
    if (first >= 'A' && first <= 'H')
        return parseChord(token, shape);
    // Chords in parentheses, bar signs, repeats and "N.C." start with these.
    if (!isBarSign(token[0]) && first != 'x' && first != 'X' && first != 'N'
        && (first < '0' || first > '9'))
        return false;
    return kindOfToken(token, true, shape) != TokenKind::Other;
}

// The same for a whole line without its end, which also must hold at most 4096 bytes.
bool mayBeChordLine(std::string_view content);

// Whether content may be a key directive: its first byte after blanks is "{".
bool mayBeKeyDirective(std::string_view content);

// A key directive "{key: X}" or "{k: X}" with blanks around its parts, X a chord.
struct KeyDirective
{
    std::size_t chordStart = 0;
    std::size_t chordSize = 0;
    ChordShape shape;
};
bool findKeyDirective(std::string_view content, KeyDirective &found);

} // namespace lirenza::sheet
